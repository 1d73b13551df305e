#pragma once
/// A tiny scene made in code for the executable until scenes load from content: a main camera
/// looking at a coloured quad and a line of 3D text.
namespace engine {

class World;

void BuildDemoScene(World& world);

} // namespace engine
