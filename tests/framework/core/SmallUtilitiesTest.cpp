// The small utilities: version text, hardware keys, the timer, the frame-rate meter, the debug
// console and the interface camera fix.
#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/ScreenText.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneSystem.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/WorldFixture.h"
#include "framework/core/VellDebugConsoleGUI.h"
#include "framework/core/VellFPSMeter.h"
#include "framework/core/VellGUICameraFix.h"
#include "framework/core/VellMonoTimer.h"
#include "framework/core/VellVersionNumber.h"
#include "framework/core/Vell_AndroidHardwareButtons.h"

using namespace engine;
using namespace Vellora;

namespace {

// ---- version text ------------------------------------------------------------------------------

class VersionNumberTest : public test::WorldFixture {
protected:
    // The content folder is a member, so it exists before this body runs and its path can be
    // handed to the scene system.
    VersionNumberTest() { world().AddSystem<SceneSystem>(world(), content.Path()); }
    // Puts the text where the version lookup reads it, replacing the earlier text when called
    // again. The file is opened in binary so that line ends reach the disk unchanged, which the
    // carriage return test depends on.
    void WriteVersion(const std::string& text) {
        std::filesystem::create_directories(content.Path() + "/resources");
        std::ofstream(content.Path() + "/resources/AppVersion.txt", std::ios::binary) << text;
        // The tests rewrite the same resource several times; without this step an asset loaded for
        // the previous text could be served again.
        Resources::UnloadUnusedAssets();
    }
    test::TempFolder content;
};

TEST_F(VersionNumberTest, MajorVersionAndRevisionByNumberOfParts) {
    struct Case {
        std::string text, major, revision;
        std::vector<std::string> warnings;
    };
    const std::string noMajor = "WARNING: Unable to parse major revision (VellVersionNumber) from ";
    const std::string noRevision = "WARNING: Unable to parse revision number (VellVersionNumber)";
    const Case cases[] = {
        {"1.2.3", "1", "3", {}},
        {"1.2.3.4", "1.2", "4", {}},
        {"1.2.3.4.5", "", "4", {noMajor + "1.2.3.4.5"}},
        {"1.2", "", "", {noMajor + "1.2", noRevision}},
        {"7", "", "", {noMajor + "7", noRevision}},
        {"1..3", "1", "3", {}}, // empty parts count
    };
    for (const Case& c : cases) {
        log().Clear();
        WriteVersion(c.text);
        VellVersionNumber::UpdateVersionNumber();
        EXPECT_EQ(VellVersionNumber::Version(), c.text);
        EXPECT_EQ(VellVersionNumber::MajorVersion(), c.major) << c.text;
        EXPECT_EQ(VellVersionNumber::Revision(), c.revision) << c.text;
        // Lines of every level are collected, so an unexpected error fails the case too. They are
        // read after the getters have run, which proves that each warning comes once in total, the
        // one for the major version first.
        std::vector<std::string> warnings;
        for (const LogLine& l : log().Lines()) warnings.push_back(l.text);
        EXPECT_EQ(warnings, c.warnings) << c.text;
    }
}

// Only line feeds are cut from the end. In "1.2.3\r\n" the line feed goes and the carriage return
// is then the last character, so it stays part of the version.
TEST_F(VersionNumberTest, TrailingLineFeedsAreDroppedButACarriageReturnStays) {
    WriteVersion("1.2.3\n\n");
    VellVersionNumber::UpdateVersionNumber();
    EXPECT_EQ(VellVersionNumber::Version(), "1.2.3");
    EXPECT_EQ(VellVersionNumber::Revision(), "3") << "parsed without the line feed";
    WriteVersion("1.2.3\r\n");
    VellVersionNumber::UpdateVersionNumber();
    EXPECT_EQ(VellVersionNumber::Version(), "1.2.3\r");
}

// The two parsers are called directly, with no resource involved. Empty text has its own message
// for the major version, while the revision uses the same one as for too few parts.
TEST_F(VersionNumberTest, EmptyTextWarnsForBothParts) {
    EXPECT_EQ(VellVersionNumber::ParseMajorVersion(""), "");
    EXPECT_EQ(VellVersionNumber::ParseVersionRevision(""), "");
    EXPECT_TRUE(log().Has(LogLevel::Warning,
                          "WARNING: Unable to parse major revision (VellVersionNumber). version string is null or empty."));
    EXPECT_TRUE(log().Has(LogLevel::Warning, "WARNING: Unable to parse revision number (VellVersionNumber)"));
}

// The count shows who looks for the file: one message from the update, none from Version() or
// Revision(), and one from each of the two MajorVersion() calls, 3 in all.
TEST_F(VersionNumberTest, AMissingResourceReadsNotFoundAndTheMajorVersionLooksAgainEachCall) {
    VellVersionNumber::UpdateVersionNumber();
    const char* missing = "File 'AppVersion.txt' not found in the Resources directory";
    EXPECT_EQ(VellVersionNumber::Version(), "Not Found");
    EXPECT_EQ(VellVersionNumber::Revision(), "");
    EXPECT_EQ(log().CountContaining(missing), 1);
    EXPECT_EQ(VellVersionNumber::MajorVersion(), "");
    EXPECT_EQ(VellVersionNumber::MajorVersion(), "");
    EXPECT_EQ(log().CountContaining(missing), 3);
    WriteVersion("2.0.1"); // it appears: the next look finds it
    // No update is called after the file appears. MajorVersion() must come first here, because its
    // renewed look is what also refreshes the text that Version() returns.
    EXPECT_EQ(VellVersionNumber::MajorVersion(), "2");
    EXPECT_EQ(VellVersionNumber::Version(), "2.0.1");
}

// ---- hardware keys -----------------------------------------------------------------------------

class HardwareButtonsTest : public test::WorldFixture {
protected:
    // The platform is overridden with Android so that the component reacts on the machine that
    // runs the tests. Both handlers write to one list, which therefore shows the order of calls as
    // well as their number.
    HardwareButtonsTest() {
        input = &world().AddSystem<InputSystem>(400, 300);
        script = std::make_unique<ScriptedInput>(*input);
        buttons = Make("Keys")->AddComponent<Vell_AndroidHardwareButtons>();
        buttons->runtimePlatform = RuntimePlatform::Android;
        buttons->AddHardwareBackButtonInputDelegate([this](KeyCode k) { heard.push_back("back " + Name(k)); });
        buttons->AddHardwareMenuButtonInputDelegate([this](KeyCode k) { heard.push_back("menu " + Name(k)); });
    }
    static std::string Name(KeyCode k) { return k == KeyCode::Escape ? "Escape" : k == KeyCode::Menu ? "Menu" : "?"; }
    // Holds the keys for one frame and lets them go in the next, since handlers run on the
    // release. Several keys passed together come up in the same frame, which is how a tie is made.
    void Release(std::initializer_list<KeyCode> keys) {
        for (KeyCode k : keys) script->KeyDown(k);
        Step();
        for (KeyCode k : keys) script->KeyUp(k);
        Step();
    }
    InputSystem* input = nullptr;
    std::unique_ptr<ScriptedInput> script;
    Vell_AndroidHardwareButtons* buttons = nullptr;
    std::vector<std::string> heard;
};

TEST_F(HardwareButtonsTest, ReleasesCallTheirHandlersAndTheBackKeyWinsATie) {
    EXPECT_EQ(Vell_AndroidHardwareButtons::s_Instance, buttons);
    EXPECT_EQ(buttons->GetGameObject().GetScene(), World::kPersistentScene);
    script->KeyDown(KeyCode::Escape);
    Step();
    EXPECT_TRUE(heard.empty()) << "a press is not a release";
    script->KeyUp(KeyCode::Escape);
    Step();
    Release({KeyCode::Menu});
    // Both keys come up in one frame and only the back handler runs, so the three releases leave
    // three entries and no second menu entry.
    Release({KeyCode::Escape, KeyCode::Menu});
    EXPECT_EQ(heard, (std::vector<std::string>{"back Escape", "menu Menu", "back Escape"}));
}

// Adding keeps the handler already in the slot, and the token removes just the added one: the
// first release reaches both, the second only the fixture's, leaving extra at 1 and heard at 2.
// Setting replaces the whole slot, and a null handler empties it.
TEST_F(HardwareButtonsTest, SettersReplaceTheSlotAndRemoversTakeOneHandler) {
    int extra = 0;
    EventToken t = buttons->AddHardwareBackButtonInputDelegate([&](KeyCode) { ++extra; });
    Release({KeyCode::Escape});
    buttons->RemoveHardwareBackButtonInputDelegate(t);
    Release({KeyCode::Escape});
    EXPECT_EQ(extra, 1);
    EXPECT_EQ(heard.size(), 2u);

    buttons->SetHardwareBackButtonInputDelegate(nullptr);
    Release({KeyCode::Escape});
    EXPECT_EQ(heard.size(), 2u) << "an emptied slot calls nothing";
    buttons->SetHardwareMenuButtonInputDelegate([&](KeyCode) { ++extra; });
    Release({KeyCode::Menu});
    EXPECT_EQ(extra, 2);
    EXPECT_EQ(heard.size(), 2u) << "the old menu handler was replaced";
}

TEST_F(HardwareButtonsTest, OnADesktopBuildNothingIsCalled) {
    // Replaces the fixture's Android setting with the platform the test really runs on; the
    // handlers stay attached, so the platform alone silences them.
    buttons->runtimePlatform = Application::Platform();
    Release({KeyCode::Escape});
    Release({KeyCode::Menu});
    EXPECT_TRUE(heard.empty());
}

// ---- timer -------------------------------------------------------------------------------------

class MonoTimerTest : public test::WorldFixture {
protected:
    // The time scale is static state shared by all tests, so it is put back for whichever test
    // runs next.
    ~MonoTimerTest() override { Time::SetTimeScale(1.0f); }
};

TEST_F(MonoTimerTest, RaisesOnceAfterTheGameTimeGivenInMilliseconds) {
    struct Case {
        float scale, realSecondsBefore, realSecondsAfter;
    };
    // The timer counts game time, and 1500 ms is 1.5 s. At scale 1 the checks fall at 1.4 s and
    // 1.6 s; at scale 0.5 the real 2.9 s and 3.1 s are 1.45 s and 1.55 s of game time.
    for (Case c : {Case{1.0f, 1.4f, 0.2f}, Case{0.5f, 2.9f, 0.2f}}) {
        Time::SetTimeScale(c.scale);
        auto* timer = Make("Timer")->AddComponent<VellMonoTimer>();
        int fired = 0;
        timer->TimedEvent.Subscribe([&] { ++fired; });
        timer->StartTimer(1500);
        StepSeconds(c.realSecondsBefore, 0.02f);
        EXPECT_EQ(fired, 0) << c.scale;
        StepSeconds(c.realSecondsAfter, 0.02f);
        EXPECT_EQ(fired, 1) << c.scale;
        StepSeconds(2.0f, 0.02f);
        EXPECT_EQ(fired, 1) << "once per start";
    }
}

// Two starts on one timer do not replace each other; each raises the same event at its own time.
// The five paused seconds add nothing to game time, so the events still come near 0.1 s and 0.3 s.
TEST_F(MonoTimerTest, StandsStillWhilePausedAndSeveralRunAtOnce) {
    auto* timer = Make("Timer")->AddComponent<VellMonoTimer>();
    std::vector<float> at;
    timer->TimedEvent.Subscribe([&] { at.push_back(Time::GameTime()); });
    timer->StartTimer(100);
    timer->StartTimer(300);
    Time::SetTimeScale(0.0f);
    StepSeconds(5.0f, 0.02f);
    EXPECT_TRUE(at.empty());
    Time::SetTimeScale(1.0f);
    StepSeconds(0.5f, 0.02f);
    ASSERT_EQ(at.size(), 2u);
    // The tolerance is one 0.02 s frame plus a little for rounding, because the event can only be
    // raised on a frame.
    EXPECT_NEAR(at[0], 0.1f, 0.021f);
    EXPECT_NEAR(at[1], 0.3f, 0.021f);
}

// ---- frame-rate meter --------------------------------------------------------------------------

class FPSMeterTest : public test::WorldFixture {
protected:
    ~FPSMeterTest() override { Time::SetTimeScale(1.0f); }
};

// The interval runs in real time, as the text is renewed even at scale 0. The rate is scaled: 25
// frames in half a second read 50 at scale 1, 25 at scale 0.5 and 0 when paused.
TEST_F(FPSMeterTest, ShowsTheMeanGameTimeRateEveryHalfSecond) {
    GameObject* go = Make("FPS");
    auto* text = go->AddComponent<ScreenText>();
    go->AddComponent<VellFPSMeter>();
    StepFrames(15, 0.02f); // 0.3 s
    EXPECT_EQ(text->GetText(), "") << "not before the interval ends";
    StepFrames(10, 0.02f); // 0.5 s at 50 frames a second
    EXPECT_EQ(text->GetText(), "50.00");
    Time::SetTimeScale(0.5f);
    StepFrames(25, 0.02f);
    EXPECT_EQ(text->GetText(), "25.00");
    Time::SetTimeScale(0.0f);
    StepFrames(25, 0.02f);
    EXPECT_EQ(text->GetText(), "0.00");
}

TEST_F(FPSMeterTest, WithoutATextItSaysSoAndSwitchesOff) {
    auto* meter = Make("FPS")->AddComponent<VellFPSMeter>();
    // The check is looked at after one frame; the meter then turns itself off, so a missing text
    // is not met again every frame.
    Step();
    EXPECT_TRUE(log().Contains("FramesPerSecond needs a ScreenText component"));
    EXPECT_FALSE(meter->IsEnabled());
}

// ---- debug console -----------------------------------------------------------------------------

class DebugConsoleTest : public test::WorldFixture {
protected:
    // The screen and the input system get the same 400 by 300 size, so a point in an interface
    // rectangle and a touch on it differ only by the flipped y axis.
    DebugConsoleTest() {
        Screen::SetResolution(400, 300);
        input = &world().AddSystem<InputSystem>(400, 300);
        world().AddSystem<GuiSystem>(false);
        script = std::make_unique<ScriptedInput>(*input);
    }
    // Interface rectangles run from the top left; touches from the bottom left.
    void Click(float x, float y) {
        // A click at interface height 10 becomes a touch at 290. Press and release fall in
        // separate frames so that the interface sees both.
        script->Press(1, {x, 300 - y});
        Step();
        script->Release(1);
        Step();
        Step(); // what the click opened is drawn once before it can be pressed
    }
    InputSystem* input = nullptr;
    std::unique_ptr<ScriptedInput> script;
};

TEST_F(DebugConsoleTest, TheTestLogLineComesOnEverySixtiethFrameFromTheFirst) {
    Make("Console")->AddComponent<VellDebugConsoleGUI>();
    std::vector<int> frames;
    // Clearing the log before each step ties a line to its own frame. 121 frames are needed to
    // reach number 120, the third hit.
    for (int f = 0; f < 121; ++f) {
        log().Clear();
        Step();
        if (log().CountContaining("Test Log: ") == 1) frames.push_back(f);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 60, 120}));
}

