// Pause, resume and the camera following the batted fruit.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/kit/KitManager.h"
#include "engine/kit/PackedSprite.h"
#include "framework/core/GamePlayState.h"
#include "framework/core/PauseState.h"
#include "framework/core/VellAnalyticsManager.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/derby/CameraManager.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/ManagerPauseMenu.h"
#include "game/derby/fruit/Ball_Hit.h"
#include "game/store/StitchySpecial.h"
#include "game/store/StorePopUpManager.h"

namespace game {

using engine::Vector3;

namespace {
void LiftKitBlock() {
    if (engine::KitManager* kit = engine::KitManager::Instance()) kit->SetInputBlocked(false);
}
} // namespace

// ---- pause and resume ---------------------------------------------------------------------------

void HRD_Manager_HomeRunDerby::Button_Pause_Activate(const engine::KitInputEvent& e) {
    if (e.type != engine::KitEventType::Press) return;
    if (engine::KitManager* kit = engine::KitManager::Instance()) kit->SetInputBlocked(true);
    if (!_isProcessingPause) StartCoroutine(PauseGame(false));
}

engine::Routine HRD_Manager_HomeRunDerby::PauseGame(bool isStorePause) {
    // A second pause (the button again, a Zoom tap into the store) would record the already
    // hidden pitch button as hidden for good and pause nothing more: it only lifts the block.
    if (m_pauseInForce) {
        LiftKitBlock();
        co_return;
    }
    m_pauseInForce = true;
    if (!isStorePause)
        if (ManagerPauseMenu* menu = pPauseMenu.Get()) menu->Show();
    LiftKitBlock();
    if (StitchySpecial* stitchy = StitchySpecial::instance()) stitchy->DisableStitchyHidden();
    if (!InState<Vellora::PauseState>()) {
        if (!isStorePause && Vellora::VellAnalyticsManager::IsInit()) Vellora::VellAnalyticsManager::LogEvent("m_Game_Pause");
        ChangeTo<Vellora::PauseState>();
    }
    co_await engine::WaitForNextFrame();
    if (!m_pauseInForce) co_return; // play came back within the frame: nothing is left to hide

    engine::KitButton* pitch = Button_PitchBall.Get();
    _onResumeEnable = pitch && pitch->GetGameObject().IsActiveSelf();
    if (pitch) pitch->GetGameObject().SetActive(false);
    ShowObject(Button_Stitchy, false);
    if (engine::PackedSprite* zestle = Sprite_Zestle_Commentator.Get()) zestle->PauseAnim();
    // Only what plays now: a toggle of every live sound would start what was already paused.
    m_pausedSounds = Vellora::Vell_SoundManager::PauseAllPlaying();
}

void HRD_Manager_HomeRunDerby::ResumeGame() {
    if (_onResumeEnable)
        if (engine::KitButton* pitch = Button_PitchBall.Get()) pitch->GetGameObject().SetActive(true);
    if (StitchySpecial* stitchy = StitchySpecial::instance()) {
        ShowObject(Button_Stitchy, true);
        // Mid-pitch a softball spent now would be drawn over by the next set-up: only while a
        // pitch is on offer.
        if (_onResumeEnable) stitchy->EnableStitchy();
    }
    if (engine::PackedSprite* zestle = Sprite_Zestle_Commentator.Get()) zestle->UnpauseAnim();
    // Exactly what the pause paused, once; a resume without a pause touches no sound.
    for (Vellora::Vell_SoundReference& sound : m_pausedSounds)
        if (!sound.isPlaying()) sound.Pause();
    m_pausedSounds.clear();
    m_pauseInForce = false;
}

void HRD_Manager_HomeRunDerby::StateChanged(Vellora::VellGameStateManager*, const Vellora::VellGameStateManager::Args* e) {
    if (!e) {
        LogManagerError(") event args are not StateChangeEventArgs");
        return;
    }
    const auto* entered = e->State();
    if (!entered || typeid(*entered) != typeid(Vellora::GamePlayState)) return;
    if (ManagerPauseMenu* menu = pPauseMenu.Get()) menu->Hide();
    ResumeGame();
}

void HRD_Manager_HomeRunDerby::AndroidBackButtonPressed(engine::KeyCode) {
    if (StoreShowing)
        if (StorePopUpManager* store = pStorePopup.Get()) store->CancelButtonPressed();
    // With the store open this resumes as well: the second change to play is no change.
    if (InState<Vellora::PauseState>())
        if (ManagerPauseMenu* menu = pPauseMenu.Get()) menu->Button_Resume();
}

// ---- camera follow ------------------------------------------------------------------------------

void HRD_Manager_HomeRunDerby::CalculateSlopeCameraFrustumBottom() {
    _slopeCameraFrustumBottom = 0;
    const engine::Transform* edge = groundBottomEdge.Get();
    const Vector3 bottom = edge ? edge->GetPosition() : Vector3(0);
    const float slope = (_pitchCameraLocation.y - bottom.y) / (_pitchCameraLocation.z - bottom.z);
    // No edge, or an edge at the camera's own depth, gives no slope: the camera never pulls back.
    if (!edge || !std::isfinite(slope)) {
        engine::LogWarning("WARNING: (" + GetName() +
                               ") no ground bottom edge in front of the camera; the camera will not pull back",
                           this);
        return;
    }
    _slopeCameraFrustumBottom = slope;
}

float HRD_Manager_HomeRunDerby::CalculateCameraDepth(float height) {
    const float z = _pitchCameraLocation.z;
    _cameraDepth = _slopeCameraFrustumBottom != 0 ? std::min(z, z + height / _slopeCameraFrustumBottom) : z;
    return _cameraDepth;
}

void HRD_Manager_HomeRunDerby::AdjustCameraPositionPerspective() {
    CameraManager* camera = cameraManager.Get();
    const Ball_Hit* ball = _ball_Hit.Get();
    if (!camera || !ball) return;
    engine::Transform& t = camera->GetTransform();
    _previousCameraLocation = t.GetPosition();

    const Vector3 fruit = ball->GetTransform().GetPosition();
    // No height to climb to: the camera stays at the pitch view's height.
    const float top = maxBallHeightForCamera > 0 ? maxBallHeightForCamera : 0.0f;
    const float height = std::clamp(fruit.y, 0.0f, top);
    _ballHeightRatio = top > 0 ? height / top : 0.0f;
    const float lift = _ballHeightRatio * maxCameraHeight;

    _tempCameraVector.y = lift + _pitchCameraLocation.y;
    _tempCameraVector.z = CalculateCameraDepth(lift);
    _tempCameraVector.x = std::max(fruit.x, _pitchCameraLocation.x);
    if (fruit.x < _ballPosition.x) {
        _tempCameraVector.y = std::min(_tempCameraVector.y, kBehindMaxCameraY);
        _tempCameraVector.z = std::max(_tempCameraVector.z, kBehindMinCameraZ);
    }
    t.SetPosition(_tempCameraVector);
}

} // namespace game
