#include "game/app/GameSetup.h"

#include "engine/core/Check.h"
#include "engine/core/World.h"
#include "engine/scene/SceneSystem.h"
#include "framework/core/FrameworkCoreComponents.h"

namespace game {

void AddGameContent(engine::World& world) {
    engine::SceneSystem* scenes = world.GetSystem<engine::SceneSystem>();
    FAIL_IF(!scenes, "ERROR: (GameSetup) the world has no scene system to register content with");
    Vellora::RegisterFrameworkCoreComponents(scenes->GetRegistry());
}

} // namespace game
