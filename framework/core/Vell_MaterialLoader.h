#pragma once
/// Sits on a renderable object and gives its renderer the device's variant of a named material
/// (or one per slot) from the live Vell_MaterialManager. It acts when it starts and again when
/// the manager starts. It owns only the names; the materials are shared with the manager.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

namespace Vellora {

class Vell_MaterialLoader : public engine::Component {
public:
    /// The single material's name, used while `_materialNames` is empty.
    std::string materialName;
    std::string _materialName;
    /// One name per renderer slot; slot i gets the material named i.
    std::vector<std::string> _materialNames;

    const std::string& MaterialName() const { return materialName; }
    /// Also renames the first slot when there are slot names.
    void MaterialName(const std::string& name);
    const std::vector<std::string>& MaterialNames() const { return _materialNames; }
    void MaterialNames(std::vector<std::string> names) { _materialNames = std::move(names); }

    /// Fetches the materials and hands them to the renderer on this object (none: nothing).
    void UpdateMaterial();

    void Start() override { UpdateMaterial(); }
};

namespace detail {
/// Slot i of the renderer := the manager's material named `names[i]`; the slot list grows to
/// hold every name. A missing material empties its slot and is logged against `context`.
void LoadMaterialSlots(engine::Renderer& renderer, const std::vector<std::string>& names,
                       const engine::Object* context);
} // namespace detail

} // namespace Vellora
