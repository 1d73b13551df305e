#include "engine/app/Window.h"

#include <SDL.h>

#include "engine/core/Check.h"

namespace engine {

std::unique_ptr<Window> Window::Open(const WindowSettings& s) {
    FAIL_IF_V(SDL_InitSubSystem(SDL_INIT_VIDEO) != 0, nullptr,
              std::string("Window: cannot start SDL video: ") + SDL_GetError());
    std::unique_ptr<Window> w(new Window());
    // One load more than SDL unloads: the GL driver then stays mapped until the process ends.
    // Unloaded early, what it never freed is reported as a leak with no module to name it by.
    SDL_GL_LoadLibrary(nullptr);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= s.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    w->m_window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    // From here the destructor undoes what was made, the video subsystem included.
    FAIL_IF_V(!w->m_window, nullptr, std::string("Window: cannot create the window: ") + SDL_GetError());
    w->m_context = SDL_GL_CreateContext(w->m_window);
    FAIL_IF_V(!w->m_context, nullptr, std::string("Window: cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(w->m_window, w->m_context);
    return w;
}

Window::~Window() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::GetDrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(m_window, &width, &height); }

void Window::SwapBuffers() { SDL_GL_SwapWindow(m_window); }

void Window::SetSwapInterval(int interval) { SDL_GL_SetSwapInterval(interval); }

} // namespace engine
