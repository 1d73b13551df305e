#pragma once
/// What the framework's samples add to a world the engine (and the game) have set up: their
/// components made known to scene files, and the platform's keyboard for the framework's text
/// fields. `main` calls it right after game::AddGameContent; the game itself never reaches the
/// samples.
namespace engine {
class ComponentRegistry;
class World;
} // namespace engine

namespace samples {

void AddSampleContent(engine::World& world);

/// The template scenes' loaders and screens, the demo components, the character roster and
/// customiser (VellPlayer, VellCharacterCustomizerManager, CharacterCustomizerGUI, VellCharacter
/// with its record) and the prototype ball (NewBall with its animation states); AddSampleContent
/// calls it.
void RegisterSampleComponents(engine::ComponentRegistry& registry);

} // namespace samples
