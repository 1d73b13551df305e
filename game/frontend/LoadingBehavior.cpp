/*
 * Turns the head image while a scene loads with its activation held, then lets that scene in.
 * `Start` checks the image and sprites and starts `LoadRoutine`, which sets the angle; `Update`
 * separately reads that angle back and picks the matching head. The two meet in the image's
 * rotation and in `done`, which stops `Update` from replacing the final head.
 */
#include "game/frontend/LoadingBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"

namespace game {

// The edges 0, 90, 180 and 270 belong to no quarter and give -1, so the head shown before stays:
// 100 gives head 0, 90 gives no change.
int LoadingBehavior::HeadForAngle(float z) {
    if (z > 270 && z < 360) return 1;
    if (z > 180 && z < 270) return 3;
    if (z > 90 && z < 180) return 0;
    if (z > 0 && z < 90) return 2;
    return -1;
}

bool LoadingBehavior::CanSwapHeads() const {
    if (!rotatingImageObject || int(allHeads.size()) < kHeadCount) return false;
    return std::all_of(allHeads.begin(), allHeads.begin() + kHeadCount, [](const auto& s) { return s != nullptr; });
}

void LoadingBehavior::ShowHead(int index) {
    if (CanSwapHeads()) rotatingImageObject->SetSprite(allHeads[size_t(index)]);
}

void LoadingBehavior::SetAngle(float degrees) {
    if (engine::RectTransform* image = rotatingImage.Get()) image->GetTransform().SetEulerAngles({0, 0, degrees});
}

void LoadingBehavior::Start() {
    if (!CanSwapHeads()) {
        engine::LogWarning("WARNING: (" + GetName() + ") LoadingBehavior needs an image and " +
                               std::to_string(kHeadCount) + " head sprites; the head is not swapped",
                           this);
        m_warned = true;
    }
    StartCoroutine(LoadRoutine());
}

void LoadingBehavior::Update() {
    if (done || m_warned || !rotatingImage) return;
    const int head = HeadForAngle(std::fmod(rotatingImage->GetTransform().GetLocalEulerAngles().z, 360.0f));
    if (head >= 0) ShowHead(head);
}

// The turn has two parts: up to 0.9 it follows the load's progress, and after that it follows the
// clock until `minTime` is used up.
engine::Routine LoadingBehavior::LoadRoutine() {
    int level = targetLevel;
    if (level < 0 || level >= engine::SceneManager::sceneCountInBuildSettings()) {
        engine::LogError("ERROR: (" + GetName() + ") LoadingBehavior targetLevel " + std::to_string(level) +
                             " is not in the build list; loading build index " + std::to_string(kFallbackLevel),
                         this);
        level = kFallbackLevel;
    }
    m_operation = engine::SceneManager::LoadSceneAsync(level);
    engine::Time::SetTimeScale(1); // a paused game may have left it at 0
    const std::shared_ptr<engine::AsyncOperation> op = m_operation;
    if (!op) co_return; // the scene manager said why
    // Holding activation keeps the new scene from replacing this screen before the turn and the
    // final head have been shown.
    op->allowSceneActivation(false);

    while (!op->isDone() && op->progress() < 0.9f) {
        // Time spent loading counts towards the minimum, so a load that outlasts `minTime` skips
        // the timed part below.
        minTime -= engine::Time::DeltaTime();
        SetAngle(rotateDistance * op->progress() * 0.5f);
        co_await engine::WaitForNextFrame();
    }
    if (minTime > 0) {
        // The rest of the turn over the time left; the three whole turns keep the angle
        // continuous with the one reached above (at 0.9 both read 324).
        float q = op->progress() * 0.5f;
        const float share = 1 - q;
        const float total = minTime;
        while (minTime > 0) {
            const float dt = engine::Time::DeltaTime();
            minTime -= dt;
            // The steps add up to `share` once `total` seconds have passed, and the clamp absorbs
            // a last frame that overshoots. With the default 720 degrees, q = 1 gives 720 + 1080 =
            // 1800, five whole turns, so the head ends upright.
            q = std::min(1.0f, q + share * dt / total);
            SetAngle(rotateDistance * q + 1080);
            co_await engine::WaitForNextFrame();
        }
    }
    co_await engine::WaitForNextFrame();
    done = true;
    ShowHead(kFinalHead);
    co_await engine::WaitForSeconds(0.5f);
    op->allowSceneActivation(true);
}

} // namespace game
