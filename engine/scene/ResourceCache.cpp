/*
 * Turns a type and a content path into one shared object. A request checks the path, looks in the
 * cache, then picks the type's loader, finds a file by trying that loader's extensions, and stores
 * what the loader made. A second map runs from the object's address back to its path, so both maps
 * are filled and emptied together.
 */
#include "engine/scene/ResourceCache.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/scene/ContentFile.h"

namespace engine {

ResourceCache::ResourceCache(std::string contentRoot) : m_root(std::move(contentRoot)) {}

void ResourceCache::SetContentRoot(std::string root) {
    m_root = std::move(root);
    // What is cached was read under the old root, and the keys do not hold the root, so it would
    // otherwise answer for the new one.
    Clear();
}

void ResourceCache::RegisterErased(std::type_index type, std::vector<std::string> extensions,
                                   std::function<std::shared_ptr<void>(const ContentFile&)> load) {
    m_loaders[type] = Loader{std::move(extensions), std::move(load)};
}

ContentFile ResourceCache::FindFile(std::type_index type, std::string_view contentPath) const {
    auto it = m_loaders.find(type);
    if (it == m_loaders.end() || !IsSafeContentPath(contentPath)) return {};
    // The first extension with a regular file wins: "resources/words" with ".txt" gives path
    // "resources/words.txt" and name "words". An empty ContentFile means not found, which callers
    // test through fullPath.
    for (const std::string& ext : it->second.extensions) {
        std::string rel = std::string(contentPath) + ext;
        std::string full = m_root + "/" + rel;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(full, ec)) continue;
        size_t slash = contentPath.rfind('/');
        std::string name(slash == std::string_view::npos ? contentPath : contentPath.substr(slash + 1));
        return ContentFile{rel, full, ContentDisplayName(rel), name};
    }
    return {};
}

std::shared_ptr<void> ResourceCache::LoadErased(std::type_index type, std::string_view path, bool underResources) {
    if (!IsSafeContentPath(path)) {
        LogError("ERROR: (Resources) not a valid content path: \"" + std::string(path) + "\"");
        return nullptr;
    }
    const std::string contentPath = underResources ? "resources/" + std::string(path) : std::string(path);
    auto key = std::make_pair(type, contentPath);
    if (auto hit = m_cache.find(key); hit != m_cache.end()) return hit->second;
    auto loader = m_loaders.find(type);
    if (loader == m_loaders.end()) {
        LogError("ERROR: (Resources) no loader for the type asked for \"" + contentPath + "\"");
        return nullptr;
    }
    ContentFile file = FindFile(type, contentPath);
    if (file.fullPath.empty()) return nullptr; // absent: none, without a word
    std::shared_ptr<void> made = loader->second.load(file);
    // Failures are not cached, so the next request looks at the disk and runs the loader again.
    if (!made) return nullptr;
    m_cache[key] = made;
    m_paths[made.get()] = contentPath;
    return made;
}

std::string ResourceCache::PathOf(const void* resource) const {
    auto it = m_paths.find(resource);
    return it == m_paths.end() ? std::string() : it->second;
}

void ResourceCache::Clear() {
    m_cache.clear();
    m_paths.clear();
}

} // namespace engine
