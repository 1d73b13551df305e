#pragma once
/// Base of a state of a `VellStateMachine<T>`: Begin on entry, End on leaving, Update when the
/// machine's owner steps it. The machine owns its states (one object per state type, kept for
/// the machine's life, so a state keeps its fields between visits).
namespace Vellora {

template <class T> class VellStateMachine;

template <class T>
class VellState {
public:
    virtual ~VellState() = default;

    void SetMachine(VellStateMachine<T>* machine) { m_machine = machine; }
    VellStateMachine<T>* machine() const { return m_machine; }

    virtual void Begin() = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void End() = 0;

protected:
    VellStateMachine<T>* m_machine = nullptr;
};

} // namespace Vellora
