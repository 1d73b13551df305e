#pragma once
/// A button with a bitmap-font caption on its child "ButtonText": the caption sits one unit in
/// front of the background, centred, and on every new background mesh takes the background's
/// frame inset by twice the paddings and is drawn again.
#include "framework/ui/VellButtonSpriteView.h"

namespace Vellora {

class VellBitmapFontText;

class VellTextButton : public VellButtonSpriteView {
public:
    /// Inset of the caption's frame on the left and on the right, and on the top and the bottom.
    float XPadding = 0;
    float YPadding = 0;

    /// The button's, then the caption, then the clamp modifier of the button's object (held only).
    void ConnectComponents() override;
    void DisconnectComponents() override;
    void OnGeneratedMesh(VellMeshGenerator& sender) override;

    /// The held caption, else the text on the child "ButtonText" (made when missing).
    virtual VellBitmapFontText* ButtonText();
    /// Stores another caption and connects it; the old one is left as it is.
    virtual void SetButtonText(VellBitmapFontText* text);
    /// With a child "ButtonText": it moves to (0, 0, -1), its text is centred and takes the generator's frame.
    virtual void ConnectText();
    /// Forgets the caption; the child stays.
    virtual void DisconnectText();

protected:
    engine::Ref<VellBitmapFontText> _buttonText;
};

} // namespace Vellora
