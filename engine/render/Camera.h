#pragma once
/// A point of view that the render system draws from: perspective (vertical field of view) or
/// orthographic (half-height size), near and far planes, a normalised viewport rectangle on the
/// screen, a culling mask of layers, a depth that orders cameras (lower first), clear flags and
/// colour. +z is forward; screen points are pixels with y growing upwards, and their z is the
/// distance in front of the camera along its forward axis. Lives on a game object, which owns it.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Geometry.h"

namespace engine {

class World;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    /// The first enabled camera, active in the hierarchy, tagged "MainCamera"; none when absent.
    static Camera* main();
    /// Every enabled, active camera of the live world, ordered by depth (ties keep creation order).
    static std::vector<Camera*> GetAllCameras();

    bool orthographic = false;
    float orthographicSize = 5.0f; ///< half the view's height in world units
    float fieldOfView = 60.0f;     ///< vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu; ///< bit n draws layer n
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    /// Viewport on the screen, each value a fraction of the screen (0..1).
    Rect GetRect() const { return m_rect; }
    void SetRect(const Rect& r) { m_rect = r; }
    /// The viewport in pixels, from the screen's current size.
    Rect GetPixelRect() const;
    void SetPixelRect(const Rect& pixels);
    int GetPixelWidth() const;
    int GetPixelHeight() const;

    /// Width over height: the pixel rectangle's unless set; ResetAspect goes back to that.
    float GetAspect() const;
    void SetAspect(float aspect) { m_aspect = aspect; }
    void ResetAspect() { m_aspect = 0.0f; }

    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u); }

    /// World to view space for GL: the camera's pose inverted (scale ignored), z flipped so that
    /// forward becomes -z.
    Matrix4x4 GetWorldToCameraMatrix() const;
    Matrix4x4 GetProjectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// `screen.z` is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    /// Viewport points are 0..1 across the camera's own rectangle.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    /// Starts on the near plane; perspective rays leave the camera's position, orthographic ones
    /// run along its forward axis.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

protected:
    void OnEnlist() override;
    void OnDelist() override;

private:
    Rect m_rect{0, 0, 1, 1};
    float m_aspect = 0.0f; // 0: follow the pixel rectangle
    int m_listSlot = -1;   // place in the world's list of enabled cameras
};

/// Cameras ordered by depth (ties keep creation order), sorted again only when the list of
/// enabled cameras or one of their depths changed since the last call.
class CamerasByDepth {
public:
    const std::vector<Camera*>& Get(World& world);

private:
    std::vector<Camera*> m_sorted;
    std::vector<float> m_depths;
    unsigned m_generation = ~0u;
};

} // namespace engine
