// Park selection over the menu scene's main panel: the padlocks by the player's stored level,
// the 0.75 s slides with their input block and exact end positions, swipes of the mouse in
// both directions, the carousel's ends, a locked park, starting an open one behind the ball
// icon, the centred park kept for the next visit, and the faults (no icon, no template, an
// index outside the icons, a second Show).
#include "MenuSceneFixture.h"
#include "engine/core/Time.h"
#include "framework/core/VellAsyncManager.h"
#include "game/derby/LevelManager.h"
#include "game/frontend/LevelSelectScreenManager.h"
#include "game/frontend/LoadingIconManager.h"

using namespace frontendtest;

namespace {

const Vector3 kCentre{0, 0, 0};
const Vector3 kLeft{-1000, 0, 0};
const Vector3 kRight{1000, 0, 0};

class ParkSelectionTest : public MenuSceneFixture {
protected:
    /// The menu with park selection open (PARKS pressed).
    void OpenParks() {
        OpenMenu();
        Press("MainMenuPanel", "ParksButton");
        screen = Object("ParkSelection").GetComponent<LevelSelectScreenManager>();
        ASSERT_TRUE(screen->GetGameObject().IsActiveInHierarchy());
        Step(); // the screen starts: its carousel is laid out
    }
    GameObject& Park(int n) { return Object("Park" + std::to_string(n)); }
    Vector3 ParkAt(int n) { return Park(n).GetTransform().GetLocalPosition(); }
    bool Locked(int n) { return FindIn(Park(n), "Padlock")->IsActiveSelf(); }
    bool ArrowShown(const char* name) { return Object(name).IsActiveSelf(); }
    /// A mouse swipe `dx` pixels long below the parks (one that began and ended on a park's
    /// picture would also tap it).
    void Swipe(float dx) { Drag({480 - dx / 2, 100}, {480 + dx / 2, 100}, 6); }

