#pragma once
/// What scene files may set on the derby's components. `RegisterDerbyComponents` (declared with
/// the game's other registrations in game/app/GameSetup.h) registers them; the field list of the
/// effect base is shared here so that every effect class registers it with its own fields.
#include "engine/scene/ComponentRegistry.h"
#include "game/derby/effects/ZOB_SpecialEffect.h"

namespace game {

template <class T>
engine::TypeBuilder<T>& SpecialEffectFields(engine::TypeBuilder<T>& b) {
    static_assert(std::is_base_of_v<ZOB_SpecialEffect, T>);
    return b.Field("isOneShot", &ZOB_SpecialEffect::isOneShot)
        .Field("maxLife", &ZOB_SpecialEffect::maxLife)
        .Field("blink", &ZOB_SpecialEffect::blink)
        .Field("blinkTotalTime", &ZOB_SpecialEffect::blinkTotalTime)
        .Field("blinkOffTime", &ZOB_SpecialEffect::blinkOffTime)
        .Field("numBlinks", &ZOB_SpecialEffect::numBlinks)
        .Field("myParticleEmitters", &ZOB_SpecialEffect::myParticleEmitters)
        .Field("numSubEffects", &ZOB_SpecialEffect::numSubEffects)
        .Field("originalParticleWorldVelocity", &ZOB_SpecialEffect::originalParticleWorldVelocity)
        .Field("originalParticleLocalVelocity", &ZOB_SpecialEffect::originalParticleLocalVelocity)
        .Field("originalParticleRandomVelocity", &ZOB_SpecialEffect::originalParticleRandomVelocity);
}

} // namespace game
