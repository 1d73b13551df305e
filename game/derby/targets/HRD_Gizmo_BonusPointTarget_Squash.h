#pragma once
/// The squash box: a bonus target whose show starts on a batted-fruit contact only while its
/// inner trigger (`Squash_Trigger`) has armed it. It screams with the fruit, folds its walls open,
/// holds the fruit at `ballSpot`, drops the squash on it (a splash, a thud), hides it, and the
/// squash talks with its face frames. `pausingForAnims` keeps the fruit from counting as stopped
/// until 2.25 s into the squash's line (or the line's end); the box resets 6 s after the line
/// began (or at its end, if longer). Skip does not cut the show; the box stays armed until it
/// resets.
///
/// The fruit is kept with its spawn: one gone meanwhile is left alone and nothing is raised, and
/// the box still resets itself.
#include <memory>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/effects/ParticleSystem.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget.h"

namespace game {

class HRD_Gizmo_BonusPointTarget_Squash : public HRD_Gizmo_BonusPointTarget {
public:
    // The show's timeline, in seconds.
    static constexpr float kCatchSeconds = 0.5f;   // to the fruit's hold at ballSpot
    static constexpr float kHoldSeconds = 1.95f;   // to its hide
    static constexpr float kHiddenSeconds = 1.55f; // to the squash's line
    static constexpr float kFallDelay = 2;
    static constexpr float kFallSpeed = 2; // the fall takes half a second
    static constexpr float kSplashAt = 0.95f;
    static constexpr float kOpenDelay = 0.5f;
    static constexpr float kDustAt = 0.9f;
    static constexpr float kFaceFrameSeconds = 0.25f;
    static constexpr float kTalkSeconds = 6;   // from the line's start to the reset
    static constexpr float kReleaseBelow = 4;  // the fruit goes once less than this is left

    /// Set by the inner trigger; the show clears it at its end.
    bool triggerHit = false;

    // Set on the scene object.
    engine::Ref<engine::AudioSource> mySource;
    std::vector<std::shared_ptr<engine::AudioClip>> allClips;
    std::shared_ptr<engine::AudioClip> splatClip;
    engine::Ref<engine::Transform> ballSpot;
    engine::AnimationCurve wallCurve; // the walls' opening over 0..1, as a fraction of 90 degrees
    std::vector<engine::Ref<engine::Transform>> allXWalls;
    std::vector<engine::Ref<engine::Transform>> allZWalls;
    std::vector<engine::Ref<engine::ParticleSystem>> allXWallParticles;
    std::vector<engine::Ref<engine::ParticleSystem>> allZWallParticles;
    engine::Ref<engine::Transform> squashObject;
    engine::Vector3 squashStart{0};
    engine::Vector3 squashEnd{0};
    engine::Ref<engine::ParticleSystem> squashEffect;
    engine::Ref<engine::SpriteRenderer> squashRenderer;
    std::vector<std::shared_ptr<engine::Texture2D>> squashFrames;

    /// Arms the box.
    void TriggerHit() { triggerHit = true; }

    void Awake() override;
    /// An armed box's first batted-fruit touch with a contact point in the pitch.
    void OnCollisionEnter(const engine::Collision& collision) override;
    virtual engine::Routine CollisionResult(TargetContact collision);

    engine::Animation* ClipAnimation() const { return _animation.Get(); }

protected:
    engine::Routine Fall();
    engine::Routine Open();
    void ShowFrame(int frame);
    void ResetBox();

    engine::Ref<engine::Animation> _animation;
    engine::Coroutine m_fall, m_open;
};

} // namespace game
