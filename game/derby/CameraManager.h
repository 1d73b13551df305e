#pragma once
/// The derby's main camera, reached through `Managers::CameraMgr()`. The scene is laid out for a
/// 960 x 640 screen: when it wakes on a screen narrower than that (a 4:3 tablet) it squeezes the
/// camera's view so that the field keeps its width, and `WorldToGUI` turns a point on the field
/// into the interface camera's space (origin at the screen centre, 640 units high) where the
/// floating texts and pick-up effects are drawn over what they belong to.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace game {

class CameraManager : public engine::Behaviour {
public:
    /// The interface space's fixed size and the design aspect, used as written by WorldToGUI.
    static constexpr float kGUIWidth = 960, kGUIHeight = 640, kDesignAspect = 1.5f;
    /// How far in front of the interface camera the mapped points lie.
    static constexpr float kGUIDepth = 5;

    // Set on the scene object.
    float origScreenWidth = 960;
    float origScreenHeight = 640;
    /// The interface camera; only its z is read.
    engine::Ref<engine::Camera> GUICamera;

    /// The camera on this object (found when it wakes).
    engine::Camera* GetCamera() const { return _camera.Get(); }
    float OriginalOrthographicSize() const { return _originalOrthographicSize; } // nothing calls it
    void SetOrthoCameraSize(float size);

    /// The interface-space position of a world point seen through the scene's main camera; the
    /// origin when no main camera sees it, z = the interface camera's z + 5 (+5 alone without one).
    engine::Vector3 WorldToGUI(const engine::Vector3& point) const;
    /// Gives the camera the design aspect on a narrower screen.
    void ResizeAspectRatio();

    void Awake() override;

private:
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Transform> _transform;
    float _originalOrthographicSize = 0; // nothing sets it
};

} // namespace game
