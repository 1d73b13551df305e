// Misses, starfruit lives, the one offer of a game, and the game over.
#include <string>

#include "DerbySceneFixture.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/AnalyticsRecorder.h"
#include "game/derby/effects/ZOB_RotatingMovement.h"

namespace derbytest {
namespace {

class DerbyVerdict : public DerbySceneFixture {
protected:
    /// A miss of a pitch that could still be hit, as the path's end or the hit zone reports it.
    void Miss() {
        Access::Pitching(*manager) = true;
        Access::CanHitBall(*manager) = true;
        manager->PitchNotHit();
    }
    bool Shown(const std::string& name) const { return Find(name)->IsActiveSelf(); }
};

TEST_F(DerbyVerdict, MissesSpendLivesAtTheLimitAndTheOfferComesOncePerGame) {
    Build();
    StepSeconds(1.5f);
    int* strikes = Count(HRD_Manager_HomeRunDerby::Strike);
    int* finished = Count(HRD_Manager_HomeRunDerby::GameFinished);
    // A Zip armed for the first miss: its spinner goes with it.
    GameObject* spinner = Make("ZipSpinner");
    auto* spinnerRenderer = spinner->AddComponent<MeshRenderer>();
    auto* spin = spinner->AddComponent<ZOB_RotatingMovement>();
    spin->SetSpin(true);
    manager->ZipUseEffect = spin;
    Access::ZipArmed(*manager) = true;

    struct Row {
        const char* what;
        std::function<void()> act;
        int strikes, lives;
        const char* text; // the lives text
        bool livesIcon;   // icon [1] shown (and [0] hidden)
        bool offer;
        bool ready; // the loop may offer the next pitch
        bool over;
    };
    const Row rows[] = {
        {"miss 1", [&] { Miss(); }, 1, 0, "0", false, false, true, false},
        {"miss 2", [&] { Miss(); }, 2, 0, "0", false, false, true, false},
        {"miss 3 brings the offer", [&] { Miss(); }, 3, 0, "0", false, true, false, false},
        {"bought: 5 lives", [&] { manager->StarfruitBought(); }, 3, 5, "5", true, false, true, false},
        {"miss 4", [&] { Miss(); }, 4, 4, "4", true, false, true, false},
        {"a starfruit picked up", [&] { manager->AddStarfruitPickup(); }, 4, 5, "5", true, false, true, false},
        {"miss 5", [&] { Miss(); }, 5, 4, "4", true, false, true, false},
        {"miss 6", [&] { Miss(); }, 6, 3, "3", true, false, true, false},
        {"miss 7", [&] { Miss(); }, 7, 2, "2", true, false, true, false},
        {"miss 8", [&] { Miss(); }, 8, 1, "1", true, false, true, false},
        {"miss 9 spends the last life; play goes on", [&] { Miss(); }, 9, 0, "0", false, false, true, false},
        {"miss 10 ends the game, no second offer", [&] { Miss(); }, 10, 0, "0", false, false, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        r.act();
        EXPECT_EQ(Access::ReadyNewPitch(*manager), r.ready);
        StepFrames(3);
        EXPECT_EQ(Access::Strikes(*manager), r.strikes);
        EXPECT_EQ(*strikes, r.strikes);
        EXPECT_EQ(Access::Lives(*manager), r.lives);
        EXPECT_EQ(LivesText(), r.text);
        EXPECT_EQ(Shown("LivesIcon"), r.livesIcon);
        EXPECT_EQ(Shown("NoLivesIcon"), !r.livesIcon);
        EXPECT_EQ(Shown("StarfruitOffer"), r.offer);
        EXPECT_FALSE(Access::Pitching(*manager));
        EXPECT_EQ(InState(typeid(Vellora::ResultState)), r.over);
        EXPECT_EQ(*finished, r.over ? 1 : 0);
    }
    EXPECT_FALSE(Access::ZipArmed(*manager));
    EXPECT_FALSE(spinnerRenderer->IsEnabled());
    EXPECT_FALSE(spin->Spin());
    EXPECT_TRUE(Access::Asked(*manager));
}

TEST_F(DerbyVerdict, DecliningTheOfferSplatsOnceAndEndsTheGameOnce) {
    testkit::ScopedAnalytics analytics(true);
    Build();
    StepSeconds(1.5f);
    int* finished = Count(HRD_Manager_HomeRunDerby::GameFinished);
    for (int i = 0; i < 3; ++i) Miss();
    ASSERT_TRUE(Shown("StarfruitOffer"));
    KitButton& decline = Button("DeclineButton");
    Tap(decline);
    Tap(decline); // a second press before the splat is gone
    EXPECT_TRUE(Shown("StarfruitSplat"));
    StepSeconds(0.1f);
    EXPECT_TRUE(Shown("StarfruitSplat"));
    StepSeconds(0.15f);
    EXPECT_FALSE(Shown("StarfruitSplat"));
    EXPECT_FALSE(Shown("StarfruitOffer"));
    StepSeconds(0.2f);
    EXPECT_TRUE(InState(typeid(Vellora::ResultState)));
    EXPECT_EQ(*finished, 1);
    EXPECT_FALSE(Access::MinigameActive(*manager));
    EXPECT_FALSE(Access::PitchingEnabled(*manager));
    EXPECT_FLOAT_EQ(Find("ResultsPopup")->GetTransform().GetPosition().x, 0);
    EXPECT_FLOAT_EQ(Find("ResultsPopup")->GetTransform().GetPosition().z, -30);
    // A cancelled purchase, or the pause menu's return, after the end changes nothing.
    manager->StartCoroutine(manager->SplatStarfruit());
    ManagerPauseMenu::ReturnToMainMenuEvent.Raise();
    StepSeconds(1);
    EXPECT_EQ(*finished, 1);
    EXPECT_FALSE(Shown("StarfruitSplat"));
    int overs = 0;
    for (const auto& c : analytics.recorder.calls)
        if (c.name == "gp_GameOver") {
            ++overs;
            EXPECT_EQ(c.parameters, (AnalyticsParameters{{"Pitch#", "0"}, {"Zoom#", "0"}, {"Zip#", "0"}}));
        }
    EXPECT_EQ(overs, 1);
    // The loop has ended: no pitch is offered any more.
    Find("PitchButton")->SetActive(false);
    states->ChangeState<Vellora::GamePlayState>();
    StepSeconds(2);
    EXPECT_FALSE(Find("PitchButton")->IsActiveSelf());
}

TEST_F(DerbyVerdict, AGameOverMidPitchWaitsForThePopUpAndCountsNoStrike) {
    Build();
    ASSERT_TRUE(WaitForPitchOffer());
    int* strikes = Count(HRD_Manager_HomeRunDerby::Strike);
    int* finished = Count(HRD_Manager_HomeRunDerby::GameFinished);
    Press(Button("PitchButton"));
    StepSeconds(1.9f);
    Ball_Pitched* ball = Access::Pitched(*manager);
    ASSERT_NE(ball, nullptr);
    ASSERT_TRUE(Access::CanHitBall(*manager));
    HRD_Manager_HomeRunDerby::PopupShowing = true; // a score pop-up is up
    manager->StartCoroutine(manager->GameOver());
    StepSeconds(0.5f); // the fruit goes by the plate meanwhile
    EXPECT_FALSE(InState(typeid(Vellora::ResultState)));
    EXPECT_TRUE(ball->IsAlive());
    EXPECT_EQ(*strikes, 0);
    Time::SetTimeScale(0); // the pause menu is up
    ManagerPauseMenu::ReturnToMainMenuEvent.Raise(); // clears the pop-up flag; the game over runs once
    ManagerPauseMenu::ReturnToMainMenuEvent.Raise();
    EXPECT_FALSE(HRD_Manager_HomeRunDerby::PopupShowing);
    StepFrames(3);
    EXPECT_FALSE(ball->IsAlive()); // the teardown took the fruit back ...
    EXPECT_EQ(*strikes, 0);        // ... and that was no miss
    EXPECT_EQ(Access::Strikes(*manager), 0);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    EXPECT_TRUE(InState(typeid(Vellora::ResultState)));
    EXPECT_EQ(*finished, 1);
    StepSeconds(1);
    EXPECT_EQ(*finished, 1);
}

} // namespace
} // namespace derbytest
