#pragma once
/// The cutting board: the first touch of the batted fruit in a pitch (any force) brings a knife
/// down on it. A quarter of a second later the fruit is cut: a slash, a half fruit beside it, a
/// hop up, a new face and a scream. The show checks after every wait that its fruit is still the
/// same spawn; a fruit gone meanwhile ends it with the knife taken back and nothing scored.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/derby/effects/Effect_Knife.h"
#include "game/derby/effects/Effect_Splat.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget.h"
#include "game/derby/targets/HeldEffect.h"

namespace game {

class HRD_Gizmo_BonusPointTarget_CuttingBoard : public HRD_Gizmo_BonusPointTarget {
public:
    static constexpr const char* kKnifeEffect = "p_Knife";
    static constexpr const char* kSlashEffect = "p_Effect_Slice";
    static constexpr const char* kAppleSlice = "p_Slice_Apple";
    /// Where the knife starts, from the fruit.
    static constexpr float kKnifeRise = 50;
    static constexpr float kThrowSeconds = 0.25f;
    static constexpr float kScreamPause = 0.05f;
    /// The face after the cut, by the face before it.
    static constexpr std::array<LookChange, 8> kCutLooks = {{
        {"BurnedBruised", "SlicedBurnedBruised"},
        {"BurnedBrusiedTalking", "SlicedBurnedBruised"},
        {"BurnedBruisedTalking", "SlicedBurnedBruised"},
        {"Bruised", "SlicedBruised"},
        {"TalkingBruised", "SlicedBruised"},
        {"Burned", "SlicedBurned"},
        {"Talking", "Scream"},
        {"", "Scream"},
    }};

    float delayAfterHittingCuttingBoard = 4; // set on the scene object; nothing waits on it
    std::string AppleAchievementId;
    std::string SliceAchievementId;

    void Awake() override;
    /// Marks the board at the fruit's first touch with a contact point and starts the cut.
    void OnCollisionEnter(const engine::Collision& collision) override;
    void CheckAchievement() override;
    virtual engine::Routine CollisionResult(TargetContact other);
    /// Joined to the cut fruit's DespawnEffect: the knife and the half fruit go back with it.
    void RemoveEffect(engine::GameObject* go);
    void OnDestroy() override;

    ZOB_SpecialEffect* Knife() const { return knife.Get(); }
    ZOB_SpecialEffect* Slice() const { return slice.Get(); }

protected:
    /// Joins RemoveEffect once there is something for it to take back.
    void WatchFruit(Ball_Hit& fruit);

    engine::WaitForSeconds waitForSecondsCuttingBoard{0};
    HeldEffect<> knife; // an Effect_Knife; a copy of another class is taken back but not thrown
    HeldEffect<> slice;
    HeldEffect<Effect_Splat> splat; // left to its own life span
    FruitDespawnWatch m_fruitWatch;
};

} // namespace game
