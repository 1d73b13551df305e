#pragma once
/// Ends the program when the back key (Escape on a desktop) is released: placed in a scene that
/// has nowhere to go back to, such as the boot scene before the front end exists. Reads the key
/// through `Input`, so the world needs an InputSystem; without one it warns once and waits.
#include "engine/core/Component.h"

namespace engine {

class QuitOnBackKey final : public Behaviour {
public:
    void Update() override;

private:
    bool m_warned = false;
};

} // namespace engine
