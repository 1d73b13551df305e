/*
 * Checks the camera's conversions between world and screen, its viewport and aspect rules, and the
 * choice of the main camera. A table of worked cases is run through WorldToScreenPoint and back
 * through ScreenToWorldPoint, and rays are checked against the same projection. Expected pixels
 * assume the 800x600 resolution the fixture sets, with the origin at the lower left. Screen is
 * static state shared by the cameras, so a test that changes it affects later conversions.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

class CameraMathTest : public test::WorldFixture {
protected:
    CameraMathTest() { Screen::SetResolution(800, 600); }
    // Sets both the orthographic size and the field of view whichever mode is chosen, so a case
    // needs to give just the flag, the viewport and the pose.
    Camera* MakeCamera(bool ortho, Rect rect, Vector3 pos, Vector3 euler) {
        GameObject* go = Make("Cam");
        go->GetTransform().SetPosition(pos);
        go->GetTransform().SetEulerAngles(euler);
        Camera* c = go->AddComponent<Camera>();
        c->orthographic = ortho;
        c->orthographicSize = 5;
        c->fieldOfView = 90;
        c->SetRect(rect);
        return c;
    }
};

void ExpectNear(Vector3 a, Vector3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// One row of the table. In "ortho moved camera" the point is at y -1.5 and the camera at y 1, so
// it lies 2.5 below the axis. That is half of the 5 unit half height, hence 300 - 150 = 150
// pixels; the depth is 0 - (-4) = 4.
struct Case {
    const char* name;
    bool ortho;
    Rect rect;
    Vector3 camPos;
    Vector3 camEuler;
    Vector3 world;
    Vector3 screen; // expected pixel position and depth
};

// Screen 800x600. Orthographic size 5: half height 5 units; perspective fov 90: half height = depth.
const Case kCases[] = {
    {"ortho centre", true, {0, 0, 1, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {400, 300, 10}},
    {"ortho top right", true, {0, 0, 1, 1}, {0, 0, 0}, {0, 0, 0}, {5 * 800.f / 600.f, 5, 3}, {800, 600, 3}},
    {"ortho moved camera", true, {0, 0, 1, 1}, {2, 1, -4}, {0, 0, 0}, {2, -1.5f, 0}, {400, 150, 4}},
    {"ortho right half of screen", true, {0.5f, 0, 0.5f, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {600, 300, 1}},
    {"ortho right half, left edge", true, {0.5f, 0, 0.5f, 1}, {0, 0, 0}, {0, 0, 0}, {-5 * 400.f / 600.f, 0, 1}, {400, 300, 1}},
    {"ortho turned to +x", true, {0, 0, 1, 1}, {0, 0, 0}, {0, 90, 0}, {10, 2.5f, 0}, {400, 450, 10}},
    {"persp centre", false, {0, 0, 1, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 7}, {400, 300, 7}},
    {"persp top edge", false, {0, 0, 1, 1}, {0, 0, 0}, {0, 0, 0}, {0, 10, 10}, {400, 600, 10}},
    {"persp right edge", false, {0, 0, 1, 1}, {0, 0, 0}, {0, 0, 0}, {10 * 800.f / 600.f, 0, 10}, {800, 300, 10}},
    {"persp bottom half of screen", false, {0, 0, 1, 0.5f}, {0, 0, 0}, {0, 0, 0}, {0, -4, 4}, {400, 0, 4}},
    {"persp looking down", false, {0, 0, 1, 1}, {0, 10, 0}, {90, 0, 0}, {0, 0, 5}, {400, 450, 10}},
};

TEST_F(CameraMathTest, WorldToScreenAndBackTable) {
    for (const Case& c : kCases) {
        Camera* cam = MakeCamera(c.ortho, c.rect, c.camPos, c.camEuler);
        const Vector3 s = cam->WorldToScreenPoint(c.world);
        ExpectNear(s, c.screen, 0.01f, std::string(c.name) + ": world to screen");
        // The z of the screen point carries the depth along the view direction, which the way back
        // needs to find the original point.
        ExpectNear(cam->ScreenToWorldPoint(s), c.world, 0.001f, std::string(c.name) + ": back to world");
        // Switched off so that cameras from earlier rows do not stay active while later ones are
        // tested.
        cam->GetGameObject().SetActive(false);
    }
}

TEST_F(CameraMathTest, PixelRectFollowsViewportAndScreen) {
    Camera* cam = MakeCamera(false, {0.5f, 0, 0.5f, 1}, {}, {});
    EXPECT_EQ(cam->GetPixelRect(), (Rect{400, 0, 400, 600}));
    EXPECT_FLOAT_EQ(cam->GetAspect(), 400.f / 600.f);
    cam->SetPixelRect({0, 150, 200, 300});
    // Pixels are stored as fractions of the screen: 150 / 600 and 200 / 800 are both 0.25, and 300
    // / 600 is 0.5.
    EXPECT_EQ(cam->GetRect(), (Rect{0, 0.25f, 0.25f, 0.5f}));
    Screen::SetResolution(1600, 1200);
    // The fractions are kept when the screen doubles, so the same viewport now covers 400 by 600
    // pixels starting at y 300.
    EXPECT_EQ(cam->GetPixelRect(), (Rect{0, 300, 400, 600}));
    // A set aspect overrides the one derived from the viewport until ResetAspect is called.
    cam->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(cam->GetAspect(), 2.0f);
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->GetAspect(), 400.f / 600.f);
    // The resolution is not part of the world and would outlast this test, so it is put back.
    Screen::SetResolution(800, 600);
}

TEST_F(CameraMathTest, RayThroughScreenCentreRunsAlongForward) {
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera(ortho, {0, 0, 1, 1}, {3, 2, 1}, {20, 40, 0});
        const Vector3 fwd = cam->GetTransform().GetForward();
        const Ray r = cam->ScreenPointToRay({400, 300, 0});
        ExpectNear(r.direction, fwd, 1e-4f, ortho ? "ortho direction" : "persp direction");
        // The ray starts on the near plane, not at the camera's position. For the centre pixel
        // that is straight ahead by nearClipPlane.
        ExpectNear(r.origin, cam->GetTransform().GetPosition() + fwd * cam->nearClipPlane, 1e-4f, "origin on near plane");
        // Off centre: a perspective ray spreads, an orthographic one stays parallel to forward.
        const Ray corner = cam->ScreenPointToRay({800, 600, 0});
        // With a field of view of 90 and an aspect of 4/3 the corner direction is (4/3, 1, 1) in
        // camera space. Its cosine to forward is about 0.51, well below the limit of 0.9.
        if (ortho) ExpectNear(corner.direction, fwd, 1e-4f, "ortho corner");
        else EXPECT_LT(math::Dot(corner.direction, fwd), 0.9f);
        // Every point of the ray maps back to the same pixel.
        const Vector3 s = cam->WorldToScreenPoint(corner.GetPoint(25));
        EXPECT_NEAR(s.x, 800, 0.05f);
        EXPECT_NEAR(s.y, 600, 0.05f);
        cam->GetGameObject().SetActive(false);
    }
}

TEST_F(CameraMathTest, MainIsTheEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = MakeCamera(false, {0, 0, 1, 1}, {}, {});
    Camera* disabled = MakeCamera(false, {0, 0, 1, 1}, {}, {});
    disabled->GetGameObject().SetTag("MainCamera");
    // This camera has the tag but is disabled, so it must be passed over even though it was made
    // before the enabled one.
    disabled->SetEnabled(false);
    Camera* main = MakeCamera(false, {0, 0, 1, 1}, {}, {});
    main->GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), main);
    // Deactivating the object removes its camera from the choice just as disabling the component
    // does. The untagged camera is still enabled but must not step in.
    main->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    disabled->SetEnabled(true);
    EXPECT_EQ(Camera::main(), disabled);
    (void)other;
}

} // namespace
