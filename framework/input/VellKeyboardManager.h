#pragma once
/// Brokers the on-screen keyboard for text widgets: one client at a time asks for it and is
/// handed the finished text. Its state is static, shared by every instance; the keyboard itself
/// comes from a `VellKeyboardService` that the platform (or a test) installs.
#include <memory>
#include <optional>
#include <string>
#include "engine/core/Component.h"

namespace Vellora {

/// A widget waiting for text.
class IVellKeyboard {
public:
    virtual ~IVellKeyboard() = default;
    virtual void KeyboardInput(const std::string& inputString) = 0;
};

enum class VellKeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad, EmailAddress };

struct VellKeyboardOptions {
    bool autoCorrect = false;
    bool multiLine = false;
    bool secure = false; // the keyboard hides what is typed
    bool alert = false;
    std::string placeHolder;
};

/// One open on-screen keyboard.
class VellKeyboard {
public:
    virtual ~VellKeyboard() = default;
    virtual bool done() const = 0;
    virtual std::string text() const = 0;
    virtual void Close() = 0;
};

class VellKeyboardService {
public:
    virtual ~VellKeyboardService() = default;
    virtual std::shared_ptr<VellKeyboard> Open(const std::string& text, VellKeyboardType type, const VellKeyboardOptions& options) = 0;
};

class VellKeyboardManager : public engine::Behaviour {
public:
    static IVellKeyboard* ActiveControl();
    static void SetActiveControl(IVellKeyboard* control);
    static std::shared_ptr<VellKeyboard> KeyBoard();
    static void SetKeyBoard(std::shared_ptr<VellKeyboard> keyboard);
    /// None while no client waits.
    static const std::optional<std::string>& InputString();
    static void SetInputString(std::optional<std::string> text);
    static void SetKeyboardService(std::shared_ptr<VellKeyboardService> service);

    static void SetInputControl(IVellKeyboard* control, const std::string& text, VellKeyboardType type);
    /// Opens the keyboard for `control` with every option passed on; no control closes it.
    static void SetInputControl(IVellKeyboard* control, const std::string& text, VellKeyboardType type, bool autoCorrect,
                                bool multiLine, bool secure, bool alert, const std::string& placeHolder);
    /// A new scene drops the request without delivering text. The shared state hears the scene
    /// manager's scene-loaded event from its first use on, whether or not a manager survives.
    static void OnSceneLoaded();
    /// The desktop's typing: the characters typed this frame (engine::Input::InputString) go onto
    /// InputString, a backspace takes its last character off, and Return or a line feed hands
    /// the text to ActiveControl, which ends the request. Nothing happens while no client waits.
    /// The frame step does not call it; a desktop build that types without the on-screen
    /// keyboard calls it once per frame.
    static void UpdateDesktopTyping();

    void Awake() override;
    void Update() override;
};

} // namespace Vellora
