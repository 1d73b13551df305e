#pragma once
/// What the game may ask about the machine it runs on. A plain value: the application owns one,
/// fills it with `DeviceInfo::Desktop()` at start, and the window and renderer update the screen
/// size and graphics name once they exist. Tests build their own with any values.
#include <string>

#include "engine/core/Application.h"

namespace engine {

struct DeviceInfo {
    RuntimePlatform platform = RuntimePlatform::Desktop;
    // Free text naming the hardware (a phone reports its maker and model).
    std::string deviceModel;
    // Empty until the renderer reports its device.
    std::string graphicsDeviceName;
    // Pixels; 0 until known.
    int screenWidth = 0;
    int screenHeight = 0;

    // This build's answer: the desktop platform, the system's name and processor as the model,
    // and the current display's size when SDL's video is already running (never started here).
    static DeviceInfo Desktop();
};

} // namespace engine
