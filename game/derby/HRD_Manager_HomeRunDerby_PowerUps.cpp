// The Zoom and Zip buttons, their pulses, the can pop-up and the in-game store.
#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/kit/KitManager.h"
#include "engine/kit/KitVisibility.h"
#include "engine/render/Renderer.h"
#include "framework/core/PauseState.h"
#include "framework/core/VellAnalyticsManager.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/effects/ZOB_EffectsManager.h"
#include "game/derby/effects/ZOB_RotatingMovement.h"
#include "game/derby/effects/ZOB_SpecialEffect.h"
#include "game/profile/GameCenterOptions.h"
#include "game/profile/Player.h"
#include "game/store/StitchySpecial.h"
#include "game/store/StorePopUpManager.h"

namespace game {

using engine::Vector3;
using Vellora::Vell_SoundManager;

namespace {

// Spends a Zoom or Zip when its button is tapped, plays the can animation for it, and pulses a
// button on request. A tap reaches UsePowerUp, which refuses it, opens the store or arms the
// power-up; only an armed one is counted, announced by ShowConsumablePopUp and taken from stock.
// The static PopupShowing flag lets one can show at a time, so that routine has to lower it on
// both of its ways out. The animations run across frames, so what they hold is checked again after
// a wait.
const Vector3 kCanPopUpAt{0, 0, -20};
constexpr float kGrowRate = 2.2222223f; // 0.45 s
constexpr float kShrinkRate = 4;        // 0.25 s
constexpr float kSpinSeconds = 1.3f;
// Over the 1.3 s spin this turns the starburst by about 117 degrees.
constexpr float kSpinDegreesPerSecond = 90;
constexpr float kSlideDrop = 500;
/// The life the pop-up spends before its slide; a shorter life still slides, briefly.
constexpr float kLifeBeforeSlide = 2.9f;
// Keeps the slide's divisor above zero: a life of 2 s would leave 2 - 2.9 = -0.9 s, so the slide
// takes 0.1 s instead.
constexpr float kShortestSlide = 0.1f;
constexpr float kPulseRate = 4;

// Accepts null and does nothing, so callers can pass nullptr for a child that is missing or a
// pop-up whose life has ended.
void ShowRenderers(engine::Transform* t, bool show) {
    if (t) engine::SetRenderersEnabled(t->GetGameObject(), show);
}

} // namespace

void HRD_Manager_HomeRunDerby::Button_BatPower_Activate(const engine::KitInputEvent& e) {
    if (e.type == engine::KitEventType::Tap) UsePowerUp(true);
}

void HRD_Manager_HomeRunDerby::Button_ContactRating_Activate(const engine::KitInputEvent& e) {
    if (e.type == engine::KitEventType::Tap) UsePowerUp(false);
}

// Both armed flags are tested whichever button was tapped, so an armed Zoom blocks a Zip as well
// as a second Zoom.
void HRD_Manager_HomeRunDerby::UsePowerUp(bool zoom) {
    // A tap at the wrong moment does nothing: paused, a power-up armed, the kit's input blocked.
    if (m_pauseInForce || InState<Vellora::PauseState>() || _powerUsed || _contactUsed) return;
    if (const engine::KitManager* kit = engine::KitManager::Instance(); kit && kit->IsInputBlocked()) return;
    const std::string type = zoom ? "Zoom" : "Zip";
    const bool analytics = Vellora::VellAnalyticsManager::IsInit();
    const bool inStock = (zoom ? Player::Zoom() : Player::Zip()) > 0;
    // Runs ahead of the stock check, so the hint goes away even when the tap ends in the store.
    if (_contextualHelpShowing) {
        HideMessage();
        if (analytics) Vellora::VellAnalyticsManager::LogEvent(zoom ? "gp_ContextPower_UseZoom" : "gp_ContextAngle_UseZip");
        // The next pitch keeps it armed.
        if (inStock) (zoom ? _contextualHelpPowerUsed : _contextualHelpContactUsed) = true;
    }
    // Leaves before the buttons are disabled, so with an empty stock both stay usable and no use
    // is counted.
    if (!inStock) {
        if (pStorePopup) {
            ShowStorePopup(type);
            return;
        }
        // Nothing to spend and nowhere to buy: arming it would give it away.
        engine::LogWarning("WARNING: (" + GetName() + ") no " + type + " left and no store pop-up; the tap arms nothing", this);
        return;
    }
    SetButtonStates(false);
    if (ZOB_RotatingMovement* spinner = (zoom ? ZoomUseEffect : ZipUseEffect).Get()) {
        if (auto* renderer = spinner->GetComponent<engine::Renderer>()) renderer->SetEnabled(true);
        spinner->SetSpin(true);
    } else if (!m_spinnerWarned) {
        // One flag serves both buttons: after a warning for Zoom, a missing Zip spinner is not
        // logged either. The power-up is armed regardless, since the spinner is only decoration.
        m_spinnerWarned = true;
        engine::LogWarning("WARNING: (" + GetName() + ") no spinner for the " + type + " button; an armed " + type +
                               " shows none",
                           this);
    }
    (zoom ? _powerUsed : _contactUsed) = true;
    const int used = zoom ? Player::ZoomUsed() : Player::ZipUsed();
    // Stops at INT_MAX, because adding one more would be signed overflow, which is undefined.
    const int nowUsed = used < INT_MAX ? used + 1 : used;
    if (zoom) Player::SetZoomUsed(nowUsed);
    else Player::SetZipUsed(nowUsed);
    ++(zoom ? _numZooms : _numZips);
    if (StitchySpecial* stitchy = StitchySpecial::instance()) stitchy->DisableStitchy();
    if (analytics)
        Vellora::VellAnalyticsManager::LogEventWithParameters(zoom ? "gp_UseZoom" : "gp_UseZip",
                                                              {{"LifetimeUse", std::to_string(nowUsed)}});
    // Has to follow the setter above, so that this use is part of the submitted total.
    CheckConsumableAchievement();
    // The routine takes its string by value; it outlives this call, and a reference to the local
    // type would dangle.
    StartCoroutine(ShowConsumablePopUp(type));
    RefreshPlayerRatings();
    // Stock is changed before the labels are refreshed, since RefreshPlayerConsumables reads the
    // counts back from Player.
    Player::AddConsumable(type, -1);
    RefreshPlayerConsumables();
}

// With no store it returns before PauseGame, so the game is not paused behind a pop-up that never
// appears.
void HRD_Manager_HomeRunDerby::ShowStorePopup(const std::string& type) {
    StorePopUpManager* store = pStorePopup.Get();
    if (!store) return;
    store->GetTransform().SetPosition(kStorePopUpAt);
    store->Init(false, type);
    StartCoroutine(PauseGame(true));
    StoreShowing = true;
}

void HRD_Manager_HomeRunDerby::CheckConsumableAchievement() {
    // The sum as a whole number, divided in single precision.
    const int used = Player::ZipUsed() + Player::ZoomUsed();
    // Converting before the division keeps the fraction: 30 Zips and 20 Zooms give 50 / 100 = 0.5,
    // where whole numbers would give 0.
    GameCenterOptions::SubmitAchievement(GameCenterOptions::AchievementIDs[kPowerUpAchievementIndex], float(used) / 100.0f);
}

engine::Routine HRD_Manager_HomeRunDerby::ShowConsumablePopUp(std::string type) {
    while (PopupShowing) co_await engine::WaitForEndOfFrame();
    // No wait stands between the loop's last test and this line, so two queued pop-ups cannot both
    // take the turn.
    PopupShowing = true;
    Vell_SoundManager::PlayAudioClip("SFX CanOpen");
    ZOB_EffectsManager* pool = ZOB_EffectsManager::instance();
    const std::string name = type == "Zip" ? "p_Effect_PopUp_Zip" : "p_Effect_PopUp_Zoom";
    ZOB_SpecialEffect* spawned = pool ? pool->SpawnEffect(name, kCanPopUpAt, engine::Quaternion(1, 0, 0, 0)) : nullptr;
    if (!spawned) {
        // Nothing to show: the pitch loop and the game over must not wait for it.
        PopupShowing = false;
        co_return;
    }
    const engine::Ref<ZOB_SpecialEffect> popUp = spawned;
    const std::uint64_t spawn = spawned->SpawnCount();
    // Its own appearance only: once its life ends the copy is parked and may be handed out again.
    auto alive = [&] { return popUp && popUp->IsAlive() && popUp->SpawnCount() == spawn; };
    // Read now, because the slide needs it after several waits, when the pop-up may be gone.
    const float maxLife = spawned->MaxLife();

    // A plain reference, not a Ref, so after the first wait it may be used only behind alive().
    engine::Transform& root = spawned->GetTransform();
    const engine::Ref<engine::Transform> can = root.Find("CanSprite");
    const engine::Ref<engine::Transform> text = root.Find("Text");
    const engine::Ref<engine::Transform> starburst = root.Find("Starburst");
    if (!can || !text || !starburst)
        engine::LogWarning("WARNING: (" + GetName() + ") can pop-up, " + name +
                               ", lacks CanSprite, Text or Starburst; those steps are skipped",
                           this);
    ShowRenderers(can.Get(), false);
    ShowRenderers(starburst.Get(), false);
    co_await engine::WaitForSeconds(0.5f);

    ShowRenderers(alive() ? can.Get() : nullptr, true);
    ShowRenderers(alive() ? starburst.Get() : nullptr, true);
    // Grow, then shrink: each frame the can's scale of the moment blended toward the goal.
    for (const auto& [rate, goal] : {std::pair{kGrowRate, 2.0f}, std::pair{kShrinkRate, 1.5f}}) {
        // Starts over for both phases; t is the phase's progress and also the blend weight.
        float t = 0;
        while (t < 1) {
            co_await engine::WaitForEndOfFrame();
            t = std::min(t + engine::Time::DeltaTime() * rate, 1.0f);
            // Comes after t has advanced, so a pop-up that dies early still runs out its time and
            // the routine reaches the line that lowers PopupShowing.
            if (!alive()) continue;
            const Vector3 from = can ? can->GetLocalScale() : Vector3(goal);
            // Blending from the current scale makes the growth speed up. From 0.1 with 0.1 s
            // frames, t is 0.22 and then 0.44, giving about 0.52 and then 1.18; at t = 1 the goal
            // is met exactly. The starburst copies the can's scale.
            const Vector3 scale = engine::math::Lerp(from, Vector3(goal), t);
            if (can) can->SetLocalScale(scale);
            if (starburst) starburst->SetLocalScale(scale);
        }
        // Only the growing phase has the goal 2, so the voice clip plays once, at the can's
        // largest size.
        if (goal == 2.0f) Vell_SoundManager::PlayAudioClip(type == "Zip" ? "Zip Used" : "Zoom Used");
    }

    ShowRenderers(alive() ? text.Get() : nullptr, true);
    for (float spun = 0; spun < kSpinSeconds;) {
        co_await engine::WaitForEndOfFrame();
        const float dt = engine::Time::DeltaTime();
        spun += dt;
        if (alive() && starburst) starburst->RotateAround(starburst->GetPosition(), engine::math::Forward, dt * kSpinDegreesPerSecond);
    }

    Vell_SoundManager::PlayAudioClip("Crowd Belch");
    // A life of 3.9 s leaves 1 s for the slide, so the rate is 1 per second.
    const float slideRate = 1.0f / std::max(maxLife - kLifeBeforeSlide, kShortestSlide);
    // The target is fixed once, before the loop; taking it from the moving position each frame
    // would push it ever lower.
    const Vector3 slideTo = alive() ? root.GetPosition() - Vector3(0, kSlideDrop, 0) : Vector3(0);
    for (float t = 0; t < 1;) {
        co_await engine::WaitForEndOfFrame();
        t = std::min(t + engine::Time::DeltaTime() * slideRate, 1.0f);
        if (alive()) root.SetPosition(engine::math::Lerp(root.GetPosition(), slideTo, t));
    }

    if (alive()) {
        // Restores the hidden text and small can for the next time this pooled copy is handed out.
        ShowRenderers(text.Get(), false);
        for (const auto* part : {&can, &starburst})
            if (*part) (*part)->SetLocalScale(Vector3(0.1f, 0.1f, 1));
    }
    // Lowered even if the pop-up died on the way, or the next one would wait forever.
    PopupShowing = false;
}

// Grows the named button to 1.1 and back to 1, a quarter of a second each way. An unknown type or
// an unassigned button ends it at once.
engine::Routine HRD_Manager_HomeRunDerby::PulseConsumableButton(std::string type) {
    engine::Transform* button = nullptr;
    if (type == "Zoom" && Button_BatPower) button = &Button_BatPower->GetTransform();
    else if (type == "Zip" && Button_ContactRating) button = &Button_ContactRating->GetTransform();
    else if (type == "Stitchy" && Button_Stitchy) button = &Button_Stitchy->GetTransform();
    if (!button) co_return;
    const engine::Ref<engine::Transform> target = button;
    for (const auto& [from, to] : {std::pair{1.0f, 1.1f}, std::pair{1.1f, 1.0f}}) {
        float t = 0;
        while (t < 1) {
            co_await engine::WaitForEndOfFrame();
            t = std::min(t + engine::Time::DeltaTime() * kPulseRate, 1.0f);
            // Blends between fixed ends, so the change is even: halfway up the scale is 1.05. It
            // finishes at exactly 1 whatever the scale was before.
            if (target) target->SetLocalScale(engine::math::Lerp(Vector3(from), Vector3(to), t));
        }
    }
}

} // namespace game
