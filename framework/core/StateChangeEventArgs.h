#pragma once
/// What a state change hands its listeners: the state just entered (owned by its machine).
#include "framework/core/VellState.h"

namespace Vellora {

template <class T>
class StateChangeEventArgs {
public:
    explicit StateChangeEventArgs(VellState<T>* state) : m_state(state) {}
    VellState<T>* State() const { return m_state; }

private:
    VellState<T>* m_state;
};

} // namespace Vellora
