#pragma once
/// An editable one-box text input: a nine-slice background inside a view frame, a bitmap-font
/// text on the child "textObj" laid out between the background's left and right borders, and a
/// touch control. A tap opens the on-screen keyboard through the keyboard broker, pre-filled with
/// the field's text; the finished text comes back through `KeyboardInput` and is shown. Code sets
/// text with `SetText`. A secure field shows one "*" per character and keeps the real text only
/// in `KeyboardPrePopulateText`. A field that goes while the broker waits for it withdraws.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/input/VellControl.h"
#include "framework/input/VellKeyboardManager.h"
#include "engine/physics/BoxCollider.h"

namespace Vellora {

class VellBitmapFontText;
class VellMeshGenerator;
class VellNineSliceSpriteMeshGenerator;
class VellSprite;
class VellText;
class VellView;

class VellTextField : public engine::Behaviour, public IVellKeyboard {
public:
    /// The text the keyboard opens with; follows the field's text.
    std::string KeyboardPrePopulateText;
    VellKeyboardType KeyboardType = VellKeyboardType::Default;
    // Handed to the broker with each request.
    bool KeyboardAutocorrection = false;
    bool KeyboardMultiline = false;
    bool KeyboardSecure = false;
    bool KeyboardAlert = false;
    std::string KeyboardTextPlaceholder;

    /// `SetText`: how the broker delivers the typed text.
    void KeyboardInput(const std::string& inputString) override;
    // Collaborators on the field's object, found or added on first read; another one is
    // disconnected from and connected to. The generator is a nine-slice one.
    virtual VellView* View();
    virtual void SetView(VellView* view);
    virtual VellSprite* Sprite();
    virtual void SetSprite(VellSprite* sprite);
    virtual VellNineSliceSpriteMeshGenerator* MeshGenerator();
    virtual void SetMeshGenerator(VellNineSliceSpriteMeshGenerator* generator);
    virtual VellControl* Control();
    virtual void SetControl(VellControl* control);
    virtual engine::BoxCollider* TriggerArea();
    virtual bool CopyTriggerArea() const { return _copyTriggerArea; }
    virtual void SetCopyTriggerArea(bool copy) { _copyTriggerArea = copy; }
    /// The text on the child "textObj" (made when missing); connected by `ConnectText`.
    virtual VellBitmapFontText* Text();
    virtual void ConnectComponents();
    virtual void DisconnectComponents();
    virtual void ConnectView();
    virtual void DisconnectView();
    virtual void ConnectSprite();
    virtual void DisconnectSprite();
    virtual void ConnectMeshGenerator();
    virtual void DisconnectMeshGenerator();
    virtual void ConnectControl();
    virtual void DisconnectControl();
    /// Adds `TextMeshChanged` beside other handlers of the text's `textChanged` (once) and clamps it to its frame.
    virtual void ConnectText();
    virtual void DisconnectText();
    /// The view's frame less the generator's left and right borders.
    virtual void UpdateTextFrame();
    virtual void ViewDidLayout(VellView& sender);
    /// The field shows no state frames.
    virtual void ControlStateChanged(VellControl& sender, VellControlState fromState, VellControlState toState);
    virtual void GeneratedMesh(VellMeshGenerator& sender);
    virtual void SpriteAnchorPointChanged(VellSprite& sender);
    virtual void SpriteIndexChanged(VellSprite& sender);
    /// Asks the broker for the keyboard with every keyboard option of the field.
    virtual void TextFieldActivated(VellControl& control, VellGestureTouch* touch);
    virtual void TextMeshChanged(VellText& text);

    /// Shows the text (redrawing only when it changed) and keeps it as the keyboard's pre-fill.
    void SetText(const std::string& text);

    /// A field draws its background into its object's mesh holder with its renderer.
    void AddCompanions() override;
    /// Connects, builds the background, and makes the scene's keyboard broker when it has none.
    void OnEnable() override;
    void OnDisable() override { DisconnectComponents(); }
    void OnDestroy() override;

protected:
    friend struct UiRegistration;
    engine::Ref<VellView> _view;
    engine::Ref<VellSprite> _sprite;
    engine::Ref<VellNineSliceSpriteMeshGenerator> _vellMeshGenerator;
    engine::Ref<VellControl> _control;
    engine::Ref<engine::BoxCollider> _triggerArea;
    bool _copyTriggerArea = true;
    engine::Ref<VellBitmapFontText> _text;

private:
    engine::EventToken m_textChanged = 0; // our handler in the text's textChanged, 0 when none
};

} // namespace Vellora
