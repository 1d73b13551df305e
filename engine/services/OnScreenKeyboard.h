#pragma once
/// One opening of the on-screen keyboard, with its kind and options: the keyboard service edits it,
/// the caller that opened it polls it (done flag, text) and may drop it.
#include <string>

namespace engine {

enum class KeyboardKind {
    Default,
    AsciiCapable,
    NumbersAndPunctuation,
    Url,
    NumberPad,
    PhonePad,
    NamePhonePad,
    EmailAddress,
    Search,
};

struct KeyboardOptions {
    bool autocorrect = false;
    bool multiline = false;
    bool secure = false; // shown masked
    bool alert = false;
    std::string placeholder;
};

class OnScreenKeyboard {
public:
    OnScreenKeyboard(std::string text, KeyboardKind kind, KeyboardOptions options)
        : m_text(std::move(text)), m_kind(kind), m_options(std::move(options)) {}

    const std::string& GetText() const { return m_text; }
    KeyboardKind GetKind() const { return m_kind; }
    const KeyboardOptions& GetOptions() const { return m_options; }
    /// The player finished the text (Return, Done).
    bool IsDone() const { return m_done; }
    /// Still on screen: neither done nor closed.
    bool IsActive() const { return !m_done && !m_closed; }
    /// Closed without being done.
    bool WasCanceled() const { return m_closed && !m_done; }
    /// The text as the field shows it: one '*' per character when secure.
    std::string GetDisplayText() const;

private:
    friend class KeyboardService;
    std::string m_text;
    KeyboardKind m_kind;
    KeyboardOptions m_options;
    bool m_done = false;
    bool m_closed = false;
};

} // namespace engine
