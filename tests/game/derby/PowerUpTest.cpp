// The power-up buttons in the derby scene: the taps of Zoom and Zip, the can pop-up's timeline,
// the power-up-use achievement and the button pulse.
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "DerbyMenusFixture.h"
#include "engine/kit/SpriteText.h"
#include "engine/render/Renderer.h"
#include "engine/services/ScriptedGameServices.h"
#include "framework/core/AnalyticsRecorder.h"
#include "framework/core/PauseState.h"
#include "game/derby/effects/ZOB_RotatingMovement.h"
#include "game/profile/GameCenterOptions.h"

namespace derbytest {
namespace {

using Vellora::Vell_SoundManager;

// Tests start the manager's coroutines in a full derby scene, step frame by frame and watch what
// shows: renderers, scales, sounds and the static PopupShowing flag. That flag is shared by hints
// and can pop-ups, so it is both a result to check and a way to hold a pop-up back.
class PowerUps : public DerbyMenusFixture {
protected:
    /// The live can pop-up's part (the pool's copies are roots of their own).
    Transform* Part(const std::string& popUp, const std::string& name) {
        // Returns the part from the first root with the clone's name, which is enough while the
        // pool holds one copy of each pop-up. With no such root the result is null.
        for (GameObject* go : world().GetRootObjects(world().GetActiveScene()))
            if (go->GetName() == popUp + "(Clone)") return go->GetTransform().Find(name);
        return nullptr;
    }
    // A part counts as shown when its renderer is enabled, whatever the object's active state; the
    // `true` includes inactive children in the search. A null part reads as not shown, so callers
    // can pass a lookup result straight in.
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
    // True without a single Step: the coroutine runs up to its first wait inside StartCoroutine,
    // so the copy is already spawned and its parts can be looked up at once.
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
    // Ends at 3.3 s, after the expected release at 3.0 s but before the 3.4 s life is over, so the
    // final position and scales are read while the pop-up is still out of the pool.
    while (Time::GameTime() - start < 3.3) {
        Step();
        const double t = Time::GameTime() - start;
        // Keeps only the first time each event is heard; later frames of the same clip do not
        // overwrite it.
        for (const char* event : {"SFX CanOpen", "Zip Used", "Crowd Belch"})
            if (!heard.count(event) && Vell_SoundManager::IsPlayingTrack(event)) heard[event] = t;
        // Sampled in the frame the sound is first heard, which is the moment growth ends, so it
        // catches the full size of 2 before the can shrinks.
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
        // Overwritten each frame, so it ends up with the last angle before 2.5 s. From 1.2 s to
        // 2.5 s is 1.3 s, which at 90 degrees a second gives 117 degrees, less than a full turn
        // and so unambiguous as an Euler angle.
        if (textShown > 0 && t < 2.5) spun = burst->GetLocalEulerAngles().z;
        if (released < 0 && !HRD_Manager_HomeRunDerby::PopupShowing) released = t;
    }
    EXPECT_NEAR(heard["SFX CanOpen"], 0, 2 * kFrame);
    EXPECT_NEAR(shown, 0.5, 2 * kFrame);
    EXPECT_NEAR(heard["Zip Used"], 0.95, 3 * kFrame); // grown in 0.45 s
    EXPECT_NEAR(scaleWhenUsed, 2, 1e-4f);
    // The can appears at 0.5 s, is grown at 0.95 s and has shrunk 0.25 s later, at 1.2 s. Each
    // wait ends on a whole frame and these roundings add up, so the tolerance widens for the later
    // stages.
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
    // Still idle after a second of waiting: the coroutine must wait for the flag before it takes a
    // copy, otherwise the pop-up's life would run down unseen.
    EXPECT_EQ(Pool().IdleCount("p_Effect_PopUp_Zoom"), 1);
    EXPECT_FALSE(Vell_SoundManager::IsPlayingTrack("SFX CanOpen"));
    HRD_Manager_HomeRunDerby::PopupShowing = false;
    Step();
    EXPECT_EQ(Pool().IdleCount("p_Effect_PopUp_Zoom"), 0);
    // The test has just cleared the flag, so finding it true means the waiting coroutine has
    // claimed it for its own pop-up.
    EXPECT_TRUE(HRD_Manager_HomeRunDerby::PopupShowing);
    EXPECT_TRUE(Vell_SoundManager::IsPlayingTrack("SFX CanOpen"));
}

TEST_F(PowerUps, APopUpThatCannotSpawnOrLacksPartsNeverHoldsThePitchLoop) {
    // A life of 2.9 s and no text: the missing steps are skipped and the slide is a short one.
    BuildWithMenus([](Json& root) {
        // The replacement template has the same last path part, so the pool still offers it as
        // "p_Effect_PopUp_Zip" and the manager asks for it as usual. The edit is made to the
        // scene's JSON before it is loaded.
        for (Json& path : (*FindJson(root, "EffectsPool"))["components"][0]["specialEffectsLibrary"])
            if (path == "derby/p_Effect_PopUp_Zip") path = "tests/templates/derby/p_Effect_PopUp_Zip";
    });
    const double start = Time::GameTime();
    manager->StartCoroutine(manager->ShowConsumablePopUp("Zip"));
    EXPECT_TRUE(log().Has(LogLevel::Warning, "lacks CanSprite, Text or Starburst; those steps are skipped"));
    ASSERT_TRUE(StepUntil([] { return !HRD_Manager_HomeRunDerby::PopupShowing; }, 4));
    // A life of 2.9 s leaves nothing past the 2.9 s mark for the slide, and the flag is expected
    // to fall 0.1 s after the 2.5 s at which the slide begins.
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
    // Uses of both kinds are added and divided by 100: 40 + 59 gives 0.99, 40 + 60 completes the
    // achievement at 1.0, and no use at all still sends a report of 0.
    for (const Row& r : {Row{40, 59, 0.99f}, Row{40, 60, 1.0f}, Row{0, 0, 0.0f}}) {
        Player::SetZipUsed(r.zips);
        Player::SetZoomUsed(r.zooms);
        manager->CheckConsumableAchievement();
        const auto& report = services.GetAchievementReports().back();
        EXPECT_EQ(report.achievementId, GameCenterOptions::AchievementIDs[HRD_Manager_HomeRunDerby::kPowerUpAchievementIndex]);
        // The cast brings the fraction to the precision of the expected value, so 0.99 can be
        // compared exactly.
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
            // The scale is also 1 before the pulse gets going, so a return only counts once the
            // button has been seen above 1.09. Without that condition the first frame could pass
            // for the end of the pulse.
            if (back < 0 && biggest > 1.09f && t.GetLocalScale() == Vector3(1)) back = Time::GameTime() - start;
        }
        EXPECT_FLOAT_EQ(biggest, 1.1f);
        EXPECT_NEAR(back, 0.5, 3 * kFrame);
    }
    // A type without a button must end quietly and leave the real buttons at their size.
    manager->StartCoroutine(manager->PulseConsumableButton("Nothing"));
    StepSeconds(0.3f);
    EXPECT_EQ(Find("ZoomButton")->GetTransform().GetLocalScale(), Vector3(1));
}

// ---- the taps -----------------------------------------------------------------------------------

class PowerUpTaps : public PowerUps {
protected:
    // One row per power-up, so each test runs the same steps for both. `type` is used as the
    // Player's consumable name, as the stored key (with "Used" added for the lifetime count) and
    // as the ending of the pop-up's name. The other fields name scene objects and analytics
    // events.
    struct Kind {
        const char* type;
        const char* button;
        const char* count;
        const char* spinner;
        const char* usedEvent;
        const char* hintEvent;
        bool zoom() const { return std::string(type) == "Zoom"; }
    };
    static constexpr Kind kKinds[] = {{"Zoom", "ZoomButton", "ZoomCount", "ZoomSpinner", "gp_UseZoom", "gp_ContextPower_UseZoom"},
                                      {"Zip", "ZipButton", "ZipCount", "ZipSpinner", "gp_UseZip", "gp_ContextAngle_UseZip"}};
    static int Stock(const Kind& k) { return k.zoom() ? Player::Zoom() : Player::Zip(); }
    static int Used(const Kind& k) { return k.zoom() ? Player::ZoomUsed() : Player::ZipUsed(); }
    /// Down to none (the stock never goes below 0), then up to `n`; stored.
    static void SetStock(const Kind& k, int n) {
        // INT_MIN / 2 is about minus a billion: enough to bring any ordinary stock down to the
        // floor of 0, while the sum stays within int. The second call therefore starts from 0 and
        // leaves exactly `n`.
        Player::AddConsumable(k.type, INT_MIN / 2);
        Player::AddConsumable(k.type, n);
    }
    bool Armed(const Kind& k) const { return k.zoom() ? Access::ZoomArmed(*manager) : Access::ZipArmed(*manager); }
    bool AnythingArmed() const { return Access::ZoomArmed(*manager) || Access::ZipArmed(*manager); }
    bool& CarryOver(const Kind& k) const { return k.zoom() ? Access::HintZoom(*manager) : Access::HintZip(*manager); }
    int Events(const std::string& name) const {
        int n = 0;
        for (const auto& c : analytics.recorder.calls) n += c.name == name;
        return n;
    }
    // Brings the scene to the point where a pitch is offered and the power-up buttons can be used.
    // `edit` may change the scene's JSON first. Calls recorded on the way are dropped, so Events()
    // counts only what the test itself causes.
    void BuildAtOffer(const std::function<void(Json&)>& edit = {}) {
        BuildWithMenus(edit);
        ASSERT_TRUE(WaitForPitchOffer());
        analytics.recorder.calls.clear();
    }

