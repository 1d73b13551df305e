#include "game/frontend/FPSMeter_script.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gui/ScreenText.h"

namespace game {

void FPSMeter_script::Start() {
    if (!GetComponent<engine::ScreenText>()) {
        engine::Log("FramesPerSecond needs a GUIText component!", this);
        SetEnabled(false);
        return;
    }
    timeleft = updateInterval;
}

void FPSMeter_script::Update() {
    // Scaled frame time stops at time scale 0, and a rate over a frame of no time is no number.
    const float dt = engine::Time::UnscaledDeltaTime();
    if (dt <= 0) return;
    timeleft -= dt;
    accum += engine::Time::TimeScale() / dt;
    frames += 1;
    if (timeleft > 0) return;
    if (engine::ScreenText* text = GetComponent<engine::ScreenText>()) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.2f", double(accum / frames));
        text->SetText(shown);
    }
    accum = 0;
    frames = 0;
    timeleft = updateInterval;
}

} // namespace game
