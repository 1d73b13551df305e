/*
 * Fills in absent managers from templates. UseBootTemplates only loads the templates;
 * TestingConfig then tests for each manager and passes the absent ones to Make, so the templates
 * must be set first, either in data or by that call.
 */
#include "game/frontend/DEBUGGamePlayLoader.h"

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneSystem.h"
#include "framework/core/VellAsyncManager.h"
#include "framework/core/VellGameStateManager.h"
#include "game/derby/LevelManager.h"
#include "game/derby/fruit/ManagerFruit.h"
#include "game/profile/Player.h"

namespace game {

// The field name serves only the error text. An unset template ends this call alone, so
// TestingConfig goes on to the next manager.
void DEBUGGamePlayLoader::Make(const engine::TemplateRef& manager, const char* field) {
    if (!manager) {
        engine::LogError("ERROR: (" + GetName() + ") ) " + field + " not set", this);
        return;
    }
    engine::Instantiate(manager, {0, 0, 0}, engine::Quaternion(1, 0, 0, 0));
}

void DEBUGGamePlayLoader::TestingConfig() {
    // Each manager wakes inside its copy, so each later test already sees it.
    if (!Vellora::VellGameStateManager::instance()) Make(pVellGameStateManager, "pVellGameStateManager");
    if (!ManagerFruit::Exists()) Make(pManagerFruit, "pManagerFruit");
    if (!Player::Instance()) Make(pPlayer, "pPlayer");
    if (!Vellora::VellAsyncManager::instance()) Make(pVellAsyncManager, "pVellAsyncManager");
    if (!LevelManager::Instance()) Make(pLevelManager, "pLevelManager");
}

// This replaces any templates already set on the component and creates no manager by itself.
void DEBUGGamePlayLoader::UseBootTemplates(engine::SceneSystem& scenes) {
    pVellGameStateManager = scenes.LoadTemplate("templates/VellGameStateManager");
    pManagerFruit = scenes.LoadTemplate("templates/ManagerFruit");
    pPlayer = scenes.LoadTemplate("templates/Player");
    pVellAsyncManager = scenes.LoadTemplate("templates/VellAsyncManager");
    pLevelManager = scenes.LoadTemplate("templates/LevelManager");
}

} // namespace game
