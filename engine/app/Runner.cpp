/*
 * Reads the command line into RunOptions, then builds a World and steps it until it asks to quit,
 * the frame count is reached or the window is closed. Both run modes seed the random numbers and
 * add the RenderSystem before calling m_setup, so the game's set-up finds them ready. After the
 * loop each sends the quit message while the world still exists and returns its exit code.
 * Headless and offscreen runs advance by a fixed step; a visible window follows the real clock.
 */
#include "engine/app/Runner.h"

#include <chrono>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <thread>

#include <SDL.h>

#include "engine/app/Window.h"
#include "engine/core/Check.h"
#include "engine/core/World.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// The whole text must be a number in [lo, hi]: "12x", an empty text and a value too large for int
// all fail, and `out` is then untouched.
bool ReadInt(std::string_view text, int lo, int hi, int& out) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// A target of 30 gives steps of 1/30 second; zero or less falls back to 1/60. The step does not
// depend on how long a frame really takes.
float FixedFrame(World& w) {
    const int fps = w.GetTime().targetFrameRate;
    return fps > 0 ? 1.0f / float(fps) : 1.0f / 60.0f;
}

// A negative count means no limit, while 0 ends the run before its first step.
bool Finished(const World& w, int stepped, int frames) {
    return w.IsQuitRequested() || (frames >= 0 && stepped >= frames);
}

// A minimised window is the desktop's paused application: its components hear it once on the
// way down and once on the way back (a window restored or maximised from the task bar).
void SendPauseOnMinimise(World& w, const SDL_Event& e, bool& paused) {
    if (e.type != SDL_WINDOWEVENT) return;
    const bool down = e.window.event == SDL_WINDOWEVENT_MINIMIZED;
    const bool up = e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED;
    // Acts only on a change of state, so a repeated minimise, or a maximise of a window that was
    // never minimised, sends nothing.
    if ((down && !paused) || (up && paused)) {
        paused = down;
        w.SendApplicationPause(paused);
    }
}

} // namespace

const char* RunUsage() {
    return "usage: fruit-derby [--headless] [--frames N] [--offscreen --screenshot FILE] [--width W --height H] [--scene NAME] [--seed S] [--autoplay]";
}

// Options gather in a local copy, and `out` is written only once everything has been accepted.
bool ParseRunOptions(int argc, const char* const* argv, RunOptions& out) {
    RunOptions o;
    auto fail = [](const std::string& why) {
        LogError("fruit-derby: " + why);
        LogError(RunUsage());
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i] ? argv[i] : "";
        const bool hasValue = i + 1 < argc && argv[i + 1];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--offscreen") {
            o.offscreen = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--frames" || a == "--width" || a == "--height" || a == "--screenshot" || a == "--scene" ||
                   a == "--seed") {
            if (!hasValue) return fail(std::string(a) + " needs a value");
            // Advancing i consumes the value, so the loop does not read it as an option; even text
            // starting with "--" is taken as the value here.
            const std::string_view v = argv[++i];
            if (a == "--scene") {
                if (v.empty()) return fail("--scene needs a scene name from the build list");
                o.scene = v;
            } else if (a == "--screenshot") {
                if (v.empty() || v.back() == '/') return fail("--screenshot needs a file name");
                o.screenshot = v;
            } else if (a == "--seed") {
                int seed = 0;
                // The upper bound is the largest int, since ReadInt parses into one; the lower
                // bound of 0 keeps the cast below from changing the value.
                if (!ReadInt(v, 0, 2147483647, seed)) return fail("--seed wants a whole number, not '" + std::string(v) + "'");
                o.seed = std::uint32_t(seed);
            } else if (a == "--frames") {
                if (!ReadInt(v, 0, 100000000, o.frames)) return fail("--frames wants a count, not '" + std::string(v) + "'");
            } else {
                int& dst = a == "--width" ? o.width : o.height;
                if (!ReadInt(v, 1, 16384, dst))
                    return fail(std::string(a) + " wants 1 to 16384 pixels, not '" + std::string(v) + "'");
            }
        } else {
            return fail("unknown option '" + std::string(a) + "'");
        }
    }
    // Combinations are checked after the loop, so the order of the options does not matter.
    if (o.headless && o.offscreen) return fail("--headless and --offscreen exclude each other");
    if (o.headless && !o.screenshot.empty()) return fail("--screenshot needs OpenGL: use it with --offscreen");
    // Without a limit an offscreen run could go on forever and never reach the screenshot. An
    // explicit count, even 0, is kept.
    if (o.offscreen && o.frames < 0 && !o.screenshot.empty()) o.frames = 1;
    out = o;
    return true;
}

