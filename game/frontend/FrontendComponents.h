#pragma once
/// The front end's scene components (start-up, loading screens, fader, main menu, options,
/// about) with their settings; `game::AddGameContent` calls it.
namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterFrontendComponents(engine::ComponentRegistry& registry);

} // namespace game
