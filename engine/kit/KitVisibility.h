#pragma once
/// Showing and hiding a piece of interface the kit's way: every renderer on an object and its
/// children (inactive ones too) switched on or off, the objects themselves left active.
namespace engine {

class GameObject;

void SetRenderersEnabled(GameObject& root, bool enabled);

} // namespace engine
