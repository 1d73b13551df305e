// The demo and test screens, each opened from content/ as `--scene` opens it and driven with the
// mouse: the analytics buttons' sizes, columns and calls, the loading-bar tester with and without
// a scene loader, the version text, the radio and button lists built in code, the toggle's and
// the layout's log lines, the text field, the sound tester's music button and the path walker.
#include <gtest/gtest.h>

#include "../SampleSceneFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/RecordingAnalytics.h"
#include "framework/animation/VellPathAnimator.h"
#include "framework/core/VellAsyncManager.h"
#include "framework/core/VellVersionNumber.h"
#include "framework/core/Vell_AudioReference.h"
#include "framework/core/Vell_SoundManager.h"
#include "framework/ui/VellBitmapFontText.h"
#include "framework/ui/VellButtonScrollList.h"
#include "framework/ui/VellLabel.h"
#include "framework/ui/VellNineSliceSpriteMeshGenerator.h"
#include "framework/ui/VellProgressBarView.h"
#include "framework/ui/VellRadioButton.h"
#include "framework/ui/VellRadioButtonScrollList.h"
#include "framework/ui/VellScrollListView.h"
#include "framework/ui/VellSprite.h"
#include "framework/ui/VellTextField.h"
#include "framework/ui/VellToggleSpriteButton.h"
#include "framework/ui/VellView.h"
#include "samples/demos/DynamicLoadingBarsGUITester.h"
#include "samples/demos/SoundManagerTester.h"
#include "samples/demos/VellAnalyticsGUITester.h"

using namespace samplestest;
using samples::DynamicLoadingBarsGUITester;
using samples::SoundManagerTester;
using samples::VellAnalyticsGUITester;

namespace {

// Opens demo scenes through the fixture, presses their controls with Click or ClickGui, and reads
// the outcome from components, the log and scenesLoaded. Presses made between two readings are
// followed by stepped frames where the effect takes time, such as a scene load or a volume fade.
// Many tests end by comparing ProblemLines with an empty list, so a stray problem line fails them
// even when the feature itself works. The button size table needs no scene and runs as a plain
// TEST, and the case without a scene loader builds its one object by hand instead of opening a
// scene.
class DemoScreensTest : public SampleSceneFixture {
protected:
    /// How many lines of the log read exactly `text`.
    int Count(const std::string& text) {
        int n = 0;
        // The comparison adds 0 or 1 per line. It is equality and not a search, so a longer line
        // that merely contains the text is not counted.
        for (const LogLine& l : log().Lines()) n += l.text == text;
        return n;
    }
};

// ---- analytics, loading bar, version ---------------------------------------------------------

TEST(AnalyticsButtons, SizeAndColumnsFollowTheScreen) {
    struct Row {
        int w, h;
        float bw, bh, rightX;
    };
    // The rows pin the switch between the two sizes: a width of 960 is enough even at a height of
    // 540, while 959 by 959 stays small. rightX is the screen width less the button width and a
    // margin of 5, so 800 - 180 - 5 = 615 and 1280 - 360 - 5 = 915.
    const Row rows[] = {
        {800, 600, 180, 40, 615},   // small both ways
        {800, 1280, 360, 80, 435},  // narrow but tall
        {960, 540, 360, 80, 595},   // wide enough
        {959, 959, 180, 40, 774},   // just short of both
        {1280, 720, 360, 80, 915},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.w) + " x " + std::to_string(r.h));
        EXPECT_EQ(VellAnalyticsGUITester::ButtonSize(r.w, r.h), Vector2(r.bw, r.bh));
        // The row pitch is the button height plus a gap of 10. Small buttons therefore start at y
        // = 5, 55, 105, 155 and 205, large ones at 5, 95, 185, 275 and 365.
        for (int row = 0; row < 5; ++row) {
            const Rect left = VellAnalyticsGUITester::ButtonRect(false, row, r.w, r.h);
            EXPECT_EQ(left, Rect(5, 5 + float(row) * (r.bh + 10), r.bw, r.bh)) << "left row " << row;
        }
        // The right column uses the same pitch and top margin as the left, so its two rows line up
        // with the first two on the left.
        for (int row = 0; row < 2; ++row) {
            const Rect right = VellAnalyticsGUITester::ButtonRect(true, row, r.w, r.h);
            EXPECT_EQ(right, Rect(r.rightX, 5 + float(row) * (r.bh + 10), r.bw, r.bh)) << "right row " << row;
        }
    }
}

