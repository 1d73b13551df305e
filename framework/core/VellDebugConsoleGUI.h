#pragma once
/// A debug overlay drawn with the immediate-mode interface: a "Console" button that opens a
/// command row ("Enter" runs nothing yet) and a log panel showing the text given to HandleLog.
/// It also writes a "Test Log: " line with the local date and time every 60 frames.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Vellora {

class VellDebugConsoleGUI : public engine::Behaviour {
public:
    bool useOnGUI = true; ///< draw at all
    bool show = false;    ///< console open
    bool expand = false;  ///< log panel open
    std::string log;
    std::string command;
    engine::Vector2 scrollPosition{0.0f};
    int i = 0; ///< frame counter

    void HandleLog(const std::string& newLog);

    void Update() override;
    void OnGUI() override;
};

} // namespace Vellora
