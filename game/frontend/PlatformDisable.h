#pragma once
/// Hides its object on this platform unless it is marked for it: every frame, an object not
/// marked `onAndroid` is deactivated (which also ends these calls).
#include "engine/core/Component.h"

namespace game {

class PlatformDisable : public engine::Behaviour {
public:
    bool onAndroid = false;
    bool oniOS = false; // set in the editor; nothing reads it

    void Update() override;
};

} // namespace game
