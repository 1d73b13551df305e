/*
 * Moves objects with the tween system over hand-picked frame lengths and compares their positions
 * with values worked out from the easing curves. Each test adds tweens, steps the world and then
 * looks at the transform, since tweens advance only with frames. The handle from MoveTo or MoveBy
 * identifies one tween, while StopAll and CountOn work on every tween of an object. Steps such as
 * 0.125 and 0.25 are exact in binary, so the elapsed times add up without rounding.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/services/TweenSystem.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

// The world owns both the tween system and the box; the fixture only refers to them.
class TweenTest : public test::WorldFixture {
protected:
    TweenTest() : tweens(world().AddSystem<TweenSystem>()), box(Make("Box")) {}
    Vector3 Pos() const { return box->GetTransform().GetPosition(); }
    TweenSystem& tweens;
    GameObject* box;
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TweenTest, MoveToReachesItsTargetExactlyAndCompletesOnce) {
    int done = 0;
    TweenOptions o;
    o.onComplete = [&] { ++done; };
    const TweenId id = tweens.MoveTo(*box, {275, 225, 0}, 0.75f, o);
    StepSeconds(0.375f, 0.125f);
    // Halfway through 0.75 s the default linear ease gives half of (275, 225).
    ExpectNear(Pos(), {137.5f, 112.5f, 0});
    EXPECT_TRUE(tweens.IsRunning(id));
    StepSeconds(0.375f, 0.125f);
    // Compared exactly, unlike the midpoint: the end must be the target itself, not an
    // interpolated value close to it.
    EXPECT_EQ(Pos(), Vector3(275, 225, 0));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tweens.IsRunning(id));
    // Further frames would reveal a completion called twice or a finished tween still moving the
    // box.
    StepFrames(3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Pos(), Vector3(275, 225, 0));
}

TEST_F(TweenTest, StopLeavesTheObjectWhereItStands) {
    bool done = false;
    TweenOptions o;
    o.onComplete = [&] { done = true; };
    box->GetTransform().SetPosition({1, 0, 0});
    tweens.MoveBy(*box, {0, 4, 0}, 1.0f, o);
    // A second move of the same object: the one added last sets the position each frame, from
    // where the first left it when both began (1, 1, 0).
    tweens.MoveTo(*box, {1, 0, 8}, 1.0f);
    GameObject* ball = Make("Ball");
    const TweenId ballMove = tweens.MoveTo(*ball, {0, 10, 0}, 1.0f);
    EXPECT_EQ(tweens.CountOn(*box), 2);
    StepFrames(2, 0.25f);
    // After half the time the second move is halfway from (1, 1, 0) to (1, 0, 8), which is (1,
    // 0.5, 4).
    ExpectNear(Pos(), {1, 0.5f, 4});

    tweens.StopAll(*box);
    EXPECT_EQ(tweens.CountOn(*box), 0);
    StepFrames(8, 0.25f);
    ExpectNear(Pos(), {1, 0.5f, 4});
    // Stopping a tween does not count as completing it, so onComplete is not called.
    EXPECT_FALSE(done);
    EXPECT_EQ(ball->GetTransform().GetPosition(), Vector3(0, 10, 0)) << "other objects keep moving";

    tweens.MoveTo(*ball, {0, 0, 0}, 1.0f);
    const TweenId second = tweens.MoveBy(*ball, {5, 0, 0}, 1.0f);
    EXPECT_FALSE(tweens.IsRunning(ballMove));
    // Stopping by handle spares the other move on the ball: after 0.5 s it is halfway from y 10 to
    // 0, and x never leaves 0.
    tweens.Stop(second); // one tween only
    StepFrames(2, 0.25f);
    ExpectNear(ball->GetTransform().GetPosition(), {0, 5, 0});
}

TEST_F(TweenTest, EachEaseFollowsItsCurve) {
    struct Case {
        const char* name;
        float atQuarter;
    };
    // Values at a quarter of the way. For example, easeInQuad is 0.25 squared, 0.0625; easeOutQuad
    // is 1 - 0.75 squared, 0.4375; easeInOutCubic is 4 times 0.25 cubed, 0.0625. The sine angles
    // are a quarter of pi/2 for the one-sided curves and of pi for easeInOutSine.
    const Case cases[] = {
        {"linear", 0.25f},          {"easeInQuad", 0.0625f},       {"easeOutQuad", 0.4375f},
        {"easeInOutQuad", 0.125f},  {"easeInCubic", 0.015625f},    {"easeOutCubic", 0.578125f},
        {"easeInOutCubic", 0.0625f}, {"easeInSine", 1 - std::cos(0.3926991f)},
        {"easeOutSine", std::sin(0.3926991f)}, {"easeInOutSine", 0.5f * (1 - std::cos(0.7853982f))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ease e = EaseFromName(c.name);
        EXPECT_STREQ(NameOf(e), c.name);
        EXPECT_NEAR(Evaluate(e, 0.25f), c.atQuarter, 1e-5f);
        EXPECT_EQ(Evaluate(e, 0), 0.0f);
        EXPECT_NEAR(Evaluate(e, 1), 1.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 0.5f); // inside the range
        // A new object per curve starts from the origin, so tweens left running by earlier cases
        // cannot disturb this one.
        GameObject* o = Make(c.name);
        TweenOptions opt;
        opt.ease = e;
        tweens.MoveTo(*o, {0, 100, 0}, 1.0f, opt);
        Step(0.25f);
        EXPECT_NEAR(o->GetTransform().GetPosition().y, 100 * c.atQuarter, 1e-3f);
    }
    // Names match regardless of case, and an unknown one falls back to linear with a warning.
    EXPECT_EQ(EaseFromName("EASEINQUAD"), Ease::InQuad);
    EXPECT_EQ(EaseFromName("bounce"), Ease::Linear);
    EXPECT_TRUE(log().Has(LogLevel::Warning, "Ease: unknown ease \"bounce\"; moving linearly"));
}

TEST_F(TweenTest, LoopRestartsAndPingPongComesBack) {
    GameObject* ping = Make("Ping");
    TweenOptions loop, pong;
    loop.loop = TweenLoop::Loop;
    pong.loop = TweenLoop::PingPong;
    tweens.MoveBy(*box, {10, 0, 0}, 1.0f, loop);
    tweens.MoveBy(*ping, {10, 0, 0}, 1.0f, pong);
    // At exactly 1 s the loop is already back at its start, so the fourth frame reads 0 and not
    // 10, while the ping-pong reads 10 there and turns round.
    const float expectLoop[] = {2.5f, 5, 7.5f, 0, 2.5f, 5};
    const float expectPong[] = {2.5f, 5, 7.5f, 10, 7.5f, 5};
    for (int i = 0; i < 6; ++i) {
        Step(0.25f);
        EXPECT_NEAR(Pos().x, expectLoop[i], 1e-4f) << "frame " << i;
        EXPECT_NEAR(ping->GetTransform().GetPosition().x, expectPong[i], 1e-4f) << "frame " << i;
    }
    StepFrames(40, 0.25f);
    EXPECT_EQ(tweens.CountOn(*box), 1) << "loops never end by themselves";
}

TEST_F(TweenTest, ScaledTimeDelayLocalSpaceAndDestroyedTargets) {
    GameObject* parent = Make("Parent");
    parent->GetTransform().SetPosition({100, 0, 0});
    // Passing false keeps the local position, so the box sits at the parent's (100, 0, 0) with a
    // local position of zero.
    box->GetTransform().SetParent(&parent->GetTransform(), false);
    TweenOptions o;
    o.local = true;
    o.delay = 0.5f;
    tweens.MoveTo(*box, {0, 0, 4}, 1.0f, o);
    world().GetTime().timeScale = 0.5f;
    StepFrames(4, 0.25f); // 0.5 s of game time: the delay
    ExpectNear(box->GetTransform().GetLocalPosition(), {0, 0, 0});
    // Four more frames give another 0.5 s of game time, half of the 1 s move, so local z is 2. The
    // parent's offset appears only in the world position.
    StepFrames(4, 0.25f);
    ExpectNear(box->GetTransform().GetLocalPosition(), {0, 0, 2});
    ExpectNear(Pos(), {100, 0, 2});

    world().GetTime().timeScale = 0; // paused: only real-time tweens move
    GameObject* menu = Make("Menu");
    TweenOptions real;
    real.ignoreTimeScale = true;
    tweens.MoveTo(*menu, {0, 10, 0}, 1.0f, real);
    // The menu's tween counts 0.5 s of real time and reaches y 5, while the box's tween stands
    // still under the zero time scale.
    StepFrames(2, 0.25f);
    ExpectNear(box->GetTransform().GetLocalPosition(), {0, 0, 2});
    ExpectNear(menu->GetTransform().GetPosition(), {0, 5, 0});

    world().DestroyImmediate(menu);
    Step(0.25f); // a tween whose object has gone just ends
    // The box's paused tween is still held, so dropping the destroyed menu's tween affected
    // nothing else.
    EXPECT_EQ(tweens.CountOn(*box), 1);
}

// Find looks at the live world, not at any world that has a tween system. While the bare world is
// live it yields null and logs an error, even though the fixture's system still exists.
TEST_F(TweenTest, FindAnswersTheLiveWorldsSystemOrLogs) {
    EXPECT_EQ(TweenSystem::Find(), &tweens);
    World bare; // becomes the live world while it exists
    EXPECT_EQ(TweenSystem::Find(), nullptr);
    EXPECT_TRUE(log().Has(LogLevel::Error, "TweenSystem: the world has no tween system"));
}

} // namespace
