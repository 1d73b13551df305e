/*
 * Wires a control trigger to a button event and lets a scroll list size, place and enable the
 * button as an item. The trigger calls back through its single `triggerActivated` slot, which
 * leads to `OnTriggerActivated`, then `OnButtonActivated`, then the handlers of `ButtonActivated`.
 * Connecting may add the trigger to the object; disconnecting touches just the one already held.
 */
#include "framework/ui/VellButtonSpriteView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "framework/input/VellControlTrigger.h"
#include "framework/ui/VellExtensions.h"
#include "framework/ui/VellSprite.h"
#include "framework/ui/VellView.h"

namespace Vellora {

using engine::Vector3;

VellControlTrigger* VellButtonSpriteView::Trigger() {
    // `SetTrigger` stores the pointer before it connects, so the nested `Trigger()` call in
    // `ConnectTrigger` finds it held and does not recurse.
    if (!_trigger) SetTrigger(VellExtensions::FindOrAddComponent<VellControlTrigger>(GetGameObject()));
    return _trigger.Get();
}

void VellButtonSpriteView::SetTrigger(VellControlTrigger* trigger) {
    if (_trigger.Get() == trigger) return;
    if (_trigger) DisconnectTrigger();
    _trigger = trigger;
    if (trigger) ConnectTrigger();
}

void VellButtonSpriteView::ConnectComponents() {
    VellControlSpriteView::ConnectComponents();
    ConnectTrigger();
}

void VellButtonSpriteView::DisconnectComponents() {
    VellControlSpriteView::DisconnectComponents();
    DisconnectTrigger();
}

void VellButtonSpriteView::ConnectTrigger() {
    VellControlTrigger* trigger = Trigger();
    if (!trigger) return;
    engine::Ref<VellButtonSpriteView> self(this);
    // Assigning replaces the previous handler, so connecting twice still gives one call per
    // activation. The captured reference, not `this`, lets a trigger that outlives the view do
    // nothing.
    trigger->triggerActivated = [self](VellControlTrigger& t) {
        if (VellButtonSpriteView* b = self.Get()) b->OnTriggerActivated(t);
    };
}

void VellButtonSpriteView::DisconnectTrigger() {
    if (VellControlTrigger* trigger = _trigger.Get()) trigger->triggerActivated = nullptr;
}

void VellButtonSpriteView::OnTriggerActivated(VellControlTrigger& sender) {
    engine::Ref<VellButtonSpriteView> self(this);
    VellControlSpriteView::OnTriggerActivated(sender);
    if (self) OnButtonActivated();
}

void VellButtonSpriteView::OnButtonActivated() {
    if (ButtonActivated.HasHandlers()) ButtonActivated.Raise(*this);
}

Vector3 VellButtonSpriteView::GetItemSize() {
    VellView* view = View();
    return view ? view->Frame().size() : Vector3(0);
}

// For `pos` (100, 100) and extents (50, 20), anchor 0 gives (50, 120), anchor 4 leaves (100, 100)
// and anchor 8 gives (150, 80); z is kept.
Vector3 VellButtonSpriteView::AnchoredPosition(const Vector3& pos, const Vector3& e, int anchor) {
    if (anchor < 0 || anchor > 8) return pos;
    // Anchors run row by row from the top left: the column picks x, the row y.
    const float dx[3] = {-e.x, 0, e.x}, dy[3] = {e.y, 0, -e.y};
    return {pos.x + dx[anchor % 3], pos.y + dy[anchor / 3], pos.z};
}

void VellButtonSpriteView::PositionItem(const Vector3& pos) {
    VellView* view = View();
    VellSprite* sprite = Sprite();
    if (!view || !sprite) return;
    view->CachedTransform().SetLocalPosition(AnchoredPosition(pos, view->Frame().extents, int(sprite->AnchorPoint())));
}

void VellButtonSpriteView::EnableColliders(bool collidersActive) {
    engine::Collider* collider = GetComponent<engine::Collider>();
    if (!collider || collider->IsEnabled() == collidersActive) return;
    if (!collidersActive) {
        collider->SetEnabled(false);
        return;
    }
    // Without an enabled renderer the request to switch on is dropped, not remembered: the caller
    // must ask again once the button is shown.
    const engine::Renderer* renderer = GetComponent<engine::Renderer>();
    if (renderer && renderer->IsEnabled()) collider->SetEnabled(true);
}

} // namespace Vellora
