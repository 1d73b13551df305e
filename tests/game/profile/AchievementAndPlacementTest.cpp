/*
 * Checks the forwarding of achievement and leaderboard requests to a scripted services system, and
 * the placing of an object against the edges of a camera's view. The first group makes static
 * calls with and without a live component, then steps the world before reading the log. The second
 * sets two alignments, calls Place and compares the position with coordinates worked out by hand
 * from the camera setup.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/services/ScriptedGameServices.h"
#include "engine/testing/WorldFixture.h"
#include "game/profile/GameCenterOptions.h"
#include "game/profile/PlacementManager.h"

using namespace engine;
using namespace game;

namespace {

class GameCenterOptionsTest : public test::WorldFixture {};

// With neither a component nor a services system present, each static call must return and leave
// the log empty, even after a frame has run.
TEST_F(GameCenterOptionsTest, WithoutAnObjectOrServiceRequestsAreAcceptedQuietly) {
    ASSERT_EQ(GameCenterOptions::instance(), nullptr);
    GameCenterOptions::SubmitAchievement("QXBLFRACH01", 1.0f);
    GameCenterOptions::OpenGameCenterToDefault();
    GameCenterOptions::OpenGameCenterToLeaderboardID("QXBLFRLB1");
    Step();
    EXPECT_TRUE(log().Lines().empty());
}

TEST_F(GameCenterOptionsTest, ReportsGoToTheGameServicesAndTheirAnswersAreLogged) {
    auto& services = world().AddSystem<ScriptedGameServices>();
    GameCenterOptions* options = Make("GameCenter")->AddComponent<GameCenterOptions>();
    Step();
    EXPECT_EQ(GameCenterOptions::instance(), options);
    GameCenterOptions::SubmitAchievement("QXBLFRACH03", 0.5f);
    // A refused report is still recorded by the scripted services, so two reports are expected
    // below; only the logged answer differs.
    services.SetReportsTaken(false);
    GameCenterOptions::SubmitAchievement("QXBLFRACH04", 1.0f);
    GameCenterOptions::OpenGameCenterToDefault();
    GameCenterOptions::OpenGameCenterToLeaderboardID("QXBLFRLB2");
    ASSERT_EQ(services.GetAchievementReports().size(), 2u);
    EXPECT_EQ(services.GetAchievementReports()[0].achievementId, "QXBLFRACH03");
    EXPECT_EQ(services.GetAchievementReports()[0].fraction, 0.5);
    EXPECT_EQ(services.GetScreensShown(), (std::vector<std::string>{"", "QXBLFRLB2"}));
    Step();
    EXPECT_TRUE(log().Has(LogLevel::Info, "Successfully reported achievement progress"));
    EXPECT_TRUE(log().Has(LogLevel::Info, "Failed to report achievement"));
    world().DestroyImmediate(&options->GetGameObject());
    EXPECT_EQ(GameCenterOptions::instance(), nullptr);
}

// Entry i carries number i + 1 padded to two digits, so index 8 ends in 09 and index 9 in 10.
TEST(GameCenterOptionsIds, ThirtyAchievementsWithTwoDigitNumbers) {
    EXPECT_EQ(GameCenterOptions::AchievementIDs.front(), "QXBLFRACH01");
    EXPECT_EQ(GameCenterOptions::AchievementIDs[8], "QXBLFRACH09");
    EXPECT_EQ(GameCenterOptions::AchievementIDs[9], "QXBLFRACH10");
    EXPECT_EQ(GameCenterOptions::AchievementIDs.back(), "QXBLFRACH30");
    EXPECT_FALSE(GameCenterOptions::useAndroid);
}

class PlacementTest : public test::WorldFixture {
protected:
    // The 3:2 shape of 960 by 640 decides the horizontal edges expected below. The camera's z of
    // -10 leaves an object at z 0 ten units in front of it.
    PlacementTest() {
        Screen::SetResolution(960, 640);
        cameraObject = Make("InterfaceCamera");
        camera = cameraObject->AddComponent<Camera>();
        cameraObject->GetTransform().SetPosition({10, 20, -10});
        placed = Make("Panel")->AddComponent<PlacementManager>();
        placed->RenderCamera = camera;
    }
    ~PlacementTest() override { Screen::SetResolution(width, height); }
    Vector3 PlaceAt(HorizontalAlign h, VerticalAlign v, const Vector3& from) {
        placed->GetTransform().SetPosition(from);
        placed->HoizontalAlignment = h;
        placed->VerticalAlignment = v;
        placed->Place();
        return placed->GetTransform().GetPosition();
    }

    // Initialised before the constructor body runs, so these hold the earlier resolution, which
    // the destructor puts back.
    int width = Screen::Width(), height = Screen::Height();
    GameObject* cameraObject;
    Camera* camera;
    PlacementManager* placed;
};

void ExpectNear(const Vector3& got, const Vector3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

using H = HorizontalAlign;
using V = VerticalAlign;

TEST_F(PlacementTest, OrthographicEdgesCornersAndCentre) {
    camera->orthographic = true;
    camera->orthographicSize = 4; // 8 high, 12 wide at 3:2, centred on (10, 20)
    const Vector3 from{1, 2, 3};
    struct Case {
        H h;
        V v;
        Vector3 want;
    };
    // Half the height is 4 and half the width 4 * 1.5 = 6, so x runs from 4 to 16 and y from 16 to
    // 24. OBJECT lands on the left and bottom edges here, NONE keeps the starting coordinate on
    // its axis, and z stays 3.
    const Case cases[] = {
        {H::SCREEN_RIGHT, V::SCREEN_TOP, {16, 24, 3}},   {H::SCREEN_LEFT, V::SCREEN_BOTTOM, {4, 16, 3}},
        {H::SCREEN_LEFT, V::SCREEN_TOP, {4, 24, 3}},     {H::SCREEN_RIGHT, V::SCREEN_BOTTOM, {16, 16, 3}},
        {H::SCREEN_CENTER, V::SCREEN_CENTER, {10, 20, 3}}, {H::OBJECT, V::OBJECT, {4, 16, 3}},
        {H::SCREEN_RIGHT, V::NONE, {16, 2, 3}},          {H::NONE, V::SCREEN_TOP, {1, 24, 3}},
        {H::NONE, V::NONE, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.h)) + " " + std::to_string(int(c.v)));
        ExpectNear(PlaceAt(c.h, c.v, from), c.want);
    }
}

TEST_F(PlacementTest, PerspectiveEdgesAtTheObjectsOwnDepth) {
    camera->orthographic = false;
    camera->fieldOfView = 90; // at 10 in front: 20 high, 30 wide
    const Vector3 from{0, 0, 0};
    struct Case {
        H h;
        V v;
        Vector3 want;
    };
    // Half the height at depth 10 is 10 * tan(45 degrees) = 10 and half the width 15, so x runs
    // from -5 to 25 and y from 10 to 30 around the camera's (10, 20).
    const Case cases[] = {
        {H::SCREEN_RIGHT, V::SCREEN_TOP, {25, 30, 0}},    {H::SCREEN_LEFT, V::SCREEN_BOTTOM, {-5, 10, 0}},
        {H::SCREEN_CENTER, V::SCREEN_TOP, {10, 30, 0}},   {H::SCREEN_RIGHT, V::SCREEN_CENTER, {25, 20, 0}},
        {H::NONE, V::SCREEN_BOTTOM, {0, 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.h)) + " " + std::to_string(int(c.v)));
        ExpectNear(PlaceAt(c.h, c.v, from), c.want);
    }
    // The placed point sits on that screen edge.
    const Vector3 onScreen = camera->WorldToScreenPoint(PlaceAt(H::SCREEN_RIGHT, V::SCREEN_TOP, from));
    EXPECT_NEAR(onScreen.x, 960, 1e-2f);
    EXPECT_NEAR(onScreen.y, 640, 1e-2f);
}

TEST_F(PlacementTest, NoCameraIsAWarningAndNoMove) {
    placed->RenderCamera = nullptr;
    ExpectNear(PlaceAt(H::SCREEN_RIGHT, V::SCREEN_TOP, {1, 2, 3}), {1, 2, 3});
    EXPECT_TRUE(log().Has(LogLevel::Warning, "PlacementManager: no camera set; \"Panel\" stays where it is"));
    placed->RenderCamera = camera;
    world().DestroyImmediate(cameraObject); // a camera that has gone reads as none
    ExpectNear(PlaceAt(H::SCREEN_LEFT, V::SCREEN_TOP, {4, 5, 6}), {4, 5, 6});
    // One warning for each Place call without a usable camera: the null one and the destroyed one.
    EXPECT_EQ(log().CountContaining("PlacementManager: no camera set"), 2);
}

} // namespace
