#pragma once
/// Like Vell_MaterialLoader with only slot names: gives the renderer on its object the device's
/// variant of each named material, slot by slot, when it starts and when the manager starts.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Vellora {

class Vell_MaterialLoaderMulti : public engine::Component {
public:
    /// One name per renderer slot.
    std::vector<std::string> materialNames;
    std::vector<std::string> _materialNames;

    const std::vector<std::string>& MaterialNames() const { return materialNames; }
    void MaterialNames(std::vector<std::string> names) {
        _materialNames = names;
        materialNames = std::move(names);
    }

    /// Fetches the named materials into the renderer's slots (no renderer: nothing).
    void UpdateMaterial();

    void Start() override { UpdateMaterial(); }
};

} // namespace Vellora
