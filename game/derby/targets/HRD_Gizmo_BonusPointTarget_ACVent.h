#pragma once
/// The air vent: a batted fruit leaving its trigger volume is frozen once per pitch. The ice
/// rides on the fruit until the fruit goes back to the pool. A fruit already frozen by another
/// vent is neither frozen again nor scored.
#include "engine/anim/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget.h"
#include "game/derby/targets/HeldEffect.h"

namespace game {

class HRD_Gizmo_BonusPointTarget_ACVent : public HRD_Gizmo_BonusPointTarget {
public:
    static constexpr const char* kIceEffect = "p_Effect_Freeze";

    void Awake() override;
    void CheckAchievement() override;
    /// A batted fruit leaving the vent; an exit raised because the fruit was switched off (its
    /// despawn) is no pass through the vent.
    void OnTriggerExit(engine::Collider& other) override;
    virtual engine::Routine CollisionResult(engine::Ref<engine::Collider> other);
    /// Joined to the frozen fruit's DespawnEffect: the ice goes back with it.
    void RemoveSubEffects(engine::GameObject* go);
    void OnDestroy() override;

    ZOB_SpecialEffect* Ice() const { return _ice.Get(); }

protected:
    engine::Ref<engine::Animation> _animation; // found, never played
    HeldEffect<> _ice;
    FruitDespawnWatch m_fruitWatch;
};

} // namespace game
