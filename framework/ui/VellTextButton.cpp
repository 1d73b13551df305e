/*
 * Connects a button's background to its caption and refits that caption after each background
 * mesh. The caption is looked up on first read, and both storing and connecting it lead to
 * ConnectText, so a replacement gets the same setup. Connecting runs the base button's wiring
 * first, as the caption takes its frame from the mesh generator.
 */
#include "framework/ui/VellTextButton.h"

#include "engine/core/Transform.h"
#include "framework/ui/VellBitmapFontText.h"
#include "framework/ui/VellCaption.h"
#include "framework/ui/VellSpriteMeshGenerator.h"

namespace Vellora {

namespace {
constexpr const char* kChild = "ButtonText";
}

VellBitmapFontText* VellTextButton::ButtonText() {
    if (!_buttonText) SetButtonText(VellCaption::FindOrCreate(*this, kChild));
    return _buttonText.Get();
}

void VellTextButton::SetButtonText(VellBitmapFontText* text) {
    if (_buttonText.Get() == text) return;
    // Stored before connecting: ConnectText reads ButtonText, which would otherwise look the
    // caption up and come back here without end.
    _buttonText = text;
    if (text) ConnectText();
}

void VellTextButton::ConnectComponents() {
    engine::Ref<VellTextButton> self(this);
    VellButtonSpriteView::ConnectComponents();
    if (self) ConnectText();
    if (self) VellCaption::HoldClampModifier(*this);
}

void VellTextButton::DisconnectComponents() {
    VellButtonSpriteView::DisconnectComponents();
    DisconnectText();
    SetClampMeshModifier(nullptr);
}

void VellTextButton::ConnectText() {
    engine::Transform* child = GetTransform().Find(kChild);
    if (!child) return;
    child->SetLocalPosition({0, 0, -1});
    VellBitmapFontText* caption = ButtonText();
    if (!caption) return;
    caption->SetHorizontal(VellText::HorizontalJustification::Center);
    if (VellSpriteMeshGenerator* generator = MeshGenerator()) caption->SetFrame(generator->Frame());
}

void VellTextButton::DisconnectText() { _buttonText = nullptr; }

void VellTextButton::OnGeneratedMesh(VellMeshGenerator& sender) {
    engine::Ref<VellTextButton> self(this);
    VellButtonSpriteView::OnGeneratedMesh(sender);
    // The base handler may run code that destroys the button.
    if (!self) return;
    VellSpriteMeshGenerator* generator = MeshGenerator();
    VellCaption::Fit(ButtonText(), generator, XPadding, YPadding);
}

} // namespace Vellora