    testkit::ScopedAnalytics analytics{true};
};

TEST_F(PowerUpTaps, ATapWithStockArmsThePowerUpAndSpendsOne) {
    auto& services = world().AddSystem<ScriptedGameServices>();
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.type);
        // Each pass builds a new scene, but the player's counts and the manager's flags are static
        // and survive ClearScene, so they are reset before the build.
        ResetStatics();
        BuildAtOffer();
        SetStock(k, 1);
        // Starting from 5 makes the expected 6 show a real increment; from 0, a tap that merely
        // stored 1 would look the same.
        if (k.zoom()) Player::SetZoomUsed(5);
        else Player::SetZipUsed(5);
        // Checked before the tap, so that the button being off afterwards can be put down to the
        // tap.
        ASSERT_TRUE(StitchyButton().interactable);
        Tap(Button(k.button));
        EXPECT_EQ(Find(k.count)->GetComponent<SpriteText>()->GetText(), "0");
        // The default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(SecurePrefs::GetInt(k.type, -1), 0);
        EXPECT_EQ(Used(k), 6);
        EXPECT_EQ(SecurePrefs::GetInt(std::string(k.type) + "Used", -1), 6);
        EXPECT_TRUE(Armed(k));
        // The manager's own count begins again with the scene, so it reads 1 while the lifetime
        // count reads 6.
        EXPECT_EQ(k.zoom() ? Access::Zooms(*manager) : Access::Zips(*manager), 1);
        EXPECT_FALSE(Button("ZoomButton").IsControlEnabled());
        EXPECT_FALSE(Button("ZipButton").IsControlEnabled());
        EXPECT_FALSE(StitchyButton().interactable) << "no Stitchy pitch with a power-up";
        auto* spinner = Find(k.spinner)->GetComponent<ZOB_RotatingMovement>();
        EXPECT_TRUE(spinner->GetComponent<Renderer>()->IsEnabled());
        EXPECT_TRUE(spinner->IsTurning());
        // Must hold before the loop below, which would pass without checking anything if the event
        // had never been sent.
        ASSERT_EQ(Events(k.usedEvent), 1);
        for (const auto& c : analytics.recorder.calls)
            if (c.name == k.usedEvent) EXPECT_EQ(c.parameters, (AnalyticsParameters{{"LifetimeUse", "6"}}));
        EXPECT_EQ(services.GetAchievementReports().back().achievementId,
                  GameCenterOptions::AchievementIDs[HRD_Manager_HomeRunDerby::kPowerUpAchievementIndex]);
        EXPECT_TRUE(HRD_Manager_HomeRunDerby::PopupShowing) << "the can pop-up";
        EXPECT_EQ(Pool().IdleCount(std::string("p_Effect_PopUp_") + k.type), 0);
        EXPECT_EQ(log().Count(LogLevel::Warning), 0);
        ClearScene();
    }
}

