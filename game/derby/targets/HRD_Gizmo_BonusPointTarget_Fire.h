#pragma once
/// The fire: the first touch of the batted fruit in a pitch (any force) sets it alight: a burst,
/// a crackle, a flame that rides on the fruit (one per fruit: a fruit already burning keeps its
/// own), a burned face, a scream, one raise. A strong first touch that lands on top is also
/// bumped as the default rule bumps; later touches in the pitch do nothing.
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget.h"
#include "game/derby/targets/HeldEffect.h"

namespace game {

class HRD_Gizmo_BonusPointTarget_Fire : public HRD_Gizmo_BonusPointTarget {
public:
    static constexpr const char* kBurstEffect = "p_Effect_Flame_Burst";
    static constexpr const char* kFlameEffect = "p_Effect_Flame";
    /// The face once burned, by the face before.
    static constexpr std::array<LookChange, 5> kBurnLooks = {{
        {"SlicedBruised", "SlicedBurnedBruised"},
        {"Scream", "SlicedBurned"},
        {"Bruised", "SlicedBurnedBruised"},
        {"Talking", "Burned"},
        {"", "Burned"},
    }};

    std::string BananaAchievementId;
    std::string BurnAchievementId;

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void CheckAchievement() override;
    virtual engine::Routine CollisionResult(TargetContact other);
    /// Joined to the burning fruit's DespawnEffect: the flame goes back with it.
    void RemoveFireEffect(engine::GameObject* go);
    void OnDestroy() override;

    ZOB_SpecialEffect* Flame() const { return fire.Get(); }

protected:
    engine::Ref<engine::Animation> _animation; // found, never played
    HeldEffect<> fire;
    FruitDespawnWatch m_fruitWatch;
};

} // namespace game
