#pragma once
/// The trigger volume at the plate. A pitched fruit (tagged "HRD_Ball_Pitch") entering it is
/// marked a strike and raises `BallEntersTheZone`; one leaving it raises `BallExitsTheZone`,
/// which the derby manager counts as a missed pitch while the pitch can still be hit. Other
/// objects pass through unnoticed.
#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "game/derby/HRD_Gizmo_ColoredGizmo.h"

namespace game {

class HRD_Gizmo_HitZone : public HRD_Gizmo_ColoredGizmo {
public:
    engine::Event<> BallEntersTheZone;
    engine::Event<> BallExitsTheZone;

    virtual void OnBallEntersTheZone();
    virtual void OnBallExitsTheZone();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    /// Whether the object carries the framework samples' prototype ball, known to the scene
    /// files as "NewBall" (the game does not include the samples).
    static bool IsPrototypeBall(const engine::GameObject& go);
};

} // namespace game
