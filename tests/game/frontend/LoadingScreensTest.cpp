// The loading paths: the canvas loading screen's head (its swap table, a quick and a slow load,
// its faults), the ball icon at 60 frames a second (its looks, its earliest release, a slow load,
// an adopted load, its faults), the loading panel's two paths, the hop through the empty scene
// and the canvas button that opens the loading scene. The scenes they load are stand-ins.
#include <cmath>

#include "FrontendFixture.h"
#include "engine/canvas/CanvasImage.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/kit/SpriteText.h"
#include "framework/core/VellAsyncManager.h"
#include "game/frontend/LoadFromLoadingScreen.h"
#include "game/frontend/LoadingIconManager.h"
#include "game/frontend/LoadingScreenManager.h"
#include "game/profile/PlacementManager.h"

using namespace frontendtest;
using Vellora::VellAsyncManager;

namespace {

// Every test here starts with `targetLevel` 1 and an empty `LevelToLoad`, both put back by the
// base fixture. Time is counted in frames of a sixtieth of a second, so a quarter second is 15
// steps.
class LoadingScreensTest : public FrontendFixture {
protected:
    LoadingScreensTest() {
        // The order of this list gives the build indices the tests use: 1 is `MenuScene`, 2 is
        // `HRD_GameScene`. Those two get one marker object each, whose arrival tells that the
        // scene is in; the other three come from the project.
        UseStandInContent({"BootScene", "MenuScene", "HRD_GameScene", "LoadingScene", "EmptyScene"},
                          {{"MenuScene", SceneWith("MenuThing")}, {"HRD_GameScene", SceneWith("DerbyThing")}});
        // Each head is a sprite of its own, so `HeadShown` can tell them apart by pointer.
        for (int i = 0; i < 5; ++i) heads.push_back(Sprite::Create(std::make_shared<Texture2D>(2, 2)));
    }

    /// A head image and a loading screen over it, started by the next frame.
    LoadingBehavior& MakeLoadingScreen(int headCount = 5, bool withImage = true) {
        GameObject* head = Make("Head");
        auto* rect = head->AddComponent<RectTransform>();
        // `image` is set anew on every call, to null when no image is wanted, so a pointer from an
        // earlier screen is not kept.
        image = withImage ? head->AddComponent<CanvasImage>() : nullptr;
        if (image) image->SetSprite(heads[0]);
        auto* screen = Make("LoadingScreen")->AddComponent<LoadingBehavior>();
        screen->rotatingImage = rect;
        screen->rotatingImageObject = image;
        // `headCount` must not exceed the five heads made in the constructor, or the range runs
        // past the end.
        screen->allHeads.assign(heads.begin(), heads.begin() + headCount);
        return *screen;
    }
    // Folds a full turn back to 0, so the result can be compared with the quarters of the swap
    // table.
    static float Angle(const LoadingBehavior& s) {
        const float z = s.rotatingImage->GetTransform().GetLocalEulerAngles().z;
        return std::fmod(z, 360.0f);
    }
    // Needs a live image; -1 means that it shows none of the five heads.
    int HeadShown() const {
        for (int i = 0; i < 5; ++i)
            if (image->sprite == heads[size_t(i)]) return i;
        return -1;
    }

    // Makes the manager on the first call and keeps it, so a test decides by its first call when a
    // loader exists. The function hides the game's `Loader` class in these tests, yet
    // `Loader::LevelToLoad` still compiles, because a name before `::` is looked up among types
    // and namespaces only.
    VellAsyncManager& Loader() {
        if (!asyncLoader) asyncLoader = Make("AsyncManager")->AddComponent<VellAsyncManager>();
        return *asyncLoader;
    }
    // The position is the one at which the loading panel puts its ball, as the panel test checks.
    LoadingIconManager& MakeIcon() {
        GameObject* icon = Instantiate(scenes.LoadTemplate("templates/GUI_ZestleLoadingIcon"), {0, -190, 0}, kNoTurn);
        return *icon->GetComponent<LoadingIconManager>();
    }
    bool DerbyIn() { return world().Find("DerbyThing") != nullptr; }

