/*
 * Keeps a text child fitted to the sprite's background. Connecting places an existing child and
 * hands its text the generator's frame; each generated mesh then fits the text again with the
 * paddings. The text is found or made on first use and held until disconnecting.
 */
#include "framework/ui/VellLabel.h"

#include "engine/core/Transform.h"
#include "framework/ui/VellBitmapFontText.h"
#include "framework/ui/VellButtonSpriteView.h"
#include "framework/ui/VellCaption.h"
#include "framework/ui/VellSprite.h"
#include "framework/ui/VellSpriteMeshGenerator.h"
#include "framework/ui/VellView.h"

namespace Vellora {

namespace {
constexpr const char* kChild = "LabelText";
}

VellBitmapFontText* VellLabel::LabelText() {
    if (!_labelText) SetLabelText(VellCaption::FindOrCreate(*this, kChild));
    return _labelText.Get();
}

void VellLabel::SetLabelText(VellBitmapFontText* text) {
    if (_labelText.Get() == text) return;
    // Stored before ConnectText, which calls LabelText again; that call finds the text already
    // held, and so the two don't recurse.
    _labelText = text;
    if (text) ConnectText();
}

void VellLabel::ConnectComponents() {
    // The base call may destroy this label, so the reference is tested before each further step.
    engine::Ref<VellLabel> self(this);
    VellSpriteView::ConnectComponents();
    if (self) ConnectText();
    if (self) VellCaption::HoldClampModifier(*this);
}

void VellLabel::DisconnectComponents() {
    VellSpriteView::DisconnectComponents();
    DisconnectText();
    SetClampMeshModifier(nullptr);
}

void VellLabel::ConnectText() {
    engine::Transform* child = GetTransform().Find(kChild);
    // Connecting makes no child: without one the text is left until LabelText is asked for.
    if (!child) return;
    child->SetLocalPosition({0, 0, -1});
    VellBitmapFontText* text = LabelText();
    if (!text) return;
    if (VellSpriteMeshGenerator* generator = MeshGenerator()) text->SetFrame(generator->Frame());
}

void VellLabel::DisconnectText() { _labelText = nullptr; }

void VellLabel::OnGeneratedMesh(VellMeshGenerator& sender) {
    engine::Ref<VellLabel> self(this);
    VellSpriteView::OnGeneratedMesh(sender);
    // Nothing of the label may be touched once the base handler has destroyed it.
    if (!self) return;
    VellSpriteMeshGenerator* generator = MeshGenerator();
    VellCaption::Fit(LabelText(), generator, XPadding, YPadding);
}

engine::Vector3 VellLabel::GetItemSize() {
    VellSpriteMeshGenerator* generator = MeshGenerator();
    return generator ? generator->Frame().size() : engine::Vector3(0);
}

void VellLabel::PositionItem(const engine::Vector3& pos) {
    VellView* view = View();
    VellSprite* sprite = Sprite();
    if (!view || !sprite) return;
    view->CachedTransform().SetLocalPosition(
        VellButtonSpriteView::AnchoredPosition(pos, view->Frame().extents, int(sprite->AnchorPoint())));
}

void VellLabel::EnableColliders(bool /*collidersActive*/) {}

} // namespace Vellora
