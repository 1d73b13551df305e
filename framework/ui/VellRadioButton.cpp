/*
 * Builds a radio button from a toggle and a label on two child objects and keeps them side by side
 * in one frame. Each part's getter finds or makes the part on first read and hands it to the
 * setter, which stores it and subscribes to its events. A new mesh of either part arrives at
 * SubMeshesChanged, which places both and resizes the frame. A toggle change passes through
 * ButtonStateChanged to OnRadioButtonStateChange, which adds the id and the label's text and
 * raises the public event.
 */
#include "framework/ui/VellRadioButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "framework/ui/VellBitmapFontText.h"
#include "framework/ui/VellExtensions.h"
#include "framework/ui/VellLabel.h"
#include "framework/ui/VellSpriteView.h"
#include "framework/ui/VellToggleSpriteButton.h"

namespace Vellora {

using engine::Vector3;

namespace {
/// The direct child of that name, else a new one at the parent's world position, on its layer.
engine::GameObject& Part(engine::Component& owner, const char* name) {
    // An existing child is returned as it stands; the layer and position below are given only to a
    // new one.
    if (engine::Transform* child = owner.GetTransform().Find(name)) return child->GetGameObject();
    engine::GameObject* go = owner.GetWorld().CreateGameObject(name);
    go->SetLayer(owner.GetGameObject().GetLayer());
    go->GetTransform().SetPosition(owner.GetTransform().GetPosition());
    go->GetTransform().SetParent(&owner.GetTransform(), true);
    return *go;
}
} // namespace

// The owner is stored as a plain Component and cast back to C, so a Subscription must be dropped
// with the same event type it was filled with. An owner that is gone is skipped, and the record is
// emptied either way.
template <class C, class E>
void VellRadioButton::Drop(Subscription& s, E C::*event) {
    if (C* old = static_cast<C*>(s.owner.Get())) (old->*event).Unsubscribe(s.token);
    s = Subscription{};
}

// The old subscription goes even when the new owner is null, which leaves the record empty.
template <class C, class E, class H>
void VellRadioButton::Replace(Subscription& s, C* owner, E C::*event, H handler) {
    Drop(s, event);
    if (!owner) return;
    s.owner = owner;
    s.token = (owner->*event).Subscribe(std::move(handler));
}

// ---- parts --------------------------------------------------------------------------------------

VellToggleSpriteButton* VellRadioButton::ToggleSpriteButton() {
    if (_toggleSpriteButton) return _toggleSpriteButton.Get();
    // The setter connects the new toggle, and connecting reads this getter again; that inner read
    // returns at the first line because the field is already set.
    SetToggleSpriteButton(VellExtensions::FindOrAddComponent<VellToggleSpriteButton>(Part(*this, "buttonObj")));
    if (VellToggleSpriteButton* toggle = _toggleSpriteButton.Get()) {
        toggle->CopyTriggerArea = true;
        toggle->OverrideSpriteFrame = true;
    }
    return _toggleSpriteButton.Get();
}

// The field is assigned before ConnectToggleButton, which reads the toggle through the getter and
// would otherwise look up or create the child's one.
void VellRadioButton::SetToggleSpriteButton(VellToggleSpriteButton* toggle) {
    if (_toggleSpriteButton.Get() == toggle) return;
    if (_toggleSpriteButton) DisconnectToggleButton();
    _toggleSpriteButton = toggle;
    if (toggle) ConnectToggleButton();
}

VellLabel* VellRadioButton::Label() {
    if (_label) return _label.Get();
    SetLabel(VellExtensions::FindOrAddComponent<VellLabel>(Part(*this, "labelObj")));
    // Only a label obtained here gets these text settings; one handed to SetLabel keeps its own.
    if (VellLabel* label = _label.Get())
        if (VellBitmapFontText* text = label->LabelText()) {
            text->SetHorizontal(VellText::HorizontalJustification::Left);
            text->ClampTextToFrame = true;
        }
    return _label.Get();
}

void VellRadioButton::SetLabel(VellLabel* label) {
    if (_label.Get() == label) return;
    if (_label) DisconnectLabel();
    _label = label;
    if (label) ConnectLabel();
}

void VellRadioButton::ToggleRadioButton() {
    if (VellToggleSpriteButton* toggle = ToggleSpriteButton()) toggle->TriggerActivated(nullptr);
}

// ---- item ---------------------------------------------------------------------------------------

Vector3 VellRadioButton::GetItemSize() {
    // Laying out can create parts and run their handlers, so the button may be gone afterwards;
    // the size is then zero.
    engine::Ref<VellRadioButton> self(this);
    SubMeshesChanged(nullptr);
    return self ? Frame().size() : Vector3(0);
}

void VellRadioButton::PositionItem(const Vector3& pos) { GetTransform().SetLocalPosition(pos); }

// Switching off needs no further condition, while switching on is ignored if the sprite's renderer
// is missing or disabled, so an undrawn toggle does not gain a trigger area.
void VellRadioButton::EnableColliders(bool collidersActive) {
    VellToggleSpriteButton* toggle = ToggleSpriteButton();
    engine::BoxCollider* area = toggle ? toggle->GetComponent<engine::BoxCollider>() : nullptr;
    if (!area || area->IsEnabled() == collidersActive) return;
    if (!collidersActive) {
        area->SetEnabled(false);
        return;
    }
    VellSpriteView* spriteView = toggle->SpriteView();
    const engine::Renderer* renderer = spriteView ? spriteView->GetComponent<engine::Renderer>() : nullptr;
    if (renderer && renderer->IsEnabled()) area->SetEnabled(true);
}

// ---- wiring -------------------------------------------------------------------------------------

void VellRadioButton::ConnectComponents() {
    // Connecting the label may run code that destroys this button, so the toggle is connected only
    // if it still exists.
    engine::Ref<VellRadioButton> self(this);
    ConnectLabel();
    if (self) ConnectToggleButton();
}

void VellRadioButton::DisconnectComponents() {
    DisconnectLabel();
    DisconnectToggleButton();
}

void VellRadioButton::ConnectToggleButton() {
    VellToggleSpriteButton* toggle = ToggleSpriteButton();
    if (!toggle) return;
    engine::Ref<VellRadioButton> self(this);
    // On a first read the getter above has already connected through the setter; Replace removes
    // that subscription before adding this one, so one change is still reported once.
    Replace(m_toggleState, toggle, &VellToggleSpriteButton::ToggleButtonStateChange,
            [self](VellToggleSpriteButton& t, const ToggleButtonStateChangeArgs& e) {
                if (VellRadioButton* r = self.Get()) r->ButtonStateChanged(t, e);
            });
    Replace(m_toggleMesh, toggle->SpriteView(), &VellSpriteView::generatedMesh, [self](VellSpriteView& s) {
        if (VellRadioButton* r = self.Get()) r->SubMeshesChanged(&s);
    });
}

void VellRadioButton::DisconnectToggleButton() { Drop(m_toggleState, &VellToggleSpriteButton::ToggleButtonStateChange); }

void VellRadioButton::ConnectLabel() {
    VellLabel* label = Label();
    if (!label) return;
    engine::Ref<VellRadioButton> self(this);
    // The cast to the base class makes the owner and the event pointer agree on C, which the
    // template must deduce as a single type from both.
    Replace(m_labelText, static_cast<VellText*>(label->LabelText()), &VellText::textChanged, [self](VellText& t) {
        if (VellRadioButton* r = self.Get()) r->LabelTextChanged(t);
    });
    Replace(m_labelMesh, static_cast<VellSpriteView*>(label), &VellSpriteView::generatedMesh, [self](VellSpriteView& s) {
        if (VellRadioButton* r = self.Get()) r->SubMeshesChanged(&s);
    });
}

void VellRadioButton::DisconnectLabel() { Drop(m_labelText, &VellText::textChanged); }

// ---- handlers -----------------------------------------------------------------------------------

void VellRadioButton::ButtonStateChanged(VellToggleSpriteButton& /*sender*/, const ToggleButtonStateChangeArgs& e) {
    // The id is read when the change happens, so a button renumbered after connecting reports its
    // new id.
    OnRadioButtonStateChange(IDNum, e.NewState);
}

void VellRadioButton::LabelTextChanged(VellText& /*text*/) {}

// Both parts are measured again whichever one changed, so the sender is unused and may be null.
// Without a view on both, positions and frame stay as they were.
void VellRadioButton::SubMeshesChanged(VellSpriteView* /*spriteView*/) {
    VellToggleSpriteButton* toggle = ToggleSpriteButton();
    VellLabel* label = Label();
    VellSpriteView* toggleView = toggle ? toggle->SpriteView() : nullptr;
    VellView* tv = toggleView ? toggleView->View() : nullptr;
    VellView* lv = label ? label->View() : nullptr;
    if (!tv || !lv) return;
    const engine::Bounds tf = tv->Frame(), lf = lv->Frame();
    engine::Transform& t = toggle->GetTransform();
    engine::Transform& l = label->GetTransform();
    // Each part moves by half the other's width. With a toggle 2 wide and a label 6 wide, both
    // framed about their own origins, the toggle goes to x = -3 and spans -4 to -2, and the label
    // goes to x = 1 and spans -2 to 4. Their y and z are kept.
    t.SetLocalPosition({-lf.extents.x, t.GetLocalPosition().y, t.GetLocalPosition().z});
    l.SetLocalPosition({tf.extents.x, l.GetLocalPosition().y, l.GetLocalPosition().z});
    const Vector3 ts = tf.size(), ls = lf.size();
    // Widths add up while height and depth take the larger part, giving 6 + 2 = 8 in that example;
    // the frame's center is unchanged.
    SetFrame(engine::Bounds(Frame().center, {ls.x + ts.x, std::max(ls.y, ts.y), std::max(ls.z, ts.z)}));
}

void VellRadioButton::OnRadioButtonStateChange(int idNum, ToggleButtonState newState) {
    // Leaving early also avoids creating a label merely to read its text.
    if (!RadioButtonStateChange.HasHandlers()) return;
    VellLabel* label = Label();
    VellBitmapFontText* text = label ? label->LabelText() : nullptr;
    RadioButtonStateChange.Raise(*this, RadioButtonStateChangeArgs{idNum, newState, text ? text->Text().value_or("") : ""});
}

} // namespace Vellora