    std::vector<std::shared_ptr<Sprite>> heads;
    CanvasImage* image = nullptr;
    VellAsyncManager* asyncLoader = nullptr;
};

TEST_F(LoadingScreensTest, TheHeadFollowsTheQuarterItsAngleIsInWithStrictBounds) {
    // The four edges 0, 90, 180 and 270 answer -1, meaning no swap; between them the quarters give
    // heads 2, 0, 3 and 1. So 89.99 still shows head 2, 90 changes nothing and 90.01 shows head 0.
    // Head 4 is not in the table: it is the one shown once the load is done.
    const std::pair<float, int> table[] = {{0, -1},  {0.01f, 2}, {45, 2},   {89.99f, 2}, {90, -1},  {90.01f, 0},
                                           {135, 0}, {180, -1},  {225, 3},  {270, -1},   {270.01f, 1}, {359.9f, 1}};
    for (const auto& [angle, head] : table) EXPECT_EQ(LoadingBehavior::HeadForAngle(angle), head) << angle;
}

TEST_F(LoadingScreensTest, AQuickLoadStillShowsTheHeadForTwoSecondsAndTheLastHeadForHalfASecond) {
    Time::SetTimeScale(0); // a paused game left behind
    LoadingBehavior& screen = MakeLoadingScreen();
    // -1 stands for "not seen yet", so only the first frame with activation allowed is kept.
    int frames = 0, activationAllowedAt = -1;
    float lastAngleBeforeDone = 0, previousAngle = -1;
    ASSERT_TRUE(StepUntil(
        [&] {
            // This check has to come first. The screen is destroyed with its scene, so `screen`
            // may not be touched afterwards, and `StepUntil` calls the condition once more after
            // it has held, which must neither count a frame nor change a result.
            if (world().Find("MenuThing")) return true; // the screen went with its scene
            if (screen.Operation() && screen.Operation()->allowSceneActivation() && activationAllowedAt < 0)
                activationAllowedAt = frames;
            if (!screen.done && screen.Operation()) {
                // Each frame shows the swap table's picture for the angle the frame began with
                // (the swap runs before the routine turns the head), unchanged on an edge.
                const int want = previousAngle < 0 ? -1 : LoadingBehavior::HeadForAngle(previousAngle);
                // On the first pass there is no earlier angle, and on an edge the table gives -1;
                // in both cases there is no head to compare with.
                if (want >= 0) EXPECT_EQ(HeadShown(), want) << "at " << previousAngle;
                previousAngle = lastAngleBeforeDone = Angle(screen);
            }
            ++frames;
            return false;
        },
        4));
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    // At 60 frames a second 2.5 s is 150 frames, and the next line allows up to 155 for the frames
    // spent between the waits.
    EXPECT_GE(activationAllowedAt * kFrame, 2.5f) << "two seconds, a frame, then half a second";
    EXPECT_LE(activationAllowedAt * kFrame, 2.5f + 5 * kFrame);
    // Adding 1 before the fold keeps both sides of a full turn together: 359.98 becomes 0.98 and
    // 0.02 becomes 1.02, both near 1. Compared directly with 0, the first would be off by almost
    // 360.
    EXPECT_NEAR(std::fmod(lastAngleBeforeDone + 1, 360.0f), 1.0f, 0.05f) << "the head came round to rotateDistance + 1080";
    EXPECT_EQ(scenesLoaded, Lines{"MenuScene"});
}

TEST_F(LoadingScreensTest, ASlowLoadLeavesTheHeadBelowThreeHundredTwentyFourAndSwitchesHalfASecondAfterIt) {
    // The read has to last longer than the two seconds of the quick load, or the head would finish
    // its turn without waiting for it.
    scenes.SetReadFrames(240); // four seconds to read
    LoadingBehavior& screen = MakeLoadingScreen();
    float highest = 0;
    int frames = 0, readAt = -1;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (world().Find("MenuThing")) return true;
            // Angles count only until `done` is set, since the limit of 324 degrees, nine tenths
            // of a turn, is about the head while the load still runs.
            if (!screen.done) highest = std::max(highest, Angle(screen));
            // The half second is measured from here, the first frame in which the progress reaches
            // 0.9.
            if (readAt < 0 && screen.Operation() && screen.Operation()->progress() >= 0.9f) readAt = frames;
            if (screen.done) EXPECT_EQ(HeadShown(), 4);
            ++frames;
            return false;
        },
        6));
    EXPECT_LT(highest, 324.0f);
    EXPECT_GT(highest, 300.0f);
    // The expected value is 32 frames, 30 for the half second and 2 around it, with 2 frames
    // allowed either way: a switch 30 to 34 frames after the read passes.
    EXPECT_NEAR((frames - readAt) * kFrame, 0.5f + 2 * kFrame, 2 * kFrame) << "one frame, half a second, the switch";
}

