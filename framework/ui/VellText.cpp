/*
 * Filters, stores and then announces each new string.
 */
#include "framework/ui/VellText.h"

namespace Vellora {

void VellText::KeyboardInput(const std::string& inputString) { SetText(inputString); }

bool VellText::AllowInput(const std::optional<std::string>& /*text*/) { return true; }

void VellText::SetText(std::optional<std::string> value) {
    if (value == _text || !AllowInput(value)) return;
    _text = std::move(value);
    // TextChanged is overridable and may destroy this text; the guard then keeps the event from
    // being raised on a dead object.
    engine::Ref<VellText> self(this);
    TextChanged();
    if (self) textChanged.Raise(*this);
}

void VellText::SetLineSpacing(float spacing) { _lineSpacing = spacing >= 0.1f ? spacing : 0.1f; }

} // namespace Vellora
