#pragma once
/// A view made of a toggle on its child "buttonObj" and a label on its child "labelObj", side by
/// side: each new mesh of either lays the pair out again and sizes the view's frame to them. It
/// re-raises each change of its toggle with its id and the label's text, and can be an item of
/// a scroll list. Radio buttons of one list do not exclude one another.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/ui/IVellScrollViewItem.h"
#include "framework/ui/RadioButtonStateChangeArgs.h"
#include "framework/ui/VellView.h"

namespace Vellora {

class VellLabel;
class VellSpriteView;
class VellText;
class VellToggleSpriteButton;
struct ToggleButtonStateChangeArgs;

class VellRadioButton : public VellView, public IVellScrollViewItem {
public:
    /// Raised with the radio button after each change of its toggle.
    engine::Event<VellRadioButton&, const RadioButtonStateChangeArgs&> RadioButtonStateChange;
    /// The button's id in its list.
    int IDNum = 0;

    /// The held toggle, else the one on "buttonObj" (made at the radio button when missing), which
    /// then fits its trigger area to its mesh and its mesh to its view.
    virtual VellToggleSpriteButton* ToggleSpriteButton();
    virtual void SetToggleSpriteButton(VellToggleSpriteButton* toggle);
    /// The held label, else the one on "labelObj", whose text is then left-justified and clamped to its frame.
    virtual VellLabel* Label();
    virtual void SetLabel(VellLabel* label);
    /// Flips the toggle as a tap would, without calling the trigger's target.
    void ToggleRadioButton();

    /// The pair laid out first, then the frame's size.
    engine::Vector3 GetItemSize() override;
    /// The radio button's local position.
    void PositionItem(const engine::Vector3& pos) override;
    /// The toggle's trigger area; switched on only while the toggle's sprite is drawn.
    void EnableColliders(bool collidersActive) override;

    void OnEnable() override { ConnectComponents(); }
    void OnDisable() override { DisconnectComponents(); }
    virtual void ConnectComponents();
    virtual void DisconnectComponents();
    /// Each handler is removed before it is added, so connecting again subscribes nothing twice.
    virtual void ConnectToggleButton();
    /// The state handler only; the layout keeps following the meshes.
    virtual void DisconnectToggleButton();
    virtual void ConnectLabel();
    virtual void DisconnectLabel();
    virtual void ButtonStateChanged(VellToggleSpriteButton& sender, const ToggleButtonStateChangeArgs& e);
    /// Nothing.
    virtual void LabelTextChanged(VellText& text);
    /// The side-by-side layout: the toggle's right edge meets the label's left edge about the origin.
    virtual void SubMeshesChanged(VellSpriteView* spriteView);
    virtual void OnRadioButtonStateChange(int idNum, ToggleButtonState newState);

protected:
    engine::Ref<VellToggleSpriteButton> _toggleSpriteButton;
    engine::Ref<VellLabel> _label;

private:
    /// One subscription to an event of another component, remembered with its owner.
    struct Subscription {
        engine::Ref<engine::Component> owner;
        engine::EventToken token = 0;
    };
    template <class C, class E>
    static void Drop(Subscription& s, E C::*event);
    template <class C, class E, class H>
    static void Replace(Subscription& s, C* owner, E C::*event, H handler);

    Subscription m_toggleState, m_toggleMesh, m_labelText, m_labelMesh;
};

} // namespace Vellora