TEST_F(LoadingScreensTest, AScreenWithoutItsHeadsWarnsOnceAndStillLoadsAndATargetOutsideTheListGoesToTheMenu) {
    struct Case {
        const char* name;
        int heads;
        bool image;
        int target;
        Lines problems;
    };
    const Case cases[] = {
        {"four heads", 4, true, 1,
         {"WARNING: (LoadingScreen) LoadingBehavior needs an image and 5 head sprites; the head is not swapped"}},
        {"no image", 5, false, 1,
         {"WARNING: (LoadingScreen) LoadingBehavior needs an image and 5 head sprites; the head is not swapped"}},
        {"target past the list", 5, true, 9,
         {"ERROR: (LoadingScreen) LoadingBehavior targetLevel 9 is not in the build list; loading build index 1"}},
        {"negative target", 5, true, -1,
         {"ERROR: (LoadingScreen) LoadingBehavior targetLevel -1 is not in the build list; loading build index 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away the previous case's menu, whose `MenuThing` would end the wait at once.
        // `LevelToLoad` is empty, so the empty scene does not move on by itself. The log and the
        // list of loaded scenes are cleared after this load so that it does not count.
        SceneManager::LoadScene("EmptyScene");
        log().Clear();
        scenesLoaded.clear();
        // The target is set before the screen exists, because the screen reads this static when it
        // starts.
        LoadingBehavior::targetLevel = c.target;
        MakeLoadingScreen(c.heads, c.image);
        bool swapped = false;
        ASSERT_TRUE(StepUntil(
            [&] {
                if (world().Find("MenuThing")) return true;
                // The image starts with head 0, so any other answer means that a swap took place.
                // Without an image the test stops at the null pointer and `HeadShown` is not
                // called.
                swapped |= image && HeadShown() != 0;
                return false;
            },
            4));
        EXPECT_EQ(ProblemLines(), c.problems);
        EXPECT_EQ(scenesLoaded, Lines{"MenuScene"});
        // A target outside the list is no reason to stop swapping: only the cases with four heads
        // or no image keep the first picture.
        EXPECT_EQ(swapped, c.image && c.heads == 5);
    }
}

TEST_F(LoadingScreensTest, TheBallIconLooksRoundElevenQuartersThenSaysGoAndLetsTheSceneInASecondLater) {
    VellAsyncManager& loader = Loader();
    LoadingIconManager& icon = MakeIcon();
    // The sprite belongs to the icon and goes with it, so the loop below asks `DerbyIn` before it
    // reads the sprite.
    auto* zestle = FindAnywhere("Zestle")->GetComponent<PackedSprite>();
    icon.StartLoad("HRD_GameScene");
    EXPECT_FALSE(loader.AllowLoadOperations()) << "held from the call on";
    // The list begins with the look `StartLoad` set, and the loop adds only changes. The first
    // Down, ten quarter turns up to the third Up, and Go make twelve entries.
    Lines looks{zestle->GetCurrentAnimation()};
    int frames = 0, releasedAt = -1, quartersAtGo = -1;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (DerbyIn()) return true; // the icon went with the menu's scene
            if (looks.back() != zestle->GetCurrentAnimation()) looks.push_back(zestle->GetCurrentAnimation());
            // State -1 is the one in which Go shows; the count of quarters is taken when it is
            // first seen.
            if (icon.State() == -1 && quartersAtGo < 0) quartersAtGo = icon.DelayComplete();
            if (releasedAt < 0 && loader.AllowLoadOperations()) releasedAt = frames;
            ++frames;
            return false;
        },
        6));
    // The eleventh quarter's "Right" gives way to "Go" in the frame it is played.
    EXPECT_EQ(looks, (Lines{"Down", "Left", "Up", "Right", "Down", "Left", "Up", "Right", "Down", "Left", "Up", "Go"}));
    EXPECT_EQ(quartersAtGo, 11);
    // 11 × 0.25 s + 1 s is 3.75 s, or 225 frames; the two bounds together accept a release at
    // frame 224 to 228.
    EXPECT_GE(releasedAt * kFrame, 11 * 0.25f + 1 - kFrame) << "eleven quarter turns and the second of Go";
    EXPECT_LE(releasedAt * kFrame, 11 * 0.25f + 1 + 3 * kFrame);
    EXPECT_GE(frames, releasedAt + 1) << "the scene came in only after the release";
    EXPECT_EQ(ProblemLines(), Lines{});
}

