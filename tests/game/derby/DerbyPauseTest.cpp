// Pause and resume in the derby scene: the pitch button across a pause, the store pause, a pause
// during a pause, the sounds a pause stops, the back key, and the camera following the batted
// fruit.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "DerbyMenusFixture.h"
#include "engine/kit/PackedSprite.h"
#include "framework/core/AnalyticsRecorder.h"
#include "framework/core/PauseState.h"
#include "framework/core/Vell_AudioReference.h"

namespace derbytest {
namespace {

using Vellora::Vell_SoundManager;

// Judges a pause by its outward signs: where the menu stands, which tunes are playing and what was
// recorded. The menu counts as open at x 0 and as put away at x -3000, so its position answers
// whether it is shown.
class DerbyPause : public DerbyMenusFixture {
protected:
    // Goes through the button and not straight to PauseGame, so the input block that the button
    // sets is part of what is tested.
    void PressPause() { Press(Button("PauseButton")); }
    /// The pause menu's Resume, waited out (0.3 s of real time without a click clip).
    void Resume() {
        // The state changes some time after this call, hence the wait. A failed ASSERT here leaves
        // only this helper; the calling test runs on.
        Menu().Button_Resume();
        ASSERT_TRUE(StepUntil([&] { return InState(typeid(Vellora::GamePlayState)); }, 1));
    }
    // Adds each comparison as 0 or 1 and matches the whole name, so events with a longer name are
    // not counted.
    int Events(const testkit::ScopedAnalytics& a, const std::string& name) const {
        int n = 0;
        for (const auto& c : a.recorder.calls) n += c.name == name;
        return n;
    }
    // A count and not a yes or no, so that a tune started twice shows up as 2. Empty entries in a
    // live pool are skipped by the null check.
    int PlayingMusic() const {
        int n = 0;
        for (const Vellora::Vell_SoundPool& pool : Vell_SoundManager::instance()->pools())
            for (const auto& r : pool.livepool) n += r && r->referenceID == "GamePlay Music1" && r->isPlaying();
        return n;
    }
    Vector3 MenuAt() const { return Menu().GetTransform().GetPosition(); }
    GameObject* PitchButton() const { return Find("PitchButton"); }
};

// The expectations that differ between the rows follow from !pitchFirst. With false the offer was
// open, so it is recorded and the button returns; with true nothing is recorded and the button
// stays hidden after the resume.
TEST_F(DerbyPause, ThePitchButtonComesBackOnlyIfItWasOfferedWhenThePauseBegan) {
    struct Row {
        const char* what;
        bool pitchFirst;
    };
    for (const Row& r : {Row{"during the offer", false}, Row{"during a pitch", true}}) {
        SCOPED_TRACE(r.what);
        // Events and the selected fruit are static and outlive a scene, so each row starts from
        // reset statics and ends by clearing its scene.
        ResetStatics();
        testkit::ScopedAnalytics analytics(true);
        BuildWithMenus();
        ASSERT_TRUE(WaitForPitchOffer());
        if (r.pitchFirst) {
            Press(Button("PitchButton"));
            // Well inside the 1.5 s between the press and the throw, so the pause falls before the
            // fruit is out.
            StepSeconds(0.2f);
        }
        PressPause();
        EXPECT_FALSE(Blocked()) << "the pause lifts the block its button set";
        EXPECT_EQ(MenuAt(), Vector3(0, 0, -40));
        EXPECT_TRUE(InState(typeid(Vellora::PauseState)));
        EXPECT_EQ(Time::TimeScale(), 0);
        EXPECT_EQ(Events(analytics, "m_Game_Pause"), 1);
        // The checks above hold within the press itself. The record of the offer and the hidden
        // buttons are looked at one frame later, once the pause coroutine has had its turn.
        Step();
        EXPECT_EQ(Access::OnResumeEnable(*manager), !r.pitchFirst);
        EXPECT_FALSE(PitchButton()->IsActiveSelf());
        EXPECT_FALSE(Find("StitchyButton")->IsActiveSelf());
        EXPECT_FALSE(StitchyButton().interactable);
        EXPECT_TRUE(manager->Sprite_Zestle_Commentator->IsPaused());
        // Guards against something switching the button back on while the time scale is 0.
        StepSeconds(1);
        EXPECT_FALSE(PitchButton()->IsActiveSelf());

        Resume();
        EXPECT_EQ(MenuAt(), Vector3(-3000, 0, -40));
        EXPECT_EQ(Time::TimeScale(), 1);
        EXPECT_EQ(PitchButton()->IsActiveSelf(), !r.pitchFirst);
        EXPECT_TRUE(Find("StitchyButton")->IsActiveSelf());
        // Mid-pitch a softball spent now would be lost to the next set-up: usable only on offer.
        EXPECT_EQ(StitchyButton().interactable, !r.pitchFirst);
        EXPECT_FALSE(manager->Sprite_Zestle_Commentator->IsPaused());
        EXPECT_FALSE(Access::PauseInForce(*manager));
        EXPECT_EQ(log().Count(LogLevel::Error), 0);
        ClearScene();
    }
}

TEST_F(DerbyPause, AStorePauseShowsNoMenuAndLogsNoPause) {
    testkit::ScopedAnalytics analytics(true);
    BuildWithMenus();
    ASSERT_TRUE(WaitForPitchOffer());
    // The coroutine's first part runs inside StartCoroutine: the state is expected to be
    // PauseState before a frame is stepped.
    manager->StartCoroutine(manager->PauseGame(true));
    EXPECT_TRUE(InState(typeid(Vellora::PauseState)));
    EXPECT_EQ(Events(analytics, "m_Game_Pause"), 0);
    EXPECT_EQ(MenuAt(), Vector3(-3000, 0, -40));
    Step();
    EXPECT_FALSE(PitchButton()->IsActiveSelf());
    // The state change alone must bring the button back; no menu and no frame step is involved.
    states->ChangeState<Vellora::GamePlayState>(); // as the store's close does
    EXPECT_TRUE(PitchButton()->IsActiveSelf());
}

// The second pause must leave the first one's record alone. The pitch button is already hidden by
// then, so recording its state afresh would store false and the resume would not bring the offer
// back.
TEST_F(DerbyPause, APauseDuringAPauseOnlyLiftsTheBlock) {
    struct Row {
        const char* what;
        bool storeSecond; // a power-up tap into the store while paused
    };
    for (const Row& r : {Row{"the pause button again", false}, Row{"a store pause", true}}) {
        SCOPED_TRACE(r.what);
        ResetStatics();
        BuildWithMenus();
        ASSERT_TRUE(WaitForPitchOffer());
        PressPause();
        Step();
        // Set by hand so that there is a block to lift in the store row too, where no button is
        // pressed.
        KitManager::Instance()->SetInputBlocked(true);
        if (r.storeSecond) manager->StartCoroutine(manager->PauseGame(true));
        else PressPause();
        EXPECT_FALSE(Blocked());
        Step();
        EXPECT_TRUE(Access::OnResumeEnable(*manager)) << "the offer is still on record";
        Resume();
        EXPECT_TRUE(PitchButton()->IsActiveSelf());
        ClearScene();
    }
}

TEST_F(DerbyPause, MusicPlaysThroughTheTutorialsCloseAndResumesOnceAfterAPause) {
    // Stored before the build, which leaves an existing value alone, so the scene opens on the
    // instruction pages.
    Store("TutorialFinished", 0);
    // The clip is given before the first frame because the tune is expected to be playing right
    // after it.
    BuildWithMenus({}, [] { GiveClip("GamePlay Music1", 8); });
    ASSERT_TRUE(InState(typeid(Vellora::InstructionState)));
    EXPECT_EQ(PlayingMusic(), 1);
    // Entering play here must not toggle the tune: 0 would mean it was stopped, 2 that it was
    // started a second time.
    Tutorial().ExitButtonPressed(); // play begins: a resume without a pause
    EXPECT_TRUE(InState(typeid(Vellora::GamePlayState)));
    EXPECT_EQ(PlayingMusic(), 1);
    ASSERT_TRUE(WaitForPitchOffer()); // the offer plays the tune again from its start
    EXPECT_EQ(PlayingMusic(), 1);

    PressPause();
    Step();
    EXPECT_EQ(PlayingMusic(), 0);
    StepSeconds(0.5f);
    // The same tune is taken up again as a single voice, not added beside a paused one.
    Resume();
    EXPECT_EQ(PlayingMusic(), 1);
    // Another entry into play (the pages closed again) toggles nothing back off.
    states->ChangeState<Vellora::InstructionState>();
    states->ChangeState<Vellora::GamePlayState>();
    EXPECT_EQ(PlayingMusic(), 1);
    StepSeconds(0.5f);
    EXPECT_EQ(PlayingMusic(), 1);
}

TEST_F(DerbyPause, ThePagesFromThePauseMenuReturnToPlayWithTheOffer) {
    BuildWithMenus();
    // Giving the clip after the build is early enough here: the tutorial counts as finished, and
    // the tune is checked only once the offer has come.
    GiveClip("GamePlay Music1", 8);
    ASSERT_TRUE(WaitForPitchOffer());
    ASSERT_EQ(PlayingMusic(), 1);
    PressPause();
    Step();
    // Opening the pages leaves PauseState and lets time run again, yet the pause's record stays in
    // force: the music and the offer come back when the pages close, not when they open.
    Menu().Button_Tutorial();
    ASSERT_TRUE(StepUntil([&] { return InState(typeid(Vellora::InstructionState)); }, 1));
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_TRUE(Tutorial().GetGameObject().IsActiveSelf());
    EXPECT_EQ(Tutorial().currentPage, 0);
    EXPECT_EQ(MenuAt(), Vector3(-3000, 0, -40));
    EXPECT_FALSE(Find("StitchyButton")->IsActiveSelf());
    EXPECT_EQ(PlayingMusic(), 0) << "still paused: a live tune is not played again";
    StepSeconds(0.5f);
    Tutorial().ExitButtonPressed();
    EXPECT_TRUE(InState(typeid(Vellora::GamePlayState)));
    EXPECT_TRUE(PitchButton()->IsActiveSelf());
    EXPECT_TRUE(Find("StitchyButton")->IsActiveSelf());
    EXPECT_EQ(PlayingMusic(), 1);
}

TEST_F(DerbyPause, TheBackKeyResumesAPauseAndNothingElse) {
    BuildWithMenus();
    ASSERT_TRUE(WaitForPitchOffer());
    manager->AndroidBackButtonPressed(KeyCode::Escape); // not paused: nothing
    // The half second that follows gives a delayed reaction time to show.
    StepSeconds(0.5f);
    EXPECT_TRUE(InState(typeid(Vellora::GamePlayState)));
    PressPause();
    Step();
    manager->AndroidBackButtonPressed(KeyCode::Escape);
    EXPECT_TRUE(InState(typeid(Vellora::PauseState)));
    // The key's resume is delayed like the menu's: still paused right after the key, in play
    // within 0.4 s, which leaves a margin over the 0.3 s wait.
    EXPECT_TRUE(StepUntil([&] { return InState(typeid(Vellora::GamePlayState)); }, 0.4f));
    EXPECT_TRUE(PitchButton()->IsActiveSelf());
}

TEST_F(DerbyPause, StateChangesWithoutArgumentsAreAnError) {
    BuildWithMenus();
    // The arguments arrive by pointer, and null must end in a logged error without being
    // dereferenced.
    manager->StateChanged(states, nullptr);
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (HRD_Manager_HomeRunDerby) event args are not StateChangeEventArgs"));
}

// ---- camera follow ------------------------------------------------------------------------------

class DerbyCamera : public DerbyPause {
protected:
    /// A hit with the fruit touched at x 0; answers the batted fruit.
    Ball_Hit* Hit() {
        // Uses the fruit in play if there is one and otherwise a plain object, so a hit can be
        // made straight from the offer without throwing a pitch.
        Ball_Pitched* pitched = Access::Pitched(*manager);
        GameObject* touched = pitched ? &pitched->GetGameObject() : Make("Fruit");
        // Access hands out a reference, so the speed can be set directly; no swipe has given the
        // bat one.
        Access::BatSpeed(*manager) = 3000;
        manager->CalculateBatForce(Access::HeightAtPlate(*manager), 0.145f); // as a pitch does
        return BatContact(touched, {-0.5f, -0.5f, 0}, {0, 0.5f, 0}, Vector3(0, 0.3f, 0));
    }
    // Places the fruit and calls the camera step directly, with no frame between, so physics
    // cannot move the fruit and the answer depends on the given position.
    Vector3 CameraFor(Ball_Hit& ball, Vector3 at) {
        ball.GetTransform().SetPosition(at);
        manager->AdjustCameraPositionPerspective();
        return manager->cameraManager->GetTransform().GetPosition();
    }
};

TEST_F(DerbyCamera, TheCameraClimbsAndPullsBackWithTheFruitsHeight) {
    BuildWithMenus();
    ASSERT_TRUE(WaitForPitchOffer());
    HRD_Manager_HomeRunDerby::SelectedFruit = ManagerFruit::GetFruit(FRUIT::Apple);
    Ball_Hit* ball = Hit();
    ASSERT_TRUE(ball);
    // The pitch view (0, 2, -20) over an edge at (0, -2.5, -5): each unit of lift pulls back 1/0.3.
    EXPECT_FLOAT_EQ(Access::Slope(*manager), 4.5f / -15.0f);
    struct Row {
        const char* what;
        float maxHeight, maxLift;
        Vector3 fruit, camera;
    };
    // The lift is the fruit's height over maxHeight, held between 0 and 1, times maxLift. At 10 of
    // 20 that is 5: y goes from 2 to 7 and z from -20 to -20 - 5 / 0.3, about -36.7. A fruit at 35
    // counts as 20, x does not go left of 0, and a maxHeight of 0 must give no lift at all. Behind
    // the contact point a lift of 40 would reach y 42, so the caps 18.3 and -83.1 show.
    const Row rows[] = {
        {"below the ground", 20, 10, {5, -3, 0}, {5, 2, -20}},
        {"half way up", 20, 10, {10, 10, 0}, {10, 7, -20 - 5 / 0.3f}},
        {"at the top", 20, 10, {30, 20, 0}, {30, 12, -20 - 10 / 0.3f}},
        {"above the top", 20, 10, {30, 35, 0}, {30, 12, -20 - 10 / 0.3f}},
        {"left of the pitch view", 20, 10, {-3, 10, 0}, {0, 7, -20 - 5 / 0.3f}},
        {"high, in front of the contact point", 20, 40, {0.5f, 25, 0}, {0.5f, 42, -20 - 40 / 0.3f}},
        {"high, behind the contact point (held below and in front of the caps)", 20, 40, {-0.5f, 25, 0}, {0, 18.3f, -83.1f}},
        {"no height to climb to", 0, 10, {10, 10, 0}, {10, 2, -20}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        manager->maxBallHeightForCamera = r.maxHeight;
        manager->maxCameraHeight = r.maxLift;
        const Vector3 camera = CameraFor(*ball, r.fruit);
        EXPECT_NEAR(camera.x, r.camera.x, 1e-4f);
        EXPECT_NEAR(camera.y, r.camera.y, 1e-4f);
        // Depth gets ten times the tolerance of the other axes: it passes through the division by
        // the slope and reaches about -153.
        EXPECT_NEAR(camera.z, r.camera.z, 1e-3f);
    }
}

TEST_F(DerbyCamera, WithoutAnEdgeInFrontTheCameraOnlyClimbs) {
    struct Row {
        const char* what;
        std::function<void(Json&)> edit;
    };
    // The slope divides by the depth between camera and edge. One row has no edge to measure, the
    // other has -20 against -20, a depth of 0; both must end with a slope of 0.
    const Row rows[] = {
        {"no edge", [](Json& root) { ManagerJson(root).erase("groundBottomEdge"); }},
        {"an edge at the camera's depth", [](Json& root) { (*FindJson(root, "GroundBottomEdge"))["position"] = {0, -2.5, -20}; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ResetStatics();
        BuildWithMenus(r.edit);
        EXPECT_EQ(log().CountContaining("no ground bottom edge in front of the camera"), 1);
        EXPECT_EQ(Access::Slope(*manager), 0);
        ASSERT_TRUE(WaitForPitchOffer());
        HRD_Manager_HomeRunDerby::SelectedFruit = ManagerFruit::GetFruit(FRUIT::Apple);
        Ball_Hit* ball = Hit();
        ASSERT_TRUE(ball);
        const Vector3 camera = CameraFor(*ball, {10, 20, 0});
        // A fruit at 20 gives the full lift of 10, so y is 12, while z stays at -20 because a
        // slope of 0 gives no pull back.
        EXPECT_EQ(camera, Vector3(10, 12, -20));
        // Emptied so that the next row's expected count of one message starts from nothing.
        log().Clear();
        ClearScene();
    }
}

TEST_F(DerbyCamera, TheCameraFollowsAFlyingFruitAndGoesBackToThePitchView) {
    BuildWithMenus();
    ASSERT_TRUE(WaitForPitchOffer());
    HRD_Manager_HomeRunDerby::SelectedFruit = ManagerFruit::GetFruit(FRUIT::Apple);
    Ball_Hit* ball = Hit();
    ASSERT_TRUE(ball);
    float highest = 2;
    // The condition also samples: the camera is back at its start once the flight is over, so its
    // greatest height has to be caught while stepping. It begins at 2, the height of the pitch
    // view.
    ASSERT_TRUE(StepUntil([&] {
        highest = std::max(highest, manager->cameraManager->GetTransform().GetPosition().y);
        return !Access::InFlight(*manager);
    }, 15));
    EXPECT_GT(highest, 2.5f);
    EXPECT_EQ(manager->cameraManager->GetTransform().GetPosition(), Vector3(0, 2, -20));
}

} // namespace
} // namespace derbytest
