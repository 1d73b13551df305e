/*
 * Finds the data and content folders from environment variables with fallbacks, and passes quit
 * requests to the current world. Nothing is cached, so each call reads the environment again.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/PrivateFolder.h"
#include "engine/core/World.h"

namespace engine {

namespace fs = std::filesystem;

std::string Application::PersistentDataPath() {
    fs::path dir;
    // A variable that is set but empty counts as unset and falls through to the next one.
    if (const char* d = std::getenv("FRUIT_DERBY_DATA_DIR"); d && *d) dir = d;
    else if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) dir = fs::path(x) / "fruit-derby";
    else if (const char* h = std::getenv("HOME"); h && *h) dir = fs::path(h) / ".local/share/fruit-derby";
    else {
        // A shared folder such as /tmp would let other users read or plant the player's values.
        LogError("ERROR: (Application) no data folder: none of FRUIT_DERBY_DATA_DIR, XDG_DATA_HOME and HOME is "
                 "set; nothing is kept after this run");
        return {};
    }
    std::error_code ec;
    // A failure is only logged: the path is still returned, so a non-empty result does not prove
    // that the folder exists.
    if (!MakePrivateFolder(dir, ec))
        LogError("ERROR: (Application) cannot create the data folder " + dir.string() + ": " + ec.message());
    return dir.string();
}

std::string Application::ContentPath() {
    if (const char* c = std::getenv("FD_CONTENT_DIR"); c && *c) return c;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Climbs from the executable's folder and stops before the root: for /a/b/game it tries
        // /a/b, then /a. Requiring build.json keeps an unrelated folder named content from
        // matching.
        for (fs::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path())
            if (fs::exists(p / "content" / "build.json", ec)) return (p / "content").string();
    }
#ifdef FD_SOURCE_DIR
    return std::string(FD_SOURCE_DIR) + "/content";
#else
    return "content";
#endif
}

// Does nothing when there is no current world.
void Application::Quit() {
    if (World* w = World::Current()) w->RequestQuit();
}

} // namespace engine
