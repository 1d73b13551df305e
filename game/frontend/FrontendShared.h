#pragma once
/// Small steps the front end's panels share.
namespace engine {
class GameObject;
}

namespace game {

/// `Place()` on every placement manager on an active object of the tree, the root included.
void PlaceAll(engine::GameObject& root);
/// Shows or hides a highlight the kit's way: every renderer of the object and its children.
void ShowSplat(engine::GameObject* splat, bool show);

} // namespace game
