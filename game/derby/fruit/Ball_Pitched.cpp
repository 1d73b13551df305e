/*
 * Handles the pitched fruit while it is out: its path animation, its collision guard and its voice
 * line with matching animation. Spawn switches the guard on and presets the result to a ball;
 * Despawn undoes this, halting voice, body and path before the base parks the object. The voice
 * runs as a coroutine started and stopped by name, so it has to be registered in the message
 * table.
 */
#include "game/derby/fruit/Ball_Pitched.h"

#include <any>

#include "engine/core/Log.h"
#include "framework/core/Vell_SoundManager.h"

namespace game {

const engine::MessageTable& Ball_Pitched::Messages() {
    static const auto table = engine::MessageTable::For<Ball_Pitched>()
                                  .Routine(kVoiceRoutine, &Ball_Pitched::PlaySpriteWithAudio)
                                  .Build();
    return table;
}

void Ball_Pitched::Awake() {
    _rigidBody = GetComponent<engine::Rigidbody>();
    _packedSprite = GetComponent<engine::PackedSprite>();
    _collisionCorrector = GetComponent<CollisionCorrector>();
    _pathAnimator = GetComponent<Vellora::VellPathAnimator>();
    auto missing = [this](const char* kind) {
        engine::LogError("ERROR: (" + GetName() + ") can't find the " + kind + " component", this);
    };
    if (!_packedSprite) missing("PackedSprite");
    if (!_collisionCorrector) missing("CollisionCorrector");
    if (!_pathAnimator) missing("VellPathAnimator");
    else _pathAnimator->AnimationControl().usePhysics = true;
    ZOB_SpecialEffect::Awake();
}

void Ball_Pitched::Spawn() {
    ZOB_SpecialEffect::Spawn();
    PitchResult = PITCHRESULT::BALL;
    if (CollisionCorrector* guard = _collisionCorrector.Get()) guard->SetIsOn(true);
}

void Ball_Pitched::Despawn() {
    if (!IsAlive()) return;
    // Ends a line still waiting, so it cannot touch the sprite after the copy is parked.
    StopCoroutine(kVoiceRoutine);
    if (CollisionCorrector* guard = _collisionCorrector.Get()) guard->SetIsOn(false);
    if (engine::Rigidbody* body = _rigidBody.Get()) {
        body->SetUseGravity(false);
        body->SetVelocity(engine::Vector3(0));
        body->SetAngularVelocity(engine::Vector3(0));
    }
    if (Vellora::VellPathAnimator* animator = _pathAnimator.Get(); animator && animator->HasAnimationControl()) {
        auto& control = animator->AnimationControl();
        control.Stop(); // raises the path's completion: a missed-pitch handler may still hear it
        // Rewinds the path, so the reused copy starts from its beginning.
        control.SeekToBeginning();
    }
    ZOB_SpecialEffect::Despawn();
    _currentSoundRef.reset();
    _currentAnimation.clear();
}

void Ball_Pitched::PlaySpriteAudio(const std::string& audioName) {
    // The argument travels as std::any and must hold a std::string, the type the registered
    // routine takes.
    StartCoroutine(kVoiceRoutine, std::any(audioName));
}

engine::Routine Ball_Pitched::PlaySpriteWithAudio(std::string audioName) {
    _currentSoundRef = Vellora::Vell_SoundManager::PlayAudioClip(audioName);
    if (_currentSoundRef) {
        if (engine::PackedSprite* sprite = _packedSprite.Get(); sprite && !_currentAnimation.empty())
            sprite->PlayAnim(_currentAnimation);
        // Waits the clip's length, not its playing state.
        co_await engine::WaitForSeconds(_currentSoundRef->length());
    }
    // Also reached when no clip was played, so the sprite ends up without an animation either way.
    if (engine::PackedSprite* sprite = _packedSprite.Get()) {
        sprite->StopAnim();
        sprite->ClearAnim();
    }
}

} // namespace game
