#pragma once
/// Turns the accelerometer into a tilt to the left and a tilt to the right beyond a target angle
/// from the rest angle of the device's orientation; each fires once until the device comes back
/// near its rest angle.
#include <cstdint>
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Vellora {

enum class GYRO_PLANE : std::uint8_t { XY = 0, XZ = 1, YZ = 2 };

class Vell_TiltController : public engine::Behaviour {
public:
    engine::Event<> TiltLeft;
    engine::Event<> TiltRight;
    float targetRotationAngle = 20; // degrees
    float tiltResetThreshold = 0.2f; // fraction of the target angle that re-arms a direction
    bool landscapeLeft = false, landscapeRight = false, portrait = false, portraitUpsideDown = false;
    GYRO_PLANE gyroPlane = GYRO_PLANE::XY;

    float RotationAngle() const { return rotationAngle; }
    void Update() override;

private:
    void AroundRest(float rest, float reset);
    void AroundPortrait(float reset);

    float rotationAngle = 0;
    bool tiltLeftAvilable = true;
    bool tiltRightAvailable = true;
};

} // namespace Vellora
