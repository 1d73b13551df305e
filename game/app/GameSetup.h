#pragma once
/// What the game adds to a world the engine has set up: the framework's and the game's
/// components made known to scene files. `main` calls it before loading the first scene.
namespace engine {
class World;
}

namespace game {

void AddGameContent(engine::World& world);

} // namespace game
