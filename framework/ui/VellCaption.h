#pragma once
/// What the text button and the label share about their caption: the child object that carries
/// it, the frame inset by the paddings, and the clamp modifier they hold.
#include "engine/core/Component.h"
#include "engine/core/Geometry.h"

namespace Vellora {

class VellBitmapFontText;
class VellSpriteMeshGenerator;
class VellSpriteView;

struct VellCaption {
    /// The owner's direct child of that name, else a new object of that name made at the owner's
    /// world position (on its layer) and parented to it; the text on it, found or added.
    static VellBitmapFontText* FindOrCreate(engine::Component& owner, const char* childName);
    /// The same centre, the size less twice each padding.
    static engine::Bounds Inset(const engine::Bounds& frame, float xPadding, float yPadding);
    /// A new background mesh: the caption takes the generator's frame inset by the paddings and,
    /// once it has woken, is drawn again.
    static void Fit(VellBitmapFontText* caption, const VellSpriteMeshGenerator* generator, float xPadding, float yPadding);
    /// The sprite view holds the clamp modifier of its own object, found or added; an error when none.
    static void HoldClampModifier(VellSpriteView& owner);
};

} // namespace Vellora
