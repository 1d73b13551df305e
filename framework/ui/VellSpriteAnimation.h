#pragma once
/// A flip-book: steps the index of the sprite on its object through the sprite's names in time
/// with the animation control on the same object. One pass of the control lasts FrameRate x the
/// number of names; `FrameRate` is seconds per frame, despite its name.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Vellora {

class VellAnimationControl;
class VellSprite;

class VellSpriteAnimation : public engine::Behaviour {
public:
    /// The stored control; while none, the control on this object, whose update and completion
    /// slots are then wired to this animation (only in the read that finds it).
    virtual VellAnimationControl* AnimationControl();
    /// The stored sprite; while none, the sprite on this object, given to SetSprite.
    virtual VellSprite* Sprite();
    /// A different sprite is stored and the pass length reloaded.
    virtual void SetSprite(VellSprite* sprite);
    virtual float FrameRate() const { return _frameRate; }
    virtual void SetFrameRate(float secondsPerFrame) { _frameRate = secondsPerFrame; }
    virtual bool AutoPlay() const { return _autoPlay; }
    virtual void SetAutoPlay(bool autoPlay) { _autoPlay = autoPlay; }

    void Start() override;
    /// The control's duration becomes FrameRate x the sprite's name count.
    virtual void Reload();
    virtual void SetFramesPerSecond(float frameCount);
    virtual void SetSecondsPerFrame(float seconds);
    /// The index is the elapsed time of the pass over FrameRate, rounded down, and never past the
    /// last name; a FrameRate that is not a positive finite number shows index 0.
    virtual void OnAnimationUpdated(VellAnimationControl& control);
    virtual void OnAnimationCompleted(VellAnimationControl& control) { (void)control; }

protected:
    friend struct UiRegistration;
    engine::Ref<VellAnimationControl> _animationControl;
    engine::Ref<VellSprite> _sprite;
    float _frameRate = 0.033333335f;
    bool _autoPlay = false;
};

} // namespace Vellora
