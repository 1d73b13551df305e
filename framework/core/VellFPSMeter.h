#pragma once
/// Shows the mean frame rate, in game time, in the ScreenText on its object, refreshed every
/// `updateInterval` seconds of real time (0.00 while the time scale is 0). Without a ScreenText
/// it says so once and disables itself.
#include "engine/core/Component.h"

namespace Vellora {

class VellFPSMeter : public engine::Behaviour {
public:
    float updateInterval = 0.5f;
    float accum = 0.0f;    ///< sum of this interval's per-frame rates
    float frames = 0.0f;   ///< frames in this interval
    float timeleft = 0.0f; ///< seconds left in this interval

    void Start() override;
    void Update() override;
};

} // namespace Vellora
