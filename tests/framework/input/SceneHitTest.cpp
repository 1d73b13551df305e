// Touches hit-tested through real cameras and colliders: the managers' own hit tester in a world
// with physics and a null renderer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GestureStub.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/testing/WorldFixture.h"
#include "framework/input/BasicPanGestureRecognizer.h"
#include "framework/input/VellGestureManager.h"
#include "framework/input/Vell_GestureManager.h"

using namespace Vellora;
using namespace Vellora::test;
using engine::Vector2;
using engine::Vector3;

namespace {

using Strings = std::vector<std::string>;

class SceneHitTest : public engine::test::WorldFixture {
protected:
    SceneHitTest() : input(world().AddSystem<engine::InputSystem>(800, 600)), script(input) {
        world().AddSystem<engine::PhysicsSystem>();
        world().AddSystem<engine::RenderSystem>(std::make_unique<engine::NullRenderer>());
        m_oldWidth = engine::Screen::Width();
        m_oldHeight = engine::Screen::Height();
        engine::Screen::SetResolution(800, 600);
    }
    ~SceneHitTest() override { engine::Screen::SetResolution(m_oldWidth, m_oldHeight); }

    // Ten units in front of the origin, looking down +z.
    engine::Camera* MakeCamera(const std::string& name, Vector3 pos = {0, 0, -10}, bool ortho = false) {
        engine::GameObject* go = Make(name);
        go->GetTransform().SetPosition(pos);
        auto* cam = go->AddComponent<engine::Camera>();
        cam->orthographic = ortho;
        return cam;
    }
    template <class Log = MessageLog>
    engine::GameObject* Box(const std::string& name, Vector3 pos, int layer = 0) {
        engine::GameObject* go = Make(name);
        go->SetLayer(layer);
        go->GetTransform().SetPosition(pos);
        go->AddComponent<engine::BoxCollider>();
        go->AddComponent<Log>()->out = &messages;
        return go;
    }
    static Vector2 On(engine::Camera* cam, Vector3 world) { return Vector2(cam->WorldToScreenPoint(world)); }
    // The world point that a camera shows at a screen point, `depth` in front of it.
    static Vector3 Under(engine::Camera* cam, Vector2 screen, float depth = 10) {
        return cam->ScreenToWorldPoint(Vector3(screen, depth));
    }
    Strings Take() { return std::exchange(messages, {}); }

    // Press on a, stay, slide to b, stay, release: the messages of each of the five frames.
    std::vector<Strings> PressSlideRelease(Vector2 a, Vector2 b) {
        std::vector<Strings> frames;
        script.Press(0, a);
        Step();
        frames.push_back(Take());
        Step();
        frames.push_back(Take());
        script.MoveTo(0, b);
        Step();
        frames.push_back(Take());
        Step();
        frames.push_back(Take());
        script.Release(0);
        Step();
        frames.push_back(Take());
        return frames;
    }

