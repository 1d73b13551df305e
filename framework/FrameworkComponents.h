#pragma once
/// What scene files may say about the framework's scene components outside the platform
/// overrides: the core managers, the input controls and gesture recognisers, and the tweening
/// animators and path builders, each with its configuration fields and the enumerations those
/// use. Run-time state (touch records, play positions, live pools) stays out, so a copy starts
/// from its original's settings. Called by whoever sets up the scene system's registry, after
/// the engine's own and RegisterFrameworkCoreComponents.
#include "engine/scene/ComponentRegistry.h"

namespace Vellora {

void RegisterFrameworkComponents(engine::ComponentRegistry& registry);

} // namespace Vellora
