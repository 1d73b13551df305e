// The screen fader from its shipped template: the quad it builds for an odd screen size, the fade
// at start, a level transition into a small stand-in scene behind the loading bar, a transition
// with no scene name or no loader, requests while fading, a second fader, and its faults.
#include "FrontendFixture.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/VellAsyncManager.h"
#include "framework/ui/VellDynamicLoadingBar.h"
#include "game/frontend/Vell_ScreenFader.h"

using namespace frontendtest;
using Vellora::VellAsyncManager;
using Vellora::VellDynamicLoadingBar;

namespace {

/// The scene code that runs a level transition as a routine of its own.
class TransitionCaller : public Behaviour {};

class ScreenFaderTest : public FrontendFixture {
protected:
    // Only "Park" gets content of its own, a single ParkThing, so finding that object proves the
    // scene came in.
    ScreenFaderTest() {
        UseStandInContent({"BootScene", "MenuScene", "HRD_GameScene", "LoadingScene", "EmptyScene", "Park"},
                          {{"Park", SceneWith("ParkThing")}});
        // The bar's pictures come from the scene's atlas manager.
        Build(scenes.LoadTemplate("templates/AtlasManager"));
    }

    // Without an edit the shipped template is built as it stands. With one, the edit works on a
    // copy of its settings, so the change is in place before the component is created. The copy
    // relies on the fader being the third component in the template; reordering the template would
    // send the edit to another one.
    Vell_ScreenFader& MakeFader(const std::function<void(Json&)>& edit = {}) {
        TemplateRef t = scenes.LoadTemplate("templates/Vell_ScreenFader");
        if (edit) {
            Json root = t->GetRoot();
            edit(root["components"][2]);
            t = std::make_shared<Template>("tests/frontend/Fader", root);
        }
        return *Build(t)->GetComponent<Vell_ScreenFader>();
    }
    static float Fade(const Vell_ScreenFader& f) { return f.mesh_renderer->GetMaterial()->GetFloat("_Fade"); }
    // Created on the first call and shared afterwards. A test that does not call this runs without
    // a loader, and one that destroys the loader has to set asyncLoader back to null, or the next
    // call would return the dead object.
    VellAsyncManager& Loader() {
        if (!asyncLoader) asyncLoader = Make("AsyncManager")->AddComponent<VellAsyncManager>();
        return *asyncLoader;
    }
    /// Starts the transition as a routine of a scene object of its own.
    void StartTransition(Vell_ScreenFader& fader, const std::string& level) {
        // The routine belongs to this object and not to the fader, as it does when scene code asks
        // for a transition.
        caller = Make("Caller")->AddComponent<TransitionCaller>();
        caller->StartCoroutine(fader.LevelTransitionFade(level));
    }
    bool ParkIn() { return world().Find("ParkThing") != nullptr; }
    /// Runs the start fade to its end.
    bool FadedIn(Vell_ScreenFader& fader) {
        // The fade begins in the fader's first step. Waiting for `fading` to be false says
        // something about the end of the fade only once it has begun.
        Step();
        return StepUntil([&] { return !fader.fading; }, 3);
    }

