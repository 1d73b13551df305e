#pragma once
/// A button of the interface kit: a rectangle in its object's plane that the kit manager routes
/// touches and the mouse to. It raises `onInput` with a Press when a finger goes down on it, a
/// Release when that finger lifts, and a Tap when it lifts still over it; on the event chosen by
/// `invokeOn` it also sends `method` by name to `target` (through the message tables), then makes
/// the further `calls` in order (one press can both pick and start what it picked). A button
/// whose control is disabled stays visible and takes no touch; its hit rectangle can be switched
/// off on its own. The rectangle is `width` x `height` around the object's origin, or the size of
/// the packed sprite on the same object when either is 0.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/MessageCall.h"

namespace engine {

class KitButton;

enum class KitEventType { Press, Release, Tap };

/// What a kit control hands its handlers.
struct KitInputEvent {
    KitEventType type = KitEventType::Tap;
    KitButton* button = nullptr;
    int fingerId = -1;          ///< the touch's id; the mouse is kMouseFinger
    Vector2 screenPosition{0};  ///< pixels, origin bottom-left
};

class KitButton : public Behaviour {
public:
    static constexpr int kMouseFinger = 1000;

    Event<const KitInputEvent&> onInput;

    Ref<GameObject> target;
    std::string method;
    std::vector<MessageCall> calls; ///< made after `method`, on the same event
    KitEventType invokeOn = KitEventType::Tap;

    float width = 0;
    float height = 0;
    Vector2 offset{0};

    /// Disabled controls stay visible and take no touch.
    void SetControlIsEnabled(bool enabled) { m_controlEnabled = enabled; }
    bool IsControlEnabled() const { return m_controlEnabled; }
    /// The hit rectangle on its own ("the collider"): off, the button takes no touch.
    void SetColliderEnabled(bool enabled) { m_colliderEnabled = enabled; }
    bool IsColliderEnabled() const { return m_colliderEnabled; }

    /// Active, enabled, control and hit rectangle on.
    bool AcceptsTouches() const;
    /// The hit rectangle in the object's own plane.
    Vector2 GetHitSize() const;
    /// Where a ray meets the button's plane within its rectangle: the distance along the ray.
    bool Raycast(const Vector3& origin, const Vector3& direction, float& distance) const;

    /// Delivers one event: the kit's own reaction, the handlers, then the named method.
    void Dispatch(const KitInputEvent& e);

protected:
    /// Runs before the handlers (the toggle flips here).
    virtual void OnKitEvent(const KitInputEvent&) {}
    void OnEnlist() override;
    void OnDelist() override;

private:
    bool m_controlEnabled = true;
    bool m_colliderEnabled = true;
    int m_listSlot = -1; // place in the world's list of enabled buttons
};

} // namespace engine
