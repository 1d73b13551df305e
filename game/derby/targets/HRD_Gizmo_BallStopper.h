#pragma once
/// A volume that kills the batted fruit's motion: its first touch in a pitch (with a contact
/// point) stops the fruit dead and gives it a heavy drag, so that it comes to rest and reports
/// its own stop. It scores nothing.
#include "engine/core/Event.h"
#include "engine/physics/Collision.h"
#include "game/derby/HRD_Gizmo_ColoredGizmo.h"

namespace game {

class HRD_Gizmo_BallStopper : public HRD_Gizmo_ColoredGizmo {
public:
    float DragAdded = 0; // set on the scene object

    bool Triggered() const { return _triggered; }

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    /// Joins the derby manager's StartPitch and DebugHit.
    void OnEnable() override;
    void OnDisable() override;
    virtual void StartPitch();

protected:
    bool _triggered = false;

private:
    engine::EventToken m_startToken = 0, m_debugToken = 0;
    bool m_joined = false;
};

} // namespace game
