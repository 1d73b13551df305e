/*
 * Keeps the one open keyboard and edits its text in place, so the caller holding the same handle
 * sees each change when it polls. Close and Finish both let go of it before calling OnClosed; only
 * Finish marks it done.
 */
#include "engine/services/KeyboardService.h"

namespace engine {

namespace {
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
} // namespace

std::shared_ptr<OnScreenKeyboard> KeyboardService::Open(std::string text, KeyboardKind kind, KeyboardOptions options) {
    Close();
    m_open = std::make_shared<OnScreenKeyboard>(std::move(text), kind, std::move(options));
    OnOpened(*m_open);
    return m_open;
}

void KeyboardService::Close() {
    if (!m_open) return;
    // The local handle keeps the keyboard alive through OnClosed, even when the caller has dropped
    // theirs.
    std::shared_ptr<OnScreenKeyboard> k = std::move(m_open);
    m_open.reset();
    k->m_closed = true;
    OnClosed(*k);
}

void KeyboardService::Append(std::string_view utf8) {
    if (!m_open) return;
    for (char c : utf8) {
        // A single-line field takes no line breaks.
        if ((c == '\n' || c == '\r') && !m_open->m_options.multiline) continue;
        m_open->m_text += c;
    }
}

void KeyboardService::EraseLastCharacter() {
    if (!m_open) return;
    std::string& t = m_open->m_text;
    while (!t.empty() && IsContinuationByte(t.back())) t.pop_back();
    // Now the lead byte goes: for "é" (C3 A9) the loop took A9, this takes C3.
    if (!t.empty()) t.pop_back();
}

void KeyboardService::SetText(std::string text) {
    if (m_open) m_open->m_text = std::move(text);
}

void KeyboardService::Finish() {
    if (!m_open) return;
    std::shared_ptr<OnScreenKeyboard> k = std::move(m_open);
    m_open.reset();
    k->m_done = true;
    k->m_closed = true;
    OnClosed(*k);
}

} // namespace engine
