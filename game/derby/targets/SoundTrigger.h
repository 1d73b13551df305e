#pragma once
/// A sound of the field: played when the batted fruit strikes the object hard enough (every such
/// strike, with no limit per pitch), or, with `PlayOnVisible`, faded in while the object is on
/// screen and out when it leaves the screen (then stopped at once).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace game {

class SoundTrigger : public engine::Behaviour {
    FD_MESSAGES(SoundTrigger)
public:
    static constexpr float kFadeSeconds = 1;

    // Set on the scene object.
    std::string SoundClip;
    bool PlayOnVisible = false;
    float MinimumVelocityRequired = 0;

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnBecameVisible();
    void OnBecameInvisible();

protected:
    engine::Ref<engine::Collider> _cachedCollider;
};

} // namespace game
