#pragma once
/// A development loader: `TestingConfig` creates, from the templates set on it and at the origin,
/// each persistent manager the derby scene needs that does not exist yet, so that scene can be
/// started on its own (the program does this for a start in any scene but the boot scene).
/// Waking does nothing.
#include "engine/core/Component.h"
#include "engine/scene/Template.h"

namespace engine {
class SceneSystem;
}

namespace game {

class DEBUGGamePlayLoader : public engine::Behaviour {
public:
    engine::TemplateRef pVellGameStateManager;
    engine::TemplateRef pManagerFruit;
    engine::TemplateRef pPlayer;
    engine::TemplateRef pLevelManager;
    engine::TemplateRef pVellAsyncManager;

    /// In this order, each only when absent: game-state manager, fruit catalogue, player
    /// profile, scene loader, level manager. An unset template is logged and skipped.
    void TestingConfig();

    /// Sets every template from content/templates/, where the boot scene's come from.
    void UseBootTemplates(engine::SceneSystem& scenes);

private:
    void Make(const engine::TemplateRef& manager, const char* field);
};

} // namespace game
