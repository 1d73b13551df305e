#pragma once
/// Runs the program: reads the command line, builds a world with a render system, lets the
/// caller set the world up, then steps frames until the world asks to quit, the window closes
/// or the frame count is reached.
///
///   fruit-derby [--headless] [--frames N] [--offscreen --screenshot FILE] [--width W --height H] [--scene NAME]
///               [--seed S] [--autoplay]
///
/// The world's random source is seeded with S (1 unless given) before the setup runs, so the
/// first scene load already draws from it. --autoplay is only carried: the program decides what
/// plays. The run's exit code is the one the world asked to quit with (0 when the frames ran out).
/// A window run steps the measured frame time and sleeps to honour the target frame rate;
/// minimising its window sends the application pause to every component, restoring it the resume.
/// --headless draws with the null renderer and never starts SDL's video; --offscreen draws with
/// OpenGL on SDL's offscreen driver (no display needed). Both step a fixed 1/60 s (or one target
/// frame) so that a run of N frames comes out the same every time.
#include <cstdint>
#include <functional>
#include <string>

union SDL_Event;

namespace engine {

class World;

struct RunOptions {
    bool headless = false;
    bool offscreen = false;
    int frames = -1;        ///< -1: until quit (an offscreen screenshot run defaults to 1)
    std::string screenshot; ///< PNG written after the last frame (OpenGL runs only)
    int width = 1280;
    int height = 720;
    std::string scene;      ///< a scene of the build list to start in instead of build index 0
    std::uint32_t seed = 1; ///< the world's random seed, set before the setup runs
    bool autoplay = false;  ///< the program plays by itself (what that means is the program's)
};

/// Reads argv[1..]; false, with the problem and the usage logged, on a line it cannot use.
bool ParseRunOptions(int argc, const char* const* argv, RunOptions& out);
const char* RunUsage();

class Runner {
public:
    using SetupFn = std::function<void(World&)>;
    using EventHook = std::function<void(const SDL_Event&)>;

    explicit Runner(RunOptions options) : m_options(std::move(options)) {}

    /// Called once with the fresh world, after its render system is in place.
    void SetSetup(SetupFn setup) { m_setup = std::move(setup); }
    /// Receives every SDL event of a window or offscreen run before the frame that follows it.
    void SetEventHook(EventHook hook) { m_eventHook = std::move(hook); }

    /// The world's exit code (0 unless it asked to quit with another); 1 when the window, OpenGL
    /// or the screenshot failed (logged).
    int Run();

private:
    int RunHeadless();
    int RunWithGL();
    RunOptions m_options;
    SetupFn m_setup;
    EventHook m_eventHook;
};

} // namespace engine