TEST_F(PowerUpTaps, AnEmptyStockOpensTheStoreAndPausesWithNothingSpent) {
    struct Close {
        const char* what;
        bool backKey;
    };
    for (const Kind& k : kKinds)
        for (const Close& c : {Close{"the store's close button", false}, Close{"the back key", true}}) {
            SCOPED_TRACE(std::string(k.type) + ", " + c.what);
            ResetStatics();
            BuildAtOffer();
            SetStock(k, 0);
            Tap(Button(k.button));
            EXPECT_EQ(StorePopUp().GetTransform().GetPosition(), Vector3(0, 0, -40));
            EXPECT_EQ(StorePopUp().SelectedType, k.type);
            EXPECT_FALSE(StorePopUp().StatScreenStore);
            EXPECT_TRUE(HRD_Manager_HomeRunDerby::StoreShowing);
            EXPECT_TRUE(InState(typeid(Vellora::PauseState)));
            // The store pauses the game through the same state as the pause button, but it must
            // neither be reported as a player's pause nor bring in the pause menu, which stays
            // parked at x = -3000.
            EXPECT_EQ(Events("m_Game_Pause"), 0);
            EXPECT_EQ(Menu().GetTransform().GetPosition().x, -3000) << "no pause menu over the store";
            EXPECT_FALSE(AnythingArmed());
            EXPECT_EQ(Used(k), 0);
            EXPECT_FALSE(HRD_Manager_HomeRunDerby::PopupShowing);
            // The pitch button is hidden by the next frame's update, not by the tap itself.
            Step();
            EXPECT_FALSE(Find("PitchButton")->IsActiveSelf());

            if (c.backKey) manager->AndroidBackButtonPressed(KeyCode::Escape);
            else StorePopUp().CancelButtonPressed();
            // Both ways of closing must lead back to play within a second. The controls are then
            // usable again and the stock is still 0, since closing the store gives nothing.
            ASSERT_TRUE(StepUntil([&] { return InState(typeid(Vellora::GamePlayState)); }, 1));
            StepSeconds(0.5f); // the back key's resume of the menu changes nothing more
            EXPECT_TRUE(InState(typeid(Vellora::GamePlayState)));
            EXPECT_FALSE(HRD_Manager_HomeRunDerby::StoreShowing);
            EXPECT_EQ(StorePopUp().GetTransform().GetPosition().x, -3000);
            EXPECT_TRUE(Button("ZoomButton").IsControlEnabled());
            EXPECT_TRUE(Find("PitchButton")->IsActiveSelf());
            EXPECT_EQ(Stock(k), 0);
            ClearScene();
        }
}

