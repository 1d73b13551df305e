/*
 * Reads a kerning pair through VellFontLine and prints it. The answers of Int are ignored, so an
 * unreadable number also leaves 0; VellFontData checks the line beforehand.
 */
#include "framework/ui/VellKerning.h"

#include "framework/ui/VellFontLine.h"

namespace Vellora {

VellKerning::VellKerning(std::string_view kerningLine) {
    VellFontLine line(kerningLine);
    line.Int("first", _first);
    line.Int("second", _second);
    line.Int("amount", _amount);
}

std::string VellKerning::ToString() const {
    return "[Vell_Kerning] first=" + std::to_string(_first) + ", second=" + std::to_string(_second) +
           ", amount=" + std::to_string(_amount);
}

} // namespace Vellora
