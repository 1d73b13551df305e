/*
 * Passes the object's whole name list to the shared slot loader; with an empty list the renderer
 * keeps its present materials.
 */
#include "framework/core/Vell_MaterialLoaderMulti.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "framework/core/Vell_MaterialLoader.h"

namespace Vellora {

void Vell_MaterialLoaderMulti::UpdateMaterial() {
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    if (renderer && !materialNames.empty()) detail::LoadMaterialSlots(*renderer, materialNames, &GetGameObject());
}

} // namespace Vellora
