#pragma once
/// The application's coarse mode (loading, menu, instructions, play, pause, results): the one
/// persistent component that owns the game's state machine and re-raises its changes as
/// `GameStateChanged`. Every other part changes state only through `ChangeState<T>()`.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/core/VellStateMachine.h"

namespace Vellora {

class VellGameStateManager : public engine::Behaviour {
public:
    using Machine = VellStateMachine<VellGameStateManager>;
    using State = VellState<VellGameStateManager>;
    using Args = StateChangeEventArgs<VellGameStateManager>;

    /// The manager of the live world, looked up (and cached) on first use; none, with a log
    /// line, while there is none.
    static VellGameStateManager* instance();
    /// Whether the state just entered had not been recorded before; false without a manager.
    static bool IsNewState();

    /// (sender, arguments) of every change; the sender is this manager.
    engine::Event<VellGameStateManager*, const Args*> GameStateChanged;

    template <class S>
    void ChangeState() {
        if (m_machine) m_machine->template ChangeState<S>();
    }
    State* CurrentState() const { return m_machine ? m_machine->CurrentState() : nullptr; }
    Machine* machine() const { return m_machine.get(); }
    /// The states recorded entering so far (the initial loading state is not among them).
    const std::vector<State*>& visitedStates() const { return m_states; }

    void OnGameStateChanged(const Args* e);
    /// Attached to the machine's `StateChanged`: records the state, then re-raises.
    void ChangedState(Machine* sender, const Args* e);

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Ref<VellGameStateManager> s_Instance;
    std::unique_ptr<Machine> m_machine;
    std::vector<State*> m_states;
    bool m_isNewState = true;
};

} // namespace Vellora