TEST_F(DemoScreensTest, EachAnalyticsButtonDrivesTheFacade) {
    RecordingAnalytics recorder;
    // The recorder is installed before the scene opens, so a call made while opening would also be
    // recorded and upset the exact count below.
    Vellora::VellAnalyticsManager::SetImplementation(&recorder);
    Open("DemoAnalytics");
    // The rectangle is computed from the same function and screen size as the drawn button, so the
    // click follows the layout if that changes.
    auto click = [&](bool right, int row) { ClickGui(VellAnalyticsGUITester::ButtonRect(right, row, kScreenW, kScreenH)); };
    // The order of these clicks is the order of the want table: the left column from the top, then
    // the two on the right.
    for (int row = 0; row < 5; ++row) click(false, row);
    click(true, 0);
    click(true, 1);

    using Call = RecordingAnalytics::Call;
    const AnalyticsParameters params{{"akey1", "value1"}, {"bkey2", "value2"}, {"ckey3", "value3"}, {"dkey4", "value4"}};
    struct Want {
        Call call;
        const char* name;
        bool withParams;
    };
    // One event name is started twice, once without and once with parameters, and ended the same
    // two ways. The parameters are what tells the paired records apart.
    const Want want[] = {
        {Call::Init, "", false},
        {Call::Event, "Event Happened", false},
        {Call::Event, "EventWithParams", true},
        {Call::TimedEvent, "Timed Event", false},
        {Call::TimedEvent, "Timed Event", true},
        {Call::EndTimedEvent, "Timed Event", false},
        {Call::EndTimedEvent, "Timed Event", true},
    };
    const auto& records = recorder.GetRecords();
    // This has to stop the test on a mismatch, because the loop runs over the records and indexes
    // want with the same i.
    ASSERT_EQ(records.size(), std::size(want));
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].call, want[i].call);
        EXPECT_EQ(records[i].eventName, want[i].name);
        // Calls that take no parameters are compared with an empty set, so parameters passed along
        // by mistake fail too.
        EXPECT_EQ(records[i].parameters, want[i].withParams ? params : AnalyticsParameters{});
    }
    EXPECT_TRUE(recorder.GetOpenTimedEvents().empty()) << "each end closes what was opened";
    EXPECT_EQ(ProblemLines(), Lines{});
}

