/*
 * Serves the game's static clock calls from the TimeState of whichever world is current at the
 * moment of the call. Getters and setters share one lookup, so a setter changes that world's live
 * state and the frame loop picks the value up when it next reads it.
 */
#include "engine/core/Time.h"

#include "engine/core/Check.h"
#include "engine/core/World.h"

namespace engine {

namespace {
TimeState& State() {
    // Settings made without a world stay in this fallback; creating a world does not copy them
    // over.
    static TimeState fallback; // only before any world exists
    World* w = World::Current();
    return w ? w->GetTime() : fallback;
}
} // namespace

float Time::DeltaTime() {
    const TimeState& t = State();
    return t.inFixedTimeStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    // The negated comparison also catches NaN, which `seconds <= 0` would let through.
    FAIL_IF(!(seconds > 0.0f), "ERROR: (Time) fixed step must be positive");
    State().fixedDeltaTime = seconds;
}
float Time::TimeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) {
    FAIL_IF(!(scale >= 0.0f), "ERROR: (Time) time scale must be zero or more");
    State().timeScale = scale;
}
// The clock adds up in double and is narrowed at the read: past 131072 seconds, neighbouring
// floats are 1/64 s apart.
float Time::GameTime() { return float(State().time); }
float Time::UnscaledTime() { return float(State().unscaledTime); }
float Time::RealtimeSinceStartup() { return float(State().realtimeSinceStartup); }
float Time::TimeSinceLevelLoad() { return float(State().timeSinceLevelLoad); }
float Time::FixedTime() { return float(State().fixedTime); }
float Time::MaximumDeltaTime() { return State().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) {
    FAIL_IF(!(seconds > 0.0f), "ERROR: (Time) maximum frame time must be positive");
    State().maximumDeltaTime = seconds;
}
int Time::TargetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
long Time::FrameCount() { return State().frameCount; }
bool Time::InFixedTimeStep() { return State().inFixedTimeStep; }

} // namespace engine
