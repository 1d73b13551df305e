#include "engine/services/CurlLibrary.h"

#include <dlfcn.h>

#include <memory>

#include "engine/core/Log.h"

namespace engine {

namespace {

template <class F>
bool Find(void* lib, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(lib, name));
    return out != nullptr;
}

std::unique_ptr<CurlLibrary> Load() {
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        LogError(std::string("HttpClient: cannot load libcurl: ") + dlerror());
        return nullptr;
    }
    auto c = std::make_unique<CurlLibrary>();
    CURLcode (*globalInit)(long) = nullptr;
    const bool found = Find(lib, "curl_global_init", globalInit) && Find(lib, "curl_multi_init", c->multi_init) &&
                       Find(lib, "curl_multi_cleanup", c->multi_cleanup) &&
                       Find(lib, "curl_multi_add_handle", c->multi_add_handle) &&
                       Find(lib, "curl_multi_remove_handle", c->multi_remove_handle) &&
                       Find(lib, "curl_multi_perform", c->multi_perform) &&
                       Find(lib, "curl_multi_info_read", c->multi_info_read) && Find(lib, "curl_easy_init", c->easy_init) &&
                       Find(lib, "curl_easy_cleanup", c->easy_cleanup) && Find(lib, "curl_easy_setopt", c->easy_setopt) &&
                       Find(lib, "curl_easy_getinfo", c->easy_getinfo) &&
                       Find(lib, "curl_easy_strerror", c->easy_strerror);
    if (!found || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        LogError("HttpClient: the loaded libcurl lacks what the client needs");
        dlclose(lib);
        return nullptr;
    }
    // Kept loaded (and set up) for the rest of the process: libcurl's global state is not meant
    // to be torn down and set up again while other code may still hold handles.
    return c;
}

} // namespace

const CurlLibrary* CurlLibrary::Get() {
    static const std::unique_ptr<CurlLibrary> library = Load(); // the process's one copy, as the loader's
    return library.get();
}

} // namespace engine
