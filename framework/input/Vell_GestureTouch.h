#pragma once
/// The game copy's touch record: a claim is a flag that lasts the rest of the frame (the manager
/// clears it before each touch is fed). The manager owns its ten records.
#include "framework/input/GestureTouchState.h"

namespace Vellora {

class Vell_GestureTouch : public GestureTouchState {
public:
    bool consumed = false;

    bool IsUnclaimed() const { return !consumed; }
    bool ClaimedByOther(const void*) const { return consumed; }
    template <class R>
    void ClaimFor(R*) { consumed = true; }
    void ResetClaim() {}
};

} // namespace Vellora
