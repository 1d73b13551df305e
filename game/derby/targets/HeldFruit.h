#pragma once
/// A batted fruit a target keeps through a long show, with the spawn it had when the show began.
/// A pooled fruit goes back and comes out again for the next pitch: after each wait the show asks
/// `Live()` and leaves the fruit alone once it is another spawn, back in the pool or gone.
#include <cstdint>

#include "engine/core/Object.h"
#include "game/derby/fruit/Ball_Hit.h"

namespace game {

class HeldFruit {
public:
    void Hold(Ball_Hit* fruit) {
        m_fruit = fruit;
        m_spawn = fruit ? fruit->SpawnCount() : 0;
    }
    void Forget() { m_fruit = nullptr; }
    /// The fruit while it is still the spawn that was held; none after.
    Ball_Hit* Live() const {
        Ball_Hit* f = m_fruit.Get();
        return f && f->IsAlive() && f->SpawnCount() == m_spawn ? f : nullptr;
    }
    /// The held object, whatever became of it (none once destroyed).
    Ball_Hit* Held() const { return m_fruit.Get(); }

private:
    engine::Ref<Ball_Hit> m_fruit;
    std::uint64_t m_spawn = 0;
};

} // namespace game
