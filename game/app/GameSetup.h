#pragma once
#include <string_view>

/// What the game adds to a world the engine has set up: the framework's and the game's
/// components made known to scene files. `main` calls it before loading the first scene.
namespace engine {
class ComponentRegistry;
class World;
} // namespace engine

namespace game {

void AddGameContent(engine::World& world);

/// Before a first load of `scene` that is not the boot scene (build index 0): a debug loader,
/// set with the boot scene's templates, makes the persistent managers that are missing. The
/// loader's object goes with the scene it was made in.
void StartOutsideTheBootScene(engine::World& world, std::string_view scene);

/// The player profile's scene components (Player, PlacementManager, GameCenterOptions) with
/// their settings and the alignment enumerations; AddGameContent calls it.
void RegisterProfileComponents(engine::ComponentRegistry& registry);

/// The derby's scene components (derby manager and registry, plate sensors, effects pool and
/// effects, fruit catalogue, pitch library, level manager, random clip) with their settings
/// (game/derby/DerbyComponents.cpp); AddGameContent calls it.
void RegisterDerbyComponents(engine::ComponentRegistry& registry);

/// The store's scene components (store pop-up, purchase manager, ads manager, Stitchy special)
/// with their settings (game/store/StoreComponents.cpp); AddGameContent calls it.
void RegisterStoreComponents(engine::ComponentRegistry& registry);

/// Declares to the world's purchasing and ads services what the game sells and which ad
/// placements it has (store configuration, not scene content); AddGameContent calls it.
void ConfigureStoreServices(engine::World& world);

} // namespace game