int Runner::Run() {
    // Set before either path, because the set-up may read the screen size when it creates its
    // systems.
    Screen::SetResolution(m_options.width, m_options.height);
    return m_options.headless ? RunHeadless() : RunWithGL();
}

int Runner::RunHeadless() {
    World world;
    world.GetRandom().Seed(m_options.seed);
    world.AddSystem<RenderSystem>(std::make_unique<NullRenderer>());
    // The set-up is optional; without one the world runs with just the RenderSystem.
    if (m_setup) m_setup(world);
    int stepped = 0;
    while (!Finished(world, stepped, m_options.frames)) {
        world.Step(FixedFrame(world));
        ++stepped;
    }
    world.SendApplicationQuit();
    Log("fruit-derby: ran " + std::to_string(stepped) + " frames headless");
    return world.GetExitCode();
}

int Runner::RunWithGL() {
    // Named explicitly: left unset, SDL tries Wayland first and complains without a display.
    if (m_options.offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);

    WindowSettings ws;
    ws.width = m_options.width;
    ws.height = m_options.height;
    ws.visible = !m_options.offscreen;
    std::unique_ptr<Window> window = Window::Open(ws);
    if (!window) return 1;

    int code = 0;
    {
        // The inner block makes the world end before `window`, which was declared outside it.
        World world;
        world.GetRandom().Seed(m_options.seed);
        auto gl = std::make_unique<GLRenderer>();
        if (!gl->IsReady()) return 1;
        // Ownership moves into the RenderSystem below; this plain pointer is kept for the
        // screenshot and is valid as long as the world keeps that system.
        GLRenderer* renderer = gl.get();
        renderer->SetPresentToWindow(!m_options.offscreen);
        world.AddSystem<RenderSystem>(std::move(gl));
        int w = 0, h = 0;
        // The drawable size in pixels can differ from the size asked for, as on high-density
        // displays, so it replaces the requested one before the set-up runs. A zero size is
        // ignored.
        window->GetDrawableSize(w, h);
        if (w > 0 && h > 0) Screen::SetResolution(w, h);
        if (m_setup) m_setup(world);

        using Clock = std::chrono::steady_clock;
        // Taken after the set-up, so loading time does not count towards the first frame's step.
        Clock::time_point last = Clock::now();
        int stepped = 0;
        bool closed = false, paused = false;
        while (!closed && !Finished(world, stepped, m_options.frames)) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                // The hook gets each event first, including the one that closes the window.
                if (m_eventHook) m_eventHook(e);
                if (e.type == SDL_QUIT) closed = true;
                SendPauseOnMinimise(world, e, paused);
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    window->GetDrawableSize(w, h);
                    if (w > 0 && h > 0) Screen::SetResolution(w, h);
                }
            }
            // A closed window leaves at once, without stepping or drawing another frame.
            if (closed) break;
            const int target = world.GetTime().targetFrameRate;
            if (m_options.offscreen) {
                world.Step(FixedFrame(world));
            } else {
                // With a target rate the sleep below does the pacing, so waiting for the display
                // is turned off; otherwise the swap waits for it. Set every frame because the
                // target may change while running.
                window->SetSwapInterval(target > 0 ? 0 : 1);
                const Clock::time_point now = Clock::now();
                world.Step(std::chrono::duration<float>(now - last).count());
                // Both times are taken at the start of a frame, so the next step includes this
                // frame's work, swap and sleep.
                last = now;
                window->SwapBuffers();
                if (target > 0) {
                    const auto period = std::chrono::duration<double>(1.0 / target);
                    const auto spent = Clock::now() - now;
                    // At a target of 50 the period is 20 ms, so a frame that took 5 ms sleeps 15;
                    // one that overran does not sleep.
                    if (spent < period) std::this_thread::sleep_for(period - spent);
                }
            }
            ++stepped;
        }
        world.SendApplicationQuit();
        code = world.GetExitCode();
        // Saved after the quit message but before the renderer is destroyed. A failed save makes
        // the exit code 1, whatever the world reported.
        if (!m_options.screenshot.empty()) {
            if (renderer->SaveScreenshot(m_options.screenshot))
                Log("fruit-derby: wrote " + m_options.screenshot + " after " + std::to_string(stepped) + " frames");
            else
                code = 1;
        }
        // The world and the renderer go while the context is still current.
    }
    return code;
}

} // namespace engine
