/*
 * Tests rays against a button's rectangle and delivers kit events to it. While enlisted, the
 * button sits in the world's list, where the kit manager finds it, and the stored slot is what
 * takes it out again.
 */
#include "engine/kit/KitButton.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/kit/PackedSprite.h"

namespace engine {

void KitButton::OnEnlist() { GetWorld().Enlisted<KitButton>().Add(*this, m_listSlot); }
void KitButton::OnDelist() { GetWorld().Enlisted<KitButton>().Remove(m_listSlot); }

bool KitButton::AcceptsTouches() const {
    return m_controlEnabled && m_colliderEnabled && IsActiveAndEnabled();
}

// Each axis falls back separately: width 80 with height 0 keeps the 80 and takes only the sprite's
// height. Without a sprite the 0 stays.
Vector2 KitButton::GetHitSize() const {
    Vector2 s(width, height);
    if (s.x <= 0 || s.y <= 0)
        if (const PackedSprite* sprite = GetComponent<PackedSprite>()) {
            if (s.x <= 0) s.x = sprite->GetWidth();
            if (s.y <= 0) s.y = sprite->GetHeight();
        }
    return s;
}

bool KitButton::Raycast(const Vector3& origin, const Vector3& direction, float& distance) const {
    const Transform& t = GetTransform();
    // In the object's space the button lies in z = 0; scale and rotation come along.
    const Matrix4x4 toLocal = t.GetWorldToLocalMatrix();
    const Vector3 o = math::MultiplyPoint(toLocal, origin);
    // A w of 0 keeps the object's translation out of the direction.
    const Vector3 d = Vector3(toLocal * Vector4(direction, 0.0f));
    if (std::abs(d.z) < 1e-8f) return false;
    // Solves o.z + s * d.z = 0 for the plane: o.z = 10 with d.z = -2 gives s = 5. A negative s
    // lies behind the ray's origin.
    const float s = -o.z / d.z;
    if (s < 0) return false;
    const Vector3 p = o + d * s;
    const Vector2 size = GetHitSize();
    const Vector2 q = Vector2(p) - offset;
    if (std::abs(q.x) > size.x * 0.5f || std::abs(q.y) > size.y * 0.5f) return false;
    // Measured in world space, because local lengths depend on each button's scale and could not
    // be compared between buttons.
    distance = math::Distance(t.TransformPoint(p), origin);
    return true;
}

void KitButton::Dispatch(const KitInputEvent& e) {
    OnKitEvent(e);
    onInput.Raise(e);
    if (e.type != invokeOn) return;
    // Held before the first call, which may destroy this button.
    const std::vector<MessageCall> further = calls;
    if (!method.empty())
        if (GameObject* go = target.Get()) go->SendMessage(method);
    SendAll(further);
}

} // namespace engine
