#pragma once
/// Named resources under content/resources/, loaded by path without extension
/// (`Resources::Load<TextAsset>("dialogue/intro")`), answering none when absent. Each resource
/// type has a loader; text, JSON and templates come built in, and other layers plug theirs in
/// (textures, clips, materials, fonts) with RegisterLoader. Loaded resources are cached per
/// path by the live world's scene system, which owns them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ContentFile.h"
#include "engine/scene/ResourceCache.h"

namespace engine {

/// The text of a file (.txt, .json, .csv, .xml, .md, .bytes, .fnt).
struct TextAsset {
    std::string name;
    std::string text;
};

/// A parsed JSON file.
struct JsonAsset {
    std::string name;
    Json json;
};

struct Resources {
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        ResourceCache* cache = Cache();
        return cache ? cache->Load<T>(path) : nullptr;
    }
    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions, ResourceLoader<T> load) {
        if (ResourceCache* cache = Cache()) cache->RegisterLoader<T>(std::move(extensions), std::move(load));
    }
    /// Forgets every cached resource (holders keep theirs).
    static void UnloadUnusedAssets();
    /// The live world's cache; none (after an error line) without a scene system.
    static ResourceCache* Cache();
};

} // namespace engine
