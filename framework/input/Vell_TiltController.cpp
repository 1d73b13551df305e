/*
 * Each update turns the acceleration into an angle and compares it with the rest angle of the
 * current orientation, if that orientation is switched on. Two flags, shared by all orientations,
 * arm the left and right events: raising one disarms it until the angle returns near rest.
 */
#include "framework/input/Vell_TiltController.h"

#include <cmath>
#include "engine/input/Input.h"

namespace Vellora {

void Vell_TiltController::Update() {
    const engine::Vector3 acc = engine::Input::Acceleration();
    float a = acc.x, b = acc.y;
    if (gyroPlane == GYRO_PLANE::XZ) b = acc.z;
    if (gyroPlane == GYRO_PLANE::YZ) a = acc.y, b = acc.z;
    // atan2 gives -180 to 180 degrees, so the shift yields 0 to 360; a = -1, b = 0 gives 90.
    rotationAngle = std::atan2(a, b) * 57.29578f + 180.0f;
    // The defaults give 20 * 0.2 = 4 degrees. A fraction above 1 would overlap the firing range
    // and let an event repeat every frame.
    const float reset = targetRotationAngle * tiltResetThreshold;
    switch (engine::Input::GetDeviceOrientation()) {
    case engine::DeviceOrientation::LandscapeLeft: if (landscapeLeft) AroundRest(90, reset); break;
    case engine::DeviceOrientation::LandscapeRight: if (landscapeRight) AroundRest(270, reset); break;
    case engine::DeviceOrientation::PortraitUpsideDown: if (portraitUpsideDown) AroundRest(180, reset); break;
    case engine::DeviceOrientation::Portrait: if (portrait) AroundPortrait(reset); break;
    default: break;
    }
}

void Vell_TiltController::AroundRest(float r, float reset) {
    const float a = rotationAngle, t = targetRotationAngle;
    // With rest 90, target 20 and reset 4, left arms up to 94 and fires from 110; right arms from
    // 86 and fires down to 70.
    if (a <= r + reset) tiltLeftAvilable = true;
    if (a >= r - reset) tiltRightAvailable = true;
    if (tiltLeftAvilable && a >= r + t) {
        tiltLeftAvilable = false;
        TiltLeft.Raise();
    } else if (tiltRightAvailable && a <= r - t) {
        tiltRightAvailable = false;
        TiltRight.Raise();
    }
}

// Portrait rests at 0, where the angle wraps at 360.
void Vell_TiltController::AroundPortrait(float reset) {
    const float a = rotationAngle, t = targetRotationAngle;
    // With the defaults, left fires from 20 to 90 and right from 270 to 340; each re-arms within 4
    // degrees of rest or on the opposite side.
    if (a <= reset || (a >= 270 && a <= 360)) tiltLeftAvilable = true;
    if (a >= 360 - reset || (a >= 0 && a <= 90)) tiltRightAvailable = true;
    if (tiltLeftAvilable && a >= t && a <= 90) {
        tiltLeftAvilable = false;
        TiltLeft.Raise();
    } else if (tiltRightAvailable && a >= 270 && a <= 360 - t) {
        tiltRightAvailable = false;
        TiltRight.Raise();
    }
}

} // namespace Vellora
