#pragma once
/// The persistent managers a sample scene needs when it is opened on its own (`--scene`): the
/// game-state manager and the asynchronous scene loader, each made from its template only while
/// none lives, so that coming back to the scene makes no second one. Listed first in the scene,
/// so that they are there before the scene's other objects wake.
#include "engine/core/Component.h"
#include "engine/scene/Template.h"

namespace samples {

class StandaloneManagers : public engine::Behaviour {
public:
    engine::TemplateRef pVellGameStateManager;
    engine::TemplateRef pVellAsyncManager;

    void Awake() override;
};

} // namespace samples
