/*
 * Turns the progress of an animation control into a sprite index. Reload sets the pass length from
 * the name count, the control then reports each update through the slot wired in AnimationControl,
 * and OnAnimationUpdated picks the frame. Reload must run again after the names change, or the
 * pass keeps its old length.
 */
#include "framework/ui/VellSpriteAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/animation/VellAnimationControl.h"
#include "framework/ui/VellSprite.h"

namespace Vellora {

VellAnimationControl* VellSpriteAnimation::AnimationControl() {
    if (VellAnimationControl* c = _animationControl.Get()) return c;
    VellAnimationControl* c = GetComponent<VellAnimationControl>();
    if (!c) return nullptr;
    _animationControl = c;
    // The control may outlive this animation: its slots hold a handle and go quiet once it is gone.
    engine::Ref<VellSpriteAnimation> self(this);
    c->updateDelegate = [self](VellAnimationControl& k) {
        if (VellSpriteAnimation* a = self.Get()) a->OnAnimationUpdated(k);
    };
    c->completionDelegate = [self](VellAnimationControl& k) {
        if (VellSpriteAnimation* a = self.Get()) a->OnAnimationCompleted(k);
    };
    return c;
}

VellSprite* VellSpriteAnimation::Sprite() {
    if (!_sprite) SetSprite(GetComponent<VellSprite>());
    return _sprite.Get();
}

// Storing comes before Reload, which reads the sprite through Sprite(). Passing null in place of a
// stored sprite makes that read fall back to the one on this object.
void VellSpriteAnimation::SetSprite(VellSprite* sprite) {
    if (_sprite.Get() == sprite) return;
    _sprite = sprite;
    Reload();
}

void VellSpriteAnimation::Start() {
    // Without auto play nothing is wired here; the first call to AnimationControl or Reload does
    // it.
    if (!_autoPlay) return;
    Reload();
    VellAnimationControl* control = AnimationControl();
    if (!control) {
        engine::LogWarning("WARNING: (" + GetName() + ") VellSpriteAnimation has no VellAnimationControl to play", this);
        return;
    }
    control->Play();
}

void VellSpriteAnimation::Reload() {
    VellSprite* sprite = Sprite();
    VellAnimationControl* control = AnimationControl();
    // Eight names at 0.1 seconds each make a pass of 0.8 seconds.
    if (sprite && control) control->duration = FrameRate() * float(sprite->AtlasNames().size());
}

void VellSpriteAnimation::SetFramesPerSecond(float frameCount) {
    // 25 frames per second become 0.04 seconds per frame.
    SetFrameRate(1.0f / frameCount);
    Reload();
}

void VellSpriteAnimation::SetSecondsPerFrame(float seconds) {
    SetFrameRate(seconds);
    Reload();
}

void VellSpriteAnimation::OnAnimationUpdated(VellAnimationControl& control) {
    VellSprite* sprite = Sprite();
    if (!sprite) return;
    const float rate = FrameRate();
    const int last = int(sprite->AtlasNames().size()) - 1;
    int index = 0;
    if (std::isfinite(rate) && rate > 0.0f && last > 0) {
        // At the end of a pass the quotient reaches the name count, a frame with no picture.
        const double frames = std::floor(double(control.currentTime) * double(control.duration) / double(rate));
        // The bounds are compared as doubles before the cast, because converting an out-of-range
        // or NaN value to int is undefined; NaN ends up at 0.
        index = frames >= double(last) ? last : (frames > 0.0 ? int(frames) : 0);
    }
    sprite->SetIndex(index);
}

} // namespace Vellora
