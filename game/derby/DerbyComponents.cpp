#include "game/derby/DerbyComponents.h"

#include "game/app/GameSetup.h"
#include "game/derby/LevelManager.h"
#include "game/derby/ManagerPitches.h"
#include "game/derby/Pitch.h"
#include "game/derby/RandomClip.h"
#include "game/derby/effects/HRD_EffectsManager.h"
#include "game/derby/effects/ZOB_RotatingMovement.h"
#include "game/derby/fruit/ManagerFruit.h"

namespace game {

namespace {
template <class P>
engine::TypeBuilder<P>& PoolFields(engine::TypeBuilder<P>& b) {
    return b.Field("maxNumEffects", &ZOB_EffectsManager::maxNumEffects)
        .Field("specialEffectsLibrary", &ZOB_EffectsManager::specialEffectsLibrary)
        .Field("offScreenSpawnPos", &ZOB_EffectsManager::offScreenSpawnPos);
}
} // namespace

void RegisterDerbyComponents(engine::ComponentRegistry& registry) {
    auto effect = registry.Register<ZOB_SpecialEffect>("ZOB_SpecialEffect");
    SpecialEffectFields(effect);
    registry.Register<ZOB_RotatingMovement>("ZOB_RotatingMovement")
        .Field("rotationVelocity", &ZOB_RotatingMovement::rotationVelocity)
        .Field("rotationAxis", &ZOB_RotatingMovement::rotationAxis)
        .Field("spin", &ZOB_RotatingMovement::spin)
        .Field("routineDelay", &ZOB_RotatingMovement::routineDelay);
    auto pool = registry.Register<ZOB_EffectsManager>("ZOB_EffectsManager");
    PoolFields(pool);
    auto derbyPool = registry.Register<HRD_EffectsManager>("HRD_EffectsManager");
    PoolFields(derbyPool)
        .Field("numEachEffect", &HRD_EffectsManager::numEachEffect)
        .Field("effectTextString", &HRD_EffectsManager::effectTextString)
        .Field("effectTextNoLifetimeString", &HRD_EffectsManager::effectTextNoLifetimeString);

    registry.Register<ManagerFruit>("ManagerFruit");
    registry.Register<Pitch>("Pitch")
        .Field("Name", &Pitch::Name)
        .Field("EaseType", &Pitch::EaseType)
        .Field("BaseDuration", &Pitch::BaseDuration)
        .Field("NumRenderPoints", &Pitch::NumRenderPoints)
        .Field("ScaleFactor", &Pitch::ScaleFactor);
    registry.Register<ManagerPitches>("ManagerPitches");
    registry.Register<LevelManager>("LevelManager");
    registry.Register<RandomClip>("RandomClip")
        .Field("allClips", &RandomClip::allClips)
        .Field("mySource", &RandomClip::mySource);
}

} // namespace game
