#pragma once
/// Raises `TimedEvent` once, a given number of milliseconds of game time after each StartTimer
/// (it stretches with the time scale and stands still at 0). Several timers may run at once;
/// they end with the component or with StopAllCoroutines.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace Vellora {

class VellMonoTimer : public engine::Behaviour {
public:
    engine::Event<> TimedEvent;

    void StartTimer(float timer);
    virtual void OnTimedEvent() { TimedEvent.Raise(); }

private:
    engine::Routine Wait(float seconds);
};

} // namespace Vellora