// Two texts are in play here: the console's own log member, which grows to "onetwo", and the
// engine log, which gets one notice per call. The notice is matched with the spelling the
// component uses.
TEST_F(DebugConsoleTest, HandleLogAppendsWithoutSeparator) {
    auto* console = Make("Console")->AddComponent<VellDebugConsoleGUI>();
    console->HandleLog("one");
    console->HandleLog("two");
    EXPECT_EQ(console->log, "onetwo");
    EXPECT_EQ(log().CountContaining("Log Recieved"), 2);
}

TEST_F(DebugConsoleTest, TheConsoleButtonOpensItPlusMinusToggleThePanelAndXClosesIt) {
    auto* console = Make("Console")->AddComponent<VellDebugConsoleGUI>();
    // The closed console must be drawn once before its button can be pressed.
    Step();
    Click(390, 10); // "Console" spans x 320..400, y 0..30
    EXPECT_TRUE(console->show);
    // The bottom band's row: "Command:", the field and "Enter" fill x 0..340, then "+" and "X".
    Click(354, 292);
    EXPECT_TRUE(console->expand);
    Click(354, 292); // now "-"
    EXPECT_FALSE(console->expand);
    Click(374, 292);
    EXPECT_FALSE(console->show);
    Click(374, 292);
    EXPECT_FALSE(console->show) << "closed, the row is gone";
    Click(390, 10);
    EXPECT_TRUE(console->show);
}

