#pragma once
/// The device material manager under the name newer scenes use; it behaves exactly as
/// Vell_MaterialManager and is found wherever one is looked for.
#include "framework/core/Vell_MaterialManager.h"

namespace Vellora {

class VellMaterialManagerPlus : public Vell_MaterialManager {};

} // namespace Vellora
