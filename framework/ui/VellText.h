#pragma once
/// The toolkit's text model: a string (none until set) with its layout settings, announcing each
/// accepted change of the string. It is a keyboard client: typed text arrives as a new string.
/// Writing the settings draws nothing; the next change of the string (or the owner) redraws.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/input/VellKeyboardManager.h"

namespace Vellora {

class VellText : public engine::Behaviour, public IVellKeyboard {
public:
    enum class HorizontalJustification { Left = 0, Center = 1, Right = 2 };
    enum class VerticalJustification { Top = 0, Center = 1, Bottom = 2 };

    /// After each accepted change of the text, once `TextChanged` ran. An event: the text field
    /// adds its handler beside whatever its owner put there.
    engine::Event<VellText&> textChanged;

    /// Writes `Text`.
    void KeyboardInput(const std::string& inputString) override;
    virtual const std::optional<std::string>& Text() const { return _text; }
    /// Equal to the current text, or refused by `AllowInput`: nothing. Otherwise stored, then
    /// `TextChanged`, then `textChanged`.
    virtual void SetText(std::optional<std::string> value);
    /// Hook for derived classes; true.
    virtual bool AllowInput(const std::optional<std::string>& text);
    /// Hook for derived classes; nothing.
    virtual void TextChanged() {}

    HorizontalJustification Horizontal() const { return _horizontalJustification; }
    void SetHorizontal(HorizontalJustification j) { _horizontalJustification = j; }
    VerticalJustification Vertical() const { return _verticalJustification; }
    void SetVertical(VerticalJustification j) { _verticalJustification = j; }
    bool Multiline() const { return _multiline; }
    void SetMultiline(bool multiline) { _multiline = multiline; }
    float CharacterSize() const { return _characterSize; }
    void SetCharacterSize(float size) { _characterSize = size; }
    float CharacterSpacing() const { return _characterSpacing; }
    void SetCharacterSpacing(float spacing) { _characterSpacing = spacing; }
    float LineSpacing() const { return _lineSpacing; }
    /// Never below 0.1 (a value that is not a number too).
    void SetLineSpacing(float spacing);

protected:
    friend struct UiRegistration;
    std::optional<std::string> _text;
    HorizontalJustification _horizontalJustification = HorizontalJustification::Left;
    VerticalJustification _verticalJustification = VerticalJustification::Center;
    bool _multiline = true;
    float _characterSize = 1;
    float _characterSpacing = 1;
    float _lineSpacing = 1;
};

} // namespace Vellora
