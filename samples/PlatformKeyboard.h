#pragma once
/// How the framework's keyboard broker reaches this platform's on-screen keyboard: each opening
/// goes to the live world's keyboard service (in a window, the window's typing; Return finishes,
/// Escape closes). The sample scenes' text fields are typed through it; AddSampleContent installs
/// it. The kind is passed on and the other options are left at the platform's defaults, as the
/// broker promises its clients.
#include <memory>
#include <string>

#include "framework/input/VellKeyboardManager.h"

namespace samples {

class PlatformKeyboard : public Vellora::VellKeyboardService {
public:
    /// None, after an error, when the live world has no keyboard service.
    std::shared_ptr<Vellora::VellKeyboard> Open(const std::string& text, Vellora::VellKeyboardType type,
                                                const Vellora::VellKeyboardOptions& options) override;
};

} // namespace samples
