#pragma once
/// What scene files may say about the framework core's scene components (per-platform
/// overrides, device materials, render-queue sorting) and the detection enumerations their
/// fields use. Called by whoever sets up the scene system's registry, after the engine's own.
#include "engine/scene/ComponentRegistry.h"

namespace Vellora {

void RegisterFrameworkCoreComponents(engine::ComponentRegistry& registry);

} // namespace Vellora
