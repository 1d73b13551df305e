#pragma once
/// Two small holds a target keeps between a fruit's touch and its despawn: an effect with the
/// spawn it was given (a pooled copy reused for someone else is not the target's to despawn),
/// and one joined handler on a batted fruit's `DespawnEffect`, left by its token.
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/derby/effects/ZOB_SpecialEffect.h"
#include "game/derby/fruit/Ball_Hit.h"

namespace engine {
class GameObject;
}

namespace game {

template <class T = ZOB_SpecialEffect>
class HeldEffect {
public:
    void Hold(T* effect) {
        m_effect = effect;
        m_spawn = effect ? effect->SpawnCount() : 0;
    }
    /// The effect while it is still the spawn that was held; none after it ended or was reused.
    T* Get() const {
        T* e = m_effect.Get();
        return e && e->IsAlive() && e->SpawnCount() == m_spawn ? e : nullptr;
    }
    /// Despawns the held spawn if it is still out, and forgets it.
    void Despawn() {
        if (T* e = Get()) e->Despawn();
        m_effect = nullptr;
    }

private:
    engine::Ref<T> m_effect;
    std::uint64_t m_spawn = 0;
};

class FruitDespawnWatch {
public:
    using Handler = std::function<void(engine::GameObject*)>;

    /// Joins `handler` to the fruit's DespawnEffect once: a second join to the same fruit does
    /// nothing, a join to another fruit leaves the first.
    void Join(Ball_Hit& fruit, Handler handler) {
        if (m_joined && m_fruit.Get() == &fruit) return;
        Leave();
        m_fruit = &fruit;
        m_token = fruit.DespawnEffect.Subscribe(std::move(handler));
        m_joined = true;
    }
    void Leave() {
        if (Ball_Hit* f = m_fruit.Get(); f && m_joined) f->DespawnEffect.Unsubscribe(m_token);
        m_fruit = nullptr;
        m_joined = false;
    }
    bool IsJoined() const { return m_joined && m_fruit; }

private:
    engine::Ref<Ball_Hit> m_fruit;
    engine::EventToken m_token = 0;
    bool m_joined = false;
};

} // namespace game
