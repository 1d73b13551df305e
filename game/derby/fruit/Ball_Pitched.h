#pragma once
/// The fruit on its way from the pitcher to the plate: a pooled effect copied from
/// "p_Ball_Pitched_" + the fruit's name, tagged "HRD_Ball_Pitch". The derby manager spawns it
/// at the pitch spawn point and moves it along the pitch path with the path animator on the
/// same object, whose clock advances in the fixed physics step so that the fruit moves in step
/// with the bat's contact tests; the manager despawns it at bat contact and at a miss. The
/// fruit itself carries no game rules: it moves, says its pitch line (`PlaySpriteAudio`) and
/// keeps its collision guard on while it flies.
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/kit/PackedSprite.h"
#include "engine/physics/Rigidbody.h"
#include "framework/animation/VellPathAnimator.h"
#include "framework/core/Vell_SoundReference.h"
#include "game/derby/CollisionCorrector.h"
#include "game/derby/effects/ZOB_SpecialEffect.h"

namespace game {

enum class PITCHRESULT { BALL = 0, STRIKE = 1 };

class Ball_Pitched : public ZOB_SpecialEffect {
    FD_MESSAGES(Ball_Pitched)
public:
    static constexpr const char* kVoiceRoutine = "PlaySpriteWithAudio";

    // Declared for listeners; nothing joins or raises them.
    engine::Event<> PitchStarted;
    engine::Event<> PitchNotHit;
    /// BALL at every spawn; the hit zone sets STRIKE; nothing reads it.
    PITCHRESULT PitchResult = PITCHRESULT::BALL;

    /// The voice line the fruit is saying (none when it says nothing).
    const std::optional<Vellora::Vell_SoundReference>& CurrentSoundRef() const { return _currentSoundRef; }
    void SetCurrentSoundRef(std::optional<Vellora::Vell_SoundReference> ref) { _currentSoundRef = std::move(ref); }
    /// The sprite animation shown with the voice line; empty for none.
    const std::string& CurrentAnimation() const { return _currentAnimation; }
    void SetCurrentAnimation(std::string name) { _currentAnimation = std::move(name); }

    /// Starts the voice routine under its name, so that despawning can stop it.
    void PlaySpriteAudio(const std::string& audioName);
    /// Plays the sound event and, when a reference comes back, `CurrentAnimation` for the
    /// clip's length; then stops and clears the sprite.
    engine::Routine PlaySpriteWithAudio(std::string audioName);

    Vellora::VellPathAnimator* PathAnimator() const { return _pathAnimator.Get(); }
    engine::Rigidbody* Body() const { return _rigidBody.Get(); }
    engine::PackedSprite* Sprite() const { return _packedSprite.Get(); }
    CollisionCorrector* Corrector() const { return _collisionCorrector.Get(); }

    using ZOB_SpecialEffect::Spawn;
    void Spawn() override;
    /// Stops the voice, the guard, the motion and the path (rewound; stopping raises its
    /// completion), goes back to the pool and forgets the line. Nothing when not alive.
    void Despawn() override;
    void Awake() override;

protected:
    engine::Ref<CollisionCorrector> _collisionCorrector;
    engine::Ref<Vellora::VellPathAnimator> _pathAnimator;
    engine::Ref<engine::Rigidbody> _rigidBody;
    engine::Ref<engine::PackedSprite> _packedSprite;
    std::optional<Vellora::Vell_SoundReference> _currentSoundRef;
    std::string _currentAnimation;
};

} // namespace game
