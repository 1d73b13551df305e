#include <gtest/gtest.h>

#include "engine/app/EngineSetup.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSystem.h"
#include "engine/testing/WorldFixture.h"
#include "game/app/GameSetup.h"

using namespace engine;

namespace {

class GameSetupTest : public test::WorldFixture {};

TEST_F(GameSetupTest, TheRunsWorldBootsItsFirstSceneWithoutAWordOfComplaint) {
    AddEngineSystems(world(), {.headless = true, .contentRoot = {}});
    game::AddGameContent(world());
    ASSERT_NE(world().GetSystem<SceneSystem>()->GetRegistry().Find("PlatformSpecifics"), nullptr);
    ASSERT_TRUE(SceneManager::LoadScene(0));
    StepFrames(10);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
    EXPECT_EQ(log().Count(LogLevel::Warning), 0);
    EXPECT_NE(world().Find("Main Camera"), nullptr);
}

} // namespace
