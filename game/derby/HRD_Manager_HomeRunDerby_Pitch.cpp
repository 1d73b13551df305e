// The pitch loop, the set-up of the next pitch, the pitch button and the pitch spawn, the skip
// button and the Stitchy special's hook.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/kit/KitVisibility.h"
#include "engine/kit/PackedSprite.h"
#include "engine/physics/Rigidbody.h"
#include "framework/animation/VellAnimator.h"
#include "framework/animation/VellPathAnimator.h"
#include "framework/animation/VellTransformExtensions.h"
#include "framework/core/GamePlayState.h"
#include "framework/core/VellAnalyticsManager.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/HomeRunDetector.h"
#include "game/derby/Pitch.h"
#include "game/derby/ManagerPitches.h"
#include "game/derby/ScoreManager.h"
#include "game/derby/SluggerSpecial.h"
#include "game/derby/effects/ZOB_EffectsManager.h"
#include "game/derby/fruit/Ball_Hit.h"
#include "game/derby/fruit/Ball_Pitched.h"
#include "game/derby/fruit/HittableFruit.h"
#include "game/derby/fruit/ManagerFruit.h"
#include "game/store/AdsManager.h"
#include "game/store/StitchySpecial.h"

namespace game {

using engine::Vector3;
using Vellora::VellAnalyticsManager;
using Vellora::Vell_SoundManager;

namespace {

// Positions for the parent of NextFruitSprite: SetUpNextPitch puts it at the first, and a throw
// sends it to the second.
const Vector3 kIndicatorShown{-55, -139.45f, 0};
const Vector3 kIndicatorThrown{-55, 200, 0};
// The skip button is shown and hidden by moving it between these two places; its object stays
// active throughout.
const Vector3 kSkipShown{45, -45, -1};
const Vector3 kSkipHidden{45, 90, -1};
constexpr float kBounceDrop = 10;
// Time for one way. Down and back up again takes 1 s.
constexpr float kBounceSeconds = 0.5f;
constexpr const char* kStitchyPath = "straight_linearslow";

/// Stored counters stop at the largest int instead of wrapping round.
int CountedOnce(int n) { return n == INT_MAX ? n : n + 1; }

/// The indicator's animation for a fruit kind; empty for the talking fruit.
std::string IndicatorAnimation(FRUIT kind) {
    switch (kind) {
    // The enumerator and the animation are spelled differently, so this name is given by hand
    // instead of through ToString.
    case FRUIT::Rapberry: return "Raspberry";
    // An empty name makes SetNextFruitIndicator leave the indicator as it is.
    case FRUIT::Zestle: return "";
    default: return ToString(kind);
    }
}

/// What the pitched fruit shows while it says its pitch line.
std::string PitchAnimation(FRUIT kind) {
    switch (kind) {
    case FRUIT::Cantaloupe:
    case FRUIT::Apple:
    case FRUIT::Strawberry: return "Scream";
    case FRUIT::Tomato: return "Pitch";
    default: return "Talking";
    }
}

// A match anywhere in the name counts. PitchPathFor keeps such paths back until Difficulty is
// above 3.
bool IsHardPath(const std::string& name) {
    return name.find("sinker") != std::string::npos || name.find("knuckle") != std::string::npos;
}

// A spawn point that is not set counts as the origin, so a pitch still gets a position.
Vector3 PositionOf(const engine::Ref<engine::Transform>& t) { return t ? t->GetPosition() : Vector3(0); }

} // namespace

// ---- the loop -----------------------------------------------------------------------------------

engine::Routine HRD_Manager_HomeRunDerby::HomeRunMiniGame() {
    // The loop that offers pitches. It sets one up, shows the button and then idles; the throw
    // itself starts in Button_PitchBall_Activate. _isReadyNewPitch is the hand-over: cleared when
    // a pitch is offered, and raised again once the next may come, as AbandonPitch does.
    co_await engine::WaitForEndOfFrame();
    RefreshPlayerRatings();
    RefreshPlayerConsumables();
    co_await engine::WaitForSeconds(1.0f);
    if (AdsManager* ads = AdsManager::instance()) ads->tempBlock = false;
    _isReadyNewPitch = true;
    while (_minigameActive) {
        const Ball_Hit* batted = _ball_Hit.Get();
        // A new pitch waits for play to be running, the last one to be over, no popup to be open
        // and the batted fruit to be inactive.
        if (InState<Vellora::GamePlayState>() && _isReadyNewPitch && !PopupShowing && (!batted || !batted->IsActive())) {
            // Three bad swings of one kind bring a hint instead of a pitch. _isReadyNewPitch stays
            // true meanwhile, so the pitch follows once HideMessage has cleared the popup and the
            // counters.
            if (_badPowerCount >= 3 || _badContactCount >= 3) {
                ShowSwingHint(_badPowerCount >= 3); // the power hint wins when both are due
                co_await engine::WaitForEndOfFrame();
            } else {
                // Cleared before the set-up, because the waits below let other code run and the
                // same pitch must not be offered twice.
                _isReadyNewPitch = false;
                if (StitchySpecial* stitchy = StitchySpecial::instance()) stitchy->stitchyUsedThisPitch = false;
                SetUpNextPitch();
                if (Vell_SoundManager::IsPlayingTrack(kMusic)) {
                    // The track may still be sounding for some frames after Stop. Waiting until it
                    // is really over lets the new start begin from silence.
                    Vell_SoundManager::Stop(kMusic);
                    while (Vell_SoundManager::IsPlayingTrack(kMusic)) co_await engine::WaitForEndOfFrame();
                }
                Vell_SoundManager::PlayAudioClip(kMusic);
                if (engine::KitButton* pitch = Button_PitchBall.Get()) {
                    pitch->GetGameObject().SetActive(true);
                    engine::SetRenderersEnabled(pitch->GetGameObject(), true);
                }
                if (AdsManager* ads = AdsManager::instance()) ads->HitHappened(_numStrikes);
                if (_isPracticeHitting) {
                    // In the lesson the button is active but not drawn.
                    if (Button_PitchBall) engine::SetRenderersEnabled(Button_PitchBall->GetGameObject(), false);
                    // The second hit ends the practice, so the closing script takes over from
                    // here.
                    if (_hasHitSecondBall) StartCoroutine(PracticeHittingScript3());
                } else {
                    BouncePitchButton();
                }
                co_await engine::WaitForEndOfFrame();
            }
        }
        // The conditions are checked again after this delay, and a change of _minigameActive is
        // noticed then too.
        co_await _waitForDelayBetweenPitches;
    }
}

// Shows the message, then counts it in the stored total, reports that total and pulses the button
// of the power-up the text recommends.
void HRD_Manager_HomeRunDerby::ShowSwingHint(bool power) {
    if (power)
        ShowMessage("SWIPE FASTER TO HIT THE FRUIT HARDER OR USE A ZOOM FOR SUPER POWERED SWINGS!", "Power");
    else
        ShowMessage("HIT THE UNDERSIDE OF THE FRUIT FOR FURTHER HITS OR USE A ZIP FOR THE PERFECT ANGLE!", "Angle");
    const int hints = CountedOnce(power ? NumPowerHints() : NumContactHints());
    if (power) SetNumPowerHints(hints);
    else SetNumContactHints(hints);
    if (VellAnalyticsManager::IsInit())
        VellAnalyticsManager::LogEventWithParameters(power ? "gp_ContextPower" : "gp_ContextAngle",
                                                     {{power ? "PowerHints#" : "AngleHints#", std::to_string(hints)}});
    StartCoroutine(PulseConsumableButton(power ? "Zoom" : "Zip"));
}

void HRD_Manager_HomeRunDerby::SetUpNextPitch() {
    // Left set, it would make PlaySpriteWithAudio stop the voice lines of the new pitch as soon as
    // they start.
    _skipPressed = false;
    if (StitchySpecial* stitchy = StitchySpecial::instance()) stitchy->EnableStitchy();
    ShowSkipButton(false);
    // A power-up chosen on a hint message is armed for this pitch.
    if (_contextualHelpPowerUsed) {
        // One power-up is armed per pitch. If both help flags are set, the power goes first and
        // the contact flag waits for the next set-up.
        _powerUsed = true;
        _contextualHelpPowerUsed = false;
    } else if (_contextualHelpContactUsed) {
        _contactUsed = true;
        _contextualHelpContactUsed = false;
    } else if (!_isPracticeHitting && !_contactUsed && !_powerUsed) {
        // The power-up buttons come back just when none is armed yet. SpawnPitch switched them
        // off, and with one armed they stay that way for this pitch.
        SetButtonStates(true);
        for (const char* type : {"Zip", "Zoom", "Stitchy"}) StartCoroutine(PulseConsumableButton(type));
    }
    // Chosen before the indicator is refreshed, since the indicator reads SelectedFruit.
    SelectedFruit = _isPracticeHitting ? ManagerFruit::GetFruit(FRUIT::Apple) : ManagerFruit::GetRandomHittableFruit();
    SetNextFruitIndicator();
    if (NextFruitSprite)
        if (engine::Transform* parent = NextFruitSprite->GetTransform().GetParent()) parent->SetLocalPosition(kIndicatorShown);
    if (Button_Pause) Button_Pause->GetGameObject().SetActive(true);
    CanShowTutorial = true;
}

void HRD_Manager_HomeRunDerby::SetNextFruitIndicator() {
    engine::PackedSprite* sprite = NextFruitSprite.Get();
    if (!sprite) return;
    const std::string name = SelectedFruit ? IndicatorAnimation(SelectedFruit->FruitType()) : std::string();
    // Without a matching animation the indicator keeps its picture and its size.
    if (name.empty() || !sprite->HasAnimation(name)) return;
    const engine::Vector2 frame = sprite->GetFramePixelSize(name, 0);
    // Scales the first frame to a height of 45 and keeps its proportions: 120 by 90 pixels becomes
    // 60 by 45.
    if (frame.y > 0) sprite->SetSize(frame.x * 45 / frame.y, 45); // a frame of no height keeps the size
    sprite->PlayAnim(name);
}

// Replaces the fruit that SetUpNextPitch chose and shows it in the indicator. PitchPathFor then
// gives this kind its own fixed path whatever the difficulty.
void HRD_Manager_HomeRunDerby::SetNextPitchStitchy() {
    SelectedFruit = ManagerFruit::GetFruit(FRUIT::Stitchy);
    SetNextFruitIndicator();
    if (NextFruitSprite)
        if (engine::Transform* parent = NextFruitSprite->GetTransform().GetParent()) parent->SetLocalPosition(kIndicatorShown);
}

void HRD_Manager_HomeRunDerby::ShowSkipButton(bool show) {
    if (Button_Skip) Button_Skip->GetTransform().SetLocalPosition(show ? kSkipShown : kSkipHidden);
}

void HRD_Manager_HomeRunDerby::BouncePitchButton() {
    // Runs before the button is looked up, so the pitch is added even when there is no button to
    // bounce.
    if (SluggerSpecial* slugger = SluggerSpecial::instance()) slugger->AddPitch();
    engine::KitButton* pitch = Button_PitchBall.Get();
    if (!pitch) return;
    engine::Transform& t = pitch->GetTransform();
    // The target is relative to where the button is now. That is why a throw puts the button back
    // to _pitchButtonInitialLoc: a bounce stopped halfway would otherwise become the start of the
    // next one.
    auto* bounce = Vellora::Animation::VellTransformExtensions::MoveToLocal(
        t, t.GetLocalPosition() - Vector3(0, kBounceDrop, 0), kBounceSeconds, Vellora::VellAnimator::Ease::linear);
    auto& clock = bounce->AnimationControl();
    clock.loopType = Vellora::LoopType::PingPong;
    clock.loopCount = -1; // until stopped
}

void HRD_Manager_HomeRunDerby::StopBouncingPitchButton() {
    engine::KitButton* pitch = Button_PitchBall.Get();
    if (!pitch) return;
    // Takes in each VellAnimator on the button, not just the one made by BouncePitchButton.
    for (Vellora::VellAnimator* tween : pitch->GetGameObject().GetComponents<Vellora::VellAnimator>()) {
        // Stopping completes the tween, which then removes itself unless told to stay.
        if (tween->HasAnimationControl()) tween->AnimationControl().Stop();
        if (!tween->deleteOnComplete) GetWorld().Destroy(tween);
    }
}

void HRD_Manager_HomeRunDerby::Button_PitchBall_Activate(const engine::KitInputEvent& e) {
    if (e.type != engine::KitEventType::Press) return;
    // A second press before the pitch ends (two in one frame included) throws nothing more, and
    // nothing is thrown once the game is ending.
    if (pitching || !_isPitchingEnabled) return;
    // PracticeHittingScript3 polls this flag and ends the lesson, though not before its closing
    // text has been up for four seconds.
    if (_isPracticeHitting && _hasHitSecondBall) _hasFinishedPracticeHitting = true;
    Vell_SoundManager::FadeOut(kMusic, 3, false);
    // Blocks further presses from here. AbandonPitch lowers it again if the spawn fails.
    pitching = true;
    ScoreManager::ResetCurrentHit();
    StopBouncingPitchButton();
    // In the lesson the button stays active, because its presses are what make the fruit hittable.
    if (!_isPracticeHitting && Button_PitchBall) {
        Button_PitchBall->GetGameObject().SetActive(false);
        // The bounce has been stopped above, so nothing moves the button away from its resting
        // place again.
        Button_PitchBall->GetTransform().SetLocalPosition(_pitchButtonInitialLoc);
    }
    HomeRunDetector::homerunDetected = false;
    if (_isPracticeHitting) {
        // The lesson's apple is already in place, so a press just opens it to hits. The pitch
        // spawn below is for real throws.
        _canHitBall = true;
        return;
    }
    if (NextFruitSprite)
        if (engine::Transform* parent = NextFruitSprite->GetTransform().GetParent()) parent->SetLocalPosition(kIndicatorThrown);
    StartCoroutine(PlayZestleWithAudio("Talk", "Ready"));
    if (Button_Pause) Button_Pause->GetGameObject().SetActive(false);
    CanShowTutorial = false;
    // The spawn runs as a coroutine because it waits before the throw and again before the fruit
    // can be hit.
    StartCoroutine(SpawnPitch(false));
}

// ---- the spawn ------------------------------------------------------------------------------------

std::string HRD_Manager_HomeRunDerby::PitchPathFor(const Fruit& fruit) const {
    // Tested first, so this kind keeps its path even at a difficulty above 3.
    if (fruit.FruitType() == FRUIT::Stitchy) return kStitchyPath;
    if (Difficulty > 3) return fruit.GetPitchPath();
    const std::vector<std::string>& paths = fruit.PitchPath();
    // Tested before the drawing starts: with sinkers and knuckles alone in the list, the loop
    // below would never end.
    if (!paths.empty() && std::all_of(paths.begin(), paths.end(), IsHardPath)) {
        engine::LogWarning("WARNING: (" + GetName() + ") " + fruit.Name() +
                               " has no pitch path without sinker or knuckle; drawing among all of them",
                           this);
        return fruit.GetPitchPath();
    }
    std::string name;
    // Draws again until a path is neither sinker nor knuckle. The test above has made sure that a
    // list with entries holds at least one such path.
    do name = fruit.GetPitchPath();
    while (IsHardPath(name));
    return name;
}

// The common way out of a failed spawn. It logs the error, takes back a fruit that is already out
// and releases the flags, so that HomeRunMiniGame can offer the next pitch.
void HRD_Manager_HomeRunDerby::AbandonPitch(const std::string& error) {
    LogManagerError(error);
    // The count shows whether the pooled copy is still on this pitch. A copy already in use for
    // something else is not touched.
    if (Ball_Pitched* ball = _ball_Pitched.Get(); ball && ball->SpawnCount() == m_pitchedSpawn) ball->Despawn();
    _ball_Pitched.Reset();
    // Without these two lines the button would go on ignoring presses and the loop would wait for
    // a pitch that never ends.
    pitching = false;
    _isReadyNewPitch = true;
}

// Serves both the real throw and the lesson. The lesson's form skips the delay, the path and the
// voice, and leaves the fruit standing at the hitting spot.
engine::Routine HRD_Manager_HomeRunDerby::SpawnPitch(bool isPracticeHit) {
    if (SluggerSpecial* slugger = SluggerSpecial::instance()) slugger->SluggerAdFailure();
    if (StitchySpecial* stitchy = StitchySpecial::instance()) stitchy->DisableStitchy();
    IsFoulBall = false;
    SetButtonStates(false);
    _idletimer = 0;
    // Emptied first, so that a failure before the new fruit exists cannot make AbandonPitch take
    // back the previous one.
    _ball_Pitched.Reset();
    if (isPracticeHit) SelectedFruit = ManagerFruit::GetFruit(FRUIT::Apple);
    // A copy of the shared pointer keeps this fruit for the whole routine, even if SelectedFruit
    // is changed during one of the waits.
    const std::shared_ptr<Fruit> fruit = SelectedFruit;
    if (!fruit) {
        AbandonPitch(") no fruit is selected for the pitch");
        co_return;
    }

    const std::string pathName = PitchPathFor(*fruit);
    _currentPitch = pManagerPitches ? pManagerPitches->GetPitch(pathName) : nullptr;
    _currentPitchEaseType.reset();
    if (const Pitch* pitch = _currentPitch.Get()) _currentPitchEaseType = pitch->EaseType;
    if (!isPracticeHit) {
        // Just a real throw needs a pitch. The lesson goes on without one, because it does not use
        // the path or the duration.
        if (!_currentPitch) {
            AbandonPitch(") no pitch to throw for the pitch path, " + pathName);
            co_return;
        }
        co_await _pitchVisionDelay;
    }
    // The game can end during the delay above. The routine then leaves without raising
    // _isReadyNewPitch, so it asks for no further pitch.
    if (!_isPitchingEnabled) co_return; // the game is ending

    const auto* hittable = dynamic_cast<const HittableFruit*>(fruit.get());
    const std::string effectName = hittable ? hittable->PitchedBallTemplateName() : "p_Ball_Pitched_" + ToString(fruit->FruitType());
    ZOB_EffectsManager* pool = ZOB_EffectsManager::instance();
    const Vector3 at = PositionOf(isPracticeHit ? hitBallSpawnLocation : pitchBallSpawnLocation);
    // A fruit that is not hittable is not spawned; its effect name is built for the error message.
    ZOB_SpecialEffect* effect = pool && hittable ? pool->SpawnEffect(effectName, at, engine::Quaternion(1, 0, 0, 0)) : nullptr;
    if (!effect) {
        AbandonPitch(") couldn't spawn the pitched fruit, " + effectName);
        co_return;
    }
    auto* ball = dynamic_cast<Ball_Pitched*>(effect);
    if (!ball) {
        // AbandonPitch takes back just what _ball_Pitched holds, and that is still empty here, so
        // the effect is returned by hand.
        effect->Despawn();
        AbandonPitch(") ball pitched effect, " + effect->GetName() + ", is missing a Ball_Pitched component");
        co_return;
    }
    _ball_Pitched = ball;
    // Identifies this use of the pooled copy, for AbandonPitch and for the check after the last
    // wait.
    m_pitchedSpawn = ball->SpawnCount();
    if (!isPracticeHit) ++_numPitches;

    if (const engine::Rigidbody* body = ball->Body()) {
        _ballMassActual = body->GetMass();
    } else {
        engine::LogWarning("WARNING: (" + GetName() + ") can't find the mass of the fruit, " + ball->GetName(), this);
        // A fruit without a body is treated as having the standard mass, so the bat force below
        // can still be worked out.
        _ballMassActual = _ballMassStandard;
    }
    CalculateBatForce(_heightBallAtPlate, _ballMassActual);

    if (!isPracticeHit) {
        Vellora::VellPathAnimator* animator = ball->PathAnimator();
        // From here to the duration check nothing has started moving, so each failure can simply
        // take the fruit back.
        if (!animator) {
            AbandonPitch(") ball pitched effect, " + ball->GetName() + ", is missing a VellPathAnimator component");
            co_return;
        }
        const Vellora::VellPathBuilder* builder = _currentPitch->PathBuilder();
        std::shared_ptr<Vellora::VellPath> path = builder ? builder->path : nullptr;
        if (!path || path->GetCurveCount() == 0) {
            AbandonPitch(") pitch, " + _currentPitch->Name + ", has no path to follow");
            co_return;
        }
        const float base = _currentPitch->BaseDuration;
        // The duration is computed by dividing by the base, so zero, negative and non-finite
        // values are turned away first.
        if (!std::isfinite(base) || base <= 0) {
            AbandonPitch(") pitch, " + _currentPitch->Name + ", has no usable base duration");
            co_return;
        }
        // Each difficulty step makes the pitch DifficultyStep percent of its base speed faster.
        float duration = base * 1.0f * (base / ((float(Difficulty) * DifficultyStep / 100.0f + 1.0f) * base));
        // The expression above comes down to base / (1 + Difficulty * DifficultyStep / 100). A
        // base of 2 s with difficulty 5 and a step of 5 gives 2 / 1.25 = 1.6 s. A divisor of zero
        // or below would give an infinite or negative time, which is caught here.
        if (!std::isfinite(duration) || duration <= 0) {
            engine::LogWarning("WARNING: (" + GetName() + ") pitch duration " + std::to_string(duration) +
                                   " is unusable; the base duration is used",
                               this);
            duration = base;
        }
        _currentPitchDuration = duration;

        _pathAnimator = animator;
        // Reaching the end of the path means nobody hit the fruit. The subscription is made before
        // Play, so the end cannot come unheard.
        m_missToken = animator->animatorDidComplete.Subscribe([this] { PitchNotHit(); });
        animator->SetTarget(&ball->GetTransform());
        animator->SetAnimationPath(std::move(path));
        animator->SetOrientToPath(false);
        auto& control = animator->AnimationControl();
        // Duration and easing are set before Play, so the flight runs with this pitch's values
        // from its first frame.
        control.duration = duration;
        control.SetEaseType(_currentPitch->EaseType);
        control.Play();

        // A fruit without a sprite still flies; it just has no animation or voice line.
        if (ball->Sprite()) {
            ball->SetCurrentAnimation(PitchAnimation(fruit->FruitType()));
            ball->PlaySpriteAudio(fruit->Sound("Pitch"));
        } else {
            LogManagerError(") ball pitched effect, " + ball->GetName() + ", is missing a PackedSprite component");
        }
    }
    // Comes after the duration and the ease type are known, since the read-out is built from both.
    RefreshPitchDebug();
    OnStartPitch();
    co_await _waitForDelayBeforeCanHitPitch;
    // Only while this pitch is still on its way: a pitch that ended meanwhile stays unhittable.
    const Ball_Pitched* flying = _ball_Pitched.Get();
    // A reused copy is alive too, so the spawn count is compared as well. In the lesson the flag
    // is left to the pitch button.
    if (!_isPracticeHitting && flying && flying->IsAlive() && flying->SpawnCount() == m_pitchedSpawn && _isPitchingEnabled)
        _canHitBall = true;
}

void HRD_Manager_HomeRunDerby::SkipToNextPitch() {
    // Read by PlaySpriteWithAudio in each frame of a running line, which ends it early. It stays
    // up until SetUpNextPitch.
    _skipPressed = true;
    const int skips = CountedOnce(NumSkips());
    SetNumSkips(skips);
    if (VellAnalyticsManager::IsInit())
        VellAnalyticsManager::LogEventWithParameters("gp_SkipButton", {{"Skip#", std::to_string(skips)}});
    ShowSkipButton(false);
    Vell_SoundManager::StopChannel("SFX Zap");
    // The channel names come from the fruit itself, and SelectedFruit holds the current one until
    // the next set-up chooses another.
    if (SelectedFruit)
        for (const char* key : {"Scream", "Survived"}) Vell_SoundManager::StopChannel(SelectedFruit->Sound(key));
    Vell_SoundManager::StopChannel("Crowd HomeRun");
    Vell_SoundManager::StopChannel("Zestle Strike");
    ResetCamera();
    OnSkipPressed();
}

} // namespace game
