// The derby camera: the aspect fit at wake and the mapping of field points into interface space.
#include <glm/glm.hpp>

#include "DerbyFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/derby/CameraManager.h"

namespace derbytest {
namespace {

class CameraTest : public DerbyFixture {
protected:
    CameraTest() : width(Screen::Width()), height(Screen::Height()) {}
    ~CameraTest() override { Screen::SetResolution(width, height); }

    /// The main camera with its manager, made on a screen of that size; the interface camera at z -100.
    CameraManager& Made(int w, int h) {
        Screen::SetResolution(w, h);
        GameObject* gui = Make("GUICamera");
        gui->GetTransform().SetPosition({0, 0, -100});
        auto* guiCamera = gui->AddComponent<Camera>();
        guiCamera->orthographic = true;
        GameObject* go = Make("Main Camera");
        go->SetTag("MainCamera");
        go->GetTransform().SetPosition({3, 2, -20});
        go->AddComponent<Camera>();
        auto* m = go->AddComponent<CameraManager>();
        m->GUICamera = guiCamera;
        return *m;
    }
    int width, height;
};

TEST_F(CameraTest, NarrowScreensGetTheDesignAspectAtWake) {
    struct Row {
        int w, h;
        float aspect;
    };
    for (const Row& r : {Row{1024, 768, 1.5f}, Row{1920, 1080, 1920.0f / 1080}, Row{960, 640, 1.5f}}) {
        SCOPED_TRACE(r.w);
        CameraManager& m = Made(r.w, r.h);
        ASSERT_NE(m.GetCamera(), nullptr);
        EXPECT_NEAR(m.GetCamera()->GetAspect(), r.aspect, 1e-5f);
    }
    // Only at wake: a later change of screen keeps the first fit.
    CameraManager& m = Made(1024, 768);
    Screen::SetResolution(960, 640);
    EXPECT_NEAR(m.GetCamera()->GetAspect(), 1.5f, 1e-5f);
}

TEST_F(CameraTest, WithoutACameraItSaysSo) {
    GameObject* go = Make("Lens");
    auto* m = go->AddComponent<CameraManager>();
    EXPECT_EQ(m->GetCamera(), nullptr);
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (Lens) can't find the attached camera"));
}

TEST_F(CameraTest, WorldToGUIPutsTheScreenCentreAtTheOriginAndTheCornersAtHalfTheSpace) {
    struct Row {
        int w, h;
        float W; // the interface space's width for its height of 640
    };
    for (const Row& r : {Row{960, 640, 960}, Row{1920, 1080, 16.0f / 9 * 640}, Row{1024, 768, 4.0f / 3 * 640}}) {
        SCOPED_TRACE(r.w);
        CameraManager& m = Made(r.w, r.h);
        m.GetCamera()->ResetAspect(); // the mapping reads the screen, whatever the fit did
        const Camera& main = *m.GetCamera();
        const auto seen = [&](float sx, float sy) { return main.ScreenToWorldPoint({sx, sy, 30}); };
        const auto expect = [&](Vector3 got, Vector3 want) {
            EXPECT_NEAR(got.x, want.x, 0.05f);
            EXPECT_NEAR(got.y, want.y, 0.05f);
            EXPECT_FLOAT_EQ(got.z, want.z);
        };
        expect(m.WorldToGUI(seen(r.w / 2.0f, r.h / 2.0f)), {0, 0, -95});
        expect(m.WorldToGUI(seen(0, 0)), {-r.W / 2, -320, -95});
        expect(m.WorldToGUI(seen(float(r.w), float(r.h))), {r.W / 2, 320, -95});
        expect(m.WorldToGUI(seen(0, float(r.h))), {-r.W / 2, 320, -95});
        // The design fields do not change the mapping.
        m.origScreenWidth = 100;
        expect(m.WorldToGUI(seen(0, 0)), {-r.W / 2, -320, -95});
        world().DestroyImmediate(&m.GetGameObject());
        for (Camera* c : Camera::GetAllCameras()) world().DestroyImmediate(&c->GetGameObject());
    }
}

} // namespace
} // namespace derbytest
