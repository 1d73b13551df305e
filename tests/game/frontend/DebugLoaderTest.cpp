// The debug loader: a derby start outside the boot scene gets the persistent managers the boot
// scene would have made, from the same templates, each once and in order.
#include <set>

#include "FrontendFixture.h"
#include "framework/core/VellAsyncManager.h"
#include "framework/core/VellGameStateManager.h"
#include "game/app/GameSetup.h"
#include "game/derby/fruit/ManagerFruit.h"
#include "game/frontend/DEBUGGamePlayLoader.h"

using namespace frontendtest;

namespace {

// The order counts as well as the names, since `Made` answers a vector and the tests compare it
// whole. `(Clone)` is what `Instantiate` adds to a template's name.
const Lines kMade = {"VellGameStateManager(Clone)", "ManagerFruit(Clone)", "Player(Clone)", "VellAsyncManager(Clone)",
                     "LevelManager(Clone)"};

class DebugLoaderTest : public FrontendFixture {
protected:
    /// Runs `run` and answers the objects it created, in order.
    Lines Made(const std::function<void()>& run) {
        // The list from before the run is a copy, so whatever turns up afterwards and is not in
        // `old` was created by `run`.
        const std::vector<GameObject*> before = world().GetAllObjects();
        const std::set<GameObject*> old(before.begin(), before.end());
        run();
        Lines made;
        // The loader's own object is left out by name, because `run` may create one too, as the
        // second-loader check does.
        for (GameObject* go : world().GetAllObjects())
            if (!old.count(go) && go->GetName() != "DEBUGGamePlayLoader") made.push_back(go->GetName());
        return made;
    }
    DEBUGGamePlayLoader* MakeLoader() {
        auto* loader = Make("DEBUGGamePlayLoader")->AddComponent<DEBUGGamePlayLoader>();
        // This fills in the templates, so a test that wants one unset has to reset it after this
        // call.
        loader->UseBootTemplates(scenes);
        return loader;
    }
};

TEST_F(DebugLoaderTest, TestingConfigMakesEachMissingManagerOnceInOrder) {
    DEBUGGamePlayLoader* loader = MakeLoader();
    EXPECT_EQ(Made([&] { loader->TestingConfig(); }), kMade);
    EXPECT_EQ(ProblemLines(), Lines{});
    ASSERT_NE(Vellora::VellGameStateManager::instance(), nullptr);
    EXPECT_NE(Vellora::VellAsyncManager::instance(), nullptr);
    EXPECT_TRUE(ManagerFruit::Exists());
    EXPECT_NE(Player::Instance(), nullptr);
    EXPECT_NE(LevelManager::Instance(), nullptr);
    // Every manager already lives: a second run, or a second loader, makes nothing.
    EXPECT_EQ(Made([&] { loader->TestingConfig(); }), Lines{});
    EXPECT_EQ(Made([&] { MakeLoader()->TestingConfig(); }), Lines{});
    // The scene each manager belongs to is read after a full frame, not straight after its
    // creation.
    Step();
    for (const std::string& name : kMade) EXPECT_EQ(world().Find(name)->GetScene(), World::kPersistentScene) << name;
}

TEST_F(DebugLoaderTest, OnlyTheAbsentOnesAreMadeAndAnUnsetTemplateIsNamed) {
    // The names differ from the templates' on purpose: a manager counts as present by its
    // component, not by its object's name.
    Make("States")->AddComponent<Vellora::VellGameStateManager>();
    Make("Fruit")->AddComponent<ManagerFruit>();
    DEBUGGamePlayLoader* loader = MakeLoader();
    loader->pPlayer.reset();
    EXPECT_EQ(Made([&] { loader->TestingConfig(); }), (Lines{"VellAsyncManager(Clone)", "LevelManager(Clone)"}));
    // The unset player template costs only the player: `LevelManager`, which comes after it in the
    // order, is still made above.
    EXPECT_EQ(ProblemLines(), Lines{"ERROR: (DEBUGGamePlayLoader) ) pPlayer not set"});
    EXPECT_EQ(Player::Instance(), nullptr);
}

TEST_F(DebugLoaderTest, TheProgramUsesItOnlyOutsideTheBootScene) {
    // The boot scene has to come first, because the managers made by the second call would make an
    // empty result here prove nothing.
    EXPECT_EQ(Made([&] { StartOutsideTheBootScene(world(), "BootScene"); }), Lines{});
    EXPECT_EQ(Made([&] { StartOutsideTheBootScene(world(), "HRD_GameScene"); }), kMade);
    EXPECT_EQ(ProblemLines(), Lines{});
}

} // namespace