    engine::InputSystem& input;
    engine::ScriptedInput script;
    Strings messages;

private:
    int m_oldWidth = 0, m_oldHeight = 0;
};

static std::string NameOf(const VellRaycastHit& h) { return h.GetObject() ? h.GetObject()->GetName() : "none"; }

TEST_F(SceneHitTest, FrameworkSlideFromOneColliderToAnotherThroughTheMainCamera) {
    engine::Camera* cam = MakeCamera("Main");
    cam->GetGameObject().SetTag("MainCamera");
    engine::GameObject* a = Box("A", {-2, 0, 0});
    engine::GameObject* b = Box("B", {2, 0, 0});
    auto* m = Make("Gestures")->AddComponent<VellGestureManager>(); // no camera listed: takes the main one
    const std::vector<Strings> frames = PressSlideRelease(On(cam, {-2, 0, 0}), On(cam, {2, 0, 0}));
    EXPECT_EQ(frames, (std::vector<Strings>{
                          {"OnPress:A"},
                          {"OnDragOver:A"},
                          {"OnDragExit:A", "OnDragEnter:B", "OnDragOutside:A"},
                          {"OnDragOver:B", "OnDragOutside:A"},
                          {"OnDragOver:B", "OnDragOutside:A", "OnReleaseOutside:A"},
                      }));
    ASSERT_EQ(m->raycastCameras.size(), 1u);
    EXPECT_EQ(m->raycastCameras[0].Get(), cam);

    // The record keeps both hits: colliders, objects and the points on the near faces.
    const VellGestureTouch* rec = b->GetComponent<MessageLog>()->lastTouch;
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->startHit.collider.Get(), a->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(rec->hit.collider.Get(), b->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(rec->hit.GetObject(), b);
    EXPECT_NEAR(rec->hit.point.x, 1.9, 1e-3); // the ray from (0, 0, -10) to B's centre, at z -0.5
    EXPECT_NEAR(rec->hit.point.z, -0.5, 1e-3);
    EXPECT_GT(rec->hit.distance, 8.5f);
    EXPECT_LT(rec->hit.distance, 10.0f);
}

TEST_F(SceneHitTest, GameCopySlideFromOneColliderToAnotherSendsChangesOnly) {
    engine::Camera* cam = MakeCamera("Main");
    cam->GetGameObject().SetTag("MainCamera");
    Box<GameMessageLog>("A", {-2, 0, 0});
    Box<GameMessageLog>("B", {2, 0, 0});
    auto* g = Make("Gestures")->AddComponent<Vell_GestureManager>();
    const std::vector<Strings> frames = PressSlideRelease(On(cam, {-2, 0, 0}), On(cam, {2, 0, 0}));
    EXPECT_EQ(frames, (std::vector<Strings>{
                          {"OnPress:A"},
                          {},
                          {"OnDragOut:A", "OnDragOver:B"},
                          {},
                          {"OnReleaseOutside:A"},
                      }));
    EXPECT_EQ(NameOf(g->gestureTouches[0].startHit), "A");
    EXPECT_EQ(NameOf(g->gestureTouches[0].hit), "B");
}

// The framework takes the main camera's culling mask, the game copy every layer: a veil on a
// layer the camera does not draw stops only the game copy's touch.
TEST_F(SceneHitTest, MainCameraMaskInTheFrameworkEveryLayerInTheGameCopy) {
    MakeCamera("Untagged"); // made first, but not the main camera
    engine::Camera* cam = MakeCamera("Main");
    cam->GetGameObject().SetTag("MainCamera");
    cam->cullingMask = ~(1u << 5);
    Box("A", {-2, 0, 0});
    Box("Veil", {-1.4f, 0, -3}, 5); // on the line from the camera to A
    auto* m = Make("Framework")->AddComponent<VellGestureManager>();
    auto* g = Make("Game")->AddComponent<Vell_GestureManager>();
    script.Press(0, On(cam, {-2, 0, 0}));
    Step();
    ASSERT_EQ(m->raycastCameras.size(), 1u);
    EXPECT_EQ(m->raycastCameras[0].Get(), cam);
    EXPECT_EQ(m->layerMasks, (std::vector<std::uint32_t>{~(1u << 5)}));
    EXPECT_EQ(g->layerMasks, (std::vector<std::uint32_t>{0xFFFFFFFFu}));
    EXPECT_EQ(NameOf(m->GestureTouches.at(0)->hit), "A");
    EXPECT_EQ(NameOf(g->gestureTouches[0].hit), "Veil");
}

// An interface camera over the lower-left quarter, listed first and seeing layer 8 only, then the
// world camera seeing everything but layer 8.
TEST_F(SceneHitTest, CamerasAreTriedInListOrderEachWithItsMaskAndRectangle) {
    engine::Camera* gui = MakeCamera("GuiCamera", {100, 0, -10}, true);
    gui->SetRect({0, 0, 0.5f, 0.5f});
    engine::Camera* world = MakeCamera("WorldCamera");
    const Vector2 p1{200, 150}, p2{100, 100}, p3{600, 450};
    Box("Button", Under(gui, p1), 8);
    Box("Shadow", Under(world, p1), 0);   // the world camera would hit it, but comes second
    Box("Stray", Under(gui, p2), 0);      // in the interface view, on a layer it does not see
    Box("Field", Under(world, p2), 0);
    Box("Beyond", Under(gui, p3), 8);     // on the interface camera's ray, outside its rectangle
    Box("Hidden", Under(world, p3, 8), 8); // in front of Back, on a layer the world camera skips
    Box("Back", Under(world, p3, 12), 0);

    auto* m = Make("Framework")->AddComponent<VellGestureManager>();
    auto* g = Make("Game")->AddComponent<Vell_GestureManager>();
    m->raycastCameras = {gui, world};
    m->layerMasks = {1u << 8, ~(1u << 8)};
    g->raycastCameras = {gui, world};
    g->layerMasks = {1u << 8, ~(1u << 8)};

    struct Row {
        Vector2 point;
        const char* framework;
        const char* game;
    };
    for (const Row& row : {Row{p1, "Button", "Button"}, Row{p2, "Field", "Field"}, Row{p3, "Back", "Beyond"}}) {
        SCOPED_TRACE(row.framework);
        script.Press(0, row.point);
        Step();
        EXPECT_EQ(NameOf(m->GestureTouches.at(0)->hit), row.framework);
        EXPECT_EQ(NameOf(g->gestureTouches[0].hit), row.game); // the game copy ignores rectangles
        script.Release(0);
        StepFrames(2);
    }
}

TEST_F(SceneHitTest, TriggersAreHitAndABodyOwnsTheHitsOfItsChildColliders) {
    engine::Camera* cam = MakeCamera("Main");
    engine::GameObject* zone = Box("Zone", {-2, 0, 0});
    zone->GetComponent<engine::BoxCollider>()->SetTrigger(true);

    engine::GameObject* fruit = Make("Fruit");
    fruit->GetTransform().SetPosition({2, 0, 0});
    auto* body = fruit->AddComponent<engine::Rigidbody>();
    body->SetKinematic(true);
    fruit->AddComponent<MessageLog>()->out = &messages;
    engine::GameObject* skin = Make("Skin");
    skin->GetTransform().SetParent(&fruit->GetTransform(), false);
    auto* skinCollider = skin->AddComponent<engine::BoxCollider>();
    skin->AddComponent<MessageLog>()->out = &messages;

    auto* m = Make("Gestures")->AddComponent<VellGestureManager>();
    m->raycastCameras = {cam};
    m->layerMasks = {0xFFFFFFFFu};
    script.Press(0, On(cam, {-2, 0, 0}));
    script.Press(1, On(cam, {2, 0, 0}));
    Step();
    EXPECT_EQ(Take(), (Strings{"OnPress:Zone", "OnPress:Fruit"}));
    const VellGestureTouch* rec = m->GestureTouches.at(1);
    EXPECT_EQ(rec->hit.collider.Get(), skinCollider);
    EXPECT_EQ(rec->hit.GetObject(), fruit);
}

TEST_F(SceneHitTest, GoneCameraIsSkippedAndAComponentThatIsNoCameraIsReported) {
    engine::Camera* gone = MakeCamera("Gone");
    engine::Camera* cam = MakeCamera("Main");
    auto* prop = Make("Prop")->AddComponent<FakeCamera>(); // the stub's camera is no engine camera
    Box("A", {-2, 0, 0});
    auto* m = Make("Framework")->AddComponent<VellGestureManager>();
    auto* g = Make("Game")->AddComponent<Vell_GestureManager>();
    m->raycastCameras = {gone, prop, cam};
    m->layerMasks = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    g->raycastCameras = m->raycastCameras;
    g->layerMasks = m->layerMasks;
    world().DestroyImmediate(&gone->GetGameObject());
    script.Press(0, On(cam, {-2, 0, 0}));
    Step();
    EXPECT_EQ(NameOf(m->GestureTouches.at(0)->hit), "A");
    EXPECT_EQ(NameOf(g->gestureTouches[0].hit), "A");
    EXPECT_TRUE(log().Has(engine::LogLevel::Warning, "VellSceneHitTester: Prop is not a camera (pixel rect)"));
    EXPECT_TRUE(log().Has(engine::LogLevel::Warning, "VellSceneHitTester: Prop is not a camera (ray cast)"));
}

// With `requireCollision` only a touch begun on the recogniser's own collider is adopted.
TEST_F(SceneHitTest, RequireCollisionAdoptsOnlyTouchesBegunOnTheOwnCollider) {
    engine::Camera* cam = MakeCamera("Main");
    engine::GameObject* a = Box("A", {-2, 0, 0});
    Box("B", {2, 0, 0});
    auto* m = Make("Gestures")->AddComponent<VellGestureManager>();
    m->raycastCameras = {cam};
    m->layerMasks = {0xFFFFFFFFu};
    auto* pan = a->AddComponent<VellPanGestureRecognizer>();
    int calls = 0;
    pan->gestureRecognizerEventHandler.Subscribe([&](VellGestureRecognizer&) { ++calls; });
    Step(); // the pan joins the manager's list at the end of this frame

    struct Row {
        Vector3 start;
        bool require;
        bool adopted;
    };
    const Vector3 overA{-2, 0, 0}, overB{2, 0, 0}, overNothing{0, 3, 0};
    for (const Row& row : {Row{overA, true, true}, Row{overB, true, false}, Row{overNothing, true, false},
                           Row{overB, false, true}}) {
        SCOPED_TRACE(testing::Message() << row.start.x << "," << row.start.y << " require " << row.require);
        pan->requireCollision = row.require;
        calls = 0;
        const Vector2 p = On(cam, row.start);
        script.Press(0, p);
        Step();
        script.MoveTo(0, p + Vector2(20, 0));
        StepFrames(2);
        EXPECT_EQ(calls > 0, row.adopted);
        script.Release(0);
        StepFrames(2);
        Take();
    }
}

/// A debug panel with one button, drawn in every interface pass.
class DebugButton : public engine::Behaviour {
public:
    engine::Rect rect;
    void OnGUI() override { engine::Gui::Button(rect, "Debug"); }
};

TEST_F(SceneHitTest, WhileTheDebugInterfaceHoldsAControlNoTouchReachesAnObject) {
    world().AddSystem<engine::GuiSystem>(false);
    engine::Camera* cam = MakeCamera("Main");
    cam->GetGameObject().SetTag("MainCamera");
    Box("A", {-2, 0, 0});
    Box("B", {2, 0, 0});
    Make("Gestures")->AddComponent<VellGestureManager>();
    const Vector2 a = On(cam, {-2, 0, 0}), b = On(cam, {2, 0, 0});
    // The interface lays out from the top left; touches count from the bottom left.
    Make("Panel")->AddComponent<DebugButton>()->rect = engine::Rect(a.x - 20, 600 - a.y - 20, 40, 40);
    Step();
    // The interface learns of the press in the interface pass, after the scene's frame.
    script.Press(0, a);
    StepFrames(2);
    ASSERT_TRUE(engine::Gui::HasHotControl());
    Take();
    script.Press(1, b);
    StepFrames(3);
    for (const std::string& m : Take()) EXPECT_EQ(m.find(":B"), std::string::npos) << m;
    script.Release(0);
    script.Release(1);
    StepFrames(2);
    EXPECT_FALSE(engine::Gui::HasHotControl());
    Take();
    script.Press(2, b); // with the interface let go, the scene gets its touches again
    Step();
    EXPECT_EQ(Take(), Strings{"OnPress:B"});
}

} // namespace
