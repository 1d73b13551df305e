#pragma once
/// The scene's atlas manager: reads the atlas descriptions set on it into one dictionary from
/// full sprite name ("Atlas/asset") to atlas item, built on the first look-up and again whenever a
/// description is added or removed. Sprites find it through `Instance()`.
///
/// A description is a JSON text resource named after its atlas:
///     {"textures": [{"assetName": "Play", "w": 64, "h": 32, "l": 0.25, "r": 0.5, "t": 1, "b": 0.75}, ...]}
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/Resources.h"
#include "framework/ui/VellAtlasItem.h"

namespace Vellora {

class VellAtlasManager : public engine::Behaviour {
public:
    using Dictionary = std::unordered_map<std::string, VellAtlasItem>;

    /// The stored manager, else the first active one in the world (then stored); none without one.
    static VellAtlasManager* Instance();

    const std::vector<std::shared_ptr<engine::TextAsset>>& AtlasData() const { return _atlasData; }
    /// Replaces the list; rebuilds nothing.
    void SetAtlasData(std::vector<std::shared_ptr<engine::TextAsset>> data) { _atlasData = std::move(data); }
    /// Built first when absent.
    const Dictionary& AtlasDictionary();
    /// Every full sprite name, sorted; none while no description is listed and none was cached.
    const std::vector<std::string>* AtlasNames();
    void CreateAtlasDictionary();
    /// The item under the full sprite name; none for an unknown name.
    std::optional<VellAtlasItem> GetAtlasItem(const std::string& name);
    /// Lists the description once and rebuilds the dictionary (also when it was listed already).
    void AddAtlasData(const std::shared_ptr<engine::TextAsset>& description);
    /// Unlists the description and rebuilds the dictionary (always).
    void RemoveAtlasData(const std::shared_ptr<engine::TextAsset>& description);
    /// Every sprite in the world rebuilds its mesh.
    void RefreshAll();

private:
    friend struct UiRegistration;
    static engine::Ref<VellAtlasManager> _instance;
    std::vector<std::shared_ptr<engine::TextAsset>> _atlasData;
    std::optional<std::vector<std::string>> _atlasNames;
    std::optional<Dictionary> _atlasDictionary;
};

} // namespace Vellora