TEST_F(LoadingScreensTest, ASlowLoadKeepsTheBallTurningUntilItIsNearlyDone) {
    VellAsyncManager& loader = Loader();
    // Six seconds outlast the 2.75 s of the eleven quarters, so it is the load and not the
    // animation that decides when Go comes.
    scenes.SetReadFrames(360); // six seconds to read
    Time::SetTimeScale(0);
    LoadingIconManager& icon = MakeIcon();
    icon.StartLoad("HRD_GameScene");
    int frames = 0, releasedAt = -1, quarterTurns = 0;
    float progressAtGo = 0;
    StepUntil(
        [&] {
            if (DerbyIn()) return true;
            // Here 0 means "not taken yet", which works because Go is expected only with the
            // progress past 0.89.
            if (icon.State() == -1 && progressAtGo == 0) progressAtGo = icon.LoadOperation()->progress();
            if (releasedAt < 0 && loader.AllowLoadOperations()) {
                releasedAt = frames;
                // Taken in the frame of the release, since the icon is gone once the derby is in.
                quarterTurns = icon.DelayComplete();
            }
            ++frames;
            return false;
        },
        9);
    ASSERT_TRUE(DerbyIn());
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "the icon unpauses the game";
    EXPECT_GT(progressAtGo, 0.89f);
    // With the progress rising evenly to 0.9 over 360 frames, frame 356 gives exactly 0.89 and
    // frame 357 gives 0.8925, the first value above it. One second more puts the release at about
    // frame 417.
    EXPECT_NEAR(releasedAt * kFrame, 357 * kFrame + 1, 3 * kFrame) << "a second after the load passed 0.89";
    // A quarter lasts 15 frames, and 357 / 15 is 23.8, so 23 whole quarters fit in before Go.
    EXPECT_GE(quarterTurns, 23) << "the looks went on cycling meanwhile";
}

TEST_F(LoadingScreensTest, StartLoadWithoutANameAdoptsTheRunningLoad) {
    VellAsyncManager& loader = Loader();
    // The load is started before there is an icon and nothing holds it yet; the icon has to find
    // this operation and take over the hold.
    loader.LoadLevelAsync("HRD_GameScene");
    LoadingIconManager& icon = MakeIcon();
    icon.StartLoad();
    // The same operation, not a second one for the same scene.
    EXPECT_EQ(icon.LoadOperation(), loader.async());
    EXPECT_FALSE(loader.AllowLoadOperations());
    int frames = 0;
    ASSERT_TRUE(StepUntil([&] { return DerbyIn(); }, 6, &frames));
    // The full 3.75 s of the animation still runs, although the load was already under way when
    // the icon joined it.
    EXPECT_GE(frames * kFrame, 3.75f);
}

TEST_F(LoadingScreensTest, AnIconWithoutItsPartsHoldsNothingAndNoLoaderMeansNoLoad) {
    // This half has to run before the first call of `Loader()`, which would create the very
    // manager that must be absent here.
    LoadingIconManager& lonely = MakeIcon();
    lonely.StartLoad("HRD_GameScene");
    StepFrames(3);
    EXPECT_FALSE(DerbyIn()) << "no scene loader: nothing happens";
    EXPECT_EQ(ProblemLines(), Lines{});

    VellAsyncManager& loader = Loader();
    LoadingIconManager& icon = MakeIcon();
    // The part is taken away between the making of the icon and `StartLoad`, which is where the
    // icon finds it absent and reports it.
    icon.BallIcon = nullptr;
    icon.StartLoad("HRD_GameScene");
    EXPECT_TRUE(loader.AllowLoadOperations());
    EXPECT_EQ(ProblemLines(),
              Lines{"ERROR: (GUI_ZestleLoadingIcon(Clone)) LoadingIconManager needs BallIcon and ZestleSprite; the load is not held"});
    // Three frames are far below the 225 of the animation, so the derby being in by then shows
    // that nothing held the load.
    StepFrames(3);
    EXPECT_TRUE(DerbyIn()) << "the load went through without the icon";
}

