/*
 * Plays one named clip in one of two modes chosen by PlayOnVisible. With the flag off, collisions
 * drive the sound and the visibility messages return at once; with it on, the reverse holds, so
 * the two paths cannot both start the clip.
 */
#include "game/derby/targets/SoundTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget.h"

namespace game {

const engine::MessageTable& SoundTrigger::Messages() {
    static const auto table = engine::MessageTable::For<SoundTrigger>()
                                  .On("OnBecameVisible", &SoundTrigger::OnBecameVisible)
                                  .On("OnBecameInvisible", &SoundTrigger::OnBecameInvisible)
                                  .Build();
    return table;
}

void SoundTrigger::Awake() {
    _cachedCollider = GetComponent<engine::Collider>();
    if (!_cachedCollider) engine::Log("No collider found on SoundTrigger: " + GetName(), this);
}

void SoundTrigger::OnCollisionEnter(const engine::Collision& collision) {
    if (PlayOnVisible || !collision.gameObject || !collision.gameObject->CompareTag(HRD_Gizmo_BonusPointTarget::kBallTag))
        return;
    // The threshold itself counts: with a minimum of 5, a strike at exactly 5 plays. The default
    // of 0 lets any strike by the tagged ball through.
    if (engine::math::Magnitude(collision.relativeVelocity) >= MinimumVelocityRequired)
        Vellora::Vell_SoundManager::PlayAudioClip(SoundClip);
}

void SoundTrigger::OnBecameVisible() {
    if (!PlayOnVisible) return;
    // The clip is started before the fade is requested, because FadeIn works on it by name.
    Vellora::Vell_SoundManager::PlayAudioClip(SoundClip, 0);
    Vellora::Vell_SoundManager::FadeIn(SoundClip, kFadeSeconds, false);
}

void SoundTrigger::OnBecameInvisible() {
    if (!PlayOnVisible) return;
    Vellora::Vell_SoundManager::FadeOut(SoundClip, kFadeSeconds, false);
    Vellora::Vell_SoundManager::Stop(SoundClip); // at once: the fade does not hold it
}

} // namespace game
