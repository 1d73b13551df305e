#include "game/derby/HomeRunDetector.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "framework/core/Vell_SoundManager.h"

namespace game {

void HomeRunDetector::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("HRD_Ball_Hit") || homerunDetected) return;
    homerunDetected = true;
    if (_particleSystem) {
        if (engine::GameObject* copy = engine::Instantiate(_particleSystem)) {
            std::vector<engine::ParticleSystem*> systems;
            copy->GetComponentsInChildren(systems);
            for (engine::ParticleSystem* s : systems) s->Play(false);
            // A delayed destroy, not a wait on this object: switching the detector off
            // mid-cheer must not leave the copy behind.
            GetWorld().Destroy(copy, kCheerSeconds);
        }
    }
    Vellora::Vell_SoundManager::PlayAudioClip("Crowd HomeRun");
}

} // namespace game
