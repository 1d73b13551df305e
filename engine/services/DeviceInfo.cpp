#include "engine/services/DeviceInfo.h"

#include <SDL.h>
#include <sys/utsname.h>

namespace engine {

DeviceInfo DeviceInfo::Desktop() {
    DeviceInfo info;
    info.platform = RuntimePlatform::Desktop;
    // Deliberately not the firmware's vendor text: a cloud machine may call itself after a
    // store's maker, which platform detection would take for that maker's tablet.
    utsname u{};
    if (uname(&u) == 0) info.deviceModel = std::string(u.sysname) + " " + u.machine;
    if (info.deviceModel.empty()) info.deviceModel = "Desktop";

    SDL_DisplayMode mode{};
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetCurrentDisplayMode(0, &mode) == 0) {
        info.screenWidth = mode.w;
        info.screenHeight = mode.h;
    }
    return info;
}

} // namespace engine
