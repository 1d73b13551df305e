/*
 * Turns a camera's settings and its object's pose into matrices, pixel rectangles, converted
 * points and rays, and lists cameras in drawing order. Enabled cameras enter the world's list,
 * which the lookups and CamerasByDepth read. Points travel from world through viewport to screen
 * and back; the screen step only applies the pixel rectangle, so the projection arithmetic sits in
 * the two viewport methods. Results are computed on each call from the current fields, pose and
 * screen size, except for the order that CamerasByDepth caches.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace engine {

void Camera::OnEnlist() { GetWorld().Enlisted<Camera>().Add(*this, m_listSlot); }
void Camera::OnDelist() { GetWorld().Enlisted<Camera>().Remove(m_listSlot); }

Camera* Camera::main() {
    World* w = World::Current();
    if (!w) return nullptr;
    for (Camera* c : w->Enlisted<Camera>().Items())
        if (c->IsEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::GetAllCameras() {
    std::vector<Camera*> out;
    World* w = World::Current();
    if (!w) return out;
    for (Camera* c : w->Enlisted<Camera>().Items())
        if (c->IsEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

const std::vector<Camera*>& CamerasByDepth::Get(World& world) {
    ComponentList<Camera>& list = world.Enlisted<Camera>();
    bool resort = list.Generation() != m_generation;
    // Depth is a plain public field that announces no change, so each one is compared with the
    // copy taken at the last sort. A changed list ends the loop before its first step, so old
    // pointers to cameras that may be gone are not followed.
    for (size_t i = 0; !resort && i < m_sorted.size(); ++i) resort = m_sorted[i]->depth != m_depths[i];
    if (resort) {
        m_generation = list.Generation();
        m_sorted = list.Items();
        std::stable_sort(m_sorted.begin(), m_sorted.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
        m_depths.clear();
        for (const Camera* c : m_sorted) m_depths.push_back(c->depth);
    }
    return m_sorted;
}

Rect Camera::GetPixelRect() const {
    const float w = float(Screen::Width()), h = float(Screen::Height());
    // Clamped to the screen, as a viewport cannot reach past it.
    const float x0 = Mathf::Clamp01(m_rect.x) * w, y0 = Mathf::Clamp01(m_rect.y) * h;
    // Both edges are clamped, not the width: x 0.5 with width 1 on an 800 pixel screen gives edges
    // 400 and 800, so 400 pixels remain.
    const float x1 = Mathf::Clamp01(m_rect.xMax()) * w, y1 = Mathf::Clamp01(m_rect.yMax()) * h;
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Camera::SetPixelRect(const Rect& p) {
    const float w = float(Screen::Width()), h = float(Screen::Height());
    // Stored as fractions, so the rectangle scales with a later change of screen size; clamping
    // waits until GetPixelRect.
    m_rect = {p.x / w, p.y / h, p.width / w, p.height / h};
}

int Camera::GetPixelWidth() const { return int(GetPixelRect().width + 0.5f); }
int Camera::GetPixelHeight() const { return int(GetPixelRect().height + 0.5f); }

float Camera::GetAspect() const {
    if (m_aspect > 0.0f) return m_aspect;
    const Rect r = GetPixelRect();
    // An empty rectangle answers 1, which avoids a division by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

namespace {
// Camera space here is the camera's own frame: +x right, +y up, +z forward (no flip).
Matrix4x4 PoseMatrix(const Transform& t) { return math::TRS(t.GetPosition(), t.GetRotation(), math::One); }
} // namespace

Matrix4x4 Camera::GetWorldToCameraMatrix() const {
    const Matrix4x4 flip = glm::scale(Matrix4x4(1.0f), Vector3(1, 1, -1));
    return flip * glm::inverse(PoseMatrix(GetTransform()));
}

Matrix4x4 Camera::GetProjectionMatrix() const {
    const float aspect = GetAspect();
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect;
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(fieldOfView * Mathf::Deg2Rad, aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 local = math::MultiplyPoint(glm::inverse(PoseMatrix(GetTransform())), world);
    const float aspect = GetAspect();
    float halfH = orthographicSize, halfW = orthographicSize * aspect;
    if (!orthographic) {
        // Points at or behind the camera have no image; report them on the far side of the
        // centre so callers can tell by z.
        const float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
        // Keeps the divisions below finite for a point in the camera's own plane. A negative z
        // stays negative, which mirrors the image.
        const float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
        halfH = t * z;
        halfW = t * aspect * z;
    }
    // With a 90 degree view, a point 5 up and 10 ahead has halfH 10, so y is 0.5 + 0.25 = 0.75.
    return {0.5f + 0.5f * local.x / halfW, 0.5f + 0.5f * local.y / halfH, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    const float aspect = GetAspect();
    const float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    Vector3 local;
    if (orthographic) {
        local = {nx * orthographicSize * aspect, ny * orthographicSize, v.z};
    } else {
        const float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
        // Undoes WorldToViewportPoint: at 90 degrees, y 0.75 and z 10 give ny 0.5 and a height of
        // 5. At z 0 every viewport point falls on the camera's position.
        local = {nx * t * aspect * v.z, ny * t * v.z, v.z};
    }
    return math::MultiplyPoint(PoseMatrix(GetTransform()), local);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    const Rect r = GetPixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    const Rect r = GetPixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    const Transform& t = GetTransform();
    Ray ray;
    ray.origin = onNear;
    // The perspective direction comes from the gap between the camera and the near plane, so
    // nearClipPlane must be above zero.
    ray.direction = orthographic ? t.GetForward() : math::Normalized(onNear - t.GetPosition());
    return ray;
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

} // namespace engine
