// Loading scenes by name and index, at once and asynchronously with the activation held, the
// objects kept across loads, and the loaded event.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"

using namespace scenetest;

namespace {

// Records each load as one line of text, so a test can check the scene, its build index, the mode
// and the frame in a single comparison.
class SceneManagerTest : public SceneFixture {
protected:
    // The base fixture has already made the content folder and the scene system, so the files can
    // be written here. List order gives the build index: Boot is 0, Menu 1 and Game 2.
    SceneManagerTest() {
        WriteBuildList(R"(["Boot", "Menu", "Game"])");
        // Each scene holds one object with a Journal, named after the scene: for "Menu" the text
        // spells out "MenuThing". A line such as "MenuThing.Awake" therefore tells which scene
        // woke.
        for (const char* n : {"Boot", "Menu", "Game"})
            WriteScene(n, std::string(R"({"objects": [{"name": ")") + n + R"(Thing", "components": [{"type": "Journal"}]}]})");
        // An additive load of Game in frame 6 is recorded as "Game/2 additive frame 6".
        token = SceneManager::sceneLoaded.Subscribe([this](Scene s, LoadSceneMode m) {
            loaded.push_back(s.name + "/" + std::to_string(s.buildIndex) + (m == LoadSceneMode::Single ? " single" : " additive") +
                             " frame " + std::to_string(Time::FrameCount()));
        });
    }
    // The event is static and outlives the test, while the handler holds this fixture's pointer.
    // Without the unsubscribe, a load in a later test would write into a destroyed list.
    ~SceneManagerTest() override { SceneManager::sceneLoaded.Unsubscribe(token); }

    EventToken token;
    Lines loaded;
};

// Frames are counted from the world's start: one step before the request, six while held and one
// after the release, which is why the event reports frame 8.
TEST_F(SceneManagerTest, AsyncLoadHeldAtExactlyPointNineUntilReleased) {
    Step();
    auto op = SceneManager::LoadSceneAsync("Menu");
    ASSERT_TRUE(op);
    op->allowSceneActivation(false); // held in the same frame it was asked for
    EXPECT_EQ(op->progress(), 0.0f);
    EXPECT_FALSE(op->isDone());
    // One frame is enough for the read, so the other five show that a held load neither creeps
    // past 0.9 nor wakes objects early.
    for (int i = 0; i < 6; ++i) {
        Step();
        SCOPED_TRACE(i);
        EXPECT_EQ(op->progress(), 0.9f);
        EXPECT_FALSE(op->isDone());
        EXPECT_EQ(world().Find("MenuThing"), nullptr);
    }
    EXPECT_EQ(loaded, Lines{});
    op->allowSceneActivation(true);
    EXPECT_FALSE(op->isDone()) << "allowing it activates in a later frame, not inside the call";
    EXPECT_EQ(world().Find("MenuThing"), nullptr);
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_FALSE(op->hasFailed());
    EXPECT_TRUE(world().Find("MenuThing"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(loaded, Lines{"Menu/1 single frame 8"});
}

// The request is made in frame 1, the read ends in frame 2 and the scene activates in frame 3.
TEST_F(SceneManagerTest, AsyncLoadNotHeldReadsInOneFrameAndActivatesInTheNext) {
    Step();
    auto op = SceneManager::LoadSceneAsync(2, LoadSceneMode::Single);
    ASSERT_TRUE(op);
    EXPECT_TRUE(op->allowSceneActivation());
    Step();
    EXPECT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(loaded, Lines{"Game/2 single frame 3"});
    EXPECT_EQ(TakeJournal(), (Lines{"GameThing.Awake", "GameThing.OnEnable", "GameThing.Start"}))
        << "activated in the scene phase, it starts in that frame's start pass";
}

// Reading covers the first 0.9 of the progress, split evenly over the read frames: with four, each
// adds 0.9 / 4 = 0.225. The last step to 1.0 is the activation, which takes a fifth frame of its
// own.
TEST_F(SceneManagerTest, ASlowReadRaisesTheProgressEvenlyToPointNine) {
    system->SetReadFrames(4);
    auto op = SceneManager::LoadSceneAsync("Menu");
    const float want[] = {0.225f, 0.45f, 0.675f, 0.9f, 1.0f};
    for (float progress : want) {
        Step();
        EXPECT_FLOAT_EQ(op->progress(), progress);
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(loaded, Lines{"Menu/1 single frame 5"});
    system->SetReadFrames(0); // below one reads as one
    op = SceneManager::LoadSceneAsync("Game");
    Step();
    EXPECT_EQ(op->progress(), 0.9f);
}

// Only the first load is held, yet the second also stops at 0.9: its read completes, but its
// activation has to wait its turn. After the release they activate one per frame, in frames 5 and
// 6.
TEST_F(SceneManagerTest, HeldLoadKeepsLaterLoadsWaiting) {
    auto first = SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Additive);
    auto second = SceneManager::LoadSceneAsync("Game", LoadSceneMode::Additive);
    first->allowSceneActivation(false);
    StepFrames(4);
    EXPECT_EQ(first->progress(), 0.9f);
    EXPECT_EQ(second->progress(), 0.9f);
    EXPECT_FALSE(second->isDone()) << "loads activate in the order they were asked for";
    first->allowSceneActivation(true);
    Step();
    EXPECT_TRUE(first->isDone());
    EXPECT_FALSE(second->isDone());
    Step();
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(loaded, (Lines{"Menu/1 additive frame 5", "Game/2 additive frame 6"}));
    // The scene the world started with counts too, since both loads were additive.
    EXPECT_EQ(SceneManager::sceneCount(), 3);
}

// Three loads run within one frame: a single one, an additive one on top, and a single one that
// replaces both scenes.
TEST_F(SceneManagerTest, SingleLoadKeepsPersistentObjectsAndDisablesThenDestroysTheRest) {
    GameObject* kept = Make("Kept");
    kept->AddComponent<Journal>();
    GameObject* keptChild = Make("KeptChild");
    // Only the parent is passed to DontDestroyOnLoad; the child has to survive through its parent.
    keptChild->GetTransform().SetParent(&kept->GetTransform());
    world().DontDestroyOnLoad(kept);
    // These are held by Ref because the load destroys them: a Ref then tests false, where a plain
    // pointer would dangle. The kept objects can stay plain pointers.
    Ref<GameObject> gone = Make("Gone");
    gone->AddComponent<Journal>();
    Ref<GameObject> goneChild = Make("GoneChild");
    goneChild->AddComponent<Journal>();
    goneChild->GetTransform().SetParent(&gone->GetTransform());
    // One second is 60 frames, the frame number in all three event lines below. It also moves the
    // level clock well off zero, so the later check for 0.0 proves a reset.
    StepSeconds(1.0f);
    EXPECT_GT(Time::TimeSinceLevelLoad(), 0.5f);
    // Drops the lines from waking and starting, so that the next check sees only what the load
    // itself causes. Kept has a Journal as well, so its absence from that check shows it was not
    // even disabled.
    TakeJournal();

    ASSERT_TRUE(SceneManager::LoadScene("Menu"));
    EXPECT_EQ(TakeJournal(), (Lines{"Gone.OnDisable", "GoneChild.OnDisable", "Gone.OnDestroy", "GoneChild.OnDestroy",
                                    "MenuThing.Awake", "MenuThing.OnEnable"}))
        << "every old object is disabled before any is destroyed, and the new scene wakes after";
    EXPECT_FALSE(gone);
    EXPECT_FALSE(goneChild);
    EXPECT_TRUE(kept->IsAlive());
    EXPECT_TRUE(keptChild->IsAlive());
    EXPECT_EQ(Time::TimeSinceLevelLoad(), 0.0f);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
    EXPECT_EQ(world().Find("MenuThing")->GetScene(), SceneManager::GetActiveScene().handle);

    ASSERT_TRUE(SceneManager::LoadScene("Game", LoadSceneMode::Additive));
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu") << "an additive load leaves the active scene";
    EXPECT_EQ(world().Find("GameThing")->GetScene(), SceneManager::GetSceneByName("Game").handle);
    TakeJournal();

    // Two scenes go this time, one after the other: MenuThing is disabled and destroyed before
    // GameThing is disabled. Disabling before destroying is thus an order within a scene, not
    // across all of them.
    ASSERT_TRUE(SceneManager::LoadScene(0));
    EXPECT_EQ(TakeJournal(), (Lines{"MenuThing.OnDisable", "MenuThing.OnDestroy", "GameThing.OnDisable", "GameThing.OnDestroy",
                                    "BootThing.Awake", "BootThing.OnEnable"}));
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_TRUE(kept->IsAlive());
    EXPECT_EQ(loaded, (Lines{"Menu/1 single frame 60", "Game/2 additive frame 60", "Boot/0 single frame 60"}));
}

// The list has three scenes, so index 3 is the first past the end. The lambdas turn both kinds of
// load into a bool, letting one loop check them.
TEST_F(SceneManagerTest, UnknownScenesAreAnErrorAndNoLoad) {
    Ref<GameObject> here = Make("Here");
    struct {
        std::function<bool()> load;
        const char* error;
    } cases[] = {
        {[] { return SceneManager::LoadScene("Nowhere"); }, "ERROR: (SceneManager) no scene \"Nowhere\" in the build list"},
        {[] { return SceneManager::LoadScene(3); }, "ERROR: (SceneManager) no scene at build index 3"},
        {[] { return SceneManager::LoadScene(-1); }, "ERROR: (SceneManager) no scene at build index -1"},
        {[] { return SceneManager::LoadSceneAsync("Nowhere") != nullptr; }, "ERROR: (SceneManager) no scene \"Nowhere\" in the build list"},
        {[] { return SceneManager::LoadSceneAsync(7) != nullptr; }, "ERROR: (SceneManager) no scene at build index 7"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.error);
        log().Clear();
        EXPECT_FALSE(c.load());
        // Gives a load that was wrongly queued two frames to activate. It would be a single load,
        // so it would show by destroying "Here".
        StepFrames(2);
        EXPECT_EQ(ErrorLines(), Lines{c.error});
        EXPECT_TRUE(here);
        EXPECT_EQ(SceneManager::sceneCount(), 1);
    }
    EXPECT_EQ(loaded, Lines{});
}

TEST_F(SceneManagerTest, BuildListGivesNamesAndIndices) {
    EXPECT_EQ(system->GetBuildList(), (Lines{"Boot", "Menu", "Game"}));
    EXPECT_EQ(system->GetBuildIndex("Game"), 2);
    // Names are matched by exact case, and -1 means not found.
    EXPECT_EQ(system->GetBuildIndex("game"), -1);
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);

    struct {
        const char* file;
        const char* error;
    } broken[] = {
        {R"({"scenes": ["Boot", "../etc/passwd"]})", "ERROR: (content/build.json) /scenes/1: expected a scene name"},
        {R"({"scenes": ["Boot", "Boot"]})", "ERROR: (content/build.json) /scenes/1: \"Boot\" is listed twice"},
        {R"({"scenes": "Boot"})", "ERROR: (content/build.json) /scenes: expected a list"},
        {R"(["Boot"])", "ERROR: (content/build.json) /: expected an object"},
    };
    // One bad entry empties the whole list, even when "Boot" before it is valid. The place in the
    // error counts from zero, so /scenes/1 is the second entry.
    for (auto& c : broken) {
        SCOPED_TRACE(c.file);
        Write("build.json", c.file);
        // The path is the same as before, but setting it again has to bring the rewritten file
        // into effect.
        system->SetContentRoot(content.Path());
        log().Clear();
        EXPECT_EQ(system->GetBuildList(), Lines{});
        // The second call must give the same empty list without logging the error again.
        EXPECT_EQ(system->GetBuildList(), Lines{});
        EXPECT_EQ(ErrorLines(), Lines{c.error}) << "reported once";
    }
}

// No frame is stepped after UnloadScene, so the objects must be gone and the event raised before
// it returns.
TEST_F(SceneManagerTest, UnloadingAnAdditiveSceneDestroysOnlyItsObjects) {
    ASSERT_TRUE(SceneManager::LoadScene("Menu"));
    ASSERT_TRUE(SceneManager::LoadScene("Game", LoadSceneMode::Additive));
    Scene game = SceneManager::GetSceneByName("Game");
    Lines unloaded;
    EventToken t = SceneManager::sceneUnloaded.Subscribe([&](Scene s) { unloaded.push_back(s.name); });
    TakeJournal();
    EXPECT_TRUE(SceneManager::UnloadScene(game));
    // The handler refers to a local list, so it is removed before that list goes out of scope.
    SceneManager::sceneUnloaded.Unsubscribe(t);
    EXPECT_EQ(TakeJournal(), (Lines{"GameThing.OnDisable", "GameThing.OnDestroy"}));
    EXPECT_EQ(unloaded, Lines{"Game"});
    EXPECT_TRUE(world().Find("MenuThing"));
    log().Clear();
    // Only Menu is left by now, and a world must keep at least one scene.
    EXPECT_FALSE(SceneManager::UnloadScene(SceneManager::GetActiveScene()));
    EXPECT_EQ(ErrorLines(), Lines{"ERROR: (SceneManager) cannot unload the only loaded scene"});
}

// Uses a bare World instead of the fixture, which would add a scene system. The synchronous and
// the asynchronous load each log once, hence two lines; Resources logs under its own tag.
TEST(SceneManagerWithoutSystem, LogsAndDoesNothing) {
    LogCapture log;
    World world;
    EXPECT_FALSE(SceneManager::LoadScene("Menu"));
    EXPECT_EQ(SceneManager::LoadSceneAsync(1), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("x"), nullptr);
    EXPECT_EQ(log.CountContaining("ERROR: (SceneManager) the world has no scene system"), 2);
    EXPECT_EQ(log.CountContaining("ERROR: (Resources) the world has no scene system"), 1);
}

} // namespace
