/*
 * Checks command line parsing and the application's run loop. Options are parsed from arguments or
 * filled in by hand, then given to a runner along with a setup function that puts objects into the
 * world. After the run, the tests look at the exit code, the log and what components wrote into
 * local variables. The runner tests point the data folder variable at a temporary folder before
 * running and unset it at the end.
 */
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app/Runner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

// One command line without the program name. The wanted options are compared when parsing
// succeeds, the error text when it is refused.
struct ParseCase {
    std::vector<const char*> args;
    bool ok;
    RunOptions want;
    const char* error; // logged when refused
};

TEST(RunOptionsTest, CommandLines) {
    RunOptions shot;
    shot.offscreen = true;
    shot.screenshot = "out.png";
    shot.frames = 1; // a screenshot run with no count draws one frame
    RunOptions sized;
    sized.headless = true;
    sized.frames = 5;
    sized.width = 320;
    sized.height = 200;
    RunOptions counted = shot;
    counted.frames = 30;
    RunOptions kits;
    kits.scene = "KitDemo";
    RunOptions played = kits;
    played.seed = 7;
    played.autoplay = true;
    RunOptions zero;
    // Zero counts as a seed that was given and must come through as 0.
    zero.seed = 0;
    const ParseCase cases[] = {
        {{}, true, {}, ""},
        {{"--headless", "--frames", "5", "--width", "320", "--height", "200"}, true, sized, ""},
        {{"--offscreen", "--screenshot", "out.png"}, true, shot, ""},
        {{"--screenshot", "out.png", "--frames", "30", "--offscreen"}, true, counted, ""},
        {{"--frames"}, false, {}, "fruit-derby: --frames needs a value"},
        {{"--frames", "-3"}, false, {}, "fruit-derby: --frames wants a count, not '-3'"},
        {{"--frames", "5x"}, false, {}, "fruit-derby: --frames wants a count, not '5x'"},
        {{"--width", "0"}, false, {}, "fruit-derby: --width wants 1 to 16384 pixels, not '0'"},
        {{"--headless", "--offscreen"}, false, {}, "fruit-derby: --headless and --offscreen exclude each other"},
        {{"--headless", "--screenshot", "a.png"}, false, {}, "fruit-derby: --screenshot needs OpenGL: use it with --offscreen"},
        {{"--screenshot", "dir/"}, false, {}, "fruit-derby: --screenshot needs a file name"},
        {{"--scene", "KitDemo"}, true, kits, ""},
        {{"--scene"}, false, {}, "fruit-derby: --scene needs a value"},
        {{"--scene", "KitDemo", "--autoplay", "--seed", "7"}, true, played, ""},
        {{"--seed", "0"}, true, zero, ""},
        {{"--seed"}, false, {}, "fruit-derby: --seed needs a value"},
        {{"--seed", "-1"}, false, {}, "fruit-derby: --seed wants a whole number, not '-1'"},
        {{"--seed", "1.5"}, false, {}, "fruit-derby: --seed wants a whole number, not '1.5'"},
        {{"--fast"}, false, {}, "fruit-derby: unknown option '--fast'"},
    };
    for (const ParseCase& c : cases) {
        LogCapture log;
        // The program name takes the first slot, as in a real argument list, ahead of the
        // arguments of the case.
        std::vector<const char*> argv{"fruit-derby"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        RunOptions got;
        got.width = 7; // untouched on refusal
        ASSERT_EQ(ParseRunOptions(int(argv.size()), argv.data(), got), c.ok) << c.error;
        if (c.ok) {
            EXPECT_EQ(got.headless, c.want.headless);
            EXPECT_EQ(got.offscreen, c.want.offscreen);
            EXPECT_EQ(got.frames, c.want.frames);
            EXPECT_EQ(got.screenshot, c.want.screenshot);
            // The preset 7 must be gone here even when the command line has no --width, so a
            // successful parse starts from default options and not from what the caller passed in.
            EXPECT_EQ(got.width, c.want.width);
            EXPECT_EQ(got.height, c.want.height);
            EXPECT_EQ(got.scene, c.want.scene);
            EXPECT_EQ(got.seed, c.want.seed);
            EXPECT_EQ(got.autoplay, c.want.autoplay);
        } else {
            EXPECT_EQ(got.width, 7);
            EXPECT_TRUE(log.Has(LogLevel::Error, c.error)) << c.error;
            EXPECT_TRUE(log.Contains("usage: fruit-derby"));
        }
    }
}

// Counts updates in an integer owned by the test, and can end the run from inside a frame. The
// pointer must be set before the first update, because it is written without a check.
class Counter : public Behaviour {
public:
    int* updates = nullptr;
    // A negative value means that this component does not ask to quit.
    int quitAfter = -1;
    void Update() override {
        ++*updates;
        if (quitAfter >= 0 && *updates >= quitAfter) GetWorld().RequestQuit();
    }
};

TEST(RunnerTest, HeadlessRunsTheGivenFramesWithTheNullRenderer) {
    test::TempFolder data;
    // The last argument overwrites a value that the environment may already hold.
    setenv("FRUIT_DERBY_DATA_DIR", data.Path().c_str(), 1);
    RunOptions o;
    const char* argv[] = {"fruit-derby", "--headless", "--frames", "5", "--width", "320", "--height", "240"};
    LogCapture log;
    ASSERT_TRUE(ParseRunOptions(8, argv, o));
    // Starts at -1 so that a probe that was not called at quit can be told apart from a run that
    // rendered zero frames.
    int updates = 0, rendered = -1;
    Runner runner(o);
    // The setup captures the counters by reference, so they have to live until Run returns. The
    // screen size and the render system are already in place when it is called.
    runner.SetSetup([&](World& w) {
        EXPECT_EQ(Screen::Width(), 320);
        EXPECT_EQ(Screen::Height(), 240);
        ASSERT_NE(w.GetSystem<RenderSystem>(), nullptr);
        EXPECT_NE(w.GetSystem<RenderSystem>()->GetBackendAs<NullRenderer>(), nullptr);
        w.CreateGameObject("Counter")->AddComponent<Counter>()->updates = &updates;
        // Read back at quit time through a component that outlives the frames.
        struct Probe : Behaviour {
            int* out;
            // At this point the world and its render system still exist; after Run the test has no
            // access to the backend's frame count.
            void OnApplicationQuit() override {
                *out = GetWorld().GetSystem<RenderSystem>()->GetBackendAs<NullRenderer>()->GetFramesRendered();
            }
        };
        w.CreateGameObject("Probe")->AddComponent<Probe>()->out = &rendered;
    });
    EXPECT_EQ(runner.Run(), 0);
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(rendered, 5);
    EXPECT_TRUE(log.Contains("fruit-derby: ran 5 frames headless"));
    // Video was never started.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    unsetenv("FRUIT_DERBY_DATA_DIR");
}

TEST(RunnerTest, HeadlessEndsWhenTheWorldAsksToQuit) {
    test::TempFolder data;
    setenv("FRUIT_DERBY_DATA_DIR", data.Path().c_str(), 1);
    RunOptions o;
    o.headless = true; // no frame count: runs until quit
    int updates = 0;
    Runner runner(o);
    runner.SetSetup([&](World& w) {
        Counter* c = w.CreateGameObject("Counter")->AddComponent<Counter>();
        c->updates = &updates;
        // The twelfth update makes the request and the count ends at exactly 12, so the frame is
        // finished but no further one begins.
        c->quitAfter = 12;
    });
    LogCapture log;
    EXPECT_EQ(runner.Run(), 0);
    EXPECT_EQ(updates, 12);
    unsetenv("FRUIT_DERBY_DATA_DIR");
}

TEST(RunnerTest, TheRunEndsWithTheFirstExitCodeTheWorldAskedFor) {
    test::TempFolder data;
    setenv("FRUIT_DERBY_DATA_DIR", data.Path().c_str(), 1);
    struct Quitter : Behaviour {
        void Update() override {
            GetWorld().RequestQuit(3);
            GetWorld().RequestQuit(0); // a later request does not change the code
        }
    };
    RunOptions o;
    o.headless = true;
    // An upper bound that is not reached: the request in the first update ends the run after 1
    // frame.
    o.frames = 50;
    Runner runner(o);
    runner.SetSetup([](World& w) { w.CreateGameObject("Quitter")->AddComponent<Quitter>(); });
    LogCapture log;
    EXPECT_EQ(runner.Run(), 3);
    EXPECT_TRUE(log.Contains("fruit-derby: ran 1 frames headless"));
    unsetenv("FRUIT_DERBY_DATA_DIR");
}

TEST(RunnerTest, TheSeedIsSetBeforeTheSetupRuns) {
    test::TempFolder data;
    setenv("FRUIT_DERBY_DATA_DIR", data.Path().c_str(), 1);
    // Runs an application whose setup draws four random numbers and returns them. The seed
    // argument is ignored unless it is marked as given, which leaves the default in force.
    auto firstDraws = [](std::uint32_t seed, bool given) {
        RunOptions o;
        o.headless = true;
        // Zero is a real count, unlike leaving the count out: the setup still runs, but no frame
        // follows that could draw numbers too.
        o.frames = 0;
        if (given) o.seed = seed;
        std::vector<int> drawn;
        Runner runner(o);
        runner.SetSetup([&](World&) {
            for (int i = 0; i < 4; ++i) drawn.push_back(Random::Range(0, 1000000));
        });
        LogCapture log;
        EXPECT_EQ(runner.Run(), 0);
        return drawn;
    };
    // Draws the same four numbers from a separate source. Range and count must match those in the
    // setup, or the two lists could not be compared.
    auto expected = [](std::uint32_t seed) {
        RandomSource r(seed);
        std::vector<int> v;
        for (int i = 0; i < 4; ++i) v.push_back(r.Range(0, 1000000));
        return v;
    };
    EXPECT_EQ(firstDraws(0, false), expected(1)); // 1 unless given
    EXPECT_EQ(firstDraws(7, true), expected(7));
    EXPECT_EQ(firstDraws(7, true), firstDraws(7, true));
    EXPECT_NE(firstDraws(7, true), firstDraws(8, true));
    unsetenv("FRUIT_DERBY_DATA_DIR");
}

TEST(RunnerTest, OffscreenRunWritesTheScreenshot) {
    test::TempFolder dir;
    setenv("FRUIT_DERBY_DATA_DIR", dir.Path().c_str(), 1);
    RunOptions o;
    o.offscreen = true;
    o.frames = 3;
    o.width = 48;
    o.height = 32;
    o.screenshot = dir.Path() + "/shot.png";
    bool hookSeen = false;
    Runner runner(o);
    // The flag is combined with its old value so that later events of other types do not clear it.
    runner.SetEventHook([&](const SDL_Event& e) { hookSeen = hookSeen || e.type == SDL_USEREVENT; });
    runner.SetSetup([&](World& w) {
        ASSERT_NE(w.GetSystem<RenderSystem>(), nullptr);
        // An offscreen run needs a backend that really draws, so finding the null renderer here
        // would be wrong.
        ASSERT_EQ(w.GetSystem<RenderSystem>()->GetBackendAs<NullRenderer>(), nullptr);
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        // SDL copies the event into its queue, so the local variable may go out of scope while the
        // event waits for the run loop.
        SDL_PushEvent(&e);
    });
    LogCapture log;
    // If the run fails, the last log line is shown as the likely reason.
    ASSERT_EQ(runner.Run(), 0) << (log.Lines().empty() ? "" : log.Lines().back().text);
    EXPECT_TRUE(hookSeen);
    EXPECT_TRUE(log.Contains("fruit-derby: wrote " + o.screenshot + " after 3 frames"));
    FILE* f = std::fopen(o.screenshot.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char sig[8] = {};
    EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
    std::fclose(f);
    // The second to fourth bytes of a PNG file's signature spell its name.
    EXPECT_EQ(sig[1], 'P');
    EXPECT_EQ(sig[2], 'N');
    EXPECT_EQ(sig[3], 'G');
    unsetenv("FRUIT_DERBY_DATA_DIR");
}

TEST(RunnerTest, AMinimisedWindowPausesTheApplicationOnceAndRestoringResumesIt) {
    test::TempFolder dir;
    setenv("FRUIT_DERBY_DATA_DIR", dir.Path().c_str(), 1);
    RunOptions o;
    o.offscreen = true;
    o.frames = 3;
    o.width = 32;
    o.height = 24;
    // Records the pause notifications in the order in which they arrive.
    struct Probe : Behaviour {
        std::vector<bool>* heard;
        void OnApplicationPause(bool paused) override { heard->push_back(paused); }
    };
    std::vector<bool> heard;
    Runner runner(o);
    runner.SetSetup([&](World& w) {
        w.CreateGameObject("Probe")->AddComponent<Probe>()->heard = &heard;
        // Restored before any minimise, twice minimised, then restored and maximised.
        for (Uint8 event : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED,
                            SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MAXIMIZED, SDL_WINDOWEVENT_MINIMIZED,
                            SDL_WINDOWEVENT_MAXIMIZED}) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = event;
            SDL_PushEvent(&e);
        }
    });
    LogCapture log;
    ASSERT_EQ(runner.Run(), 0) << (log.Lines().empty() ? "" : log.Lines().back().text);
    // Seven events lead to four calls, because a call is made when the state changes. The first
    // restore finds nothing paused, the first minimise pauses, its repeat is ignored and the
    // restore resumes. The maximise after that changes nothing, the next minimise pauses again,
    // and the final maximise resumes just as a restore would.
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));
    unsetenv("FRUIT_DERBY_DATA_DIR");
}

} // namespace
