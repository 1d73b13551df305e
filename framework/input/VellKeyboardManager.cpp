#include "framework/input/VellKeyboardManager.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"

namespace Vellora {

namespace {
// The broker's state is shared by every manager, as one keyboard serves the whole app.
struct KeyboardState {
    IVellKeyboard* active = nullptr;
    std::shared_ptr<VellKeyboard> keyboard;
    std::optional<std::string> input;
    std::shared_ptr<VellKeyboardService> service;
};
KeyboardState& State() {
    static KeyboardState s;
    // Joined with the state rather than by a manager: the widget that asked may go with the old
    // scene, and so may the manager, yet a later manager must not hand text to it.
    [[maybe_unused]] static const engine::EventToken loaded =
        engine::SceneManager::sceneLoaded.Subscribe([](engine::Scene, engine::LoadSceneMode) { VellKeyboardManager::OnSceneLoaded(); });
    return s;
}
} // namespace

IVellKeyboard* VellKeyboardManager::ActiveControl() { return State().active; }
void VellKeyboardManager::SetActiveControl(IVellKeyboard* control) { State().active = control; }
std::shared_ptr<VellKeyboard> VellKeyboardManager::KeyBoard() { return State().keyboard; }
void VellKeyboardManager::SetKeyBoard(std::shared_ptr<VellKeyboard> keyboard) { State().keyboard = std::move(keyboard); }
const std::optional<std::string>& VellKeyboardManager::InputString() { return State().input; }
void VellKeyboardManager::SetInputString(std::optional<std::string> text) { State().input = std::move(text); }
void VellKeyboardManager::SetKeyboardService(std::shared_ptr<VellKeyboardService> service) { State().service = std::move(service); }

void VellKeyboardManager::SetInputControl(IVellKeyboard* control, const std::string& text, VellKeyboardType type) {
    SetInputControl(control, text, type, false, false, false, false, "");
}

void VellKeyboardManager::SetInputControl(IVellKeyboard* control, const std::string& text, VellKeyboardType type,
                                          bool autoCorrect, bool multiLine, bool secure, bool alert,
                                          const std::string& placeHolder) {
    KeyboardState& s = State();
    s.active = control;
    if (!control) {
        s.input.reset();
        if (s.keyboard) s.keyboard->Close();
        s.keyboard.reset();
        return;
    }
    s.input = text;
    if (s.keyboard) s.keyboard->Close(); // the earlier client never hears back
    s.keyboard.reset();
    if (!s.service) {
        engine::LogError("ERROR: (VellKeyboardManager) no on-screen keyboard on this platform");
        return;
    }
    s.keyboard = s.service->Open(text, type, VellKeyboardOptions{autoCorrect, multiLine, secure, alert, placeHolder});
}

void VellKeyboardManager::OnSceneLoaded() {
    KeyboardState& s = State();
    s.active = nullptr;
    s.keyboard.reset();
}

void VellKeyboardManager::UpdateDesktopTyping() {
    KeyboardState& s = State();
    if (!s.active) return;
    const std::string typed = engine::Input::InputString();
    std::string& text = s.input ? *s.input : s.input.emplace();
    for (char c : typed) {
        if (c == '\b') {
            // One character, not one byte: a UTF-8 character's continuation bytes go with it.
            while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
            if (!text.empty()) text.pop_back();
        } else if (c == '\r' || c == '\n') {
            IVellKeyboard* client = s.active;
            const std::string done = text;
            s.active = nullptr;
            if (s.keyboard) s.keyboard->Close(); // typed here, so no keyboard is waited on
            s.keyboard.reset();
            client->KeyboardInput(done);
            return;
        } else {
            text += c;
        }
    }
}

void VellKeyboardManager::Awake() { State().input = std::string(); }

void VellKeyboardManager::Update() {
    KeyboardState& s = State();
    if (!s.active || !s.keyboard || !s.keyboard->done()) return;
    IVellKeyboard* client = s.active;
    const std::string text = s.keyboard->text();
    s.active = nullptr;
    s.keyboard.reset();
    client->KeyboardInput(text);
}

} // namespace Vellora