    LevelSelectScreenManager* screen = nullptr;
};

TEST_F(ParkSelectionTest, PadlocksComeOffAtTheirStoredLevelsAndNeverGoBackOn) {
    struct Case {
        int level; // stored, counted from 0
        std::vector<bool> locked;
    };
    const Case cases[] = {
        {0, {false, true, true, true}},  {1, {false, true, true, true}},   {2, {false, false, true, true}},
        {5, {false, false, false, true}}, {9, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Player::SetCurrentLevel(c.level);
        OpenParks();
        for (int n = 1; n <= 4; ++n) EXPECT_EQ(Locked(n), c.locked[size_t(n - 1)]) << "park " << n;
    }
    // A level that drops (a debug reset) puts no padlock back on the open screen.
    Player::SetCurrentLevel(0);
    screen->CheckParkUnlocks();
    EXPECT_FALSE(Locked(4));
    EXPECT_EQ(ProblemLines(), Lines{});
}

TEST_F(ParkSelectionTest, ArrowsSlideTheParksInAQuarterOfASecondLessThanASecondWithInputBlocked) {
    OpenParks();
    EXPECT_FALSE(ArrowShown("LeftArrow")) << "the first park is centred";
    EXPECT_TRUE(ArrowShown("RightArrow"));
    EXPECT_EQ(ParkAt(1), kCentre);
    EXPECT_EQ(ParkAt(2), kRight);

    Press("ParkSelection", "RightArrow");
    EXPECT_EQ(LevelSelectScreenManager::CurrentlySelectedLevel, 1);
    EXPECT_TRUE(kit->IsInputBlocked());
    EXPECT_TRUE(ArrowShown("LeftArrow"));
    // The slide moved in the frame of the press; 0.75 s are 45 frames.
    Press("ParkSelection", "RightArrow"); // during the slide: blocked
    EXPECT_EQ(LevelSelectScreenManager::CurrentlySelectedLevel, 1);
    Swipe(-300); // and so is a swipe
    EXPECT_EQ(LevelSelectScreenManager::CurrentlySelectedLevel, 1);
    StepFrames(44 - 11);
    EXPECT_TRUE(kit->IsInputBlocked());
    EXPECT_GT(ParkAt(2).x, 0) << "still on its way";
    StepFrames(2);
    EXPECT_FALSE(kit->IsInputBlocked());
    EXPECT_EQ(ParkAt(2), kCentre) << "exactly, the lerp is clamped";
    EXPECT_EQ(ParkAt(1), kLeft);
    EXPECT_EQ(ParkAt(3), kRight) << "untouched";

    // Back again: the previous park comes in from the left.
    Press("ParkSelection", "LeftArrow");
    StepSeconds(0.8f);
    EXPECT_EQ(ParkAt(1), kCentre);
    EXPECT_EQ(ParkAt(2), kRight);
    EXPECT_FALSE(ArrowShown("LeftArrow"));
    EXPECT_EQ(ProblemLines(), Lines{});
}

TEST_F(ParkSelectionTest, ASwipeToTheRightBringsThePreviousParkAndToTheLeftTheNextOneButNotPastTheEnds) {
    OpenParks();
    Swipe(300); // to the right at the first park: nothing
    StepSeconds(0.8f);
    EXPECT_EQ(LevelSelectScreenManager::CurrentlySelectedLevel, 0);
    EXPECT_EQ(ParkAt(1), kCentre);
    EXPECT_FALSE(kit->IsInputBlocked());

    for (int n = 1; n <= 3; ++n) {
        Swipe(-300);
        StepSeconds(0.8f);
        EXPECT_EQ(LevelSelectScreenManager::CurrentlySelectedLevel, n);
    }
    EXPECT_EQ(ParkAt(4), kCentre);
    EXPECT_FALSE(ArrowShown("RightArrow")) << "the last park is centred";
    EXPECT_TRUE(ArrowShown("LeftArrow"));
    Swipe(-300); // past the end: nothing
    screen->RightButtonPressed();
    StepSeconds(0.8f);
    EXPECT_EQ(LevelSelectScreenManager::CurrentlySelectedLevel, 3);
    EXPECT_FALSE(kit->IsInputBlocked());

    Swipe(300);
    StepSeconds(0.8f);
    EXPECT_EQ(LevelSelectScreenManager::CurrentlySelectedLevel, 2);
    EXPECT_EQ(ParkAt(3), kCentre);
    EXPECT_EQ(ParkAt(4), kRight);
    EXPECT_TRUE(ArrowShown("RightArrow"));
}

TEST_F(ParkSelectionTest, BackHidesTheScreenAndItsSwipesAndReopeningCentresTheParkLookedAt) {
    OpenParks();
    Press("ParkSelection", "RightArrow");
    StepSeconds(0.8f);
    Press("ParkSelection", "BackButton");
    EXPECT_FALSE(screen->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(screen->IsListening());
    Swipe(-300); // the hidden screen hears no swipe
    EXPECT_EQ(LevelSelectScreenManager::CurrentlySelectedLevel, 1);
    Press("MainMenuPanel", "OptionsButton"); // the main panel takes presses again
    StepSeconds(0.3f);
    EXPECT_EQ(menu->selectedPanel, "Options");

    // A later visit (after a game, say) lays the carousel out around the same park.
    OpenParks();
    EXPECT_EQ(ParkAt(1), kLeft);
    EXPECT_EQ(ParkAt(2), kCentre);
    EXPECT_EQ(ParkAt(3), kRight);
    EXPECT_TRUE(ArrowShown("LeftArrow"));
    EXPECT_TRUE(ArrowShown("RightArrow"));
}

TEST_F(ParkSelectionTest, AnOpenParkStartsTheDerbyBehindTheBallAndALockedOneIgnoresThePress) {
    Player::SetCurrentLevel(2);
    OpenParks();
    screen->Level3Selected(); // locked until level 6
    EXPECT_FALSE(kit->IsInputBlocked());
    EXPECT_EQ(LevelManager::CurrentLevel(), -1);
    EXPECT_FALSE(world().Find("GUI_ZestleLoadingIcon(Clone)"));

    Press("ParkSelection", "RightArrow");
    StepSeconds(0.8f);
    Press("ParkSelection", "Park2");
    EXPECT_EQ(LevelManager::CurrentLevel(), 2);
    EXPECT_TRUE(kit->IsInputBlocked()) << "left set: the scene change ends the screen";
    GameObject* icon = world().Find("GUI_ZestleLoadingIcon(Clone)");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->GetTransform().GetPosition(), LevelSelectScreenManager::kIconPosition);
    EXPECT_EQ(icon->GetComponent<LoadingIconManager>()->LoadOperation(), asyncLoader->async());
    EXPECT_FALSE(asyncLoader->AllowLoadOperations()) << "the ball holds the derby";
    ASSERT_TRUE(StepUntil([&] { return world().Find("DerbyThing") != nullptr; }, 6));
    EXPECT_EQ(scenesLoaded, (Lines{"MenuScene", "HRD_GameScene"}));
    EXPECT_EQ(ProblemLines(), Lines{});
}

TEST_F(ParkSelectionTest, FaultsAreReportedOnceAndLeaveNothingBlockedOrLoading) {
    OpenParks();
    screen->LevelSelected(5); // four parks
    screen->LevelSelected(0);
    EXPECT_EQ(ProblemLines(), (Lines{"WARNING: (ParkSelection) there is no park icon for park 5; the press is ignored",
                                     "WARNING: (ParkSelection) there is no park icon for park 0; the press is ignored"}));
    log().Clear();

    screen->pGUI_ZestleLoadingIcon = nullptr;
    Press("ParkSelection", "Park1");
    EXPECT_EQ(ProblemLines(), Lines{"ERROR: (ParkSelection) LevelSelectScreenManager needs pGUI_ZestleLoadingIcon; park 1 "
                                    "is not started"});
    EXPECT_FALSE(kit->IsInputBlocked()) << "tested before the block";
    EXPECT_EQ(LevelManager::CurrentLevel(), -1);
    EXPECT_FALSE(asyncLoader->async()) << "nothing loaded";

    // A second Show joins each swipe once: one swipe is one slide.
    screen->Show();
    EXPECT_EQ(screen->LeftSwipe->gestureRecognizerEventHandler.HandlerCount(), 1);
    EXPECT_EQ(screen->RightSwipe->gestureRecognizerEventHandler.HandlerCount(), 1);
}

TEST_F(ParkSelectionTest, ACentredIndexOutsideTheParksIsBroughtBackToTheLastOne) {
    LevelSelectScreenManager::CurrentlySelectedLevel = 7;
    OpenParks();
    EXPECT_EQ(LevelSelectScreenManager::CurrentlySelectedLevel, 3);
    EXPECT_FALSE(ArrowShown("RightArrow"));
    EXPECT_EQ(ParkAt(4), kCentre);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(ParkAt(n), kLeft) << n;
    Press("ParkSelection", "LeftArrow");
    StepSeconds(0.8f);
    EXPECT_EQ(ParkAt(3), kCentre);
    EXPECT_EQ(ParkAt(4), kRight);
    EXPECT_EQ(ProblemLines(), Lines{});
}

} // namespace
