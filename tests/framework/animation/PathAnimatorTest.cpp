/*
 * Runs a path animator inside a simulated world and checks where its object stands, what it
 * reports and when its clock pauses or ends. The fixture puts the animator on a fresh object and
 * its callbacks write into the recorded updates and completion count. A test then sets up the
 * clock, plays or seeks it, steps the world by hand and compares the outcome with figures worked
 * out from simple paths.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/WorldFixture.h"
#include "framework/animation/VellCubicBezierPath.h"
#include "framework/animation/VellLinearBezierPath.h"
#include "framework/animation/VellPathAnimator.h"
#include "framework/animation/VellTransformExtensions.h"

using namespace Vellora;
using engine::Vector3;
using E = VellEasingEquations::EaseType;

namespace {

void ExpectVec(const Vector3& got, const Vector3& want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

struct Record {
    std::vector<Vector3> updates;
    int completions = 0;
};

// Record is the first base, so it is destroyed after the world fixture. The animator callbacks
// write into it through this, and it must still exist while the world is torn down.
class PathAnimatorTest : public Record, public engine::test::WorldFixture {
protected:
    /// A kept animator on its own object moving that object.
    VellPathAnimator* MakeAnimator(std::shared_ptr<VellPath> path, const char* name = "Fruit") {
        auto* go = Make(name);
        auto* a = go->AddComponent<VellPathAnimator>();
        // Keeps the component after its run, so a test can go on using the returned pointer once
        // the clock has finished.
        a->deleteOnComplete = false;
        a->SetTarget(&go->GetTransform());
        a->SetAnimationPath(std::move(path));
        a->animatorDidUpdate = [this](Vector3 p) { updates.push_back(p); };
        a->animatorDidComplete.Subscribe([this] { ++completions; });
        return a;
    }
    static std::shared_ptr<VellPath> Straight(std::vector<Vector3> p) { return std::make_shared<VellLinearBezierPath>(p); }
};

TEST_F(PathAnimatorTest, CarriesAPitchAlongItsPathInTheFixedStep) {
    world().GetTime().fixedDeltaTime = 0.005f;
    auto mound = Make("Mound");
    mound->GetTransform().SetPosition({0, 1, 0});
    // A pitch: from the mound, curving down and in towards the plate.
    auto path = std::make_shared<VellCubicBezierPath>(
        std::vector<Vector3>{{0, 0, 0}, {0.5f, 0.6f, 6}, {-0.4f, 0.2f, 12}, {0.2f, -0.5f, 18}});
    auto* a = MakeAnimator(path);
    engine::Transform& fruit = a->GetTransform();
    fruit.SetParent(&mound->GetTransform(), false);
    auto& clock = a->AnimationControl();
    // With usePhysics the clock advances in the fixed step: 0.005 s of a 0.5 s duration moves
    // currentTime by 0.01.
    clock.usePhysics = true;
    clock.duration = 0.5f;
    clock.SetEaseType(E::easeInQuad);
    clock.Play();
    VellCubicBezierPath reference(std::vector<Vector3>{{0, 0, 0}, {0.5f, 0.6f, 6}, {-0.4f, 0.2f, 12}, {0.2f, -0.5f, 18}});
    for (int frame = 0; frame < 30; ++frame) {
        Step(0.02f); // four fixed steps a frame
        const float t = clock.currentTime;
        // currentTime runs from 0 to 1 before easing: after the first frame it is 0.04, and
        // easeInQuad turns that into the path parameter 0.0016. The exact end point is checked
        // after the loop, when the clock has stopped.
        if (clock.IsPlaying()) {
            ExpectVec(fruit.GetLocalPosition(), reference.Evaluate(VellEasingEquations::easeInQuad(0, 1, t)));
        }
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(fruit.GetLocalPosition(), Vector3(0.2f, -0.5f, 18));
    ASSERT_FALSE(updates.empty());
    // In physics mode the reports are world positions.
    ExpectVec(updates.back(), {0.2f, 0.5f, 18});
    // One report per fixed step over 0.5 s (float steps of 0.01 may need one more to pass 1).
    EXPECT_GE(updates.size(), 100u);
    EXPECT_LE(updates.size(), 101u);
}

TEST_F(PathAnimatorTest, WithoutPhysicsReportsThePathPoint) {
    auto* parent = Make("Parent");
    parent->GetTransform().SetPosition({5, 0, 0});
    auto* a = MakeAnimator(Straight({{0, 0, 0}, {0, 4, 0}}));
    a->GetTransform().SetParent(&parent->GetTransform(), false);
    a->AnimationControl().SetEaseType(E::linear);
    a->AnimationControl().Play();
    // A quarter of the default one second duration gives y = 1 out of 4. The report stays in path
    // space; the parent's x = 5 shows only in the world position.
    Step(0.25f);
    ASSERT_EQ(updates.size(), 1u);
    ExpectVec(updates[0], {0, 1, 0});
    ExpectVec(a->GetTransform().GetPosition(), {5, 1, 0});
}

TEST_F(PathAnimatorTest, SamePointTwiceMovesOnceAndTheOriginFirstNotAtAll) {
    auto* a = MakeAnimator(Straight({{0, 0, 0}, {2, 0, 0}}));
    engine::Transform& t = a->GetTransform();
    t.SetLocalPosition({7, 7, 7});
    auto& clock = a->AnimationControl();
    clock.SeekToBeginning(); // the origin, and the last point starts at zero
    EXPECT_EQ(t.GetLocalPosition(), Vector3(7, 7, 7));
    EXPECT_TRUE(updates.empty());
    clock.SeekToEnd();
    clock.SeekToEnd();
    EXPECT_EQ(updates.size(), 1u);
    // The animator compares with the last point it applied, not with where the object is now, so
    // an object moved by hand stays put while the path point is the same.
    t.SetLocalPosition({9, 9, 9});
    clock.SeekToEnd();
    EXPECT_EQ(t.GetLocalPosition(), Vector3(9, 9, 9));
}

TEST_F(PathAnimatorTest, FacingThePathLooksAtTheWorldPoint) {
    auto* parent = Make("Parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetRotation(engine::math::Euler(0, 90, 0)); // local +z is world +x
    auto* a = MakeAnimator(Straight({{0, 0, 0}, {0, 0, 5}}));
    engine::Transform& t = a->GetTransform();
    t.SetParent(&parent->GetTransform(), false);
    a->SetOrientToPath(true);
    a->AnimationControl().SetEaseType(E::linear);
    a->AnimationControl().Play();
    // At t = 0.25 the local point is z = 1.25, which the parent's turn and offset make world x =
    // 11.25. Looking at the local point as if it were a world one would face the wrong way.
    Step(0.25f);
    ExpectVec(t.GetForward(), {1, 0, 0});
    ExpectVec(t.GetPosition(), {11.25f, 0, 0});
}

TEST_F(PathAnimatorTest, FacingSkipsTheTurnWhenAlreadyThere) {
    auto* a = MakeAnimator(Straight({{0, 0, 0}, {4, 0, 0}}));
    engine::Transform& t = a->GetTransform();
    a->SetOrientToPath(true);
    auto& clock = a->AnimationControl();
    clock.SetEaseType(E::linear);
    clock.currentTime = 0.5f;
    t.SetLocalPosition({2, 0, 0}); // where the next point will be
    const engine::Quaternion before = t.GetRotation();
    clock.Play();
    // Time scale 0 lets the step sample the path without moving the clock, so the point is 4 * 0.5
    // = 2. The object already stands there, which leaves no direction to look in, so the rotation
    // must be kept.
    engine::Time::SetTimeScale(0);
    Step(0.1f);
    EXPECT_EQ(t.GetRotation(), before);
    ExpectVec(t.GetLocalPosition(), {2, 0, 0});
    EXPECT_EQ(updates.size(), 1u);
    // The time scale is static state, so it is put back for later tests.
    engine::Time::SetTimeScale(1);
}

TEST_F(PathAnimatorTest, EndpointDelaysPauseTheClock) {
    auto* a = MakeAnimator(Straight({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
    a->delayOnEndpointReached = true;
    a->globalEndpointReachedDelay = 0.5f;
    a->endpointReachedDelays = {3.0f, 3.0f}; // one short of the three endpoints: not used
    auto& clock = a->AnimationControl();
    clock.SetEaseType(E::linear);
    clock.duration = 2;
    clock.Play();
    // With a duration of 2 each frame moves t by 0.125. The two segments are equally long, so the
    // middle endpoint lies at 0.5.
    StepFrames(4, 0.25f); // reaches the middle endpoint at t = 0.5
    EXPECT_EQ(clock.playState(), PlayState::Paused);
    const float held = clock.currentTime;
    Step(0.25f);
    EXPECT_EQ(clock.currentTime, held);
    // With the step above these make 0.75 s: past the global delay of 0.5 s but far short of the
    // listed 3 s, which shows which delay was taken.
    Step(0.25f);
    Step(0.25f);
    EXPECT_EQ(clock.playState(), PlayState::Playing);
    a->endpointReachedDelays = {3.0f, 3.0f, 3.0f};
    clock.Stop();
    clock.SeekToBeginning(); // stopped: reaching endpoint 0 starts no pause
    EXPECT_EQ(world().RunningRoutineCount(), 0);
}

TEST_F(PathAnimatorTest, PerEndpointDelayWhenTheCountsMatch) {
    auto* a = MakeAnimator(Straight({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
    a->delayOnEndpointReached = true;
    a->globalEndpointReachedDelay = 10.0f;
    // Entry 1 belongs to the middle endpoint. Two frames of 0.25 s outlast it, while the global 10
    // s would still hold the clock.
    a->endpointReachedDelays = {0.0f, 0.25f, 0.0f};
    auto& clock = a->AnimationControl();
    clock.SetEaseType(E::linear);
    clock.duration = 2;
    clock.Play();
    StepFrames(4, 0.25f);
    EXPECT_EQ(clock.playState(), PlayState::Paused);
    StepFrames(2, 0.25f);
    EXPECT_EQ(clock.playState(), PlayState::Playing);
}

TEST_F(PathAnimatorTest, ANewPathTakesTheSubscription) {
    auto first = Straight({{0, 0, 0}, {1, 0, 0}});
    auto second = Straight({{0, 0, 0}, {0, 1, 0}});
    auto* a = MakeAnimator(first);
    EXPECT_EQ(first->endpointReached.HandlerCount(), 1);
    a->SetAnimationPath(second);
    EXPECT_EQ(first->endpointReached.HandlerCount(), 0);
    EXPECT_EQ(second->endpointReached.HandlerCount(), 1);
    a->SetEnabled(false);
    EXPECT_EQ(second->endpointReached.HandlerCount(), 0);
    a->SetEnabled(true);
    EXPECT_EQ(second->endpointReached.HandlerCount(), 1);
    world().Destroy(&a->GetGameObject());
    Step();
    EXPECT_EQ(second->endpointReached.HandlerCount(), 0); // the shared path outlives the animator
    // Sampling at 1 raises the endpoint event, so a handler left behind would be called on a
    // destroyed animator.
    second->Interpolate(1.0f);
}

TEST_F(PathAnimatorTest, PlayedWithoutAPathDoesNothing) {
    auto* a = MakeAnimator(nullptr);
    a->GetTransform().SetLocalPosition({3, 3, 3});
    a->AnimationControl().Play();
    StepFrames(5, 0.25f);
    EXPECT_EQ(a->GetTransform().GetLocalPosition(), Vector3(3, 3, 3));
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(completions, 1); // the clock itself still runs out
}

TEST_F(PathAnimatorTest, FollowPathShortcut) {
    auto* go = Make("Text");
    auto path = Straight({{0, 0, 0}, {0, 3, 0}});
    auto* a = Animation::VellTransformExtensions::FollowPath(go->GetTransform(), path, false, 1, E::linear);
    EXPECT_EQ(a->Target(), &go->GetTransform());
    EXPECT_EQ(a->AnimationPath(), path);
    StepFrames(2, 0.25f);
    ExpectVec(go->GetTransform().GetLocalPosition(), {0, 1.5f, 0});
    // The run passes its end here. Unlike those from MakeAnimator, this animator is not told to
    // stay, so it removes itself and takes its handler off the path.
    StepFrames(3, 0.25f);
    EXPECT_EQ(go->GetComponent<VellPathAnimator>(), nullptr);
    EXPECT_EQ(path->endpointReached.HandlerCount(), 0);
}

} // namespace
