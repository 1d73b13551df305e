/*
 * Records in a routine's RoutineState what it waits for, and turns an exception leaving a routine
 * into an error line. SetWait handles times and conditions; Coroutine's await_suspend handles
 * waiting for another routine. Both only write the state and resume nothing themselves.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // Routines never throw by design; one that does is ended with an error, not a crash.
    try {
        // Thrown again so that the catch clauses can tell its type.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        LogError(std::string("ERROR: (routine) ended by an exception: ") + e.what());
    } catch (...) {
        LogError("ERROR: (routine) ended by an exception");
    }
}

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> cond) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    World* w = World::Current();
    s->wait = kind;
    s->condition = std::move(cond);
    s->frameRequested = w ? w->GetTime().frameCount : 0;
    // Deadlines are absolute: 2.5 seconds asked at time 10 gives 12.5. Without a world the count
    // starts at 0.
    if (kind == WaitKind::Seconds) s->until = (w ? w->GetTime().time : 0) + seconds;
    if (kind == WaitKind::RealSeconds) s->until = (w ? w->GetTime().realtimeSinceStartup : 0) + seconds;
}
} // namespace detail

void Coroutine::await_suspend(Routine::Handle h) const noexcept {
    RoutineState* s = h.promise().state;
    if (!s) return;
    World* w = World::Current();
    s->wait = WaitKind::Routine;
    s->awaited = m_state;
    s->frameRequested = w ? w->GetTime().frameCount : 0;
}

} // namespace engine
