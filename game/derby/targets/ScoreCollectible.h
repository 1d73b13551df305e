#pragma once
/// The balloon pick-up, made by the collectible manager and placed on a collectible spot. It is
/// a trigger: anything that enters it pops it once (but not during the hitting lesson), which
/// hides it, bursts it in its own colour, scores its 50 points through its zone event and
/// removes it 3 s later. It never comes back in the same game.
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/kit/PackedSprite.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget.h"

namespace game {

class ScoreCollectible : public HRD_Gizmo_BonusPointTarget {
public:
    static constexpr int kBalloonPoints = 50;
    static constexpr float kRemoveAfterPop = 3;
    static constexpr int kBalloonTypes = 5;

    // Set on the template.
    engine::Ref<engine::GameObject> poppedParticle;
    std::shared_ptr<engine::Material> poppedParticleMaterial;

    /// The colour's animation name and burst colour.
    static const char* AnimationOf(int balloonType);
    static engine::Color BurstColorOf(int balloonType);

    /// Called once right after the balloon is made: its parts, a colour drawn at random, 50 points.
    void Init();
    void PlaceCollectible(const engine::Vector3& position);
    void OnTriggerEnter(engine::Collider& other) override;

    int BalloonType() const { return balloonType; }
    engine::Color ParticleColor() const { return particleColor; }
    bool IsPopped() const { return m_popped; }

protected:
    engine::Routine Pop(engine::Ref<engine::Collider> other);

    engine::Ref<engine::Transform> cachedTransform;
    engine::Ref<engine::Renderer> cachedRenderer;
    engine::Ref<engine::Collider> cachedCollider;
    engine::Ref<engine::PackedSprite> cachedSprite;
    int balloonType = 0;
    engine::Color particleColor = engine::Color::Black();

private:
    bool m_popped = false; // colliders entering in the step of the pop all arrive; one pops it
};

} // namespace game
