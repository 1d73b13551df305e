#pragma once
/// Loaded content by type and path, with a pluggable loader per type. Owned by the scene system;
/// the static face is `Resources`. A loader turns one file into a shared object (or none after
/// logging why); results are cached per type and path and kept until Clear.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

/// The file a loader is asked to read.
struct ContentFile {
    std::string path;     // content path with the extension found ("resources/words.txt")
    std::string fullPath; // where it is on disk
    std::string display;  // "content/resources/words.txt", for log lines
    std::string name;     // last segment without extension ("words")
};

template <class T>
using ResourceLoader = std::function<std::shared_ptr<T>(const ContentFile&)>;

class ResourceCache {
public:
    explicit ResourceCache(std::string contentRoot);

    void SetContentRoot(std::string root);
    const std::string& GetContentRoot() const { return m_root; }

    /// Files with any of `extensions` (".txt", tried in order) load as T through `load`.
    /// A second registration for T replaces the first.
    template <class T>
    void RegisterLoader(std::vector<std::string> extensions, ResourceLoader<T> load) {
        auto erased = [load = std::move(load)](const ContentFile& f) -> std::shared_ptr<void> {
            return std::const_pointer_cast<std::remove_const_t<T>>(load(f));
        };
        RegisterErased(typeid(T), std::move(extensions), std::move(erased));
    }
    template <class T>
    bool HasLoader() const {
        return m_loaders.count(typeid(T)) != 0;
    }

    /// A resource under content/resources/, by path without extension; none when absent.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path, true));
    }
    /// The same for any content path ("tests/templates/ball"), as content files refer to things.
    template <class T>
    std::shared_ptr<T> LoadContent(std::string_view contentPath) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), contentPath, false));
    }
    /// True when a file for T exists at the content path (a failed load then logged its reason).
    template <class T>
    bool ExistsContent(std::string_view contentPath) const {
        return !FindFile(typeid(T), contentPath).fullPath.empty();
    }

    /// Content path (without extension) of something this cache loaded; empty otherwise.
    std::string PathOf(const void* resource) const;
    /// Forgets every loaded resource (holders keep theirs).
    void Clear();

private:
    struct Loader {
        std::vector<std::string> extensions;
        std::function<std::shared_ptr<void>(const ContentFile&)> load;
    };
    void RegisterErased(std::type_index type, std::vector<std::string> extensions,
                        std::function<std::shared_ptr<void>(const ContentFile&)> load);
    std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path, bool underResources);
    ContentFile FindFile(std::type_index type, std::string_view contentPath) const;

    std::string m_root;
    std::unordered_map<std::type_index, Loader> m_loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> m_cache;
    std::unordered_map<const void*, std::string> m_paths;
};

} // namespace engine