TEST_F(DemoScreensTest, TheLoadButtonLoadsItsSceneBehindABarBuiltInCode) {
    Open("DemoAnalytics");
    auto& tester = Only<DynamicLoadingBarsGUITester>();
    EXPECT_EQ(tester.Caption(), "Load");
    const Rect button = DynamicLoadingBarsGUITester::ButtonRect(kScreenW, kScreenH);
    // The button is centred: (1280 - 360) / 2 = 460 and (720 - 80) / 2 = 320. The small one on 800
    // x 600 gives 310 and 280 in the same way.
    EXPECT_EQ(button, Rect(460, 320, 360, 80));
    EXPECT_EQ(DynamicLoadingBarsGUITester::ButtonRect(800, 600), Rect(310, 280, 180, 40));
    EXPECT_EQ(DynamicLoadingBarsGUITester::ButtonRect(600, 960), Rect(120, 440, 360, 80)) << "tall counts as large";

    ClickGui(button);
    EXPECT_EQ(tester.Caption(), "Loading...");
    // The bar is looked up only after the click, since the press is what creates it.
    GameObject* bar = world().Find("CodeGeneratedProgressBar");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->GetTransform().GetPosition(), Vector3(160, 100, 0));
    Vellora::VellProgressBarView* progress = bar->GetComponent<Vellora::VellDynamicLoadingBar>()->ProgressBar();
    struct Part {
        Vellora::VellSpriteView* sprite;
        const char* picture;
        Vector3 size;
    };
    // Both sprites go through the same checks. The foreground is 10 smaller than the background on
    // each axis, and both must use the tester's own material.
    for (const Part& p : {Part{progress->BarForegroundSprite(), "Tutorial/HorSliderMin", {190, 40, 0}},
                          Part{progress->BarBackgroundSprite(), "Tutorial/HorSliderMax", {200, 50, 0}}}) {
        SCOPED_TRACE(p.picture);
        EXPECT_EQ(p.sprite->Sprite()->GetAtlasNameAtIndex(0), p.picture);
        EXPECT_EQ(p.sprite->GetComponent<MeshRenderer>()->GetSharedMaterial(), tester.MaterialForBar);
        // The generator comes back as a more general type. The cast proves that it is the
        // nine-slice kind, and the assertion stops the test before a null result is used.
        auto* nine = dynamic_cast<Vellora::VellNineSliceSpriteMeshGenerator*>(p.sprite->MeshGenerator());
        ASSERT_TRUE(nine);
        EXPECT_EQ(nine->Frame().size(), p.size);
        EXPECT_EQ(nine->Left(), 5.0f);
    }
    // This press comes while the caption reads "Loading...", and must not build a second bar.
    ClickGui(button);
    EXPECT_EQ(world().FindObjectsOfType<Vellora::VellDynamicLoadingBar>(true).size(), 1u) << "a second press does nothing";
    // Loading spans frames, so the test steps until the newest entry is the target scene, and
    // fails if the limit of 10 is reached first.
    ASSERT_TRUE(StepUntil([&] { return scenesLoaded.back() == "MainMenuScene"; }, 10));
    EXPECT_EQ(ProblemLines(), Lines{});
}

TEST_F(DemoScreensTest, WithoutASceneLoaderTheBarStaysUnstartedAndTheButtonSaysLoading) {
    // No scene is opened, so the world has no VellAsyncManager. The component is made directly and
    // given its target before StartLoad.
    auto* tester = Make("Tester")->AddComponent<DynamicLoadingBarsGUITester>();
    tester->LevelToLoad = "MainMenuScene";
    tester->StartLoad();
    // The second call must have no effect: the comparison below expects a single log line and a
    // single bar after two calls.
    tester->StartLoad();
    EXPECT_EQ(ProblemLines(),
              Lines{"VellAsyncManager has not been placed in scene. Loading bars require a VellAsyncManager to function"});
    EXPECT_EQ(tester->Caption(), "Loading...");
    EXPECT_EQ(world().FindObjectsOfType<Vellora::VellDynamicLoadingBar>(true).size(), 1u);
    // These frames give a load that had started after all the chance to show up in scenesLoaded.
    StepFrames(30);
    EXPECT_EQ(scenesLoaded, Lines{});
}

TEST_F(DemoScreensTest, TheVersionTextShowsThePrefixAndTheVersion) {
    Open("DemoAnalytics");
    // The expected text is built from Version() when the test runs, so a change of version number
    // does not break it.
    EXPECT_EQ(Object("Version").GetComponent<Vellora::VellBitmapFontText>()->Text(),
              "v: " + Vellora::VellVersionNumber::Version());
}

// ---- lists built in code ---------------------------------------------------------------------

