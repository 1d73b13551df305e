// How a pitch ends without a hit: the miss and its strike, starfruit lives and the offer, and
// the game over.
#include <climits>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/canvas/CanvasText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "framework/animation/VellPathAnimator.h"
#include "framework/core/ResultState.h"
#include "framework/core/VellAnalyticsManager.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/ManagerPauseMenu.h"
#include "game/derby/ResultsPopupManager.h"
#include "game/derby/effects/ZOB_EffectsManager.h"
#include "game/derby/effects/ZOB_RotatingMovement.h"
#include "game/derby/fruit/Ball_Pitched.h"
#include "game/store/AdsManager.h"

namespace game {

namespace {
/// A power-up's spinner goes away with the power-up.
void HideSpinner(ZOB_RotatingMovement* spinner) {
    if (!spinner) return;
    if (auto* renderer = spinner->GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
    spinner->SetSpin(false);
}
} // namespace

void HRD_Manager_HomeRunDerby::UnsubscribeMiss() {
    if (Vellora::VellPathAnimator* animator = _pathAnimator.Get(); animator && m_missToken)
        animator->animatorDidComplete.Unsubscribe(m_missToken);
    m_missToken = 0;
}

void HRD_Manager_HomeRunDerby::WriteLivesText() const {
    if (activeStarfruitCountText) activeStarfruitCountText->SetText(std::to_string(numActiveStarfruit));
}

void HRD_Manager_HomeRunDerby::ShowStarfruitIcons(bool livesLeft) const {
    if (starfruitIcons.size() > 0) ShowObject(starfruitIcons[0], !livesLeft);
    if (starfruitIcons.size() > 1) ShowObject(starfruitIcons[1], livesLeft);
}

void HRD_Manager_HomeRunDerby::PitchNotHit() {
    // The game's teardown despawns the fruit on its way, which reports the path's end: not a miss.
    if (m_gameOverStarted) {
        UnsubscribeMiss();
        return;
    }
    hitToReplay = false;
    ShowSkipButton(true);
    UnsubscribeMiss();
    Ball_Pitched* ball = _ball_Pitched.Get();
    const bool ownFruitFlying = ball && ball->IsAlive() && ball->SpawnCount() == m_pitchedSpawn;
    if (_canHitBall) {
        _canHitBall = false;
        pitching = false;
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
        _isReadyNewPitch = true;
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

// ---- starfruit lives ------------------------------------------------------------------------------

void HRD_Manager_HomeRunDerby::OpenStarfruitDialogue() {
    askedStarfruit = true;
    ShowObject(starfruitDialogueObject, true);
}

void HRD_Manager_HomeRunDerby::AddStarfruitPickup() {
    if (numActiveStarfruit < INT_MAX) ++numActiveStarfruit;
    WriteLivesText();
    ShowStarfruitIcons(true);
}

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
    PopupShowing = false;
    StartCoroutine(GameOver());
}

engine::Routine HRD_Manager_HomeRunDerby::GameOver() {
    // Once per game, whichever way it ends first.
    if (m_gameOverStarted) co_return;
    m_gameOverStarted = true;
    _isPitchingEnabled = false;
    while (PopupShowing) co_await engine::WaitForEndOfFrame();

    if (m_returnToMenuJoined) ManagerPauseMenu::ReturnToMainMenuEvent.Unsubscribe(m_returnToMenuToken);
    m_returnToMenuJoined = false;
    if (ManagerPauseMenu* menu = pPauseMenu.Get()) menu->Hide();
    _minigameActive = false;
    if (ZOB_EffectsManager* pool = ZOB_EffectsManager::instance()) pool->DespawnAllEffects();
    engine::Time::SetTimeScale(1);
    co_await engine::WaitForNextFrame();

    if (Vellora::VellAnalyticsManager::IsInit())
        Vellora::VellAnalyticsManager::LogEventWithParameters("gp_GameOver", {{"Pitch#", std::to_string(_numPitches)},
                                                                              {"Zoom#", std::to_string(_numZooms)},
                                                                              {"Zip#", std::to_string(_numZips)}});
    ChangeTo<Vellora::ResultState>();
    if (ResultsPopupManager* results = pResultsPopup.Get()) {
        engine::Vector3 p = results->GetTransform().GetPosition();
        p.x = 0;
        results->GetTransform().SetPosition(p);
        results->Init();
    }
    if (AdsManager* ads = AdsManager::instance()) ads->GameOver();
    OnGameFinished();
}

} // namespace game
