/*
 * Finds the scene's manager and keeps one parsed result for each listed font, made on demand. A
 * request for a font without an entry goes through AddFont, which parses the whole list, so later
 * requests for the other listed fonts are plain look-ups.
 */
#include "framework/ui/VellFontManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Vellora {

engine::Ref<VellFontManager> VellFontManager::_instance;

VellFontManager* VellFontManager::Instance() {
    if (VellFontManager* m = _instance.Get()) return m;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    _instance = world->FindObjectOfType<VellFontManager>();
    return _instance.Get();
}

void VellFontManager::Awake() { _instance = this; }

void VellFontManager::ParseData() {
    // Texts that hold earlier data keep it through their shared pointers; the map gets new
    // objects.
    _fontData.clear();
    for (const std::shared_ptr<engine::TextAsset>& font : _fontList)
        if (font) _fontData[font.get()] = std::make_shared<const VellFontData>(font.get());
}

void VellFontManager::AddFont(const std::shared_ptr<engine::TextAsset>& textAsset) {
    if (std::find(_fontList.begin(), _fontList.end(), textAsset) == _fontList.end()) _fontList.push_back(textAsset);
    ParseData();
}

std::shared_ptr<const VellFontData> VellFontManager::DataForFont(const std::shared_ptr<engine::TextAsset>& textAsset) {
    if (!textAsset) {
        engine::LogError("Cant provide data for null asset", this);
        return nullptr;
    }
    if (!_fontData.count(textAsset.get())) AddFont(textAsset);
    auto it = _fontData.find(textAsset.get());
    // A refused font keeps its entry, which is what stops the next request from parsing it again.
    if (it == _fontData.end() || !it->second->IsValid()) return nullptr;
    return it->second;
}

} // namespace Vellora