TEST_F(DemoScreensTest, TheRadioListHoldsTheSixTextsInOrderAndItsGemsFlipUnderTheMouse) {
    Open("DemoRadioList");
    auto* list = Object("RadioButtonScrollList").GetComponent<Vellora::VellRadioButtonScrollList>();
    ASSERT_TRUE(list);
    const auto& items = list->ScrollList()->ObjectContents;
    // Both the loop over texts and the click on items[2] rely on this size, so a different one
    // must end the test here.
    ASSERT_EQ(items.size(), 6u);
    const Lines texts = {"These are", "not the", "droids you", "are looking", "for *wave*", "Move on"};
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->GetComponent<Vellora::VellRadioButton>()->Label()->LabelText()->Text(), texts[i]);

    // The click goes to the toggle sprite inside the item and not to the item itself. Ids count
    // from 0, so the third item is looked up as 2.
    Click(items[2]->GetComponent<Vellora::VellRadioButton>()->ToggleSpriteButton()->GetGameObject());
    const Vellora::ToggleButtonState* third = list->ButtonStates().Find(2);
    // Find gives a pointer that may be null, so it is checked before the state is read through it.
    ASSERT_TRUE(third);
    EXPECT_EQ(*third, Vellora::ToggleButtonState::Active);
    // The toolkit switches off the atlas-size copy of each gem it builds, and says so.
    for (const std::string& line : ProblemLines())
        EXPECT_EQ(line, "WARNING: (buttonObj) disabling togglebutton Sprites CopyAtlasSize to enable the mesh frame to "
                        "match the togglebutton view frame.");
}

TEST_F(DemoScreensTest, TheButtonListHoldsSevenButtonsThatEachLogButtonTest) {
    Open("DemoButtonList");
    auto* list = Object("ButtonScrollList").GetComponent<Vellora::VellButtonScrollList>();
    ASSERT_TRUE(list);
    const auto& items = list->ScrollList()->ObjectContents;
    ASSERT_EQ(items.size(), 7u);
    // The log is not cleared between the clicks, so the count runs on: 1 after the first button, 2
    // after the third. A button that logged twice would show at once.
    Click(*items[0]);
    EXPECT_EQ(Count("ButtonTest"), 1);
    Click(*items[2]);
    EXPECT_EQ(Count("ButtonTest"), 2);
    EXPECT_EQ(ProblemLines(), Lines{});
}

// ---- toggle, text field, layout ----------------------------------------------------------------

TEST_F(DemoScreensTest, TheToggleLogsEachFlipAndTheFieldShowsItsText) {
    Open("DemoControls");
    auto& toggle = Only<Vellora::VellToggleSpriteButton>();
    // Two clicks bring the toggle back to where it began. The filter below keeps lines starting
    // with "ToggleButton", so an extra flip or a wrong order fails the comparison.
    Click(toggle.GetGameObject());
    Click(toggle.GetGameObject());
    Lines lines;
    for (const LogLine& l : log().Lines())
        if (l.text.rfind("ToggleButton", 0) == 0) lines.push_back(l.text);
    EXPECT_EQ(lines, (Lines{"ToggleButton active", "ToggleButton inactive"}));

    auto& field = Only<Vellora::VellTextField>();
    EXPECT_EQ(field.Text()->Text(), "Hurpity Derp");
    EXPECT_EQ(field.GetTransform().GetPosition(), Vector3(0, -90, 0));
    EXPECT_EQ(ProblemLines(), Lines{});
}

TEST_F(DemoScreensTest, EachLayoutIsCountedOnceAndThePressesAreLogged) {
    Open("DemoLayout");
    EXPECT_EQ(Count("OnViewDidLayout: 1"), 1);
    // The exact count above would miss a second handler that logged another number, so this one
    // counts every line containing the name.
    EXPECT_EQ(log().CountContaining("OnViewDidLayout"), 1) << "one handler, not four";
    const Bounds frame = Object("ViewController").GetComponent<Vellora::VellView>()->Frame();
    // The centre is half the frame's size, 1280 / 2 = 640 and 720 / 2 = 360, so the view covers
    // the screen from the origin.
    EXPECT_EQ(frame.center, Vector3(640, 360, 0));
    EXPECT_EQ(frame.size(), Vector3(1280, 720, 0));
    // A layout asked for by hand must reach the same handler and carry its counter on from 1 to 2.
    Object("ViewController").GetComponent<Vellora::VellView>()->Layout();
    EXPECT_EQ(Count("OnViewDidLayout: 2"), 1);

    Click(Object("Cube"));
    EXPECT_EQ(Count("Cube Pressed As Button"), 1);
    Click(Object("Button"));
    EXPECT_EQ(Count("Button Pressed"), 1);
    EXPECT_EQ(ProblemLines(), Lines{});
}

