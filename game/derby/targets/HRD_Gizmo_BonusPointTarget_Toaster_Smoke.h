#pragma once
/// The smoking toaster: the batted fruit's first touch in a pitch electrocutes it where it is.
/// The fruit is stopped and taken out of its own stop tests; a spark and smoke go up, the fruit
/// flickers between its electrocuted look and its steady look for 2.75 s, then says its
/// "Survived" line, and the toaster runs the fruit's end-of-flight routine on its own object.
/// The skip button cuts the flicker and the line.
///
/// The fruit is kept with its spawn: one gone meanwhile is left alone, and the toaster only
/// despawns its own smoke.
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/kit/PackedSprite.h"
#include "framework/core/Vell_SoundReference.h"
#include "game/derby/effects/ZOB_SpecialEffect.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget.h"
#include "game/derby/targets/HeldEffect.h"
#include "game/derby/targets/HeldFruit.h"

namespace game {

class HRD_Gizmo_BonusPointTarget_Toaster_Smoke : public HRD_Gizmo_BonusPointTarget {
public:
    static constexpr const char* kElectrocutionEffect = "p_Effect_Electrocution";
    static constexpr const char* kSmokeEffect = "p_Effect_Smoke";
    static constexpr const char* kElectrocuted = "Electrocuted";
    static constexpr float kEffectOffset = 0.3f; // along z, from the fruit
    static constexpr float kFlickerStep = 0.25f;
    static constexpr int kFlickerSteps = 11; // 2.75 s, the last on the steady look

    float delayAfterBallBlends = 4; // set on the scene object; nothing waits on it

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    /// Stores the fruit's "Electrocute" fate, then the fate collection.
    void CheckAchievement() override;
    virtual engine::Routine CollisionResult(TargetContact collision);
    virtual engine::Routine Electrocution(TargetContact collision);

    Ball_Hit* ElectrocutedFruit() const { return _ball_Hit.Live(); }
    ZOB_SpecialEffect* SmokeEffect() const { return _smokeEffect.Get(); }
    ZOB_SpecialEffect* ElectrocutionEffect() const { return _electrocutionEffect.Get(); }
    /// The look the flicker returns to (empty until a show picks it).
    const std::string& SteadyLook() const { return m_steadyLook; }

protected:
    /// Plays `look` on the fruit's face, warning when the face lacks it.
    void PlayLook(const std::string& look);

    engine::WaitForSeconds waitForSecondsToaster{0};
    HeldFruit _ball_Hit;
    engine::Ref<engine::PackedSprite> _ballSprite;
    HeldEffect<> _electrocutionEffect;
    HeldEffect<> _smokeEffect;
    std::optional<Vellora::Vell_SoundReference> _soundRef;
    std::string m_steadyLook;
};

} // namespace game
