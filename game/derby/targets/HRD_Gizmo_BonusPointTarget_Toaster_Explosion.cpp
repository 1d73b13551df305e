/*
 * Replaces the parent's show but reuses its Electrocution, which leaves the fruit and the smoke in
 * members that are read here. The order is shock, shake, hide, explosion, end of flight, with the
 * shock and the shake each awaited before the next stage. The fruit is looked up again after each
 * wait, and the skip flag is tested between stages and inside both timed loops.
 */
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Toaster_Explosion.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/effects/Effect_Splat.h"
#include "game/derby/effects/ZOB_EffectsManager.h"
#include "game/derby/fruit/Ball_Hit.h"
#include "game/derby/fruit/Fruit.h"

namespace game {

engine::Routine HRD_Gizmo_BonusPointTarget_Toaster_Explosion::CollisionResult(TargetContact collision) {
    const engine::Coroutine shock = StartCoroutine(Electrocution(std::move(collision)));
    co_await shock;
    // This show's own smoke: the member is the latest show's.
    HeldEffect<> smoke = _smokeEffect;
    // Null covers both a contact without a fruit and a fruit that went back during the shock.
    Ball_Hit* fruit = _ball_Hit.Live();
    if (!fruit) {
        smoke.Despawn();
        co_return;
    }
    if (!_isSkippingHitEnd) {
        const engine::Coroutine shake = StartCoroutine(Shake(engine::Ref<engine::GameObject>(&fruit->GetGameObject()), kShakeSeconds));
        co_await shake;
        if (!(fruit = _ball_Hit.Live())) {
            smoke.Despawn();
            co_return;
        }
    }
    fruit->Hide();
    // A skip pressed during the shock or the shake arrives here and goes straight to the end of
    // the flight.
    if (_isSkippingHitEnd) {
        StartCoroutine(fruit->DelayAfterBallStop());
        co_return;
    }

    smoke.Despawn();
    const std::shared_ptr<Fruit> selected = HRD_Manager_HomeRunDerby::SelectedFruit;
    ZOB_EffectsManager* pool = ZOB_EffectsManager::instance();
    HeldEffect<> explosion;
    explosion.Hold(pool ? pool->SpawnEffect(kExplosionEffect, fruit->GetTransform().GetPosition() + engine::Vector3(0, 0, kEffectOffset),
                                            engine::math::Identity())
                        : nullptr);
    Vellora::Vell_SoundManager::PlayAudioClip("SFX Explosion");
    if (auto* splat = dynamic_cast<Effect_Splat*>(explosion.Get()); splat && selected) splat->ColorParticle(selected->FruitType());
    // No free explosion: nothing to wait for, the end of the flight starts at once.
    const float life = explosion.Get() ? explosion.Get()->MaxLife() : 0;
    float timer = 0;
    while (timer < life && !_isSkippingHitEnd) {
        co_await engine::WaitForEndOfFrame();
        if (!_ball_Hit.Live()) co_return;
        timer += engine::Time::DeltaTime();
    }
    // A skip leaves the loop early but still comes through here, so a live fruit's flight is ended
    // either way.
    if ((fruit = _ball_Hit.Live())) StartCoroutine(fruit->DelayAfterBallStop());
}

engine::Routine HRD_Gizmo_BonusPointTarget_Toaster_Explosion::Shake(engine::Ref<engine::GameObject> object, float duration) {
    if (!object) co_return;
    const engine::Vector3 start = object->GetTransform().GetPosition();
    _ballLocation = start;
    // Worked out before the first wait: the fruit's going back ends the shake only when the shaken
    // object is that fruit.
    const bool isFruit = _ball_Hit.Held() && &_ball_Hit.Held()->GetGameObject() == object.Get();
    float elapsed = 0;
    while (elapsed < duration && !_isSkippingHitEnd) {
        // Offsets are taken from the start, so they do not add up: x stays within 2 * 0.1 = 0.2
        // either side, and y between 0 and 0.2 above.
        _ballLocation = {start.x + kShakeScale * engine::Random::Range(-kShakeX, kShakeX),
                         start.y + kShakeScale * engine::Random::Range(0.0f, kShakeY), start.z};
        object->GetTransform().SetPosition(_ballLocation);
        elapsed += engine::Time::DeltaTime();
        co_await engine::WaitForEndOfFrame();
        if (!object || (isFruit && !_ball_Hit.Live())) co_return;
    }
}

} // namespace game
