#pragma once
/// The blender: the one target that ends the batted fruit's flight itself. A fruit that lands in
/// it is stopped and hidden, blended with a sound, a scream and a splash of its colour, and the
/// blender raises the fruit's three end-of-flight events: the stop at once, the final distance
/// when the show ends, the done report `delayAfterBallBlends` later. Then, once no pop-up shows,
/// the fruit is shown again and goes back to the pool.
///
/// The show is long: the fruit is kept with its spawn, and a fruit that went back meanwhile (or
/// out again for another pitch) is left alone: no further step on it, nothing raised.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget.h"

namespace game {

class HRD_Gizmo_BonusPointTarget_Blender : public HRD_Gizmo_BonusPointTarget {
public:
    /// The show's length when "SFX Blend" gave no sound to measure.
    static constexpr float kShowSeconds = 4.2f;
    static constexpr float kScreamPause = 0.05f;
    static constexpr const char* kBlendSound = "SFX Blend";
    static constexpr const char* kBlendAnimation = "Blend";

    /// One row of the blending table: which effect lights, which fate, which colour.
    struct BlendLook {
        FRUIT kind;
        int index;
        engine::Color color;
    };
    static constexpr std::array<BlendLook, 7> kBlendLooks = {{
        {FRUIT::Apple, 0, {0.867f, 0.243f, 0.243f, 1}},
        {FRUIT::Banana, 1, {0.882f, 0.773f, 0.318f, 1}},
        {FRUIT::Cantaloupe, 2, {0.882f, 0.69f, 0.302f, 1}},
        {FRUIT::Rapberry, 3, {0.933f, 0.137f, 0.137f, 1}},
        {FRUIT::Strawberry, 4, {0.933f, 0.137f, 0.137f, 1}},
        {FRUIT::Pineapple, 5, {1, 0.953f, 0.075f, 1}},
        {FRUIT::Tomato, 6, {0.933f, 0.137f, 0.137f, 1}},
    }};

    // Set on the scene object.
    float delayAfterBallBlends = 10;
    std::vector<engine::Ref<engine::GameObject>> eviscerateParticleSystems; // by the table's index
    engine::Ref<engine::GameObject> splatParticleSystem;
    std::shared_ptr<engine::Material> poolMaterial;
    std::shared_ptr<engine::Material> splatMaterial;

    std::string CanteloupeAchievementId;

    void Awake() override;
    /// A batted fruit's first touch with a contact point in the pitch starts the blending.
    void OnCollisionEnter(const engine::Collision& collision) override;
    /// Stores the fruit's "Blended" fate first, so the fate collection counts it.
    void CheckAchievement() override;
    /// Lights the fruit's effect and colours the splash and the pool (black for a kind without a
    /// row, or an effect list too short for it), then lights the splash.
    virtual void ShowEviscerationEffects(FRUIT fruitType);
    virtual engine::Routine CollisionResult(TargetContact other);

    engine::Animation* BlendAnimation() const { return _animation.Get(); }
    float DelaySeconds() const { return waitForSecondsBlender.seconds; }

protected:
    void DeactivateEffects();

    engine::Ref<engine::Animation> _animation;
    engine::WaitForSeconds waitForSecondsBlender{0};
};

} // namespace game
