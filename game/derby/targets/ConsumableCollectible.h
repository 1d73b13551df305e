#pragma once
/// The power-up can: a Zip or Zoom can on the field, with a turning glow behind it. Anything that
/// enters it (but not during the hitting lesson) collects it once: the can goes, a copy of it
/// flies to the power-up counter in the interface, and 0.75 s later the player has one more of
/// its kind, the derby manager is told, its sound plays and the can-collecting achievement moves
/// on. The can's object is destroyed 3 s after that. Without the flight (no camera manager, no
/// free effect) the grant still comes at 0.75 s.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/kit/PackedSprite.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/derby/effects/ZOB_RotatingMovement.h"

namespace game {

class ConsumableCollectible : public engine::Behaviour {
public:
    static constexpr const char* kFlightEffectPrefix = "p_Effect_Collectible_";
    static constexpr float kFlightSeconds = 1;
    static constexpr float kGrantAfter = 0.75f; // the flight less a quarter second
    static constexpr float kRemoveAfterGrant = 3;
    static constexpr int kCansForAchievement = 10;
    /// Where the flight ends in the interface, by the power-up counter.
    static engine::Vector3 FlightEnd() { return {250, -275, 0}; }

    // Set on the template.
    engine::Ref<engine::GameObject> CollectedParticle;
    engine::Ref<engine::PackedSprite> Starburst;

    /// Its kind ("Zip" or "Zoom"), its looks and its parts; the glow starts turning.
    void Init(const std::string& type);
    void PlaceCollectible(const engine::Vector3& position);
    void OnTriggerEnter(engine::Collider& other) override;
    /// (Zip + Zoom collected) / 10: ten cans complete it, more go above 1.
    void CheckAchievement();

    const std::string& ConsumableType() const { return consumableType; }
    const std::string& AchievementId() const { return achievementId; }
    bool IsCollected() const { return m_collected; }

protected:
    engine::Routine PickUp();
    /// One more of the can's kind for the player and the derby manager; another kind grants none.
    void Grant();

    std::string consumableType;
    engine::Ref<engine::Transform> cachedTransform;
    engine::Ref<engine::Renderer> cachedRenderer;
    engine::Ref<engine::Collider> cachedCollider;
    engine::Ref<engine::PackedSprite> CanSprite;
    engine::Ref<ZOB_RotatingMovement> rotator;
    std::string achievementId;

private:
    bool m_collected = false; // colliders entering in one step all arrive; one collects it
};

} // namespace game
