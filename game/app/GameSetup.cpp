/*
 * Prepares a world for the game before its first scene is loaded. AddGameContent passes the scene
 * system's registry to each group of components in turn, framework first, then declares the
 * store's goods and ad placements to the world's services. StartOutsideTheBootScene covers a start
 * in some other scene, where the boot scene has not run to create the persistent managers.
 */
#include "game/app/GameSetup.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneSystem.h"
#include "framework/FrameworkComponents.h"
#include "framework/core/FrameworkCoreComponents.h"
#include "framework/ui/UiComponents.h"
#include "game/frontend/DEBUGGamePlayLoader.h"
#include "game/frontend/FrontendComponents.h"
#include "game/profile/GameCenterOptions.h"
#include "game/profile/PlacementManager.h"
#include "game/profile/Player.h"

namespace game {

// The quoted names are what the registry receives, separate from the C++ identifiers: renaming a
// member leaves its registered name as it was. A member without a Field entry is not registered as
// a setting.
void RegisterProfileComponents(engine::ComponentRegistry& registry) {
    registry.RegisterEnum<HorizontalAlign>("HorizontalAlign", {{"NONE", HorizontalAlign::NONE},
                                                               {"SCREEN_LEFT", HorizontalAlign::SCREEN_LEFT},
                                                               {"SCREEN_RIGHT", HorizontalAlign::SCREEN_RIGHT},
                                                               {"SCREEN_CENTER", HorizontalAlign::SCREEN_CENTER},
                                                               {"OBJECT", HorizontalAlign::OBJECT}});
    registry.RegisterEnum<VerticalAlign>("VerticalAlign", {{"NONE", VerticalAlign::NONE},
                                                           {"SCREEN_TOP", VerticalAlign::SCREEN_TOP},
                                                           {"SCREEN_BOTTOM", VerticalAlign::SCREEN_BOTTOM},
                                                           {"SCREEN_CENTER", VerticalAlign::SCREEN_CENTER},
                                                           {"OBJECT", VerticalAlign::OBJECT}});
    // The player's progress lives in the saved preferences, not in the scene: only its tuning.
    registry.Register<Player>("Player")
        .Field("ExperienceBase", &Player::ExperienceBase)
        .Field("ExperienceRatio", &Player::ExperienceRatio)
        .Field("skillPointsPerLevel", &Player::skillPointsPerLevel)
        .Field("maxPowerAchievementID", &Player::maxPowerAchievementID)
        .Field("maxContactAchievementID", &Player::maxContactAchievementID);
    // The field name HoizontalAlignment is spelled the same in the member and in the registered
    // string.
    registry.Register<PlacementManager>("PlacementManager")
        .Field("HoizontalAlignment", &PlacementManager::HoizontalAlignment)
        .Field("VerticalAlignment", &PlacementManager::VerticalAlignment)
        .Field("RenderCamera", &PlacementManager::RenderCamera);
    // Registered without fields, so the component can be named but has no settings here.
    registry.Register<GameCenterOptions>("GameCenterOptions");
}

// The world must already have its scene system, as every registration goes into that system's
// registry. The store step comes last and works on the world's services instead of the registry.
void AddGameContent(engine::World& world) {
    engine::SceneSystem* scenes = world.GetSystem<engine::SceneSystem>();
    FAIL_IF(!scenes, "ERROR: (GameSetup) the world has no scene system to register content with");
    Vellora::RegisterFrameworkCoreComponents(scenes->GetRegistry());
    Vellora::RegisterFrameworkComponents(scenes->GetRegistry());
    Vellora::RegisterUiComponents(scenes->GetRegistry());
    RegisterProfileComponents(scenes->GetRegistry());
    RegisterDerbyComponents(scenes->GetRegistry());
    RegisterFrontendComponents(scenes->GetRegistry());
    RegisterStoreComponents(scenes->GetRegistry());
    ConfigureStoreServices(world);
}

// Does nothing for the boot scene, and unlike AddGameContent it returns quietly when there is no
// scene system. Any build index other than 0 gets a loader.
void StartOutsideTheBootScene(engine::World& world, std::string_view scene) {
    engine::SceneSystem* scenes = world.GetSystem<engine::SceneSystem>();
    if (!scenes || scenes->GetBuildIndex(scene) == 0) return;
    auto* loader = world.CreateGameObject("DEBUGGamePlayLoader")->AddComponent<DEBUGGamePlayLoader>();
    // The templates are handed over before TestingConfig runs, so that they are there when the
    // missing managers are made.
    loader->UseBootTemplates(*scenes);
    loader->TestingConfig();
}

} // namespace game
