#pragma once
/// A small state machine over a context of type `T`: one cached state object per state type,
/// End of the old state before Begin of the new one, then `StateChanged`. Whoever builds the
/// machine owns it; the machine owns every state object it has entered.
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "engine/core/Check.h"
#include "engine/core/Event.h"
#include "framework/core/StateChangeEventArgs.h"
#include "framework/core/VellState.h"

namespace Vellora {

template <class T>
class VellStateMachine {
public:
    using Args = StateChangeEventArgs<T>;
    /// (sender, arguments): the sender is the machine; the arguments may be absent.
    using ChangedEvent = engine::Event<VellStateMachine*, const Args*>;

    /// Enters `initialState` at once (its Begin runs, then `StateChanged`, which nobody can
    /// have joined yet).
    VellStateMachine(T* context, std::unique_ptr<VellState<T>> initialState) : m_context(context) {
        FAIL_IF(!initialState, "ERROR: (VellStateMachine) built without an initial state");
        VellState<T>* s = initialState.get();
        s->SetMachine(this);
        m_states[std::type_index(typeid(*s))] = std::move(initialState);
        Enter(s);
    }
    /// The same, with the initial state made from its type.
    template <class S>
    VellStateMachine(T* context, std::in_place_type_t<S>) : m_context(context) {
        Enter(GetOrCreate<S>());
    }
    VellStateMachine(const VellStateMachine&) = delete;
    VellStateMachine& operator=(const VellStateMachine&) = delete;

    ChangedEvent StateChanged;

    /// Switches to `S`; nothing at all when `S` is exactly the current state's type.
    template <class S>
    void ChangeState() {
        static_assert(std::is_base_of_v<VellState<T>, S>, "not a state of this machine");
        if (m_current && typeid(*m_current) == typeid(S)) return;
        if (m_current) m_current->End();
        m_previous = m_current;
        Enter(GetOrCreate<S>());
    }

    /// Returns to the previous state (End, then its Begin; no event, `PreviousState` unchanged).
    /// Before any change there is nothing to return to: false, and nothing happens.
    bool PopState() {
        if (!m_previous) return false;
        if (m_current) m_current->End();
        m_current = m_previous;
        m_current->Begin();
        return true;
    }

    void Update(float deltaTime) {
        if (m_current) m_current->Update(deltaTime);
    }

    /// The one object of state type `S`, made (and given this machine) on first use.
    template <class S>
    S* GetOrCreate() {
        static_assert(std::is_base_of_v<VellState<T>, S>, "not a state of this machine");
        auto& slot = m_states[std::type_index(typeid(S))];
        if (!slot) {
            slot = std::make_unique<S>();
            slot->SetMachine(this);
        }
        return static_cast<S*>(slot.get());
    }

    VellState<T>* CurrentState() const { return m_current; }
    VellState<T>* PreviousState() const { return m_previous; }
    T* Context() const { return m_context; }

    void OnStateChanged(VellStateMachine* sender, const Args* e) {
        if (StateChanged.HasHandlers()) StateChanged.Raise(sender, e);
    }

private:
    void Enter(VellState<T>* s) {
        m_current = s;
        s->Begin();
        const Args e(s);
        OnStateChanged(this, &e);
    }

    T* m_context;
    std::unordered_map<std::type_index, std::unique_ptr<VellState<T>>> m_states;
    VellState<T>* m_current = nullptr;
    VellState<T>* m_previous = nullptr;
};

} // namespace Vellora
