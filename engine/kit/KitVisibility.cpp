/*
 * Switches the renderers found on an object and below it on or off together, gathering them all
 * before changing any.
 */
#include "engine/kit/KitVisibility.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace engine {

void SetRenderersEnabled(GameObject& root, bool enabled) {
    std::vector<Renderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    for (Renderer* r : renderers) r->SetEnabled(enabled);
}

} // namespace engine
