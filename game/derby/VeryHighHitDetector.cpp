/*
 * Reacts only to colliders that carry the batted fruit's tag, and does nothing while there is no
 * derby instance.
 */
#include "game/derby/VeryHighHitDetector.h"

#include "engine/physics/Collider.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"

namespace game {

void VeryHighHitDetector::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag(kBattedTag)) return;
    if (HRD_Manager_HomeRunDerby* derby = HRD_Manager_HomeRunDerby::Instance()) derby->PlayZestleAudio("Talk", "VeryHighHit");
}

} // namespace game
