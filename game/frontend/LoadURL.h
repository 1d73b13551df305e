#pragma once
/// A canvas button's action that opens a web page in the system browser (through the world's
/// link opener, which refuses anything but http and https addresses).
#include <string>

#include "engine/core/Component.h"

namespace game {

class LoadURL : public engine::Behaviour {
    FD_MESSAGES(LoadURL)
public:
    void LoadURLWithString(std::string url);
};

} // namespace game
