#pragma once
/// A trigger volume high above the field: each time the batted fruit leaves it, the commentator
/// remarks on the very high hit.
#include "engine/core/Component.h"

namespace game {

class VeryHighHitDetector : public engine::Behaviour {
public:
    static constexpr const char* kBattedTag = "HRD_Ball_Hit";

    void OnTriggerExit(engine::Collider& other) override;
};

} // namespace game