// Clicks the same point that opens the console in the test above, so the flag is the only
// difference.
TEST_F(DebugConsoleTest, DrawsNothingWhenSwitchedOff) {
    auto* console = Make("Console")->AddComponent<VellDebugConsoleGUI>();
    console->useOnGUI = false;
    Step();
    Click(390, 10);
    EXPECT_FALSE(console->show);
}

// ---- interface camera --------------------------------------------------------------------------

class CameraFixTest : public test::WorldFixture {
protected:
    // The camera reference is static and would otherwise carry over into the next test.
    ~CameraFixTest() override { VellGUICameraFix::cam.Reset(); }
};

// The orthographic size is half the visible height, 1080 / 2 = 540, and the camera sits at half
// the width and height. The view therefore spans 0 to 1920 and 0 to 1080. No frame is stepped:
// adding the component is enough to set this up.
TEST_F(CameraFixTest, OneUnitIsOnePixelWithTheOriginBottomLeft) {
    Screen::SetResolution(1920, 1080);
    GameObject* go = Make("UICamera");
    auto* camera = go->AddComponent<Camera>();
    camera->orthographic = true;
    go->AddComponent<VellGUICameraFix>();
    EXPECT_EQ(go->GetTransform().GetLocalPosition(), Vector3(960, 540, -500));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 540);
    Screen::SetResolution(800, 600);
    // Works without an instance, through the static camera reference, and recomputes from the new
    // resolution: 800 by 600 gives position (400, 300) and size 300.
    VellGUICameraFix::StaticUpdateOrthographicSize();
    EXPECT_EQ(go->GetTransform().GetLocalPosition(), Vector3(400, 300, -500));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 300);
}

// The static reference must turn false once its object is destroyed, since the static update
// relies on it. An object with no camera keeps its position, and neither case logs anything.
TEST_F(CameraFixTest, WithoutACameraOrOnceItIsGoneNothingHappens) {
    Screen::SetResolution(1920, 1080);
    GameObject* go = Make("UICamera");
    go->AddComponent<Camera>();
    go->AddComponent<VellGUICameraFix>();
    world().DestroyImmediate(go);
    EXPECT_FALSE(VellGUICameraFix::cam);
    VellGUICameraFix::StaticUpdateOrthographicSize(); // must not touch the destroyed camera
    GameObject* bare = Make("NoCamera");
    bare->AddComponent<VellGUICameraFix>();
    EXPECT_EQ(bare->GetTransform().GetLocalPosition(), Vector3(0));
    EXPECT_TRUE(log().Lines().empty());
}

} // namespace
