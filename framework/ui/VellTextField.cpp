/*
 * Wires a view, a touch control, a sprite, a mesh generator and a text into one input field.
 * Enabling connects them and builds the background, whose finished mesh sends its frame to the
 * view and the collider. A tap hands the field to the keyboard broker; the typed string returns
 * through KeyboardInput to SetText, and the text's change event then refits and redraws it.
 * Accessors find or add what isn't held, and most of them also connect it. Since handlers may
 * destroy the field, the longer sequences hold a reference to it and test it between steps.
 */
#include "framework/ui/VellTextField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Font.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "framework/ui/VellBitmapFontText.h"
#include "framework/ui/VellCaption.h"
#include "framework/ui/VellExtensions.h"
#include "framework/ui/VellNineSliceSpriteMeshGenerator.h"
#include "framework/ui/VellSprite.h"
#include "framework/ui/VellView.h"

namespace Vellora {

namespace {
constexpr const char* kChild = "textObj";
}

// ---- accessors ----------------------------------------------------------------------------------

VellView* VellTextField::View() {
    if (!_view) SetView(VellExtensions::FindOrAddComponent<VellView>(GetGameObject()));
    return _view.Get();
}

void VellTextField::SetView(VellView* view) {
    if (_view.Get() == view) return;
    if (_view) DisconnectView();
    // Held before connecting, because ConnectView calls View again; with nothing held yet, that
    // call would search and land back here. The old view is disconnected while it is still the
    // held one, since DisconnectView reaches only that. The sprite, generator and control setters
    // keep the same order.
    _view = view;
    if (view) ConnectView();
}

VellSprite* VellTextField::Sprite() {
    if (!_sprite) SetSprite(VellExtensions::FindOrAddComponent<VellSprite>(GetGameObject()));
    return _sprite.Get();
}

void VellTextField::SetSprite(VellSprite* sprite) {
    if (_sprite.Get() == sprite) return;
    if (_sprite) DisconnectSprite();
    _sprite = sprite;
    if (sprite) ConnectSprite();
}

VellNineSliceSpriteMeshGenerator* VellTextField::MeshGenerator() {
    if (!_vellMeshGenerator) SetMeshGenerator(VellExtensions::FindOrAddComponent<VellNineSliceSpriteMeshGenerator>(GetGameObject()));
    return _vellMeshGenerator.Get();
}

void VellTextField::SetMeshGenerator(VellNineSliceSpriteMeshGenerator* generator) {
    if (_vellMeshGenerator.Get() == generator) return;
    if (_vellMeshGenerator) DisconnectMeshGenerator();
    _vellMeshGenerator = generator;
    if (generator) ConnectMeshGenerator();
}

VellControl* VellTextField::Control() {
    if (!_control) SetControl(VellExtensions::FindOrAddComponent<VellControl>(GetGameObject()));
    return _control.Get();
}

void VellTextField::SetControl(VellControl* control) {
    if (_control.Get() == control) return;
    if (_control) DisconnectControl();
    _control = control;
    if (control) ConnectControl();
}

engine::BoxCollider* VellTextField::TriggerArea() {
    if (!_triggerArea) _triggerArea = VellExtensions::FindOrAddComponent<engine::BoxCollider>(GetGameObject());
    return _triggerArea.Get();
}

VellBitmapFontText* VellTextField::Text() {
    // Unlike the view, sprite, generator and control accessors, this one doesn't connect what it
    // finds; the change handler is added only by ConnectText.
    if (!_text) _text = VellCaption::FindOrCreate(*this, kChild);
    return _text.Get();
}

void VellTextField::SetText(const std::string& text) {
    engine::Ref<VellTextField> self(this);
    // The frame is refreshed even when the string turns out equal and no change event follows.
    UpdateTextFrame();
    if (!self) return;
    // Characters are counted after decoding, not as bytes: "né" is three bytes but shows as "**".
    // Going from "abc" to "xyz" in a secure field leaves the marks equal, so no change is
    // announced.
    if (VellBitmapFontText* shown = Text()) {
        // A secure field never shows (nor hands its text on to) anything but one mark per character.
        shown->SetText(KeyboardSecure ? std::string(engine::DecodeUtf8(text).size(), '*') : text);
    }
    // Kept even when the shown text refused the string or didn't change, so the next tap opens the
    // keyboard with what was last set.
    if (self) KeyboardPrePopulateText = text;
}

void VellTextField::KeyboardInput(const std::string& inputString) { SetText(inputString); }

// ---- lifecycle ----------------------------------------------------------------------------------

void VellTextField::AddCompanions() {
    engine::GameObject& go = GetGameObject();
    // Only missing ones are added; a mesh holder or renderer already on the object is kept.
    if (!go.GetComponent<engine::MeshFilter>()) go.AddComponent<engine::MeshFilter>();
    if (!go.GetComponent<engine::MeshRenderer>()) go.AddComponent<engine::MeshRenderer>();
}

void VellTextField::OnEnable() {
    engine::Ref<VellTextField> self(this);
    ConnectComponents();
    if (!self) return;
    // The broker's state is shared: one object of it serves every field of the scene.
    if (!GetWorld().FindObjectOfType<VellKeyboardManager>())
        GetWorld().CreateGameObject("VellKeyboardManager")->AddComponent<VellKeyboardManager>();
}

void VellTextField::OnDestroy() {
    // The broker holds its client by a plain pointer: it must not deliver to a field that is gone.
    if (VellKeyboardManager::ActiveControl() == this) VellKeyboardManager::SetInputControl(nullptr, "", KeyboardType);
}

// ---- wiring -------------------------------------------------------------------------------------

void VellTextField::ConnectComponents() {
    engine::Ref<VellTextField> self(this);
    ConnectView();
    if (self) ConnectControl();
    if (self) ConnectSprite();
    if (self) ConnectMeshGenerator();
    if (self) ConnectText();
    if (!self) return;
    // Runs last, once GeneratedMesh is attached, so this first mesh already sets the view's frame
    // and the collider.
    if (VellNineSliceSpriteMeshGenerator* generator = MeshGenerator()) generator->GenerateMesh();
}

void VellTextField::DisconnectComponents() {
    DisconnectView();
    DisconnectControl();
    DisconnectSprite();
    DisconnectMeshGenerator();
    DisconnectText();
}

void VellTextField::ConnectView() {
    VellView* view = View();
    if (!view) return;
    engine::Ref<VellTextField> self(this);
    // The handler holds a Ref instead of this, as the view can outlive the field; it then does
    // nothing. Assigning replaces whatever handler the slot had.
    view->viewDidLayout = [self](VellView& v) {
        if (VellTextField* f = self.Get()) f->ViewDidLayout(v);
    };
}

void VellTextField::DisconnectView() {
    // Works on the held reference rather than View(), which could add a component during teardown.
    // The reference stays, so the next enable connects the same view again.
    if (VellView* view = _view.Get()) view->viewDidLayout = nullptr;
}

void VellTextField::ConnectControl() {
    VellControl* control = Control();
    if (!control) return;
    engine::Ref<VellTextField> self(this);
    control->stateChanged = [self](VellControl& c, VellControlState from, VellControlState to) {
        if (VellTextField* f = self.Get()) f->ControlStateChanged(c, from, to);
    };
    control->releaseAsButton = [self](VellControl& c, VellGestureTouch* t) {
        if (VellTextField* f = self.Get()) f->TextFieldActivated(c, t);
    };
}

void VellTextField::DisconnectControl() {
    if (VellControl* control = _control.Get()) {
        control->stateChanged = nullptr;
        control->releaseAsButton = nullptr;
    }
}

void VellTextField::ConnectSprite() {
    VellSprite* sprite = Sprite();
    if (!sprite) return;
    engine::Ref<VellTextField> self(this);
    sprite->anchorPointChanged = [self](VellSprite& s) {
        if (VellTextField* f = self.Get()) f->SpriteAnchorPointChanged(s);
    };
    sprite->indexChanged = [self](VellSprite& s) {
        if (VellTextField* f = self.Get()) f->SpriteIndexChanged(s);
    };
}

void VellTextField::DisconnectSprite() {
    if (VellSprite* sprite = _sprite.Get()) {
        sprite->anchorPointChanged = nullptr;
        sprite->indexChanged = nullptr;
    }
}

void VellTextField::ConnectMeshGenerator() {
    VellNineSliceSpriteMeshGenerator* generator = MeshGenerator();
    if (!generator) return;
    engine::Ref<VellTextField> self(this);
    generator->generatedMesh = [self](VellMeshGenerator& g) {
        if (VellTextField* f = self.Get()) f->GeneratedMesh(g);
    };
}

void VellTextField::DisconnectMeshGenerator() {
    if (VellNineSliceSpriteMeshGenerator* generator = _vellMeshGenerator.Get()) generator->generatedMesh = nullptr;
}

void VellTextField::ConnectText() {
    VellBitmapFontText* text = Text();
    if (!text) return;
    // Connecting can run again while the handler is in place; the nonzero token stops a second
    // subscription, which would redraw twice for each change.
    if (m_textChanged == 0) {
        engine::Ref<VellTextField> self(this);
        m_textChanged = text->textChanged.Subscribe([self](VellText& t) {
            if (VellTextField* f = self.Get()) f->TextMeshChanged(t);
        });
    }
    text->ClampTextToFrame = true;
}

void VellTextField::DisconnectText() {
    if (VellBitmapFontText* text = _text.Get()) text->textChanged.Unsubscribe(m_textChanged);
    // Zero lets the next ConnectText subscribe again, also when the text is already gone.
    m_textChanged = 0;
}

// ---- handlers -----------------------------------------------------------------------------------

void VellTextField::ViewDidLayout(VellView& sender) {
    // The frame goes from view to generator here and comes back in GeneratedMesh once a mesh is
    // built, so the view ends with the generator's frame.
    if (VellNineSliceSpriteMeshGenerator* generator = MeshGenerator()) generator->SetFrame(sender.Frame());
}

void VellTextField::ControlStateChanged(VellControl& /*sender*/, VellControlState /*fromState*/, VellControlState /*toState*/) {}

void VellTextField::GeneratedMesh(VellMeshGenerator& /*sender*/) {
    VellView* view = View();
    VellNineSliceSpriteMeshGenerator* generator = MeshGenerator();
    if (!view || !generator) return;
    view->SetFrame(generator->Frame());
    // With copying off the collider keeps the size its owner gave it.
    if (!CopyTriggerArea()) return;
    if (engine::BoxCollider* area = TriggerArea()) {
        area->SetCenter(view->Frame().center);
        area->SetSize(view->Frame().size());
    }
}

void VellTextField::SpriteAnchorPointChanged(VellSprite& /*sender*/) {
    // The rebuilt mesh comes back through GeneratedMesh, which moves the view and the collider
    // along.
    if (VellNineSliceSpriteMeshGenerator* generator = MeshGenerator()) generator->GenerateMesh();
}

void VellTextField::SpriteIndexChanged(VellSprite& /*sender*/) {
    if (VellNineSliceSpriteMeshGenerator* generator = MeshGenerator()) generator->GenerateMesh();
}

void VellTextField::TextFieldActivated(VellControl& /*control*/, VellGestureTouch* /*touch*/) {
    VellKeyboardManager::SetInputControl(this, KeyboardPrePopulateText, KeyboardType, KeyboardAutocorrection, KeyboardMultiline,
                                         KeyboardSecure, KeyboardAlert, KeyboardTextPlaceholder);
}

void VellTextField::TextMeshChanged(VellText& /*text*/) {
    engine::Ref<VellTextField> self(this);
    // The frame comes first, as UpdateMesh draws the text clamped to it.
    UpdateTextFrame();
    if (!self) return;
    if (VellBitmapFontText* text = Text()) text->UpdateMesh();
}

void VellTextField::UpdateTextFrame() {
    VellView* view = View();
    VellNineSliceSpriteMeshGenerator* generator = MeshGenerator();
    VellBitmapFontText* text = Text();
    if (!view || !generator || !text) return;
    const engine::Bounds f = view->Frame();
    engine::Bounds inside;
    // Only x is inset: with x from 0 to 100, a left border of 8 and a right one of 12, the text
    // gets 8 to 88.
    inside.SetMinMax(f.min() + engine::Vector3(generator->Left(), 0, 0), f.max() - engine::Vector3(generator->Right(), 0, 0));
    text->SetFrame(inside);
}

} // namespace Vellora
