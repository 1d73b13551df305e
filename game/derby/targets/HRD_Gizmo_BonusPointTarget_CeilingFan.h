#pragma once
/// The ceiling fan: a batted fruit entering its trigger volume is sliced once per pitch. A half
/// fruit and a slash appear beside it, the fan rocks, the fruit screams. A fruit already sliced
/// elsewhere, or a slice the pool cannot give, ends the show before anything is played or scored.
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget.h"
#include "game/derby/targets/HeldEffect.h"

namespace game {

class HRD_Gizmo_BonusPointTarget_CeilingFan : public HRD_Gizmo_BonusPointTarget {
public:
    static constexpr const char* kSlicePrefix = "p_Slice_";
    static constexpr const char* kAppleSlice = "p_Slice_Apple";
    static constexpr const char* kSlashEffect = "p_Effect_Slice_Fan";
    static constexpr const char* kRockAnimation = "fan_rock";

    float delayAfterHittingCuttingBoard = 4; // set on the scene object; nothing waits on it
    std::string RapberryAchievementId;

    void Awake() override;
    void CheckAchievement() override;
    void OnTriggerEnter(engine::Collider& other) override;
    virtual engine::Routine CollisionResult(engine::Ref<engine::Collider> other);
    /// Joined to the sliced fruit's DespawnEffect: the slice goes back with it.
    void RemoveEffect(engine::GameObject* go);
    void OnDestroy() override;

    ZOB_SpecialEffect* Slice() const { return _slice.Get(); }
    /// "p_Slice_" + the kind's name with only its first letter in upper case.
    static std::string SliceNameFor(FRUIT kind);

protected:
    engine::WaitForSeconds _waitForSecondsCuttingBoard{0};
    HeldEffect<> _slice;
    engine::Ref<engine::Animation> _animation;
    FruitDespawnWatch m_fruitWatch;
};

} // namespace game
