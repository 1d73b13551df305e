#include "framework/core/Vell_MaterialLoader.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/core/Vell_MaterialManager.h"

namespace Vellora {

void Vell_MaterialLoader::MaterialName(const std::string& name) {
    materialName = name;
    _materialName = name;
    // With no slot names the single name is what UpdateMaterial reads, so there is no slot to
    // rename and none is made.
    if (!_materialNames.empty()) _materialNames[0] = name;
}

void Vell_MaterialLoader::UpdateMaterial() {
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    if (!_materialNames.empty()) {
        detail::LoadMaterialSlots(*renderer, _materialNames, &GetGameObject());
        return;
    }
    Vell_MaterialManager* manager = Vell_MaterialManager::Instance();
    WARN_FAIL_IF(!manager, "Vell_MaterialLoader: no material manager in the loaded scenes", &GetGameObject());
    renderer->SetSharedMaterial(manager->MaterialForKey(materialName));
}

void detail::LoadMaterialSlots(engine::Renderer& renderer, const std::vector<std::string>& names,
                               const engine::Object* context) {
    Vell_MaterialManager* manager = Vell_MaterialManager::Instance();
    // Without a manager the scene's own materials stay: emptying them would hide the object.
    WARN_FAIL_IF(!manager, "Vell_MaterialLoader: no material manager in the loaded scenes", context);
    std::vector<std::shared_ptr<engine::Material>> slots = renderer.GetSharedMaterials();
    if (slots.size() < names.size()) slots.resize(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        slots[i] = manager->MaterialForKey(names[i]);
        if (!slots[i]) engine::LogWarning("Vell_MaterialLoader: Unable to find material" + names[i], context);
    }
    renderer.SetSharedMaterials(std::move(slots));
}

} // namespace Vellora