// ---- sound and path ------------------------------------------------------------------------------

TEST_F(DemoScreensTest, TheMusicButtonFadesInToHalfAndOutBeforeItOffersTheFadeInAgain) {
    Open("DemoSound");
    auto& tester = Only<SoundManagerTester>();
    EXPECT_NE(Object("Tobbin").GetComponent<Vellora::Vell_AudioReference>(), nullptr) << "the voice channel's source";
    for (const char* name : SoundManagerTester::kSounds) EXPECT_TRUE(Vellora::Vell_SoundManager::PlayAudioClip(name)) << name;

    Lines captions;
    // The caption is stored before the press, so the list holds what the button offered each time
    // and not what the press led to.
    auto press = [&] {
        captions.push_back(tester.MusicCaption());
        tester.PressMusicButton();
    };
    press();
    ASSERT_TRUE(tester.sr);
    EXPECT_FLOAT_EQ(tester.sr->volume(), 0) << "starts silent";
    // The wait of 1.2 s leaves some room after the fade, which must have reached full volume by
    // then.
    StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(tester.sr->volume(), 1);
    press();
    // Half a second in, the fade is still running and the old caption stands. With the further 0.7
    // s it is over, which lets the next press record "Fade Volume Out".
    StepSeconds(0.5f);
    EXPECT_EQ(tester.MusicCaption(), "Fade Volume to Half") << "until the fade is there";
    StepSeconds(0.7f);
    press();
    // The tester lets go of the source at the press itself, without waiting for the fade out. That
    // is why the next press can offer "Fade In Music" with no frame in between.
    EXPECT_FALSE(tester.sr);
    press(); // in again at once: the old music fades out on its own
    EXPECT_EQ(captions, (Lines{"Fade In Music", "Fade Volume to Half", "Fade Volume Out", "Fade In Music"}));
    EXPECT_EQ(ProblemLines(), Lines{});
}

TEST_F(DemoScreensTest, AHeldMusicThatStoppedOffersNoButton) {
    Open("DemoSound");
    auto& tester = Only<SoundManagerTester>();
    tester.PressMusicButton();
    ASSERT_TRUE(tester.sr);
    // The source is stopped from outside while the tester still holds it. That state has its own
    // empty caption, and a press in it must not restart the music.
    tester.sr->Stop();
    Step();
    EXPECT_EQ(tester.MusicCaption(), "");
    tester.PressMusicButton();
    EXPECT_FALSE(tester.sr->isPlaying()) << "nothing to press";
}

TEST_F(DemoScreensTest, TheTravellerWalksItsPathInTwoSeconds) {
    Open("DemoSound");
    Transform& traveller = Object("Traveller").GetTransform();
    const Vector3 start(520, 160, 0), end(1160, 500, 0);
    StepSeconds(0.9f);
    // The ends are about 725 apart (640 across, 340 up), so being more than 100 from both puts the
    // traveller well inside the path.
    EXPECT_GT(math::Distance(traveller.GetPosition(), start), 100.0f);
    EXPECT_GT(math::Distance(traveller.GetPosition(), end), 100.0f) << "half way or so";
    // The two waits add up to 2.1 s, just past the two seconds of the walk, so it must have
    // arrived.
    StepSeconds(1.2f);
    EXPECT_LT(math::Distance(traveller.GetPosition(), end), 0.5f);
    EXPECT_EQ(traveller.GetRotation(), Quaternion(1, 0, 0, 0)) << "not turned along the path";
}

} // namespace
