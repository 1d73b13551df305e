#pragma once
/// What scene files may say about the toolkit's components: the frames, base frames and layout
/// lists of views, the layouts' settings, the atlas manager's descriptions, the sprites' names,
/// anchors and indices, the flip-book's rate, the generators' frames, UVs, copy flags, counts
/// and borders with their modifier lists, the modifiers' settings and the bars' options; the font
/// manager's fonts, the texts' strings, fonts, frames and settings, and the settings of the
/// buttons, labels, toggles, text fields, sliders and joysticks; the scroll areas' axes, bounce,
/// rate and content size, the lists' objects, paddings and layer, the builders' templates and
/// the radio buttons' frames and ids. Boxes are written
/// {"center": [x, y, z], "extents": [x, y, z]}. Called after the framework's own.
#include "engine/scene/ComponentRegistry.h"

namespace Vellora {

void RegisterUiComponents(engine::ComponentRegistry& registry);

} // namespace Vellora
