#pragma once
/// A hidden window with an OpenGL context on SDL's offscreen driver, for tests that render for
/// real. Make it a base listed before the world's fixture, so the world (and the GL renderer in
/// it) goes while the context is still current. `reason` says why no window could be had.
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Window.h"
#include "engine/core/Log.h"

namespace engine::test {

struct OffscreenWindow {
    OffscreenWindow(int width, int height) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        LogCapture capture;
        WindowSettings ws;
        ws.width = width;
        ws.height = height;
        ws.visible = false;
        window = Window::Open(ws);
        for (const LogLine& l : capture.Lines()) reason += l.text + "; ";
    }
    std::unique_ptr<Window> window;
    std::string reason;
};

} // namespace engine::test
