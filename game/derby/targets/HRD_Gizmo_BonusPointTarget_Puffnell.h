#pragma once
/// Puffnell, the floating figure: it drifts along two curves over a five-second loop, and any
/// touch of the batted fruit (once per pitch, whatever the force) makes it jump and cry out,
/// bruises the fruit's face, throws the fruit upward and scores. A hard touch on its top is also
/// bumped as the default rule bumps. The fruit's status is left as it was.
#include <memory>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget.h"

namespace game {

class HRD_Gizmo_BonusPointTarget_Puffnell : public HRD_Gizmo_BonusPointTarget {
public:
    static constexpr float kLoopSeconds = 5;
    static constexpr float kOffsetDecay = 2; // per second
    static constexpr float kThrowUp = 6;
    /// The fruit's face after the touch, by the face before.
    static constexpr std::array<LookChange, 6> kBruiseLooks = {{
        {"SlicedBurned", "SlicedBurnedBruised"},
        {"Scream", "SlicedBruised"},
        {"Burned", "BurnedBruised"},
        {"Talking", "TalkingBruised"},
        {"Pitch", "TalkingBruised"},
        {"", "Bruised"},
    }};

    // Set on the scene object.
    engine::Ref<engine::AudioSource> mySource;
    std::vector<std::shared_ptr<engine::AudioClip>> allClips;
    engine::Ref<engine::Transform> puffnell; // the figure, a child of the target
    engine::AnimationCurve floatXCurve, floatYCurve; // over 0..1, added to the start position
    float yOffset = 0; // the jump when touched

    float StartX() const { return startX; }
    float StartY() const { return startY; }
    float CurOffset() const { return curOffset; }

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    virtual engine::Routine CollisionResult(TargetContact other);

protected:
    /// A clip drawn from `allClips` on `mySource`, at a pitch drawn from 0.95 to 1.05.
    void PlayOwnVoice();

    engine::Ref<engine::Animation> _animation; // found, never played
    float startX = 0, startY = 0;
    float curOffset = 0;
};

} // namespace game
