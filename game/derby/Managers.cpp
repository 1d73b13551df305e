/*
 * Publishes the derby's managers through static references, which hold nothing until Awake has
 * run.
 */
#include "game/derby/Managers.h"

#include "engine/core/World.h"
#include "game/derby/CameraManager.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/ScoreManager.h"

namespace game {

engine::Ref<ScoreManager> Managers::scoreManager;
engine::Ref<HRD_Manager_HomeRunDerby> Managers::managerHomeRunDerby;
engine::Ref<CameraManager> Managers::cameraManager;

void Managers::Awake() {
    scoreManager = GetComponentInChildren<ScoreManager>();
    managerHomeRunDerby = GetComponentInChildren<HRD_Manager_HomeRunDerby>();
    cameraManager = GetWorld().FindObjectOfType<CameraManager>();
}

void Managers::OnDestroy() {
    // Statics outlive the scene, so they are reset here rather than left referring to objects of a
    // scene that is gone.
    scoreManager.Reset();
    managerHomeRunDerby.Reset();
    cameraManager.Reset();
}

} // namespace game
