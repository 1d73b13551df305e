/*
 * Connects the framework's keyboard broker to the engine's keyboard service. Open translates the
 * kind, asks the service for a keyboard and wraps it in an object the broker can poll for its text
 * and for whether it is done. The service is looked up again at each opening and closing, so no
 * pointer to it is kept between calls.
 */
#include "samples/PlatformKeyboard.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/KeyboardService.h"

namespace samples {

namespace {

engine::KeyboardService* LiveService() {
    engine::World* world = engine::World::Current();
    return world ? world->GetSystem<engine::KeyboardService>() : nullptr;
}

engine::KeyboardKind KindOf(Vellora::VellKeyboardType type) {
    using T = Vellora::VellKeyboardType;
    using K = engine::KeyboardKind;
    switch (type) {
    case T::ASCIICapable: return K::AsciiCapable;
    case T::NumbersAndPunctuation: return K::NumbersAndPunctuation;
    case T::URL: return K::Url;
    case T::NumberPad: return K::NumberPad;
    case T::PhonePad: return K::PhonePad;
    case T::NamePhonePad: return K::NamePhonePad;
    case T::EmailAddress: return K::EmailAddress;
    case T::Default: break;
    }
    // Default, and a value that matches no case, both end here.
    return K::Default;
}

/// One opening, as the broker polls it. Closing it closes the platform's keyboard only while
/// that is still this opening: a later opening has already taken its place.
class OpenKeyboard : public Vellora::VellKeyboard {
public:
    explicit OpenKeyboard(std::shared_ptr<engine::OnScreenKeyboard> keyboard) : m_keyboard(std::move(keyboard)) {}
    bool done() const override { return m_keyboard->IsDone(); }
    std::string text() const override { return m_keyboard->GetText(); }
    void Close() override {
        engine::KeyboardService* service = LiveService();
        // If A is opened and then B, GetOpen returns B, so closing A does nothing and B stays up.
        if (service && service->GetOpen() == m_keyboard) service->Close();
    }

private:
    // Shared with the service, so text and done can still be read after another opening has
    // replaced this one.
    std::shared_ptr<engine::OnScreenKeyboard> m_keyboard;
};

} // namespace

std::shared_ptr<Vellora::VellKeyboard> PlatformKeyboard::Open(const std::string& text, Vellora::VellKeyboardType type,
                                                              const Vellora::VellKeyboardOptions& /*options*/) {
    engine::KeyboardService* service = LiveService();
    if (!service) {
        engine::LogError("ERROR: (PlatformKeyboard) the world has no keyboard service to type into");
        return nullptr;
    }
    return std::make_shared<OpenKeyboard>(service->Open(text, KindOf(type)));
}

} // namespace samples
