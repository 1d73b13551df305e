#pragma once
/// A sprite view with a bitmap-font text on its child "LabelText" (no control): on every new
/// background mesh the text takes the background's frame inset by twice the paddings and is
/// drawn again. Connecting brings the child one unit in front and gives it the generator's frame,
/// but leaves the justification to the owner (the radio button sets its own once). It can be an
/// item of a scroll list.
#include "framework/ui/IVellScrollViewItem.h"
#include "framework/ui/VellSpriteView.h"

namespace Vellora {

class VellBitmapFontText;

class VellLabel : public VellSpriteView, public IVellScrollViewItem {
public:
    float XPadding = 0;
    float YPadding = 0;

    /// The sprite view's, then the text, then the clamp modifier of the label's object (held only).
    void ConnectComponents() override;
    void DisconnectComponents() override;
    void OnGeneratedMesh(VellMeshGenerator& sender) override;

    /// The size of the generator's frame (not the view's).
    engine::Vector3 GetItemSize() override;
    /// As the button's: by the sprite's anchor and the view frame's extents.
    void PositionItem(const engine::Vector3& pos) override;
    /// A label has no collider of its own to switch.
    void EnableColliders(bool collidersActive) override;
    /// The held text, else the text on the child "LabelText" (made when missing).
    virtual VellBitmapFontText* LabelText();
    virtual void SetLabelText(VellBitmapFontText* text);
    /// With a child "LabelText": it moves to (0, 0, -1) and its text takes the generator's frame.
    virtual void ConnectText();
    virtual void DisconnectText();

protected:
    engine::Ref<VellBitmapFontText> _labelText;
};

} // namespace Vellora
