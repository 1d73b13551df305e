/*
 * Merges the listed JSON descriptions into one table that is searched by full sprite name, and
 * caches a sorted list of those names. Both are built on demand and stay as they are until
 * CreateAtlasDictionary runs again. Content errors are logged and skipped, so a faulty entry or
 * description leaves the others usable. None of this redraws anything; RefreshAll is the separate
 * step that makes sprites rebuild their meshes.
 */
#include "framework/ui/VellAtlasManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/ui/VellSprite.h"

namespace Vellora {

engine::Ref<VellAtlasManager> VellAtlasManager::_instance;

VellAtlasManager* VellAtlasManager::Instance() {
    // The stored reference goes empty when its manager is destroyed, and the world is then
    // searched again; a failed search is repeated on the next call.
    if (VellAtlasManager* m = _instance.Get()) return m;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    _instance = world->FindObjectOfType<VellAtlasManager>();
    return _instance.Get();
}

const VellAtlasManager::Dictionary& VellAtlasManager::AtlasDictionary() {
    if (!_atlasDictionary) CreateAtlasDictionary();
    return *_atlasDictionary;
}

const std::vector<std::string>* VellAtlasManager::AtlasNames() {
    if (!_atlasNames && !_atlasData.empty()) {
        std::vector<std::string> names;
        // This call may build the table, which clears _atlasNames, so the names are gathered
        // locally and stored last.
        names.reserve(AtlasDictionary().size());
        for (const auto& [name, item] : AtlasDictionary()) names.push_back(name);
        std::sort(names.begin(), names.end());
        _atlasNames = std::move(names);
    }
    return _atlasNames ? &*_atlasNames : nullptr;
}

void VellAtlasManager::CreateAtlasDictionary() {
    _atlasNames.reset();
    // An empty table still counts as built, so look-ups without descriptions do not rebuild it
    // each time.
    _atlasDictionary.emplace();
    Dictionary& dict = *_atlasDictionary;
    for (const std::shared_ptr<engine::TextAsset>& description : _atlasData) {
        if (!description) continue;
        const std::string& atlas = description->name;
        // With exceptions off, malformed text yields a discarded value, which fails the object
        // test below like a wrong top-level type.
        const engine::Json doc = engine::Json::parse(description->text, nullptr, false);
        // Descriptions are content: a broken one is skipped and the ones after it still count.
        if (!doc.is_object()) {
            engine::LogWarning("WARNING: (" + GetName() + ") atlas description " + atlas + " is not a JSON object and is skipped", this);
            continue;
        }
        auto textures = doc.find("textures");
        if (textures == doc.end() || !textures->is_array()) {
            engine::LogWarning("WARNING: (" + GetName() + ") atlas description " + atlas + " has no \"textures\" list and is skipped", this);
            continue;
        }
        bool badNumber = false;
        for (const engine::Json& entry : *textures) {
            auto asset = entry.is_object() ? entry.find("assetName") : entry.end();
            if (!entry.is_object() || asset == entry.end() || !asset->is_string()) {
                engine::LogWarning("WARNING: (" + GetName() + ") an entry of atlas description " + atlas +
                                       " has no text \"assetName\" and is skipped",
                                   this);
                continue;
            }
            std::string fullName = atlas + "/" + asset->get<std::string>();
            // List order decides between equal names, both within a description and across
            // descriptions that share a name.
            if (dict.count(fullName)) {
                engine::Log("Error - Duplicate key: " + fullName, this); // the first entry wins
                continue;
            }
            dict.emplace(std::move(fullName), VellAtlasItem(entry, &badNumber));
        }
        if (badNumber)
            engine::LogWarning("WARNING: (" + GetName() + ") atlas description " + atlas +
                                   " has a size or edge that is not a number in range; it reads as 0",
                               this);
    }
}

std::optional<VellAtlasItem> VellAtlasManager::GetAtlasItem(const std::string& name) {
    const Dictionary& dict = AtlasDictionary();
    auto it = dict.find(name);
    if (it == dict.end()) return std::nullopt;
    // A copy, so the caller's item outlives a later rebuild of the table.
    return it->second;
}

void VellAtlasManager::AddAtlasData(const std::shared_ptr<engine::TextAsset>& description) {
    // Compares pointers, not content: two assets with the same text are both listed.
    if (std::find(_atlasData.begin(), _atlasData.end(), description) == _atlasData.end()) _atlasData.push_back(description);
    CreateAtlasDictionary();
}

void VellAtlasManager::RemoveAtlasData(const std::shared_ptr<engine::TextAsset>& description) {
    std::erase(_atlasData, description);
    CreateAtlasDictionary();
}

void VellAtlasManager::RefreshAll() {
    // Collected first and tested before use, so a sprite that goes away during another's update is
    // passed over.
    std::vector<engine::Ref<VellSprite>> sprites;
    for (VellSprite* s : GetWorld().FindObjectsOfType<VellSprite>()) sprites.emplace_back(s);
    for (const engine::Ref<VellSprite>& s : sprites)
        if (s) s->UpdateMesh();
}

} // namespace Vellora
