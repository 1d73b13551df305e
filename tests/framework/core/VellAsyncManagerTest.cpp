#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScriptedSceneLoading.h"
#include "engine/testing/WorldFixture.h"
#include "framework/core/VellAsyncManager.h"

using namespace engine;
using vellora::VellAsyncManager;

namespace {

using Steps = std::vector<std::string>;

// One program's loader: its own world, scene-loading double and manager.
struct Rig {
    Rig() : scenes(w.AddSystem<testkit::ScriptedSceneLoading>()),
            loader(w.CreateGameObject("AsyncManager")->AddComponent<VellAsyncManager>()) {}

    // "async A" / "async #1" / "now B" / "now #3": requests; "hold" / "allow": the flag;
    // "finish": the platform has read the scenes; "frame": one frame passes.
    void Run(const Steps& steps) {
        for (const std::string& s : steps) {
            const std::string arg = s.substr(s.find(' ') + 1);
            const bool byIndex = arg.size() > 1 && arg[0] == '#';
            const int index = byIndex ? std::stoi(arg.substr(1)) : -1;
            if (s.rfind("async ", 0) == 0) byIndex ? loader->LoadLevelAsync(index) : loader->LoadLevelAsync(arg);
            else if (s.rfind("now ", 0) == 0) byIndex ? loader->LoadLevel(index) : loader->LoadLevel(arg);
            else if (s == "hold") loader->SetAllowLoadOperations(false);
            else if (s == "allow") loader->SetAllowLoadOperations(true);
            else if (s == "finish") scenes.FinishLoading();
            else if (s == "frame") w.Step(1.0f / 60);
            else ADD_FAILURE() << "unknown step " << s;
        }
    }

    World w;
    testkit::ScriptedSceneLoading& scenes;
    VellAsyncManager* loader;
};

class VellAsyncManagerTest : public test::WorldFixture {};

TEST_F(VellAsyncManagerTest, RequestQueueOverLoadSequences) {
    struct Case {
        const char* what;
        Steps steps;
        Steps started;
    };
    const Case cases[] = {
        {"a request while a load runs waits", {"async A", "async B"}, {"async A"}},
        {"and starts once that load is done", {"async A", "async B", "finish", "frame"}, {"async A", "async B"}},
        {"a newer request replaces the queued one", {"async A", "async B", "now #3", "finish", "frame"}, {"async A", "now #3"}},
        {"of any kind", {"async A", "now #3", "async #2", "now C", "finish", "frame"}, {"async A", "now C"}},
        {"an immediate load waits for the load in flight", {"async A", "now #3"}, {"async A"}},
        {"nothing in flight starts at once", {"now B", "async #1", "async C"}, {"now B", "async #1"}},
        {"a hold with nothing loading queues by index", {"hold", "async #1"}, {}},
        {"until it is released", {"hold", "async #1", "allow"}, {"async #1"}},
        {"an immediate load waits for the hold too", {"hold", "now B", "allow"}, {"now B"}},
        {"the newest queued request wins the release", {"hold", "async #1", "now B", "async #2", "allow"}, {"async #2"}},
        {"by name the hold is ignored", {"hold", "async A"}, {"async A"}},
        {"a held load keeps the next request waiting", {"async A", "hold", "async B", "finish", "frame", "frame"}, {"async A"}},
        {"releasing the held load lets the next follow", {"async A", "hold", "async B", "finish", "frame", "allow", "frame"}, {"async A", "async B"}},
        {"setting the flag it has does not start the queue", {"async A", "async #1", "finish", "allow"}, {"async A"}},
        {"the queue routine still follows", {"async A", "async #1", "finish", "allow", "frame"}, {"async A", "async #1"}},
        // A load that finished before the hold is no pending load: the release starts the queue.
        {"a finished load does not strand the queue", {"async A", "finish", "frame", "hold", "async #1", "allow"}, {"async A", "async #1"}},
        {"nor does one that finishes while held", {"async A", "hold", "async #1", "finish", "allow", "frame"}, {"async A", "async #1"}},
        {"a queued request that still may not start waits again", {"async A", "hold", "async #1", "allow", "hold", "finish", "frame"}, {"async A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig; // each sequence from a fresh start
        rig.Run(c.steps);
        EXPECT_EQ(rig.scenes.started, c.started);
    }
}

TEST_F(VellAsyncManagerTest, AHeldLoadWaitsAtNineTenthsUntilReleased) {
    Rig rig;
    EXPECT_EQ(VellAsyncManager::instance(), rig.loader);
    EXPECT_EQ(rig.loader->GetGameObject().GetScene(), World::kPersistentScene);
    EXPECT_EQ(rig.loader->async(), nullptr);
    rig.Run({"async HRD_GameScene", "hold", "frame"});
    const auto op = rig.loader->async();
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->allowSceneActivation());
    EXPECT_LT(op->progress(), 0.9f);
    rig.Run({"finish", "frame", "frame"});
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    rig.Run({"allow"});
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    // A hold after the load is done leaves it done.
    rig.Run({"hold"});
    EXPECT_TRUE(op->allowSceneActivation());
    EXPECT_TRUE(op->isDone());
}

TEST_F(VellAsyncManagerTest, ImmediateLoadsLeaveTheLastAsynchronousOperation) {
    Rig rig;
    rig.Run({"async A", "now #3", "finish", "frame"});
    EXPECT_EQ(rig.scenes.started, (Steps{"async A", "now #3"}));
    ASSERT_NE(rig.loader->async(), nullptr);
    EXPECT_EQ(rig.scenes.ops.front(), rig.loader->async());
    EXPECT_EQ(rig.loader->QueuedLevelInt, -1);
    EXPECT_FALSE(rig.loader->QueueRoutineRunning());
}

TEST_F(VellAsyncManagerTest, QueuedValuesHoldOneRequestAtATime) {
    Rig rig;
    rig.Run({"async A", "async B"});
    EXPECT_TRUE(rig.loader->QueueRoutineRunning());
    EXPECT_EQ(rig.loader->QueuedLevelAsyncString, "B");
    rig.Run({"now #4"});
    EXPECT_EQ(rig.loader->QueuedLevelAsyncString, "");
    EXPECT_EQ(rig.loader->QueuedLevelInt, 4);
    rig.Run({"async #5"});
    EXPECT_EQ(rig.loader->QueuedLevelInt, -1);
    EXPECT_EQ(rig.loader->QueuedLevelAsyncInt, 5);
    rig.Run({"now C"});
    EXPECT_EQ(rig.loader->QueuedLevelAsyncInt, -1);
    EXPECT_EQ(rig.loader->QueuedLevelString, "C");
    rig.Run({"finish", "frame"});
    EXPECT_EQ(rig.loader->QueuedLevelString, "");
    EXPECT_FALSE(rig.loader->QueueRoutineRunning());
    EXPECT_EQ(rig.scenes.started, (Steps{"async A", "now C"}));
}

TEST_F(VellAsyncManagerTest, WithoutASceneLoadingSystemNothingLoads) {
    VellAsyncManager* loader = Make("AsyncManager")->AddComponent<VellAsyncManager>();
    loader->LoadLevelAsync("A");
    loader->LoadLevel(2);
    EXPECT_EQ(loader->async(), nullptr);
    EXPECT_EQ(log().CountContaining("VellAsyncManager: no scene loading system is running"), 2);
    world().DestroyImmediate(&loader->GetGameObject());
    EXPECT_EQ(VellAsyncManager::instance(), nullptr);
}

} // namespace