TEST_F(LoadingScreensTest, TheLoadingPanelPutsUpTheBallOrHopsThroughTheEmptyScene) {
    // The panel gets one placement manager on an active child and one on an inactive child, so
    // that the test can tell which of them `Show` reaches. The template names no level; the derby
    // is the component's own default.
    GameObject* panel = Build(Made("LoadingPanel",
                                   Json::array({{{"type", "LoadingScreenManager"},
                                                 {"pGUI_ZestleLoadingIcon", "templates/GUI_ZestleLoadingIcon"},
                                                 {"pGUI_LoadingLabel", {{"ref", "label"}}}}}),
                                   Json::array({{{"name", "Label"},
                                                 {"id", "label"},
                                                 {"components", Json::array({{{"type", "SpriteText"}, {"text", "LOADING"}}})}},
                                                {{"name", "Placed"}, {"components", Json::array({{{"type", "PlacementManager"}}})}},
                                                {{"name", "Asleep"},
                                                 {"active", false},
                                                 {"components", Json::array({{{"type", "PlacementManager"}}})}}})));
    auto* screen = panel->GetComponent<LoadingScreenManager>();
    auto* label = FindIn(*panel, "Label")->GetComponent<SpriteText>();
    VellAsyncManager& loader = Loader();
    screen->Hide();
    // Hiding moves the panel 3000 to the left and keeps it at depth -2, where `Show` brings it
    // back to the centre.
    EXPECT_EQ(panel->GetTransform().GetLocalPosition(), Vector3(-3000, 0, -2));

    // Without a template the panel only comes in and places what is active in it.
    screen->pGUI_ZestleLoadingIcon = nullptr;
    screen->Show();
    EXPECT_EQ(panel->GetTransform().GetLocalPosition(), Vector3(0, 0, -2));
    // A placement manager without a camera logs this line when it is asked to place itself, so the
    // number of lines is the number of managers reached.
    EXPECT_EQ(log().CountContaining("PlacementManager: no camera set"), 1) << "only the active one";
    StepFrames(3);
    // With no ball template there is nothing to start the load, even though a scene loader exists.
    EXPECT_FALSE(DerbyIn());

    // The same panel is shown again, now with the template, so the difference comes from the ball
    // alone.
    screen->pGUI_ZestleLoadingIcon = scenes.LoadTemplate("templates/GUI_ZestleLoadingIcon");
    screen->Show();
    EXPECT_FALSE(label->IsEnabled()) << "the ball shows instead of the label";
    GameObject* icon = world().Find("GUI_ZestleLoadingIcon(Clone)");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->GetTransform().GetPosition(), Vector3(0, -190, 0));
    // The ball took hold of the load within `Show`, before any frame was run.
    EXPECT_FALSE(loader.AllowLoadOperations());
    ASSERT_TRUE(StepUntil([&] { return DerbyIn(); }, 6));

    // Without asynchronous loading: the label, and a hop through the empty scene by name.
    SceneManager::LoadScene("MenuScene");
    scenesLoaded.clear();
    panel = Build(Made("LoadingPanel", Json::array({{{"type", "LoadingScreenManager"},
                                                     {"UseAsyncLoad", false},
                                                     {"pGUI_LoadingLabel", {{"ref", "label"}}}}}),
                       Json::array({{{"name", "Label"},
                                     {"id", "label"},
                                     {"components", Json::array({{{"type", "SpriteText"}, {"enabled", false}}})}}})));
    label = FindIn(*panel, "Label")->GetComponent<SpriteText>();
    panel->GetComponent<LoadingScreenManager>()->Show();
    // The name is left in this static because the panel does not outlive the change of scene; the
    // empty scene's loader picks it up there.
    EXPECT_EQ(Loader::LevelToLoad, "HRD_GameScene");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "EmptyScene") << "at once";
    // One frame is enough for the loader in the empty scene to start and load the derby.
    Step();
    EXPECT_TRUE(DerbyIn()) << "the empty scene's loader goes on by name when it starts";
    EXPECT_EQ(scenesLoaded, (Lines{"EmptyScene", "HRD_GameScene"}));
}

TEST_F(LoadingScreensTest, TheEmptySceneWithNoNameLeavesThePlayerThere) {
    ASSERT_TRUE(SceneManager::LoadScene("EmptyScene"));
    // The hop in the test above took a single frame, so three are enough to show that an empty
    // name leads nowhere.
    StepFrames(3);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "EmptyScene");
    EXPECT_EQ(scenesLoaded, Lines{"EmptyScene"});
}

TEST_F(LoadingScreensTest, TheCanvasPathOpensTheLoadingSceneWhichLoadsItsTarget) {
    GameObject* button = Build(Made("Button", Json::array({{{"type", "LoadFromLoadingScreen"}}})));
    // 2 is the build index of `HRD_GameScene`. The button's object is not used after this line,
    // since the message itself changes the scene.
    button->SendMessage("LoadLevel", std::any(2));
    EXPECT_EQ(LoadingBehavior::targetLevel, 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "LoadingScene");
    int frames = 0;
    ASSERT_TRUE(StepUntil([&] { return DerbyIn(); }, 4, &frames));
    // The real loading scene keeps the same minimum as the quick load above: two seconds of
    // turning and half a second of the last head.
    EXPECT_GE(frames * kFrame, 2.5f);
    EXPECT_EQ(scenesLoaded, (Lines{"LoadingScene", "HRD_GameScene"}));
    EXPECT_EQ(ProblemLines(), Lines{});
}

} // namespace
