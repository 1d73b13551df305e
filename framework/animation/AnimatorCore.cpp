#include "framework/animation/AnimatorCore.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/animation/Vell_AnimationControl.h"
#include "framework/animation/VellAnimationControl.h"

namespace Vellora {

template <class G>
typename AnimatorCore<G>::Control& AnimatorCore<G>::AnimationControl() {
    if (Control* c = _animationControl.Get()) return *c;
    Control* c = GetGameObject().template AddComponent<Control>();
    _animationControl = c;
    c->updateDelegate = [this](Control& k) { AnimationUpdate(k); };
    c->completionDelegate = [this](Control& k) { AnimationComplete(k); };
    return *c;
}

template <class G>
void AnimatorCore<G>::AnimationComplete(Control&) {
    if (animatorDidComplete.HasHandlers()) animatorDidComplete.Raise();
    if (deleteOnComplete && !m_destroyed) GetWorld().Destroy(this);
}

template <class G>
void AnimatorCore<G>::OnDestroy() {
    m_destroyed = true;
    // The current generation drops its listeners first, so the clock's last stop reaches no one;
    // the older one keeps them, and they hear that stop.
    if constexpr (G::kClearListenersOnDestroy) animatorDidComplete.Clear();
    if (Control* c = _animationControl.Get()) GetWorld().DestroyImmediate(c);
}

template class AnimatorCore<CurrentGeneration>;
template class AnimatorCore<OlderGeneration>;

} // namespace Vellora
