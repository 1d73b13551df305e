/*
 * Masks secure text by counting every byte that does not continue a UTF-8 character, so "é", two
 * bytes, shows one star.
 */
#include "engine/services/OnScreenKeyboard.h"

namespace engine {

namespace {
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
} // namespace

std::string OnScreenKeyboard::GetDisplayText() const {
    if (!m_options.secure) return m_text;
    std::string masked;
    for (char c : m_text)
        if (!IsContinuationByte(c)) masked += '*';
    return masked;
}

} // namespace engine
