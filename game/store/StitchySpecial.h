#pragma once
/// The Stitchy special: the button that makes the next pitch the Stitchy fruit, with its stock
/// of softballs.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class StitchySpecial : public engine::Behaviour {
public:
    static StitchySpecial* instance() { return s_instance.Get(); }

    /// A Stitchy was chosen for the coming pitch.
    bool stitchyUsedThisPitch = false;

    void EnableStitchy() {}
    void DisableStitchy() {}
    /// Greyed and not usable, while the derby is paused.
    void DisableStitchyHidden() {}

    void Awake() override { s_instance = this; }

private:
    static inline engine::Ref<StitchySpecial> s_instance;
};

} // namespace game
