#pragma once
/// Makes the field's pick-ups and puts them on the spots tagged "Collectible".
#include "engine/core/Component.h"

namespace game {

class CollectibleManager : public engine::Behaviour {
public:
    /// Called once by the derby manager when it wakes, after the field is built.
    void Init() {}
};

} // namespace game
