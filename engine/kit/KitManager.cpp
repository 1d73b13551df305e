/*
 * Turns the frame's touches and left mouse button into kit events. Each finger that goes down is
 * hit-tested through the camera and remembered with the button it landed on; when it lifts, that
 * same button gets the Release and, if still under the finger, the Tap. The mouse takes the same
 * path under a finger id of its own.
 */
#include "engine/kit/KitManager.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"

namespace engine {

KitManager* KitManager::Instance() {
    World* w = World::Current();
    return w ? w->FindObjectOfType<KitManager>() : nullptr;
}

void KitManager::Awake() {
    // A camera set beforehand wins, then one on the same object; only when both are absent is one
    // added.
    if (camera) return;
    if (Camera* own = GetComponent<Camera>()) {
        camera = own;
        return;
    }
    Camera* c = GetGameObject().AddComponent<Camera>();
    c->orthographic = true;
    // Orthographic size is half the view's height, so a 720 pixel high screen gives 360 and one
    // unit covers one pixel.
    c->orthographicSize = float(Screen::Height()) * 0.5f;
    c->depth = cameraDepth;
    c->clearFlags = clearScreen ? CameraClearFlags::SolidColor : CameraClearFlags::Depth;
    c->backgroundColor = backgroundColor;
    c->nearClipPlane = 0.1f;
    // One bit per layer: an object on layer 5 gives the mask 32.
    c->cullingMask = 1u << GetGameObject().GetLayer();
    camera = c;
    m_ownCamera = true;
}

KitButton* KitManager::HitTest(Vector2 screenPoint) const {
    const Camera* cam = camera.Get();
    if (!cam) return nullptr;
    const Ray ray = cam->ScreenPointToRay(Vector3(screenPoint, 0.0f));
    KitButton* best = nullptr;
    float bestDistance = 0;
    for (KitButton* b : GetWorld().Enlisted<KitButton>().Items()) {
        if (!b->AcceptsTouches() || !cam->DrawsLayer(b->GetGameObject().GetLayer())) continue;
        float d = 0;
        // The comparison is strict, so of two buttons at equal distance the one listed first wins.
        if (b->Raycast(ray.origin, ray.direction, d) && (!best || d < bestDistance)) {
            best = b;
            bestDistance = d;
        }
    }
    return best;
}

void KitManager::Began(int finger, Vector2 position) {
    // Drops any earlier press of this finger even when input is blocked or nothing is hit, so its
    // lift cannot reach an old button.
    m_pressed.erase(finger);
    if (m_blocked) return;
    KitButton* b = HitTest(position);
    if (!b) return;
    m_pressed[finger] = b;
    b->Dispatch({KitEventType::Press, b, finger, position});
}

void KitManager::Ended(int finger, Vector2 position) {
    auto it = m_pressed.find(finger);
    if (it == m_pressed.end()) return;
    KitButton* b = it->second.Get();
    // Erased before any handler runs, so the press is used up even if the lift is then ignored.
    m_pressed.erase(it);
    if (m_blocked || !b || !b->AcceptsTouches()) return;
    b->Dispatch({KitEventType::Release, b, finger, position});
    // The release handlers may have changed the scene: look again before the tap.
    if (b->AcceptsTouches() && HitTest(position) == b) b->Dispatch({KitEventType::Tap, b, finger, position});
}

void KitManager::Update() {
    // Follows changes of the screen height, but only for the camera added in Awake; a camera
    // supplied from elsewhere keeps its size.
    if (m_ownCamera)
        if (Camera* c = camera.Get()) c->orthographicSize = float(Screen::Height()) * 0.5f;
    InputSystem* input = GetWorld().GetSystem<InputSystem>();
    if (!input) {
        if (!m_warnedNoInput) LogError("ERROR: (" + GetName() + ") the kit manager needs an input system");
        m_warnedNoInput = true;
        return;
    }
    for (const Touch& t : input->GetTouches()) {
        if (t.phase == TouchPhase::Began) Began(t.fingerId, t.position);
        else if (t.phase == TouchPhase::Ended) Ended(t.fingerId, t.position);
        else if (t.phase == TouchPhase::Canceled) m_pressed.erase(t.fingerId);
    }
    const Vector2 mouse = input->GetMousePosition();
    // Down is handled before up, so a click that starts and ends within one frame still finds its
    // press.
    if (input->GetMouseButtonDown(0)) Began(KitButton::kMouseFinger, mouse);
    if (input->GetMouseButtonUp(0)) Ended(KitButton::kMouseFinger, mouse);
}

} // namespace engine
