#pragma once
/// The game's frame-rate meter: the mean rate of the frames of each half second, in game time
/// (time scale over frame time), with two decimals in the on-screen text on its own object.
/// It measures in real frame time, so it keeps showing while the game is paused (0.00); a frame
/// of no time has no rate and is left out.
#include "engine/core/Component.h"

namespace game {

class FPSMeter_script : public engine::Behaviour {
public:
    float updateInterval = 0.5f;
    float accum = 0;    ///< sum of the rates measured since the last display
    float frames = 0;   ///< frames since the last display
    float timeleft = 0; ///< seconds until the next display

    void Start() override;
    void Update() override;
};

} // namespace game
