/*
 * Runs the scene loader through short scripts of steps and compares the names of the scenes that
 * loaded, in order. The loader runs one load at a time and keeps at most one waiting request,
 * which a newer one replaces; a separate flag can hold loads back. A table of scripts covers how
 * requests, holds and frames interleave, and the single tests look at the queued values, the
 * running operation and the shared instance. The fixture wakes a loader first, so each test begins
 * with one in place.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SceneContent.h"
#include "framework/core/VellAsyncManager.h"

using namespace engine;
using Vellora::VellAsyncManager;

namespace {

using Steps = std::vector<std::string>;

class VellAsyncManagerTest : public testkit::SceneContentFixture {
protected:
    VellAsyncManagerTest() : loader(Make("AsyncManager")->AddComponent<VellAsyncManager>()) {}

    // "async Menu" / "async #1" / "now Game" / "now #3": requests; "hold" / "allow": the flag;
    // "frame": one frame; "frames": enough frames for anything allowed to finish.
    void Run(const Steps& steps) {
        for (const std::string& s : steps) {
            // A step without a space, such as "hold", makes find return npos; npos + 1 wraps to 0,
            // so arg is the whole step and goes unused.
            const std::string arg = s.substr(s.find(' ') + 1);
            // "#3" becomes index 3, while a lone "#" would count as a name because of the size
            // check.
            const bool byIndex = arg.size() > 1 && arg[0] == '#';
            const int index = byIndex ? std::stoi(arg.substr(1)) : -1;
            // A search from the back that may start only at position 0 is a test for the prefix.
            // The conditional then picks the overload by index or by name.
            if (s.rfind("async ", 0) == 0) byIndex ? loader->LoadLevelAsync(index) : loader->LoadLevelAsync(arg);
            else if (s.rfind("now ", 0) == 0) byIndex ? loader->LoadLevel(index) : loader->LoadLevel(arg);
            else if (s == "hold") loader->SetAllowLoadOperations(false);
            else if (s == "allow") loader->SetAllowLoadOperations(true);
            else if (s == "frame") Step();
            else if (s == "frames") StepFrames(8);
            else ADD_FAILURE() << "unknown step " << s;
        }
    }

    VellAsyncManager* loader;
};

struct Sequence {
    // This label is also turned into the test's name, so it has to be unique in the table and hold
    // just letters, digits and spaces.
    const char* what;
    Steps steps;
    Steps loaded;
};

// GoogleTest finds this by argument type and prints the label in place of the raw bytes of the
// struct.
void PrintTo(const Sequence& s, std::ostream* os) { *os << s.what; }

class LoadSequences : public VellAsyncManagerTest, public testing::WithParamInterface<Sequence> {};

TEST_P(LoadSequences, LoadInOrder) {
    Run(GetParam().steps);
    // The whole list is compared, so an extra or repeated load fails as surely as a lost one.
    EXPECT_EQ(loaded, GetParam().loaded);
}

// Indices 1, 2 and 3 are Menu, Game and Park. In the row "of any kind", Menu starts at once, #3
// waits, #2 replaces it and Boot replaces #2, so Menu and Boot load. With nothing loading, a hold
// stops an immediate load and an asynchronous one by index, but not an asynchronous one by name.
// Rows with single frames stop after the first load, before the queued one has finished.
INSTANTIATE_TEST_SUITE_P(
    RequestQueue, LoadSequences,
    testing::Values(
        Sequence{"a request while a load runs waits", {"async Menu", "async Game", "frame", "frame"}, {"Menu"}},
        Sequence{"and starts once that load is done", {"async Menu", "async Game", "frames"}, {"Menu", "Game"}},
        Sequence{"a newer request replaces the queued one", {"async Menu", "async Game", "now #3", "frames"}, {"Menu", "Park"}},
        Sequence{"of any kind", {"async Menu", "now #3", "async #2", "now Boot", "frames"}, {"Menu", "Boot"}},
        Sequence{"nothing in flight starts at once", {"now Game", "async #1", "frames"}, {"Game", "Menu"}},
        Sequence{"a hold with nothing loading queues by index", {"hold", "async #1", "frames"}, {}},
        Sequence{"until it is released", {"hold", "async #1", "frames", "allow", "frames"}, {"Menu"}},
        Sequence{"an immediate load waits for the hold too", {"hold", "now Game", "frames", "allow"}, {"Game"}},
        Sequence{"the newest request wins the release", {"hold", "async #1", "now Game", "async #3", "allow", "frames"}, {"Park"}},
        Sequence{"by name the hold is ignored", {"hold", "async Menu", "frames"}, {"Menu"}},
        Sequence{"a held load keeps the next request waiting", {"async Menu", "hold", "async Game", "frames"}, {}},
        Sequence{"releasing it lets both through", {"async Menu", "hold", "async Game", "frames", "allow", "frames"}, {"Menu", "Game"}},
        // A load that finished before the hold is no pending load: the release starts the queue.
        Sequence{"a finished load does not strand the queue", {"async Menu", "frames", "hold", "async #2", "frames", "allow", "frames"}, {"Menu", "Game"}},
        Sequence{"nor does a held one released after loading", {"async Menu", "hold", "async #2", "frames", "allow", "frames"}, {"Menu", "Game"}},
        Sequence{"a hold put back before the load ends holds again", {"async Menu", "hold", "async #2", "allow", "hold", "frames"}, {}},
        Sequence{"setting the flag it has changes nothing", {"async Menu", "async Game", "allow", "frame", "frame"}, {"Menu"}}),
    [](const testing::TestParamInfo<Sequence>& info) {
        // Builds a name without spaces by raising the first letter of each word: "of any kind"
        // becomes "OfAnyKind".
        std::string name;
        bool up = true;
        for (const char* c = info.param.what; *c; ++c) {
            if (*c == ' ') { up = true; continue; }
            // The cast is needed because toupper is undefined for negative values, which a plain
            // char can have.
            name += up ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
            up = false;
        }
        return name;
    });

TEST_F(VellAsyncManagerTest, AHeldLoadWaitsAtNineTenthsUntilReleased) {
    EXPECT_EQ(VellAsyncManager::instance(), loader);
    EXPECT_EQ(loader->GetGameObject().GetScene(), World::kPersistentScene);
    EXPECT_EQ(loader->async(), nullptr);
    // The hold comes after the load has started and still applies to it, by clearing its
    // activation flag.
    Run({"async Game", "hold"});
    const auto op = loader->async();
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->allowSceneActivation());
    StepFrames(5);
    // Progress stops at 0.9 while activation is held back, and the scene's objects do not exist
    // until the release.
    EXPECT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world().Find("GameThing"), nullptr);
    Run({"allow", "frame"});
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_NE(world().Find("GameThing"), nullptr);
    EXPECT_EQ(VellAsyncManager::instance(), loader) << "the loader survives the scene change";
    // A hold after the load is done leaves it alone.
    Run({"hold"});
    EXPECT_TRUE(op->allowSceneActivation());
}

TEST_F(VellAsyncManagerTest, QueuedValuesHoldOneRequestAtATime) {
    Run({"async Menu", "async Game"});
    EXPECT_TRUE(loader->QueueRoutineRunning());
    // Each new request fills one of four queued fields and resets the one used before. An empty
    // string or -1 means that nothing is queued there.
    EXPECT_EQ(loader->QueuedLevelAsyncString, "Game");
    Run({"now #3"});
    EXPECT_EQ(loader->QueuedLevelAsyncString, "");
    EXPECT_EQ(loader->QueuedLevelInt, 3);
    Run({"async #2"});
    EXPECT_EQ(loader->QueuedLevelInt, -1);
    EXPECT_EQ(loader->QueuedLevelAsyncInt, 2);
    Run({"now Boot"});
    EXPECT_EQ(loader->QueuedLevelAsyncInt, -1);
    EXPECT_EQ(loader->QueuedLevelString, "Boot");
    // No frame has run yet, so this is still the operation for Menu, ready to be compared once
    // Boot has loaded.
    const auto menuLoad = loader->async();
    Run({"frames"});
    // Starting the queued request clears its field, and the waiting routine ends with it.
    EXPECT_EQ(loader->QueuedLevelString, "");
    EXPECT_FALSE(loader->QueueRoutineRunning());
    EXPECT_EQ(loaded, (Steps{"Menu", "Boot"}));
    EXPECT_EQ(loader->async(), menuLoad) << "an immediate load leaves the last asynchronous one";
}

TEST_F(VellAsyncManagerTest, ARefusedSceneLeavesTheLastOperation) {
    Run({"async Menu", "frames"});
    const auto menuLoad = loader->async();
    // Neither request yields an operation, so async() still returns the finished Menu load and not
    // null.
    Run({"async Nowhere", "async #9", "frames"});
    EXPECT_EQ(loader->async(), menuLoad);
    EXPECT_TRUE(log().Has(LogLevel::Error, "no scene \"Nowhere\" in the build list"));
    EXPECT_EQ(loaded, (Steps{"Menu"}));
}

TEST_F(VellAsyncManagerTest, ASecondManagerStaysIdle) {
    auto* copy = Make("AsyncManager")->AddComponent<VellAsyncManager>();
    EXPECT_EQ(VellAsyncManager::instance(), loader);
    EXPECT_TRUE(log().Has(LogLevel::Warning, "VellAsyncManager: a scene loader already exists; this one stays idle"));
    // Destroying the idle copy must leave the shared instance alone; only the loader that holds
    // the instance clears it.
    world().DestroyImmediate(&copy->GetGameObject());
    EXPECT_EQ(VellAsyncManager::instance(), loader);
    world().DestroyImmediate(&loader->GetGameObject());
    EXPECT_EQ(VellAsyncManager::instance(), nullptr);
}

} // namespace
