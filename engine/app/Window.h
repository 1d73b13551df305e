#pragma once
/// An SDL2 window with an OpenGL 3.3 core context, current on the calling thread for the
/// window's life. It starts SDL's video part itself and stops it when it goes, so headless runs
/// never touch video. Owned by whoever opened it (the runner, a test).
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowSettings {
    std::string title = "Fruit Derby";
    int width = 1280;
    int height = 720;
    bool visible = true;
    bool resizable = true;
};

class Window {
public:
    /// None, with the reason logged, when SDL's video or a 3.3 core context cannot be had.
    static std::unique_ptr<Window> Open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The drawable area in pixels (differs from the window size on high-density screens).
    void GetDrawableSize(int& width, int& height) const;
    void SwapBuffers();
    /// 1 waits for the display's refresh, 0 does not.
    void SetSwapInterval(int interval);
    SDL_Window* GetHandle() const { return m_window; }

private:
    Window() = default;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
};

} // namespace engine
