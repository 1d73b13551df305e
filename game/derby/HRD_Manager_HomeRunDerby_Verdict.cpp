// How a pitch ends: the miss and its strike, the batted fruit's three reports (the landing
// verdict and its strike), starfruit lives and the offer, and the game over.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/canvas/CanvasText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/kit/KitVisibility.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneSystem.h"
#include "framework/animation/VellPathAnimator.h"
#include "framework/core/ResultState.h"
#include "framework/core/VellAnalyticsManager.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/Bat.h"
#include "game/derby/ManagerPauseMenu.h"
#include "game/derby/Pitch.h"
#include "game/derby/ResultsPopupManager.h"
#include "game/derby/ScoreManager.h"
#include "game/derby/effects/ZOB_EffectsManager.h"
#include "game/derby/effects/ZOB_RotatingMovement.h"
#include "game/derby/fruit/Ball_Hit.h"
#include "game/derby/fruit/Ball_Pitched.h"
#include "game/profile/Player.h"
#include "game/store/AdsManager.h"

namespace game {

namespace {
/// A power-up's spinner goes away with the power-up.
void HideSpinner(ZOB_RotatingMovement* spinner) {
    // The object itself stays active; only its drawing and its spin stop. A missing spinner or
    // renderer is tolerated, so callers pass the reference without checking it.
    if (!spinner) return;
    if (auto* renderer = spinner->GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
    spinner->SetSpin(false);
}
} // namespace

// Token 0 means not subscribed. Clearing it even when the animator is gone lets BallHit and
// PitchNotHit both call this for the same pitch without unsubscribing a stale token.
void HRD_Manager_HomeRunDerby::UnsubscribeMiss() {
    if (Vellora::VellPathAnimator* animator = _pathAnimator.Get(); animator && m_missToken)
        animator->animatorDidComplete.Unsubscribe(m_missToken);
    m_missToken = 0;
}

void HRD_Manager_HomeRunDerby::WriteLivesText() const {
    if (activeStarfruitCountText) activeStarfruitCountText->SetText(std::to_string(numActiveStarfruit));
}

// Entry 0 is the icon for no lives and entry 1 the one for lives left, so exactly one of the pair
// is meant to show. Each index has its own size check, which lets a shorter list work.
void HRD_Manager_HomeRunDerby::ShowStarfruitIcons(bool livesLeft) const {
    if (starfruitIcons.size() > 0) ShowObject(starfruitIcons[0], !livesLeft);
    if (starfruitIcons.size() > 1) ShowObject(starfruitIcons[1], livesLeft);
}

// Settles a pitch that was not batted. Clearing _canHitBall and pitching on the strike path makes
// a second report of the same pitch harmless: it finds both false, counts nothing and merely parks
// the bat again.
void HRD_Manager_HomeRunDerby::PitchNotHit() {
    // The game's teardown despawns the fruit on its way, which reports the path's end: not a miss.
    if (m_gameOverStarted) {
        UnsubscribeMiss();
        return;
    }
    // BallHit sets this flag; a pitch that was missed leaves no hit to replay.
    hitToReplay = false;
    ShowSkipButton(true);
    // Must come before the despawns below, because despawning the fruit can report the end of its
    // path and would lead back here in the middle of the verdict.
    UnsubscribeMiss();
    Ball_Pitched* ball = _ball_Pitched.Get();
    // The spawn count has to match the one kept for this pitch, so a fruit object that has since
    // been spawned again is not taken for this pitch's fruit.
    const bool ownFruitFlying = ball && ball->IsAlive() && ball->SpawnCount() == m_pitchedSpawn;
    if (_canHitBall) {
        _canHitBall = false;
        pitching = false;
        // Reads the power-up flags before the branches below clear them; a miss with a power-up
        // gets its own sound instead of this line.
        if (!_contactUsed && !_powerUsed) StartCoroutine(PlayZestleWithAudio("Talk", "Strike"));
        ++_numStrikes;
        OnStrike();
        if (_contactUsed) {
            Vellora::Vell_SoundManager::PlayAudioClip("Zip Miss");
            _contactUsed = false;
            HideSpinner(ZipUseEffect.Get());
        } else if (_powerUsed) {
            Vellora::Vell_SoundManager::PlayAudioClip("Zoom Miss");
            _powerUsed = false;
            HideSpinner(ZoomUseEffect.Get());
        }
        ResetCamera();
        if (ball) ball->Despawn();
        // Allows the next pitch by default; the branch that opens the starfruit offer takes it
        // back, and StarfruitBought gives it again.
        _isReadyNewPitch = true;
        // A miss that reaches the limit spends a life at once. With a limit of 10 and one life,
        // miss 10 takes the life and play goes on, while miss 11 finds none and leads to the
        // offer, or to the game over if the offer was already made.
        if (_numStrikes >= numEndGameStrikes) {
            if (numActiveStarfruit > 0) {
                --numActiveStarfruit;
                WriteLivesText();
                if (numActiveStarfruit == 0) ShowStarfruitIcons(false);
            } else if (askedStarfruit) {
                StartCoroutine(GameOver());
            } else {
                _isReadyNewPitch = false;
                OpenStarfruitDialogue();
            }
        }
    } else if (pitching && ownFruitFlying) {
        // Its path ended before it could be hit (a very short pitch): no strike, and the loop
        // must not wait for a verdict that will never come.
        engine::LogWarning("WARNING: (" + GetName() + ") the pitch ended before it could be hit; it counts nothing", this);
        ball->Despawn();
        pitching = false;
        _isReadyNewPitch = true;
    }
    SwingBatEnd();
}

// ---- the batted fruit's reports ---------------------------------------------------------------------

namespace {

/// The shortest decimal text that reads back as the same float.
std::string DecimalText(float v) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built from the range up to the
    // returned end. 32 characters are ample for the shortest form of a float, and the decimal sign
    // is a point in any locale.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    return std::string(buffer, end);
}

/// Whole feet from the spawn point, toward zero, never below 0 (a distance out of range is
/// saturated, one that is not a number is 0).
int LandingDistance(float x) {
    // Infinity gives 0 here as well, so the saturation below applies to finite values.
    if (!std::isfinite(x)) return 0;
    // The bound is 2 to the power 31, the first float above INT_MAX, which a float cannot hold
    // exactly. Converting such a value to int would be undefined, so it is caught before the cast.
    if (x >= 2147483648.0f) return INT_MAX;
    // The cast drops the fraction: 120.9 gives 120, and -3.5 gives -3, which is then raised to 0.
    return std::max(0, int(x));
}

} // namespace

// Looks the name up in the scene registry's enum table. Without a world, a scene system, a
// registered enum or a matching value, the number itself is returned as text, so the result is
// still usable in a report.
std::string HRD_Manager_HomeRunDerby::EaseName(EaseType ease) {
    const engine::World* world = engine::World::Current();
    engine::SceneSystem* scenes = world ? world->GetSystem<engine::SceneSystem>() : nullptr;
    if (const engine::EnumInfo* info = scenes ? scenes->GetRegistry().FindEnum(typeid(ease)) : nullptr)
        for (const auto& [name, value] : info->values)
            if (value == std::int64_t(ease)) return name;
    return std::to_string(int(ease));
}

// The order of the tests is the priority: a fruit that is both burned and bruised gets the burned
// comment. With none of these statuses the normal one is used.
const char* HRD_Manager_HomeRunDerby::HomeRunComment(BALLSTATUS status) {
    if (HasStatus(status, BALLSTATUS::EVICERATED)) return "CommentsEvicerated";
    if (HasStatus(status, BALLSTATUS::SLICED)) return "CommentsSliced";
    if (HasStatus(status, BALLSTATUS::BURNED)) return "CommentsBurned";
    if (HasStatus(status, BALLSTATUS::BRUISED)) return "CommentsBruised";
    if (HasStatus(status, BALLSTATUS::ELECTROCUTED)) return "CommentsElectrocuted";
    return "CommentsNormal";
}

// Reads the values the last swing and launch left in the members, so it describes the right hit
// only until the next swing overwrites them. A missing pitch or ease type becomes an empty text.
std::map<std::string, std::string> HRD_Manager_HomeRunDerby::HitParameters() const {
    const Pitch* pitch = _currentPitch.Get();
    return {{"BATSPEED", DecimalText(_batSpeed)},
            {"HITANGLE", DecimalText(_hitAngleDegrees2)},
            {"BATFORCE", DecimalText(_batForce)},
            {"P.PATH", pitch ? pitch->Name : ""},
            {"P.BEHAV", _currentPitchEaseType ? EaseName(*_currentPitchEaseType) : ""},
            {"P.TIME", DecimalText(_currentPitchDuration)},
            {"DIFFICULTY", std::to_string(Difficulty)}};
}

void HRD_Manager_HomeRunDerby::HitBallDelayAfterStop(engine::GameObject*) {
    if (!_isPracticeHitting) ShowSkipButton(true);
    if (Ball_Hit* ball = m_hitSource.Get()) ball->HitBallDelayAfterStop.Unsubscribe(m_delayToken);
}

// Gives the verdict on where the batted fruit landed: distance, announcement, power-up totals,
// score, then the strike. The next pitch and the end of the game are decided in HitBallStopped,
// not here.
void HRD_Manager_HomeRunDerby::HitBallFinalDistance(engine::GameObject* stoppedBall) {
    // Each of the three reports drops its own subscription through m_hitSource, so it is handled
    // once for each batted fruit.
    if (Ball_Hit* ball = m_hitSource.Get()) ball->HitBallFinalDistance.Unsubscribe(m_finalToken);
    Ball_Hit* stopped = stoppedBall ? stoppedBall->GetComponent<Ball_Hit>() : nullptr;
    if (stopped) stopped->ResetMass();
    const engine::Vector3 at = stoppedBall ? stoppedBall->GetTransform().GetPosition() : engine::Vector3(0);
    // Only the distance along x counts; height and sideways drift do not.
    const int d = LandingDistance(at.x - XOf(hitBallSpawnLocation.Get()));
    // The comparison is made in whole feet. With a fence at 400, a landing at 400.9 becomes 400
    // and is an out, and 401 is the first home run.
    const bool homeRun = float(d) > _distanceForHomeRun; // exactly at the fence is an out
    const bool analytics = Vellora::VellAnalyticsManager::IsInit();

    if (homeRun) {
        // Logged before Difficulty goes up below, so the report carries the difficulty this pitch
        // was thrown at.
        if (analytics) Vellora::VellAnalyticsManager::LogEventWithParameters("gp_Homerun", HitParameters());
        if (!_skipPressed)
            StartCoroutine(PlayZestleWithAudio("Talk", HomeRunComment(stopped ? stopped->BallStatus() : BALLSTATUS::NORMAL)));
        if (!_isPracticeHitting) ++Difficulty;
        _badPowerCount = _badContactCount = 0;
    } else if (d >= 1) {
        // A foul differs from other outs here only in the event's name; both are announced alike
        // and go on to the same strike count.
        if (analytics)
            Vellora::VellAnalyticsManager::LogEventWithParameters(IsFoulBall ? "gp_FoulOut" : "gp_InfieldOut", HitParameters());
        if (!_skipPressed) StartCoroutine(PlayZestleWithAudio("Talk", "HitOutfield"));
    } else if (!_powerUsed && !_contactUsed && !_skipPressed) {
        // A landing less than one whole foot ahead of the spawn point, or behind it, is announced
        // like a miss.
        StartCoroutine(PlayZestleWithAudio("Talk", "Strike"));
    }
    // HitBallStopped clears these flags, so the distance is credited only if this report is
    // handled first. Zoom takes precedence if both are set.
    if (_powerUsed) Player::SetZoomDistance(Player::ZoomDistance() + d);
    else if (_contactUsed) Player::SetZipDistance(Player::ZipDistance() + d);
    if (!_isPracticeHitting) OnHitBallDistance(d, at);
    pitching = false;
    IsFoulBall = false;

    if (replaying) { // a replay never counts a strike
        replaying = false;
        if (engine::KitButton* pitch = Button_PitchBall.Get()) {
            pitch->GetGameObject().SetActive(true);
            engine::SetRenderersEnabled(pitch->GetGameObject(), true);
        }
        if (AdsManager* ads = AdsManager::instance()) ads->HitHappened(_numStrikes);
        return;
    }
    if (homeRun || _isPracticeHitting) return;
    ++_numStrikes;
    // Strictly above the limit, unlike the test in PitchNotHit. With a limit of 10, an out that
    // makes strike 10 spends no life here and one that makes strike 11 does. The clamp keeps the
    // count at 0 when no life is left.
    if (_numStrikes > numEndGameStrikes) {
        numActiveStarfruit = std::clamp(numActiveStarfruit - 1, 0, 99);
        WriteLivesText();
        if (numActiveStarfruit == 0) ShowStarfruitIcons(false);
    }
    OnStrike();
}

// Ends the flight: retires the power-up that was used, allows the next pitch, then checks whether
// the strikes have run out.
void HRD_Manager_HomeRunDerby::HitBallStopped(engine::GameObject*) {
    if (Bat* b = _bat.Get()) b->SetContactRating(float(Player::ContactRating()));
    if (_contactUsed && ZipUseEffect) {
        _contactUsed = false;
        HideSpinner(ZipUseEffect.Get());
    }
    if (_powerUsed && ZoomUseEffect) {
        _powerUsed = false;
        HideSpinner(ZoomUseEffect.Get());
    }
    RefreshPlayerRatings();
    if (Ball_Hit* ball = m_hitSource.Get()) ball->HitBallStopped.Unsubscribe(m_stoppedToken);
    _isBallInFlight = false;
    _isReadyNewPitch = true;
    // With no lives left, the first time leads to the offer and a later one to the game over.
    if (_numStrikes >= numEndGameStrikes) {
        if (numActiveStarfruit > 0) {
            WriteLivesText(); // no life is spent here
        } else if (askedStarfruit) {
            StartCoroutine(GameOver());
        } else {
            _isReadyNewPitch = false;
            OpenStarfruitDialogue();
        }
    }
    ResetCamera();
    // This is ScoreManager's own flag, separate from the member of the same name that
    // HitBallFinalDistance clears.
    ScoreManager::replaying = false;
}

// ---- starfruit lives ------------------------------------------------------------------------------

void HRD_Manager_HomeRunDerby::OpenStarfruitDialogue() {
    // Remembers that the offer was made, so running out of lives again goes straight to GameOver.
    askedStarfruit = true;
    ShowObject(starfruitDialogueObject, true);
}

void HRD_Manager_HomeRunDerby::AddStarfruitPickup() {
    // The guard avoids signed overflow, which is undefined; at the maximum a pickup changes
    // nothing.
    if (numActiveStarfruit < INT_MAX) ++numActiveStarfruit;
    WriteLivesText();
    ShowStarfruitIcons(true);
}

// Lifts the hold on pitching that was set when the offer opened. The strike count is not lowered,
// so it stays at or above the limit and further misses draw on the new lives.
void HRD_Manager_HomeRunDerby::StarfruitBought() {
    ShowObject(starfruitDialogueObject, false);
    _isReadyNewPitch = true;
    numActiveStarfruit = 5; // set, not added to what was left
    WriteLivesText();
    ShowStarfruitIcons(true);
    if (starfruitSource) starfruitSource->Play();
}

void HRD_Manager_HomeRunDerby::CancelStarfruitDialogue() { StartCoroutine(SplatStarfruit()); }

engine::Routine HRD_Manager_HomeRunDerby::SplatStarfruit() {
    // Declining twice (or a cancelled purchase after a decline) splats once.
    if (m_splatStarted) co_return;
    // Set before the wait, so a second call during the 0.2 seconds returns at once.
    m_splatStarted = true;
    ShowObject(starfruitCancelSplat, true);
    if (splatSource) splatSource->Play();
    co_await engine::WaitForSeconds(0.2f);
    ShowObject(starfruitCancelSplat, false);
    ShowObject(starfruitDialogueObject, false);
    StartCoroutine(GameOver());
}

// ---- game over ----------------------------------------------------------------------------------

void HRD_Manager_HomeRunDerby::Button_GameOver() {
    // GameOver waits for as long as a popup is showing, so the flag has to be cleared before it
    // starts.
    PopupShowing = false;
    StartCoroutine(GameOver());
}

engine::Routine HRD_Manager_HomeRunDerby::GameOver() {
    // Once per game, whichever way it ends first.
    if (m_gameOverStarted) co_return;
    // Set before the first wait so that a second caller returns at once. PitchNotHit reads it too,
    // to ignore the path end reported when the effects are despawned below.
    m_gameOverStarted = true;
    // Pitching stops right away, even though the rest of the teardown waits for an open popup to
    // close.
    _isPitchingEnabled = false;
    while (PopupShowing) co_await engine::WaitForEndOfFrame();

    if (m_returnToMenuJoined) ManagerPauseMenu::ReturnToMainMenuEvent.Unsubscribe(m_returnToMenuToken);
    m_returnToMenuJoined = false;
    if (ManagerPauseMenu* menu = pPauseMenu.Get()) menu->Hide();
    _minigameActive = false;
    if (ZOB_EffectsManager* pool = ZOB_EffectsManager::instance()) pool->DespawnAllEffects();
    // Restores normal speed, so a paused or slowed game does not carry its time scale into the
    // results.
    engine::Time::SetTimeScale(1);
    co_await engine::WaitForNextFrame();

    if (Vellora::VellAnalyticsManager::IsInit())
        Vellora::VellAnalyticsManager::LogEventWithParameters("gp_GameOver", {{"Pitch#", std::to_string(_numPitches)},
                                                                              {"Zoom#", std::to_string(_numZooms)},
                                                                              {"Zip#", std::to_string(_numZips)}});
    ChangeTo<Vellora::ResultState>();
    if (ResultsPopupManager* results = pResultsPopup.Get()) {
        // Only x is set to 0; the popup keeps its own y and z. It is moved into place before Init
        // runs.
        engine::Vector3 p = results->GetTransform().GetPosition();
        p.x = 0;
        results->GetTransform().SetPosition(p);
        results->Init();
    }
    if (AdsManager* ads = AdsManager::instance()) ads->GameOver();
    OnGameFinished();
}

} // namespace game
