#pragma once
/// A component that runs a test's change once, in its Update: after the frame began (input,
/// start pass, fixed steps) and before its drawing and interface pass, as game code would.
#include <functional>

#include "engine/core/Component.h"

namespace engine::test {

class MidFrame : public Behaviour {
public:
    std::function<void()> change;
    void Update() override {
        if (!change) return;
        auto run = std::move(change);
        change = nullptr;
        run();
    }
};

} // namespace engine::test
