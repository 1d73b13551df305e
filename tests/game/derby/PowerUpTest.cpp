// The power-up buttons in the derby scene: the taps of Zoom and Zip, the can pop-up's timeline,
// the power-up-use achievement and the button pulse.
#include <cmath>
#include <map>
#include <string>

#include "DerbyMenusFixture.h"
#include "engine/render/Renderer.h"
#include "engine/services/ScriptedGameServices.h"
#include "framework/core/AnalyticsRecorder.h"
#include "game/profile/GameCenterOptions.h"

namespace derbytest {
namespace {

using Vellora::Vell_SoundManager;

class PowerUps : public DerbyMenusFixture {
protected:
    /// The live can pop-up's part (the pool's copies are roots of their own).
    Transform* Part(const std::string& popUp, const std::string& name) {
        for (GameObject* go : world().GetRootObjects(world().GetActiveScene()))
            if (go->GetName() == popUp + "(Clone)") return go->GetTransform().Find(name);
        return nullptr;
    }
    static bool On(Transform* part) {
        const Renderer* r = part ? part->GetGameObject().GetComponentInChildren<Renderer>(true) : nullptr;
        return r && r->IsEnabled();
    }
};

// ---- the can pop-up -----------------------------------------------------------------------------

TEST_F(PowerUps, TheCanPopUpGrowsShrinksSpinsAndSlidesAwayWithItsSounds) {
    BuildWithMenus();
    for (const char* event : {"SFX CanOpen", "Zip Used", "Crowd Belch"}) GiveClip(event, 0.2);
    const double start = Time::GameTime();
    manager->StartCoroutine(manager->ShowConsumablePopUp("Zip"));
    EXPECT_TRUE(HRD_Manager_HomeRunDerby::PopupShowing);
    Transform* can = Part("p_Effect_PopUp_Zip", "CanSprite");
    Transform* burst = Part("p_Effect_PopUp_Zip", "Starburst");
    Transform* text = Part("p_Effect_PopUp_Zip", "Text");
    ASSERT_TRUE(can && burst && text);
    Transform& popUp = *can->GetParent();
    EXPECT_EQ(popUp.GetPosition(), Vector3(0, 0, -20));

    std::map<std::string, double> heard;
    double shown = -1, textShown = -1, released = -1;
    float scaleWhenUsed = 0, scaleAtShrinkEnd = 0, spun = 0;
    while (Time::GameTime() - start < 3.3) {
        Step();
        const double t = Time::GameTime() - start;
        for (const char* event : {"SFX CanOpen", "Zip Used", "Crowd Belch"})
            if (!heard.count(event) && Vell_SoundManager::IsPlayingTrack(event)) heard[event] = t;
        if (scaleWhenUsed == 0 && heard.count("Zip Used")) scaleWhenUsed = can->GetLocalScale().x;
        if (shown < 0 && On(can)) {
            shown = t;
            EXPECT_TRUE(On(burst));
        }
        if (textShown < 0 && On(text)) {
            textShown = t;
            scaleAtShrinkEnd = can->GetLocalScale().x;
            EXPECT_EQ(burst->GetLocalScale(), can->GetLocalScale());
        }
        if (textShown > 0 && t < 2.5) spun = burst->GetLocalEulerAngles().z;
        if (released < 0 && !HRD_Manager_HomeRunDerby::PopupShowing) released = t;
    }
    EXPECT_NEAR(heard["SFX CanOpen"], 0, 2 * kFrame);
    EXPECT_NEAR(shown, 0.5, 2 * kFrame);
    EXPECT_NEAR(heard["Zip Used"], 0.95, 3 * kFrame); // grown in 0.45 s
    EXPECT_NEAR(scaleWhenUsed, 2, 1e-4f);
    EXPECT_NEAR(textShown, 1.2, 4 * kFrame);
    EXPECT_NEAR(scaleAtShrinkEnd, 1.5f, 1e-4f);
    EXPECT_NEAR(spun, 90 * 1.3f, 6); // 90 degrees a second, about its forward axis
    EXPECT_NEAR(heard["Crowd Belch"], 2.5, 5 * kFrame);
    // The template lives 3.4 s: the slide takes the 0.5 s past 2.9.
    EXPECT_NEAR(released, 3.0, 6 * kFrame);
    EXPECT_NEAR(popUp.GetPosition().y, -500, 0.01f);
    EXPECT_FALSE(On(text));
    EXPECT_EQ(can->GetLocalScale(), Vector3(0.1f, 0.1f, 1));
    EXPECT_EQ(burst->GetLocalScale(), Vector3(0.1f, 0.1f, 1));
    StepSeconds(0.5f);
    EXPECT_EQ(Pool().IdleCount("p_Effect_PopUp_Zip"), 1) << "the pool took it back when its life ended";
    EXPECT_EQ(log().Count(LogLevel::Warning), 0);
}

TEST_F(PowerUps, ACanPopUpWaitsForTheOneBeforeIt) {
    BuildWithMenus();
    GiveClip("SFX CanOpen", 0.2);
    HRD_Manager_HomeRunDerby::PopupShowing = true; // a hint message, say
    manager->StartCoroutine(manager->ShowConsumablePopUp("Zoom"));
    StepSeconds(1);
    EXPECT_EQ(Pool().IdleCount("p_Effect_PopUp_Zoom"), 1);
    EXPECT_FALSE(Vell_SoundManager::IsPlayingTrack("SFX CanOpen"));
    HRD_Manager_HomeRunDerby::PopupShowing = false;
    Step();
    EXPECT_EQ(Pool().IdleCount("p_Effect_PopUp_Zoom"), 0);
    EXPECT_TRUE(HRD_Manager_HomeRunDerby::PopupShowing);
    EXPECT_TRUE(Vell_SoundManager::IsPlayingTrack("SFX CanOpen"));
}

TEST_F(PowerUps, APopUpThatCannotSpawnOrLacksPartsNeverHoldsThePitchLoop) {
    // A life of 2.9 s and no text: the missing steps are skipped and the slide is a short one.
    BuildWithMenus([](Json& root) {
        for (Json& path : (*FindJson(root, "EffectsPool"))["components"][0]["specialEffectsLibrary"])
            if (path == "derby/p_Effect_PopUp_Zip") path = "tests/templates/derby/p_Effect_PopUp_Zip";
    });
    const double start = Time::GameTime();
    manager->StartCoroutine(manager->ShowConsumablePopUp("Zip"));
    EXPECT_TRUE(log().Has(LogLevel::Warning, "lacks CanSprite, Text or Starburst; those steps are skipped"));
    ASSERT_TRUE(StepUntil([] { return !HRD_Manager_HomeRunDerby::PopupShowing; }, 4));
    EXPECT_NEAR(Time::GameTime() - start, 2.6, 6 * kFrame);
    StepSeconds(0.5f);
    EXPECT_EQ(Pool().IdleCount("p_Effect_PopUp_Zip"), 1);

    // Every copy in use: nothing to show, nothing held.
    ZOB_SpecialEffect* taken = Pool().SpawnEffect("p_Effect_PopUp_Zoom", Vector3(0), kNoTurn);
    ASSERT_TRUE(taken);
    manager->StartCoroutine(manager->ShowConsumablePopUp("Zoom"));
    EXPECT_TRUE(log().Has(LogLevel::Warning, "WARNING: trying to spawn special effect, p_Effect_PopUp_Zoom, but not enough available."));
    EXPECT_FALSE(HRD_Manager_HomeRunDerby::PopupShowing);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

// ---- achievement and pulse ----------------------------------------------------------------------

TEST_F(PowerUps, ThePowerUpUseAchievementCountsZipsAndZoomsOutOfAHundred) {
    auto& services = world().AddSystem<ScriptedGameServices>();
    BuildWithMenus();
    struct Row {
        int zips, zooms;
        float reported;
    };
    for (const Row& r : {Row{40, 59, 0.99f}, Row{40, 60, 1.0f}, Row{0, 0, 0.0f}}) {
        Player::SetZipUsed(r.zips);
        Player::SetZoomUsed(r.zooms);
        manager->CheckConsumableAchievement();
        const auto& report = services.GetAchievementReports().back();
        EXPECT_EQ(report.achievementId, GameCenterOptions::AchievementIDs[HRD_Manager_HomeRunDerby::kPowerUpAchievementIndex]);
        EXPECT_EQ(float(report.fraction), r.reported) << r.zips << " + " << r.zooms;
    }
}

TEST_F(PowerUps, APulseGrowsTheButtonATenthAndBackInHalfASecond) {
    BuildWithMenus();
    states->ChangeState<Vellora::InstructionState>(); // no offer, whose pulses would join in
    for (const auto& [type, button] : {std::pair{"Zoom", "ZoomButton"}, std::pair{"Zip", "ZipButton"},
                                       std::pair{"Stitchy", "StitchyButton"}}) {
        SCOPED_TRACE(type);
        Transform& t = Find(button)->GetTransform();
        const double start = Time::GameTime();
        manager->StartCoroutine(manager->PulseConsumableButton(type));
        float biggest = 1;
        double back = -1;
        while (Time::GameTime() - start < 0.8) {
            Step();
            biggest = std::max(biggest, t.GetLocalScale().x);
            if (back < 0 && biggest > 1.09f && t.GetLocalScale() == Vector3(1)) back = Time::GameTime() - start;
        }
        EXPECT_FLOAT_EQ(biggest, 1.1f);
        EXPECT_NEAR(back, 0.5, 3 * kFrame);
    }
    manager->StartCoroutine(manager->PulseConsumableButton("Nothing"));
    StepSeconds(0.3f);
    EXPECT_EQ(Find("ZoomButton")->GetTransform().GetLocalScale(), Vector3(1));
}

} // namespace
} // namespace derbytest
