#pragma once
/// The trigger volume beyond the fence: the first batted fruit (tagged "HRD_Ball_Hit") to enter
/// it during a pitch sets `homerunDetected`, makes a copy of the crowd particle template where
/// the template stands and plays "Crowd HomeRun"; the copy goes 2 s later. The flag is
/// class-wide, so every detector of the scene cheers once per pitch between them; the derby
/// manager clears it when the pitch button is pressed.
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Template.h"

namespace game {

class HomeRunDetector : public engine::Behaviour {
public:
    static constexpr float kCheerSeconds = 2.0f;
    static inline bool homerunDetected = false;

    engine::TemplateRef _particleSystem; // the crowd's effect; none cheers without it

    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace game
