#pragma once
/// The starfruit pick-up: anything entering it (but not during the hitting lesson) collects it
/// once, for one more starfruit life on the derby manager; it pops with its sound and burst and
/// is destroyed 3 s later. As a bonus target it is worth no points.
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget.h"

namespace game {

class StarfruitCollectible : public HRD_Gizmo_BonusPointTarget {
public:
    static constexpr float kRemoveAfterPop = 3;

    // Set on the template.
    engine::Ref<engine::GameObject> poppedParticle;
    engine::Ref<engine::AudioSource> mySource;

    /// Its parts, and no points.
    void Init();
    void PlaceCollectible(const engine::Vector3& position);
    void OnTriggerEnter(engine::Collider& other) override;

    bool IsCollected() const { return m_collected; }

protected:
    engine::Routine PickUp();

    engine::Ref<engine::Transform> cachedTransform;
    engine::Ref<engine::Renderer> cachedRenderer;
    engine::Ref<engine::Collider> cachedCollider;

private:
    bool m_collected = false;
};

} // namespace game
