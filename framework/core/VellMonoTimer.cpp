/*
 * Turns milliseconds into seconds and waits in a coroutine before raising the event.
 */
#include "framework/core/VellMonoTimer.h"

namespace Vellora {

void VellMonoTimer::StartTimer(float timer) { StartCoroutine(Wait(timer / 1000.0f)); }

engine::Routine VellMonoTimer::Wait(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    OnTimedEvent();
}

} // namespace Vellora
