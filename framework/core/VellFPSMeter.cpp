#include "framework/core/VellFPSMeter.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gui/ScreenText.h"

namespace Vellora {

void VellFPSMeter::Start() {
    if (!GetGameObject().GetComponent<engine::ScreenText>()) {
        engine::Log("FramesPerSecond needs a ScreenText component on its object", this);
        SetEnabled(false);
        return;
    }
    timeleft = updateInterval;
}

void VellFPSMeter::Update() {
    // Real frame time, so the interval keeps running and the rate reads 0 while paused.
    const float dt = engine::Time::UnscaledDeltaTime();
    timeleft -= dt;
    if (dt > 0.0f) accum += engine::Time::TimeScale() / dt; // a zero-length frame has no rate
    frames += 1.0f;
    if (timeleft > 0.0f) return;
    engine::ScreenText* text = GetGameObject().GetComponent<engine::ScreenText>();
    if (text) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.2f", frames > 0.0f ? accum / frames : 0.0f);
        text->SetText(shown);
    }
    accum = 0.0f;
    frames = 0.0f;
    timeleft = updateInterval;
}

} // namespace Vellora
