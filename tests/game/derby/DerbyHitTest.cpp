// One pitch end to end over real physics at 0.005 s: a scripted swipe through the gesture layer
// meets the fruit on its path, the batted fruit leaves from the contact at its launch angle, flies,
// comes to rest and is judged.
#include <cmath>
#include <string>
#include <vector>

#include "DerbySceneFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace derbytest {
namespace {

class DerbyHit : public DerbySceneFixture {};

TEST_F(DerbyHit, AScriptedSwipeMeetsThePitchAndTheLandingIsJudgedInOrder) {
    // The hit spawn point above the plate's height: the fruit is launched from there.
    Build([](Json& scene) {
        for (Json& child : scene["children"])
            if (child.value("name", "") == "HitBallSpawn") child["position"] = {0, 1.5f, 0};
    });
    ASSERT_TRUE(WaitForPitchOffer());
    const Camera& camera = *manager->cameraManager->GetCamera();
    auto screen = [&](Vector3 world) {
        const Vector3 s = camera.WorldToScreenPoint(world);
        return Vector2(s.x, s.y);
    };
    Bat& bat = *Access::BatOf(*manager);
    std::vector<std::string> events;
    int hits = 0;
    Vector3 launch{0}, expectedLaunch{0}, spawnedAt{0}, restedAt{0};
    bat.BallHit.Subscribe([&](const Collision&) { // after the manager's own handler
        ++hits;
        Ball_Hit* fruit = Access::Batted(*manager);
        ASSERT_NE(fruit, nullptr);
        spawnedAt = fruit->GetTransform().GetPosition();
        launch = fruit->Body()->GetVelocity();
        const float angle = glm::radians(Access::HitAngle(*manager));
        expectedLaunch = (Vector3(std::cos(angle), std::sin(angle), 0) * Access::BatForce(*manager) + Vector3(0.05f, 0, 0)) / 0.145f;
        fruit->HitBallDelayAfterStop.Subscribe([&](GameObject*) { events.push_back("delay"); });
        fruit->HitBallFinalDistance.Subscribe([&](GameObject* go) {
            events.push_back("final");
            restedAt = go->GetTransform().GetPosition();
        });
        fruit->HitBallStopped.Subscribe([&](GameObject*) { events.push_back("stopped"); });
        fruit->DespawnEffect.Subscribe([&](GameObject*) { events.push_back("despawn"); });
    });
    std::vector<int> distances;
    HRD_Manager_HomeRunDerby::HitBallDistance.Subscribe([&](int d, Vector3) {
        events.push_back("distance");
        distances.push_back(d);
    });
    HRD_Manager_HomeRunDerby::Strike.Subscribe([&] { events.push_back("strike"); });

    Press(Button("PitchButton"));
    ASSERT_TRUE(StepUntil([&] { return Access::CanHitBall(*manager); }, 2.5f));
    Ball_Pitched* pitched = Access::Pitched(*manager);
    ASSERT_TRUE(StepUntil([&] { return pitched->GetTransform().GetPosition().x < 4; }, 2));
    // The finger starts 3 left of the fruit and 0.4 below it and moves right a quarter a frame.
    Vector3 finger = pitched->GetTransform().GetPosition() + Vector3(-3, -0.4f, 0);
    Vector3 lastSeen = pitched->GetTransform().GetPosition();
    script.Press(0, screen(finger));
    Step();
    for (int frame = 0; frame < 40 && hits == 0; ++frame) {
        lastSeen = pitched->GetTransform().GetPosition();
        finger = Vector3(finger.x + 0.25f, lastSeen.y - 0.4f, 0);
        script.MoveTo(0, screen(finger));
        Step();
    }
    script.Release(0);
    ASSERT_EQ(hits, 1);
    EXPECT_FALSE(bat.Corrector()->IsOn());
    EXPECT_FALSE(pitched->IsAlive());
    EXPECT_TRUE(Access::InFlight(*manager));
    EXPECT_EQ(bat.GetTransform().GetPosition(), Vector3(-50, -6.2f, 0));

    // Where the bat met the fruit, and where the batted fruit left from.
    const Vector3 B = Access::PreviousBallPosition(*manager), P = Access::PreviousBatPosition(*manager);
    EXPECT_LT(glm::distance(B, Vector3(lastSeen.x, lastSeen.y, 0)), 0.25f);
    EXPECT_LT(B.y, 1.5f);
    EXPECT_EQ(spawnedAt, Vector3(B.x, 1.5f, 0));
    EXPECT_NEAR(Access::HitAngle(*manager), glm::degrees(std::atan2(B.y - P.y, B.x - P.x)), 1e-3f);
    EXPECT_GT(Access::HitAngle(*manager), 30);
    EXPECT_LT(Access::HitAngle(*manager), 90);
    EXPECT_NEAR(launch.x, expectedLaunch.x, 1e-3f);
    EXPECT_NEAR(launch.y, expectedLaunch.y, 1e-3f);
    EXPECT_GE(Access::BatSpeed(*manager), HRD_Manager_HomeRunDerby::kMinBatSpeed);

    // It lands, rolls to rest, and the show ends; the next pitch is offered.
    ASSERT_TRUE(StepUntil([&] { return !events.empty() && events.back() == "despawn"; }, 20));
    EXPECT_EQ(events, (std::vector<std::string>{"delay", "distance", "strike", "final", "stopped", "despawn"}));
    ASSERT_EQ(distances.size(), 1u);
    EXPECT_EQ(distances[0], int(restedAt.x - 0)); // whole feet from the spawn point at x 0
    EXPECT_GE(distances[0], 1);
    EXPECT_GT(restedAt.y, -2.5f); // on the ground, not through it
    EXPECT_EQ(Access::Strikes(*manager), 1);
    EXPECT_FALSE(Access::InFlight(*manager));
    EXPECT_TRUE(WaitForPitchOffer(2));
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
    EXPECT_EQ(log().Count(LogLevel::Warning), 0);
}

} // namespace
} // namespace derbytest