    VellAsyncManager* asyncLoader = nullptr;
    TransitionCaller* caller = nullptr;
};

// An odd size tells whole-number halves from exact ones: 801 / 2 is 400 in integers but 400.5 as a
// float.
TEST_F(ScreenFaderTest, TheQuadHasWholeNumberHalvesForAnOddScreen) {
    Screen::SetResolution(801, 601);
    Vell_ScreenFader& fader = MakeFader();
    GameObject* quad = world().Find("_ScreenFader");
    ASSERT_TRUE(quad);
    EXPECT_EQ(fader.quad.Get(), quad);
    const Mesh& mesh = *quad->GetComponent<MeshFilter>()->GetSharedMesh();
    // The lower corners lie at minus the whole halves, 400 and 300, and the upper ones at the full
    // size. The shape is lopsided, yet it covers the whole view from (0, 0) to (801, 601).
    EXPECT_EQ(mesh.GetVertices(),
              (std::vector<Vector3>{{0, 601, 0}, {801, 601, 0}, {801, -300, 0}, {-400, -300, 0}}));
    EXPECT_EQ(mesh.GetNormals(), std::vector<Vector3>(4, Vector3(0, 0, 1)));
    EXPECT_EQ(mesh.GetUV(), (std::vector<Vector2>{{0, 1}, {1, 1}, {1, 0}, {0, 0}}));
    EXPECT_EQ(mesh.GetTriangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(quad->GetLayer(), 1);
    EXPECT_EQ(quad->GetTransform().GetPosition(), Vector3(0, 0, 2));
    // Quad and fader both have to outlive a scene load, since a transition fades down in one scene
    // and up in the next.
    EXPECT_EQ(quad->GetScene(), World::kPersistentScene);
    EXPECT_EQ(fader.GetGameObject().GetScene(), World::kPersistentScene);
    EXPECT_EQ(Vell_ScreenFader::instance(), &fader);
    EXPECT_EQ(quad->GetComponent<MeshRenderer>()->GetSharedMaterial()->GetShader(), ShaderKind::ScreenFade);
    // Its camera: one unit a pixel from the bottom-left corner, drawing the quad's layer alone.
    auto* camera = fader.GetComponent<Camera>();
    // The orthographic size is half the view's height, 601 / 2, which makes one unit one pixel.
    EXPECT_EQ(camera->orthographicSize, 300.5f);
    // The quad's layer 1 is bit 1 << 1 = 2 of the mask.
    EXPECT_EQ(camera->cullingMask, 2u);
    EXPECT_EQ(fader.GetTransform().GetPosition(), Vector3(400.5f, 300.5f, -500));
}

TEST_F(ScreenFaderTest, TheStartFadeRaisesTheValuePastOneAtOneOverSpeedPerSecond) {
    Vell_ScreenFader& fader = MakeFader([](Json& f) { f["speed"] = 2; });
    EXPECT_EQ(Fade(fader), 1.0f) << "clear until it starts";
    Step(); // the start, then the frame's end: two steps of the rise
    EXPECT_TRUE(fader.fading);
    // At speed 2 each step adds kFrame / 2, so the two steps add one kFrame.
    EXPECT_NEAR(Fade(fader), kFrame, 1e-4f);
    // With the frame already run this makes half a second, and 0.5 / 2 gives 0.25.
    StepSeconds(0.5f - kFrame);
    EXPECT_NEAR(Fade(fader), 0.25f, 0.01f);
    fader.FadeIn(); // dropped while fading
    Step();
    EXPECT_NEAR(Fade(fader), 0.25f + kFrame / 2, 0.01f) << "still rising";
    fader.DarkenScreen(true, 1); // runs alongside on the same value, at its own rate, until past 0.5
    // Read after the call, so that only the three frames below are measured.
    const float darkening = Fade(fader);
    StepFrames(3);
    // The darkening's rate is the fade's too now: both add a frame's time.
    EXPECT_NEAR(Fade(fader) - darkening, 3 * 2 * kFrame, 1e-3f);
    // Long enough for the darkening to drop out past 0.5 and the start fade to finish alone.
    StepSeconds(2);
    EXPECT_GT(Fade(fader), 1.0f);
    // The rise ends at the first value above 1, so the overshoot stays within a small step.
    EXPECT_LT(Fade(fader), 1.05f);
    EXPECT_TRUE(fader.mesh_renderer->IsEnabled()) << "a fade up leaves the quad on, clear";
}

TEST_F(ScreenFaderTest, ALevelTransitionWaitsForTheHoldFadesDownLoadsBehindTheBarAndFadesUp) {
    Vell_ScreenFader& fader = MakeFader();
    ASSERT_TRUE(FadedIn(fader));
    VellAsyncManager& loader = Loader();
    loader.SetAllowLoadOperations(false); // another loading screen holds the loader
    StartTransition(fader, "Park");
    // The start fade ends slightly above 1, so the exact value is kept for the timing below.
    const float before = Fade(fader);
    StepSeconds(0.5f);
    EXPECT_EQ(Fade(fader), before) << "the screen is left as it is while the hold lasts";
    EXPECT_FALSE(world().Find("LoadingBar(Clone)"));

    loader.SetAllowLoadOperations(true);
    int frames = 0;
    ASSERT_TRUE(StepUntil([&] { return world().Find("LoadingBar(Clone)") != nullptr; }, 2, &frames));
    // Falling from `before` to 0 at one per second takes `before` seconds: a start of 1.02 needs
    // about 1.02 s, with three frames of slack.
    EXPECT_NEAR(frames * kFrame, 1.0f + before - 1, 3 * kFrame) << "down at speed 1 from where the start fade ended";
    // The bar may appear only once the value is below 0, when the old scene is fully covered.
    EXPECT_LT(Fade(fader), 0.0f);
    GameObject* bar = world().Find("LoadingBar(Clone)");
    EXPECT_EQ(bar->GetTransform().GetPosition(), Vector3(kScreenW * 0.5f, kScreenH * 0.2f, 1));
    // Its frame (the background mesh, 200 x 20) spans three quarters of the width, a tenth of the height.
    EXPECT_NEAR(bar->GetTransform().GetLocalScale().x, kScreenW * 0.75f / 200, 1e-3f);
    // The scale is the wanted size over the mesh size: a screen 600 high would give 60 / 20 = 3.
    EXPECT_NEAR(bar->GetTransform().GetLocalScale().y, kScreenH * 0.1f / 20, 1e-3f);
    EXPECT_EQ(bar->GetTransform().GetLocalScale().z, 1.0f);
    EXPECT_FALSE(loader.AllowLoadOperations()) << "the bar holds the new scene";

    ASSERT_TRUE(StepUntil([&] { return ParkIn(); }, 3));
    // Still fading when the new scene's object first appears, so the swap itself happened behind
    // the cover.
    EXPECT_TRUE(fader.fading) << "the fade back up goes on in the new scene";
    ASSERT_TRUE(StepUntil([&] { return !fader.fading; }, 3));
    EXPECT_GT(Fade(fader), 1.0f);
    EXPECT_FALSE(world().Find("LoadingBar(Clone)")) << "the bar went with the old scene";
    EXPECT_TRUE(world().Find("_ScreenFader"));
    EXPECT_EQ(scenesLoaded, Lines{"Park"});
    EXPECT_EQ(ProblemLines(), Lines{});
}

TEST_F(ScreenFaderTest, WithoutANameOrALoaderATransitionFadesDownAndStraightBackUp) {
    for (bool withLoader : {true, false}) {
        SCOPED_TRACE(withLoader ? "no name" : "no loader");
        Vell_ScreenFader& fader = MakeFader();
        ASSERT_TRUE(FadedIn(fader));
        if (withLoader) Loader();
        StartTransition(fader, withLoader ? "" : "Park");
        // The end condition below also holds before the transition starts, so the lowest value
        // seen is what proves that the screen went dark in between.
        float lowest = Fade(fader);
        ASSERT_TRUE(StepUntil(
            [&] {
                lowest = std::min(lowest, Fade(fader));
                return !fader.fading && Fade(fader) > 1;
            },
            4));
        EXPECT_LT(lowest, 0.0f);
        // A few more frames, so that a late load or loading bar would still be noticed.
        StepFrames(3);
        EXPECT_FALSE(ParkIn());
        EXPECT_FALSE(world().Find("LoadingBar(Clone)"));
        world().DestroyImmediate(&fader.GetGameObject());
        // The second round must find no loader at all, neither in the world nor in the cached
        // pointer.
        if (asyncLoader) world().DestroyImmediate(&asyncLoader->GetGameObject());
        asyncLoader = nullptr;
    }
}

TEST_F(ScreenFaderTest, RequestsWhileFadingAreDropped) {
    Vell_ScreenFader& fader = MakeFader();
    Step();
    ASSERT_TRUE(fader.fading);
    // With a loader present and a scene name given, being in the middle of a fade is the only
    // reason left to drop the request.
    Loader();
    StartTransition(fader, "Park");
    bool transitioned = false;
    fader.TransitionFade([&] { return transitioned = true; });
    ASSERT_TRUE(StepUntil([&] { return !fader.fading; }, 2));
    // A request that had been queued instead of dropped would start its fade down in this second.
    StepSeconds(1);
    EXPECT_FALSE(transitioned);
    EXPECT_GT(Fade(fader), 1.0f) << "no fade down followed";
    EXPECT_FALSE(world().Find("LoadingBar(Clone)"));
}

TEST_F(ScreenFaderTest, ASecondFaderTakesOverAndTheOlderOneGoesWithItsQuad) {
    Vell_ScreenFader& first = MakeFader();
    // Both handles are taken while the first fader lives. They read as empty once their objects
    // are destroyed, whereas the plain reference `first` must not be used after the second fader
    // is built.
    Ref<GameObject> firstObject(&first.GetGameObject());
    Ref<GameObject> firstQuad(first.quad.Get());
    Vell_ScreenFader& second = MakeFader();
    EXPECT_EQ(Vell_ScreenFader::instance(), &second);
    EXPECT_FALSE(firstObject);
    EXPECT_FALSE(firstQuad);
    Step();
    int quads = 0;
    // Each comparison adds 1 or 0, which counts the quads by name.
    for (GameObject* go : world().GetAllObjects()) quads += go->GetName() == "_ScreenFader";
    EXPECT_EQ(quads, 1);
}

TEST_F(ScreenFaderTest, FaultsAreReportedAndNeverLeaveTheScreenCoveredOrALoadHeld) {
    const TemplateRef noBar = Made("NoBar", Json::array({{{"type", "VellProgressBarView"}}}));
    const TemplateRef sizeless = Made("Sizeless", Json::array({{{"type", "VellProgressBarView"}, {"copyViewArea", false}},
                                                              {{"type", "VellDynamicLoadingBar"}}}));
    // `edit` changes the live fader before its first step, `problems` lists the exact log lines
    // expected from the transition alone, and `scaleKept` tells whether the bar stayed at scale 1.
    struct Case {
        const char* name;
        std::function<void(Vell_ScreenFader&)> edit;
        Lines problems;
        bool scaleKept;
    };
    const Case cases[] = {
        {"speed 0", [](Vell_ScreenFader& f) { f.speed = 0; },
         // the fade down and the fade up of the transition
         {"WARNING: (ScreenFader(Clone)) Vell_ScreenFader speed 0.000000 is not above 0; the fade jumps to its end",
          "WARNING: (ScreenFader(Clone)) Vell_ScreenFader speed 0.000000 is not above 0; the fade jumps to its end"},
         false},
        {"no bar template", [](Vell_ScreenFader& f) { f.pDynamicLoadingBar = nullptr; },
         {"ERROR: (ScreenFader(Clone)) Vell_ScreenFader pDynamicLoadingBar not set"}, false},
        {"a template without the bar", [&](Vell_ScreenFader& f) { f.pDynamicLoadingBar = noBar; },
         {"ERROR: (ScreenFader(Clone)) Vell_ScreenFader pDynamicLoadingBar has no VellDynamicLoadingBar"}, false},
        {"a bar of no size", [&](Vell_ScreenFader& f) { f.pDynamicLoadingBar = sizeless; },
         {"WARNING: (ScreenFader(Clone)) Vell_ScreenFader the loading bar's frame has no size; its scale is kept"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the Park scene of the previous case, so that ParkIn starts out false. The atlas
        // manager belongs to the scene and has to be built again.
        SceneManager::LoadScene("EmptyScene");
        Build(scenes.LoadTemplate("templates/AtlasManager"));
        Vell_ScreenFader& fader = MakeFader();
        c.edit(fader);
        VellAsyncManager& loader = Loader();
        ASSERT_TRUE(FadedIn(fader));
        // With speed 0 the start fade has already used the faulty setting, so its lines are
        // cleared and the two fades of the transition remain.
        log().Clear();
        StartTransition(fader, "Park");
        bool scaleKept = false;
        ASSERT_TRUE(StepUntil(
            [&] {
                // The bar goes with the old scene, so its scale is noted on each frame it exists.
                // The other cases have no object of this name and leave the flag false.
                if (GameObject* bar = world().Find("Sizeless(Clone)")) scaleKept = bar->GetTransform().GetLocalScale() == Vector3(1);
                return ParkIn() && !fader.fading;
            },
            5));
        // Exactly 1 is accepted here, since a fade that jumps to its end need not overshoot.
        EXPECT_GE(Fade(fader), 1.0f) << "the scene shows again";
        EXPECT_TRUE(loader.AllowLoadOperations());
        EXPECT_EQ(ProblemLines(), c.problems);
        EXPECT_EQ(scaleKept, c.scaleKept);
        // Fader and loader outlive scene loads, so the next case would meet them if they were not
        // removed by hand.
        world().DestroyImmediate(&fader.GetGameObject());
        world().DestroyImmediate(&loader.GetGameObject());
        asyncLoader = nullptr;
    }
}

} // namespace
