/*
 * Runs the ball icon over a load of the shared scene loader and decides when the loaded scene may
 * activate. Both `StartLoad` forms go through `Begin`, which takes the hold and starts
 * `LoadRoutine`; that routine turns the ball, steps `_state` through the quarters and gives the
 * hold back. The two counters are not reset here, so a second run on the same object would carry
 * on from the old values.
 */
#include "game/frontend/LoadingIconManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/core/VellAsyncManager.h"

namespace game {

using Vellora::VellAsyncManager;

void LoadingIconManager::StartLoad(const std::string& LevelToLoad) { Begin(true, LevelToLoad); }

void LoadingIconManager::StartLoad() { Begin(false, {}); }

void LoadingIconManager::Begin(bool requestLoad, const std::string& level) {
    VellAsyncManager* loader = VellAsyncManager::instance();
    if (!loader) return;
    // The request comes before the check of the parts, so the scene still loads when the icon
    // cannot run.
    if (requestLoad) loader->LoadLevelAsync(level);
    // Without its parts the icon could never release a hold: the load then goes through as is.
    if (!BallIcon || !ZestleSprite) {
        engine::LogError("ERROR: (" + GetName() + ") LoadingIconManager needs BallIcon and ZestleSprite; the load is not held",
                         this);
        return;
    }
    loader->SetAllowLoadOperations(false);
    _loadOperation = loader->async();
    _ballIconTransform = &BallIcon->GetTransform();
    ZestleSprite->PlayAnim("Down");
    StartCoroutine(LoadRoutine());
}

void LoadingIconManager::Advance(int nextState, const char* animation) {
    if (engine::PackedSprite* sprite = ZestleSprite.Get()) sprite->PlayAnim(animation);
    _state = nextState;
    ++_delayComplete;
}

engine::Routine LoadingIconManager::LoadRoutine() {
    co_await engine::WaitForEndOfFrame();
    for (;;) {
        if (engine::Time::TimeScale() != 1) engine::Time::SetTimeScale(1);
        engine::Transform* ball = _ballIconTransform.Get();
        if (ball) {
            // Turning about -z makes the angle fall, so from 0 the quarters come as 270-360,
            // 180-270, 90-180 and 0-90.
            ball->RotateAround(ball->GetPosition(), {0, 0, -1}, engine::Time::DeltaTime() * 360.0f);
            float z = std::fmod(ball->GetLocalEulerAngles().z, 360.0f);
            if (z < 0) z += 360.0f;
            // Each state accepts just the quarter that follows its own, so a quarter counts once
            // however many frames it lasts. A frame long enough to jump over the awaited quarter
            // adds nothing until the ball comes round to it again.
            if (_state == 3 && z >= 270) Advance(0, "Down");
            else if (_state == 0 && z >= 180 && z < 270) Advance(1, "Left");
            else if (_state == 1 && z >= 90 && z < 180) Advance(2, "Up");
            else if (_state == 2 && z < 90) Advance(3, "Right");
        }
        // A load that is gone (or never was) has nothing left to wait for.
        const float progress = _loadOperation ? _loadOperation->progress() : 1.0f;
        // The eleventh counted quarter satisfies the first test, at one turn a second after about
        // 2.75 seconds; a quicker load waits for it.
        if (_delayComplete > kQuarterTurns && _state != -1 && progress > kNearlyLoaded) {
            _state = -1;
            if (engine::PackedSprite* sprite = ZestleSprite.Get()) sprite->PlayAnim("Go");
            co_await engine::WaitForSeconds(1);
            // The loader is looked up again because it may have gone during the second's wait.
            if (VellAsyncManager* loader = VellAsyncManager::instance()) loader->SetAllowLoadOperations(true);
            co_return;
        }
        co_await engine::WaitForEndOfFrame();
    }
}

} // namespace game