TEST_F(PowerUpTaps, AnEmptyStockWithoutAStoreArmsNothing) {
    BuildAtOffer([](Json& root) { ManagerJson(root).erase("pStorePopup"); });
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.type);
        SetStock(k, 0);
        // Both kinds run in one scene, as a refused tap must leave it ready for the next. Clearing
        // the log keeps the first kind's warning from answering for the second.
        log().Clear();
        Tap(Button(k.button));
        EXPECT_TRUE(log().Has(LogLevel::Warning, std::string("WARNING: (HRD_Manager_HomeRunDerby) no ") + k.type +
                                                     " left and no store pop-up; the tap arms nothing"));
        EXPECT_FALSE(AnythingArmed());
        EXPECT_EQ(Used(k), 0);
        EXPECT_TRUE(InState(typeid(Vellora::GamePlayState)));
        EXPECT_TRUE(Button("ZoomButton").IsControlEnabled());
        EXPECT_FALSE(HRD_Manager_HomeRunDerby::PopupShowing);
    }
}

TEST_F(PowerUpTaps, ATapOverAHintMessageClosesItFirstAndCarriesThePowerUpOnlyWithStock) {
    for (const Kind& k : kKinds)
        for (int stock : {1, 0}) {
            SCOPED_TRACE(std::string(k.type) + " x" + std::to_string(stock));
            ResetStatics();
            BuildAtOffer();
            SetStock(k, stock);
            // A hint about power goes with Zoom and one about angle with Zip, matching the context
            // event each tap is expected to send.
            manager->ShowMessage("A HINT", k.zoom() ? "Power" : "Angle");
            ASSERT_TRUE(Access::HintShowing(*manager));
            Tap(Button(k.button));
            EXPECT_FALSE(Access::HintShowing(*manager));
            EXPECT_EQ(Events(k.hintEvent), 1);
            // The hint closes and its event is sent whatever the stock. The carry-over flag and
            // the arming need at least one in stock; with none, the same tap opens the store.
            EXPECT_EQ(CarryOver(k), stock > 0);
            EXPECT_EQ(Armed(k), stock > 0);
            EXPECT_EQ(HRD_Manager_HomeRunDerby::StoreShowing, stock == 0);
            ClearScene();
        }
}

