#pragma once
/// The once-a-game slugger offer, which trades a rewarded ad for power-ups.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class SluggerSpecial : public engine::Behaviour {
public:
    static SluggerSpecial* instance() { return s_instance.Get(); }

    /// Counts a pitch offered.
    void AddPitch() {}
    /// Closes the offer's window.
    void SluggerAdFailure() {}

    void Awake() override { s_instance = this; }

private:
    static inline engine::Ref<SluggerSpecial> s_instance;
};

} // namespace game
