/*
 * Writes each group's queue number into its non-null materials on waking, before asking the world
 * to destroy the component.
 */
#include "framework/core/RenderQueueSorter.h"

#include "engine/core/World.h"

namespace Vellora {

void RenderQueueSorter::Awake() {
    for (const QueueGroup& group : queueGroups)
        for (const auto& material : group.materials)
            if (material) material->SetRenderQueue(group.queue);
    GetWorld().Destroy(this);
}

} // namespace Vellora
