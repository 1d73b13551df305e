// The swing and the launch: the launch forces of each pitch, the bat's parking place, and the
// hit zone's report of a pitch that went by.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"

namespace game {

namespace {
constexpr float kCos45 = 0.70710677f;
/// A field whose distance plus height is 0 or less gives no flight time: no force.
float FiniteOrZero(float force) { return std::isfinite(force) ? force : 0.0f; }
} // namespace

void HRD_Manager_HomeRunDerby::CalculateBatForce(float ballHeightInitial, float ballMassActual) {
    // The home-run force uses the reference mass and standard gravity; the back-wall force the
    // fruit's own mass and the physics engine's gravity.
    const float tHR = std::sqrt(2.0f * (_distanceForHomeRun + ballHeightInitial) / _gravity);
    const float tBW = std::sqrt(2.0f * (_distanceToBackWall + ballHeightInitial) / std::abs(engine::Physics::GetGravity().y));
    _maxBallFlightForce = FiniteOrZero((_distanceToBackWall / tBW) * ballMassActual / kCos45);
    _ballFlightForce = FiniteOrZero(_ballMassStandard * (_distanceForHomeRun / tHR) / kCos45);
}

void HRD_Manager_HomeRunDerby::SwingBatEnd() {
    engine::GameObject* b = bat.Get();
    if (!b) return;
    b->GetTransform().SetPosition(_offScreenLoc);
    if (auto* body = b->GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(engine::Vector3(0));
        body->SetAngularVelocity(engine::Vector3(0));
    }
}

void HRD_Manager_HomeRunDerby::BallExitsTheZone() { PitchNotHit(); }

void HRD_Manager_HomeRunDerby::SwingBatStart(Vellora::Vell_GestureRecognizer*) {}

void HRD_Manager_HomeRunDerby::BallHit(const engine::Collision&) {}

} // namespace game
