/*
 * Compares the vector, rotation, scalar and bounds helpers with values worked out by hand. The
 * tests need no world and share no state, so their order does not matter. Vectors are compared
 * component by component with a tolerance, since the rotations are computed in floating point.
 */
#include <gtest/gtest.h>

#include "engine/core/Geometry.h"
#include "engine/core/Math.h"

using namespace engine;

namespace {
void ExpectVec(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
} // namespace

TEST(Euler, RoundTripsAndNormalises) {
    struct Case { Vector3 in, out; };
    // Angles come back within one positive turn: -30 returns as 330, and 725 loses two full turns
    // and returns as 5.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, -90, 10}, {330, 270, 10}},
        {{10, 370, 725}, {10, 10, 5}},
        {{80, 200, 300}, {80, 200, 300}},
    };
    for (const Case& c : cases) ExpectVec(math::EulerAngles(math::Euler(c.in)), c.out);
}

TEST(Euler, AppliesZThenXThenY) {
    // z 90 turns +x to +y; x 90 then turns +y to +z; y 90 then turns +z to +x.
    ExpectVec(math::Euler(90, 90, 90) * math::Right, math::Right);
    ExpectVec(math::Euler(0, 0, 90) * math::Right, math::Up);
    ExpectVec(math::Euler(90, 0, 0) * math::Forward, math::Down);
    ExpectVec(math::Euler(0, 90, 0) * math::Forward, math::Right);
}

TEST(Mathf, ApproximatelyUsesRelativeAndDenormalTolerance) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // A relative tolerance shrinks to nothing beside zero, so an absolute one of a few Epsilon
    // takes over: 4 pass, 16 do not.
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon * 4));
    EXPECT_FALSE(Mathf::Approximately(0.0f, Mathf::Epsilon * 16));
    // Infinity minus infinity is NaN, so a test of the difference alone would fail here.
    EXPECT_TRUE(Mathf::Approximately(Mathf::Infinity, Mathf::Infinity));
    EXPECT_GT(Mathf::Epsilon, 0.0f); // the build keeps denormals
}

TEST(MathHelpers, AnglesAndLookRotation) {
    EXPECT_NEAR(math::Angle(math::Right, math::Up), 90.0f, 1e-4f);
    EXPECT_NEAR(math::SignedAngle(math::Right, math::Up, math::Forward), 90.0f, 1e-4f);
    EXPECT_NEAR(math::SignedAngle(math::Up, math::Right, math::Forward), -90.0f, 1e-4f);
    ExpectVec(math::LookRotation(math::Right) * math::Forward, math::Right);
    // A zero vector has no direction and stays zero instead of turning into NaN.
    ExpectVec(math::Normalized(Vector3(0)), Vector3(0));
    // The short way from 350 to 10 crosses 360, hence +20 and not -340.
    EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20.0f, 1e-4f);
    // 3 on a length of 2 goes up to 2 and comes back by 1.
    EXPECT_NEAR(Mathf::PingPong(3.0f, 2.0f), 1.0f, 1e-5f);
}

TEST(Bounds, MinMaxEncapsulateContains) {
    // The second argument is the full size, so the box starts as -1 to 1; taking in x = 3 moves
    // only the upper x.
    Bounds b(Vector3(0), Vector3(2));
    b.Encapsulate(Vector3(3, 0, 0));
    ExpectVec(b.min(), {-1, -1, -1});
    ExpectVec(b.max(), {3, 1, 1});
    EXPECT_TRUE(b.Contains({2.5f, 0, 0}));
    EXPECT_FALSE(b.Contains({3.5f, 0, 0}));
    Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains({9.9f, 4.9f}));
    // The far edge is outside: x = 10 fails where 9.9 passed.
    EXPECT_FALSE(r.Contains({10, 1}));
}
