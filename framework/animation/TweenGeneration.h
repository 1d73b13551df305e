#pragma once
/// The two generations of the tween layer. They are one piece of logic parameterised by these
/// tags; each tag gets its own template instances, so no static event, default or cache is
/// shared between them. The older one lacks the later additions listed in its traits.
namespace Vellora {

class VellAnimationControl;
class Vell_AnimationControl;

struct CurrentGeneration {
    using Control = VellAnimationControl;
    /// Value animators have an `animatorUpdate` slot.
    static constexpr bool kValueCallbacks = true;
    /// Animators keep a rigid body for the physics mode.
    static constexpr bool kRigidbody = true;
    /// Destroying an animator empties its completion list first.
    static constexpr bool kClearListenersOnDestroy = true;
};

struct OlderGeneration {
    using Control = Vell_AnimationControl;
    static constexpr bool kValueCallbacks = false;
    static constexpr bool kRigidbody = false;
    static constexpr bool kClearListenersOnDestroy = false;
};

} // namespace Vellora
