// Start-up: the boot loader's creation pass on a cold start and on a second run (with its faults),
// the launch events with analytics on and off, the settings singleton, the platform switch, and
// the boot scene itself going to the menu behind its head.
#include <algorithm>
#include <set>

#include "FrontendFixture.h"
#include "engine/app/QuitOnBackKey.h"
#include "engine/audio/AudioListener.h"
#include "engine/canvas/CanvasImage.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/AnalyticsRecorder.h"
#include "framework/core/LoadingState.h"
#include "framework/core/MainMenuState.h"
#include "framework/core/VellAsyncManager.h"
#include "framework/core/VellGameStateManager.h"
#include "framework/core/Vell_AndroidHardwareButtons.h"
#include "game/derby/fruit/ManagerFruit.h"
#include "game/frontend/LoaderLoadingScene.h"
#include "game/frontend/ManagerSettings.h"
#include "game/frontend/PlatformDisable.h"

using namespace frontendtest;

namespace {

// The names in the order of creation. The comparison is exact, so moving a step in the loader
// means moving its entry here.
const Lines kColdStart = {"VellAsyncManager(Clone)", "VellAlertManager(Clone)",  "ManagerSettings(Clone)",
                          "VellGameStateManager(Clone)", "GestureManager(Clone)", "AtlasManager(Clone)",
                          "VellAnalyticsManager(Clone)", "VellUniversalSavingManager(Clone)", "ManagerFruit(Clone)",
                          "Player(Clone)", "LevelManager(Clone)", "Vell_AndroidHardwareButtons(Clone)"};

/// The boot scene's loader, every template set as the boot scene sets it.
Json LoaderSettings() {
    // The keys double as the names a test case can erase, which leaves that template unset in the
    // loader.
    return {{"type", "LoaderLoadingScene"},
            {"pVellAsyncManager", "templates/VellAsyncManager"},
            {"pVellAlertManager", "templates/VellAlertManager"},
            {"pSettingsManager", "templates/ManagerSettings"},
            {"pGameStateManager", "templates/VellGameStateManager"},
            {"pGestureManager", "templates/GestureManager"},
            {"pAtlasManager", "templates/AtlasManager"},
            {"pVellAnalyticsManager", "templates/VellAnalyticsManager"},
            {"pVellUniversalFileSavingManager", "templates/VellUniversalSavingManager"},
            {"pFruitManager", "templates/ManagerFruit"},
            {"pPlayer", "templates/Player"},
            {"pLevelManager", "templates/LevelManager"},
            {"pVellAndroidHardwareManager", "templates/Vell_AndroidHardwareButtons"}};
}

// Boots the loader from settings held in code, so a test can leave templates out or boot several
// times in one world. What a boot made is found by comparing the world before and after it, and
// managers kept from an earlier boot therefore do not show up in the answer.
class StartUpTest : public FrontendFixture {
protected:
    /// Runs a boot loader made from `settings` and answers the objects it created, in order.
    Lines Boot(const Json& settings) {
        // Taken before the loader is built, because the loader creates its managers during the
        // build, without waiting for a step.
        const std::vector<GameObject*> before = world().GetAllObjects();
        const std::set<GameObject*> old(before.begin(), before.end());
        loader = Build(Made("Boot", Json::array({settings})));
        Lines made;
        // The order of the answer is the order in which the world lists its objects. A copy that
        // is about to remove itself still counts while it is listed, as the second analytics
        // manager does.
        for (GameObject* go : world().GetAllObjects())
            if (!old.count(go) && go != loader) made.push_back(go->GetName());
        return made;
    }
    // The object of the latest boot, left out of the answer because the test made it and not the
    // loader.
    GameObject* loader = nullptr;
};

// One boot and what it should leave: `created` holds only the objects new in the boot being
// checked, and `problems` only the lines logged during it. With `secondRun` an unchecked boot goes
// first.
struct BootCase {
    const char* name;
    std::vector<std::string> unset; // templates left out of the loader
    bool secondRun;
    Lines created;
    Lines problems;
};

TEST_F(StartUpTest, ColdStartAndSecondRunMakeTheirManagersInOrder) {
    const BootCase cases[] = {
        {"cold start", {}, false, kColdStart, {}},
        // The gesture and atlas managers belong to the scene; analytics, never initialised here,
        // is made again and removes itself. No second fruit catalogue or hardware buttons.
        {"second run", {}, true, {"GestureManager(Clone)", "AtlasManager(Clone)", "VellAnalyticsManager(Clone)"},
         {"VellAnalyticsManager: one already exists; the new copy removes itself"}},
        {"optional templates unset",
         {"pFruitManager", "pVellAndroidHardwareManager"},
         false,
         {"VellAsyncManager(Clone)", "VellAlertManager(Clone)", "ManagerSettings(Clone)", "VellGameStateManager(Clone)",
          "GestureManager(Clone)", "AtlasManager(Clone)", "VellAnalyticsManager(Clone)",
          "VellUniversalSavingManager(Clone)", "Player(Clone)", "LevelManager(Clone)"},
         {}},
        {"a required template unset skips only its step",
         {"pSettingsManager", "pPlayer"},
         false,
         {"VellAsyncManager(Clone)", "VellAlertManager(Clone)", "VellGameStateManager(Clone)", "GestureManager(Clone)",
          "AtlasManager(Clone)", "VellAnalyticsManager(Clone)", "VellUniversalSavingManager(Clone)", "ManagerFruit(Clone)",
          "LevelManager(Clone)", "Vell_AndroidHardwareButtons(Clone)"},
         {"ERROR: (Boot(Clone)) ) pSettingsManager not set", "ERROR: (Boot(Clone)) ) pPlayer not set"}},
    };
    for (const BootCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Managers live in the persistent scene, so clearing the active scene alone would carry
        // them from one case into the next.
        for (int scene : {world().GetActiveScene(), int(World::kPersistentScene)})
            for (GameObject* go : world().GetRootObjects(scene)) world().DestroyImmediate(go);
        Step();
        // Static state outlives the objects just destroyed, and a cold start must not see a trace
        // of the previous case.
        ResetStatics();
        Json settings = LoaderSettings();
        for (const std::string& field : c.unset) settings.erase(field);
        if (c.secondRun) {
            Boot(settings);
            // Moves the state on from loading, so that the check for LoadingState below proves the
            // second boot set it again and did not merely find it left over.
            Vellora::VellGameStateManager::instance()->ChangeState<Vellora::MainMenuState>();
            Step();
        }
        // Only the boot under test may contribute lines, not the preparing one.
        log().Clear();
        EXPECT_EQ(Boot(settings), c.created);
        EXPECT_EQ(ProblemLines(), c.problems);
        auto* states = Vellora::VellGameStateManager::instance();
        ASSERT_TRUE(states);
        EXPECT_TRUE(dynamic_cast<Vellora::LoadingState*>(states->CurrentState())) << "the state is loading after a boot";
        // Holds for the cases with a required template unset too: an error skips one step and the
        // pass still reaches its end.
        EXPECT_TRUE(loader->GetComponent<LoaderLoadingScene>()->hasFinishedInit);
        Step();
        // Every manager but the scene's own two outlives the boot scene.
        for (const char* persistent : {"VellAsyncManager(Clone)", "ManagerSettings(Clone)", "VellGameStateManager(Clone)",
                                       "LevelManager(Clone)"})
            if (GameObject* go = world().Find(persistent)) EXPECT_EQ(go->GetScene(), World::kPersistentScene) << persistent;
        for (const char* scene : {"GestureManager(Clone)", "AtlasManager(Clone)"})
            EXPECT_NE(world().Find(scene)->GetScene(), World::kPersistentScene) << scene;
        // The comparison gives 1 or 0 as the expected count. On a second run the one catalogue is
        // the survivor of the first boot. Only the first unset name is looked at, so a case that
        // leaves out pFruitManager has to list it first.
        EXPECT_EQ(int(world().FindObjectsOfType<ManagerFruit>().size()), c.unset.empty() || c.unset[0] != "pFruitManager");
    }
}

// The stored "InitialRun" decides which event a launch sends, so the test boots repeatedly over
// the same preferences.
TEST_F(StartUpTest, LaunchEventsOnlyWhileAnalyticsRuns) {
    {
        // No analytics back end: nothing is counted, so the first launch with one is still the first.
        Boot(LoaderSettings());
        // Gives a launch event a few frames to go out before its absence is checked.
        StepFrames(3);
        EXPECT_FALSE(SecurePrefs::HasKey("InitialRun"));
    }
    testkit::ScopedAnalytics analytics(false);
    // The third launch shows that the stored mark stays set: after the first one, each launch
    // sends the plain event.
    const Lines expected[] = {{"m_App_InitialLaunch"}, {"m_App_Launch"}, {"m_App_Launch"}};
    for (const Lines& events : expected) {
        analytics.recorder.calls.clear();
        // Only the boot object is removed. The managers of earlier boots stay, and so do the
        // preferences, which is what makes the later rounds repeat launches.
        GameObject* boot = world().Find("Boot(Clone)");
        if (boot) world().DestroyImmediate(boot);
        Boot(LoaderSettings());
        StepFrames(3);
        Lines got;
        for (const auto& call : analytics.recorder.calls) {
            EXPECT_TRUE(call.parameters.empty()) << call.name;
            got.push_back(call.name);
        }
        EXPECT_EQ(got, events);
        // Set by the first counted launch and still 1 after the later ones.
        EXPECT_EQ(SecurePrefs::GetInt("InitialRun"), 1);
    }
}

TEST_F(StartUpTest, TheFirstSettingsObjectStaysTheInstanceAndEveryOneKeepsThirtyFrames) {
    // Starting from a value other than 30 makes sure the component sets the rate itself.
    world().GetTime().targetFrameRate = -1;
    auto* first = Make("Settings")->AddComponent<ManagerSettings>();
    EXPECT_EQ(Time::TargetFrameRate(), 30);
    // Changed again, so that the second object has to write 30 on its own account even though it
    // does not become the instance.
    world().GetTime().targetFrameRate = 60;
    auto* second = Make("MoreSettings")->AddComponent<ManagerSettings>();
    EXPECT_EQ(ManagerSettings::instance(), first);
    EXPECT_EQ(Time::TargetFrameRate(), 30);
    // The later object is neither destroyed nor left in the scene; it persists beside the first.
    EXPECT_EQ(second->GetGameObject().GetScene(), World::kPersistentScene);
    EXPECT_EQ(first->GetGameObject().GetScene(), World::kPersistentScene);
}

TEST_F(StartUpTest, PlatformDisableHidesWhatIsNotMarkedForThisPlatform) {
    for (bool onAndroid : {false, true}) {
        GameObject* go = Make("Prompt");
        // Set before the first step, because that is when the component acts on it: an unmarked
        // object is still active right after the component is added and goes inactive with the
        // step.
        go->AddComponent<PlatformDisable>()->onAndroid = onAndroid;
        EXPECT_TRUE(go->IsActiveSelf());
        Step();
        EXPECT_EQ(go->IsActiveSelf(), onAndroid);
    }
}

TEST_F(StartUpTest, TheBootSceneShowsItsHeadForTwoAndAHalfSecondsThenTheMenu) {
    // The scene is loaded by index below, so the place of BootScene in the build list has to be
    // right before anything else is worth checking.
    ASSERT_EQ(scenes.GetBuildList().at(0), "BootScene");
    EXPECT_EQ(scenes.GetBuildList().at(1), "MenuScene");
    EXPECT_EQ(scenes.GetBuildList().at(2), "HRD_GameScene");
    EXPECT_EQ(scenes.GetBuildList().at(3), "LoadingScene");
    EXPECT_EQ(scenes.GetBuildList().at(4), "EmptyScene");
    ASSERT_TRUE(SceneManager::LoadScene(0));
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    // Looked up before any step, while the boot scene and its camera are still there.
    EXPECT_TRUE(cam->GetComponent<AudioListener>());
    EXPECT_TRUE(cam->GetComponent<QuitOnBackKey>());
    // A set of sprite pointers: a head shown over many frames counts once, so the size is the
    // number of different pictures.
    std::set<const Sprite*> shown;
    int frames = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (GameObject* h = world().Find("Head")) shown.insert(h->GetComponent<CanvasImage>()->sprite.get());
            return SceneManager::GetActiveScene().name == "MenuScene";
        },
        4, &frames));
    // Counted in simulated frames, so the limits do not depend on the machine's speed. The upper
    // one leaves a tenth of a second for the change of scene.
    EXPECT_GE(frames * kFrame, 2.5f);
    EXPECT_LE(frames * kFrame, 2.6f);
    EXPECT_EQ(shown.size(), 5u) << "all five heads";
    EXPECT_EQ(scenesLoaded, (Lines{"BootScene", "MenuScene"}));
    // Made in the boot scene and still present in the menu, so they were carried across the load.
    for (const char* manager : {"VellAsyncManager(Clone)", "Player(Clone)", "LevelManager(Clone)", "ManagerFruit(Clone)"})
        EXPECT_NE(world().Find(manager), nullptr) << manager;
    // Lets the menu run for a while, so that faults in its first frames reach the log before it is
    // checked.
    StepFrames(90);
    EXPECT_EQ(ProblemLines(), Lines{});

    // Press and release each get a step of their own, so the input is seen as a full key stroke
    // over two frames.
    script.KeyDown(Input::kBackKey); // the desktop's Escape still quits
    Step();
    script.KeyUp(Input::kBackKey);
    Step();
    EXPECT_TRUE(world().IsQuitRequested());
}

} // namespace