TEST_F(PowerUpTaps, WithoutItsSpinnerAPowerUpStillArmsWithOneWarning) {
    BuildAtOffer([](Json& root) { ManagerJson(root).erase("ZoomUseEffect"); });
    // One for each of the two taps, since with a single one the second tap would find an empty
    // stock and open the store.
    SetStock(kKinds[0], 2);
    for (int tap = 0; tap < 2; ++tap) {
        Access::ZoomArmed(*manager) = false; // as a miss leaves it
        Tap(Button("ZoomButton"));
        EXPECT_TRUE(Access::ZoomArmed(*manager));
    }
    EXPECT_EQ(Player::Zoom(), 0);
    // Two taps but one warning: the missing spinner is reported once and not again at each use.
    EXPECT_EQ(log().Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log().Has(LogLevel::Warning, "no spinner for the Zoom button; an armed Zoom shows none"));
}

TEST_F(PowerUpTaps, TapsAtTheWrongMomentDoNothing) {
    struct Row {
        const char* what;
        std::function<void()> set;
        KitEventType event;
    };
    // Each `set` runs after the build, because it acts on the live manager, buttons or kit. The
    // stock is 3 in each row, so what stops the tap is the row's condition and not an empty stock.
    const Row rows[] = {
        {"a press, not a tap", [] {}, KitEventType::Press},
        {"the kit's input blocked", [] { KitManager::Instance()->SetInputBlocked(true); }, KitEventType::Tap},
        {"paused", [this] { Press(Button("PauseButton")); }, KitEventType::Tap},
        {"the other one armed", [this] { Access::ZipArmed(*manager) = true; }, KitEventType::Tap},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ResetStatics();
        BuildAtOffer();
        SetStock(kKinds[0], 3);
        r.set();
        KitButton& zoom = Button("ZoomButton");
        // Sent straight to the button because the event type varies: the first row delivers a
        // Press, which must not count as a tap.
        zoom.Dispatch({r.event, &zoom, 0, {0, 0}});
        EXPECT_FALSE(Access::ZoomArmed(*manager));
        EXPECT_EQ(Player::Zoom(), 3);
        EXPECT_EQ(Player::ZoomUsed(), 0);
        EXPECT_FALSE(HRD_Manager_HomeRunDerby::StoreShowing);
        ClearScene();
    }
}

} // namespace
} // namespace derbytest
