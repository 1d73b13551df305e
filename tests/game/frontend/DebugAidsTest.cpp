// The development aids: the frame-rate meter (game-time rate over real frame time, every half
// second, two decimals; paused, 0-length frames, no text to write to) and the debug message
// overlay (2 s per message; the first display to end hides the text).
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gui/ScreenText.h"
#include "engine/kit/SpriteText.h"
#include "engine/testing/WorldFixture.h"
#include "game/frontend/Debugger.h"
#include "game/frontend/FPSMeter_script.h"

using namespace engine;
using game::Debugger;
using game::FPSMeter_script;

namespace {

class DebugAidsTest : public test::WorldFixture {};

TEST_F(DebugAidsTest, TheMeterShowsTheMeanGameRateOfEachHalfSecondWithTwoDecimals) {
    struct Case {
        const char* name;
        // Used in turn and started again from the first until half a second is full.
        std::vector<float> frames; // frame times, repeated (binary fractions: the half second is exact)
        float timeScale;
        const char* shown;
    };
    // The shown value is the mean of the single frames' rates, not frames divided by time: 16, 16
    // and 8 give 13.33, where 3 frames in 0.25 s would give 12. At half speed a frame of 1/32 s
    // counts as 16. A frame of no length is left out, since counting it as 0 would halve 32 to 16.
    const Case cases[] = {
        {"32 a second", {1.0f / 32}, 1, "32.00"},
        {"64 a second", {1.0f / 64}, 1, "64.00"},
        {"uneven frames: the mean of their rates", {1.0f / 16, 1.0f / 16, 1.0f / 8}, 1, "13.33"},
        {"half speed", {1.0f / 32}, 0.5f, "16.00"},
        {"paused: no game time passes", {1.0f / 32}, 0, "0.00"},
        {"frames of no time count for nothing", {1.0f / 32, 0}, 1, "32.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(c.timeScale);
        GameObject* go = Make("FPS");
        auto* text = go->AddComponent<ScreenText>();
        go->AddComponent<FPSMeter_script>();
        size_t i = 0;
        float real = 0;
        while (real < 0.5f) {
            // Checked before each step, so the text has to stay empty up to the very frame that
            // completes the half second.
            EXPECT_EQ(text->GetText(), "") << "nothing before half a second of real time";
            const float dt = c.frames[i++ % c.frames.size()];
            Step(dt);
            real += dt;
        }
        EXPECT_EQ(text->GetText(), c.shown);
        // Removed at once, so this meter does not run along in the next case.
        world().DestroyImmediate(go);
    }
    // The time scale is global and would otherwise stay as the last case set it.
    Time::SetTimeScale(1);
}

TEST_F(DebugAidsTest, TheMeterStartsOverAfterEachDisplay) {
    GameObject* go = Make("FPS");
    auto* text = go->AddComponent<ScreenText>();
    go->AddComponent<FPSMeter_script>();
    StepSeconds(0.5f, 1.0f / 32);
    EXPECT_EQ(text->GetText(), "32.00");
    // Seven frames of 1/16 s stop one short of the next display, and the single step below
    // completes it. Had the sixteen 32s been kept, the mean would be 26.67 and not 16.
    StepSeconds(0.5f - 1.0f / 16, 1.0f / 16);
    EXPECT_EQ(text->GetText(), "32.00") << "shown until the next half second";
    Step(1.0f / 16);
    EXPECT_EQ(text->GetText(), "16.00") << "the 32s are not in the second mean";
}

TEST_F(DebugAidsTest, WithoutAnOnScreenTextTheMeterSaysSoAndSwitchesItselfOff) {
    auto* meter = Make("FPS")->AddComponent<FPSMeter_script>();
    Step();
    EXPECT_TRUE(log().Has(LogLevel::Info, "FramesPerSecond needs a GUIText component!"));
    EXPECT_FALSE(meter->IsEnabled());
    StepSeconds(1);
    // A second of frames went by uncounted, so the meter really stopped and did not just stay
    // silent.
    EXPECT_EQ(meter->frames, 0);
}

TEST_F(DebugAidsTest, AMessageShowsForTwoSecondsAndTheFirstDisplayToEndHidesTheText) {
    GameObject* go = Make("Debug");
    auto* text = go->AddComponent<SpriteText>();
    auto* debugger = go->AddComponent<Debugger>();
    Step();
    EXPECT_TRUE(text->IsHidden()) << "hidden at start";

    debugger->DebugMessage("pitch 3 missed");
    EXPECT_EQ(text->GetText(), "pitch 3 missed");
    EXPECT_FALSE(text->IsHidden());
    // Two frames before the 2 s are over the text must still show, and three frames later it must
    // be gone. That pins the end without relying on the exact frame.
    StepSeconds(2 - 2 * kFrame);
    EXPECT_FALSE(text->IsHidden());
    StepFrames(3);
    EXPECT_TRUE(text->IsHidden());

    // A second message a second after the first: the first display still ends at 2 s.
    debugger->DebugMessage("one");
    StepSeconds(1);
    debugger->DebugMessage("two");
    EXPECT_EQ(text->GetText(), "two");
    // Just past 2 s from the first message. The second would have lasted until 3 s by itself, but
    // the first display's end hides the text, which keeps its content "two".
    StepSeconds(1 + 2 * kFrame);
    EXPECT_TRUE(text->IsHidden());
    EXPECT_EQ(text->GetText(), "two");
}

TEST_F(DebugAidsTest, WithoutItsTextTheOverlayDoesNothing) {
    auto* debugger = Make("Debug")->AddComponent<Debugger>();
    Step();
    debugger->DebugMessage("lost");
    // Longer than a display lasts, so the hiding at its end also runs without a text and must log
    // nothing.
    StepSeconds(2.5f);
    EXPECT_FALSE(debugger->myText);
    EXPECT_EQ(log().Count(LogLevel::Error) + log().Count(LogLevel::Warning), 0);
}

} // namespace
