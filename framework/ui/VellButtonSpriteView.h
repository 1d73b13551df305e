#pragma once
/// A control sprite view that acts as a button: a control trigger on the object (a release as a
/// button by default) raises `ButtonActivated`, once per tap and never for a press dragged off
/// before its release. It can be an item of a scroll list.
#include "engine/core/Event.h"
#include "framework/ui/IVellScrollViewItem.h"
#include "framework/ui/VellControlSpriteView.h"

namespace Vellora {

class VellButtonSpriteView : public VellControlSpriteView, public IVellScrollViewItem {
public:
    /// Raised with the button when its trigger fires (after the trigger's named target call).
    engine::Event<VellButtonSpriteView&> ButtonActivated;

    /// The control sprite view's, then the trigger: the control is on the object before the
    /// trigger is found or added, so a new trigger connects to it.
    void ConnectComponents() override;
    void DisconnectComponents() override;
    void OnTriggerActivated(VellControlTrigger& sender) override;

    /// The size of the view's frame.
    engine::Vector3 GetItemSize() override;
    /// Places the object so that the view frame's centre lands on `pos`, by the sprite's anchor.
    void PositionItem(const engine::Vector3& pos) override;
    /// Off always switches the object's collider off; on only while the object's renderer is
    /// enabled, so a hidden button stays untouchable.
    void EnableColliders(bool collidersActive) override;
    /// Found or added on the object on first read.
    virtual VellControlTrigger* Trigger();
    virtual void SetTrigger(VellControlTrigger* trigger);
    virtual void ConnectTrigger();
    virtual void DisconnectTrigger();
    virtual void OnButtonActivated();

    /// Where an item's object goes so that a frame of `extents` anchored at `anchor` is centred
    /// on `pos` (an unknown anchor leaves `pos` as it is). Shared with the label.
    static engine::Vector3 AnchoredPosition(const engine::Vector3& pos, const engine::Vector3& extents, int anchor);

protected:
    engine::Ref<VellControlTrigger> _trigger;
};

} // namespace Vellora
