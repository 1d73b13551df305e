#pragma once
/// Calls a single-handler slot through a copy of its handler, so a handler that reassigns or
/// clears the slot it was called from (a widget that disconnects itself) stays alive for the call.
#include <utility>

namespace Vellora {

template <class SlotT, class... Args>
void CallSlot(const SlotT& slot, Args&&... args) {
    if (!slot) return;
    SlotT copy = slot;
    copy(std::forward<Args>(args)...);
}

} // namespace Vellora
