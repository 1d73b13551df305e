#pragma once
/// Routines: member functions written as C++20 coroutines that a component hosts and the frame
/// loop resumes at the moment their wait asks for. A routine's first step runs inside the start
/// call. A routine ends with its host: destroying or deactivating the host's object destroys the
/// coroutine frame (its locals are destructed) at its current wait.
///
///     engine::Routine Blink() { for (;;) { Toggle(); co_await engine::WaitForSeconds(0.5f); } }
///     StartCoroutine(Blink());
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Component;
class World;

enum class WaitKind { None, NextFrame, EndOfFrame, FixedStep, Seconds, RealSeconds, Until, While, Routine };

struct RoutineState;

/// The return type of a routine function. Move-only; starting it hands it to the world.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(o.m_handle, nullptr);
        }
        return *this;
    }
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }
    explicit operator bool() const { return bool(m_handle); }
    Handle Release() { return std::exchange(m_handle, nullptr); }

private:
    Handle m_handle;
};

/// The scheduler's record of one started routine.
struct RoutineState {
    Routine::Handle handle;
    std::weak_ptr<void> hostAnchor; // the hosting component's anchor: expired or cleared = host gone
    Component* host = nullptr;
    std::string name;               // set when started by name
    WaitKind wait = WaitKind::None;
    double until = 0;               // game or real time, by wait kind
    long frameRequested = 0;        // frame-phase waits resume on a later frame than this
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> awaited;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

/// A started routine: can be awaited by another routine and stopped; reads as done once ended.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineState> s) : m_state(std::move(s)) {}
    bool IsDone() const { return !m_state || m_state->finished; }
    explicit operator bool() const { return bool(m_state); }
    const std::shared_ptr<RoutineState>& State() const { return m_state; }

    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}

private:
    std::shared_ptr<RoutineState> m_state;
};

namespace detail {
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
void SetWait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> cond);
} // namespace detail

/// Resume on the next frame, after the per-frame handlers.
struct WaitForNextFrame : detail::WaitBase {
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::NextFrame, 0, {}); }
};
/// Resume at the end of this frame, after rendering and the interface pass.
struct WaitForEndOfFrame : detail::WaitBase {
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::EndOfFrame, 0, {}); }
};
/// Resume after the next fixed step (its handlers, physics and contacts).
struct WaitForFixedUpdate : detail::WaitBase {
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::FixedStep, 0, {}); }
};
/// Resume once this many seconds of scaled game time have passed (stalls at time scale 0).
struct WaitForSeconds : detail::WaitBase {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::Seconds, seconds, {}); }
};
/// Resume once this many seconds of unscaled real time have passed.
struct WaitForSecondsRealtime : detail::WaitBase {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::RealSeconds, seconds, {}); }
};
/// Resume on the first frame (after the per-frame handlers) on which the condition holds.
/// With g++ 12, a lambda that captures a shared_ptr written inside the co_await expression is
/// destroyed twice: name the lambda first (`auto ready = [p] {...}; co_await WaitUntil(ready);`).
struct WaitUntil : detail::WaitBase {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) { detail::SetWait(h, WaitKind::Until, 0, std::move(condition)); }
};
/// Resume on the first frame on which the condition no longer holds.
struct WaitWhile : detail::WaitBase {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    void await_suspend(Routine::Handle h) { detail::SetWait(h, WaitKind::While, 0, std::move(condition)); }
};

} // namespace engine
