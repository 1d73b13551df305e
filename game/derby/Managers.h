#pragma once
/// The derby scene's registry: when it wakes it records the scene's score manager and derby
/// manager (the first on its own object or its active children) and the camera manager (found
/// anywhere in the scene), so that targets, pick-ups and the score manager reach them without
/// searching. Each reads none outside the derby scene; destroying the registry clears all three.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class CameraManager;
class HRD_Manager_HomeRunDerby;
class ScoreManager;

class Managers : public engine::Behaviour {
public:
    static ScoreManager* ScoreMgr() { return scoreManager.Get(); }
    static HRD_Manager_HomeRunDerby* ManagerHomeRunDerby() { return managerHomeRunDerby.Get(); }
    static CameraManager* CameraMgr() { return cameraManager.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Ref<ScoreManager> scoreManager;
    static engine::Ref<HRD_Manager_HomeRunDerby> managerHomeRunDerby;
    static engine::Ref<CameraManager> cameraManager;
};

} // namespace game
