/*
 * Checks how an animation curve is evaluated, how its keys are kept in order and how bad requests
 * are answered. Curves come from key lists or from the line and ease helpers. A key holds a time,
 * a value and the slopes with which the curve arrives and leaves, and the slopes at both ends of a
 * segment shape the path between two keys.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

using namespace engine;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(AnimationCurveTest, EvaluatesBetweenKeysAndHoldsTheEnds) {
    // Three keys whose tangents make each segment a straight line: 0 -> 10 over 1 s, then 10 -> -2 over 2 s.
    const AnimationCurve bent({Keyframe(0, 0, 10, 10), Keyframe(1, 10, 10, -6), Keyframe(3, -2, -6, -6)});
    // An S from 0 to 1 leaving steeply (slope 2) and arriving flat.
    const AnimationCurve hermite({Keyframe(0, 0, 0, 2), Keyframe(1, 1, 0, 0)});
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 10);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // An infinite outgoing slope turns the segment into a step: the value stays 3 until the next
    // key's time, then jumps to 7.
    const AnimationCurve step({Keyframe(0, 3, 0, kInf), Keyframe(1, 7)});
    struct Case {
        const char* name;
        const AnimationCurve& curve;
        float t, expected;
    };
    // For the hermite case at 0.5 the end value contributes 0.5 * 1 and the starting slope 0.125 *
    // 2, together 0.75; a straight line would give 0.5. The bent curve at 2 s is one second into
    // its second segment: 10 - 6 = 4.
    const Case cases[] = {
        {"line at a key", line, 0, 0},         {"line between keys", line, 0.5f, 2.5f},
        {"line halfway", line, 1, 5},           {"line before start", line, -1, 0},
        {"line after end", line, 3, 10},        {"ease at a quarter", ease, 0.25f, Mathf::SmoothStep(0, 1, 0.25f)},
        {"ease halfway", ease, 0.5f, 0.5f},     {"bent first segment", bent, 0.5f, 5},
        {"bent second segment", bent, 2, 4},    {"bent middle key", bent, 1, 10},
        {"bent after end", bent, 10, -2},       {"hermite uses tangents", hermite, 0.5f, 0.75f},
        {"hermite end", hermite, 1, 1},         {"step holds the key", step, 0.99f, 3},
        {"step reaches next key", step, 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f);
    }
    EXPECT_FLOAT_EQ(bent.LastKeyTime(), 3);
    EXPECT_FLOAT_EQ(line.LastKeyTime(), 2);
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurvesAreConstant) {
    AnimationCurve c;
    EXPECT_EQ(c.Evaluate(1), 0);
    EXPECT_EQ(c.LastKeyTime(), 0);
    c.AddKey(2, 4);
    EXPECT_EQ(c.Evaluate(-5), 4);
    EXPECT_EQ(c.Evaluate(2), 4);
    EXPECT_EQ(c.Evaluate(9), 4);
    // With a single key even a time that is not a number yields that key's value.
    EXPECT_EQ(c.Evaluate(std::nanf("")), 4);
    const AnimationCurve same = AnimationCurve::Linear(1, 0, 1, 5); // no length: the end value
    EXPECT_EQ(same.KeyCount(), 1);
    EXPECT_EQ(same.Evaluate(1), 5);
}

TEST(AnimationCurveTest, KeysStayInTimeOrder) {
    AnimationCurve c({Keyframe(2, 20), Keyframe(0, 0), Keyframe(2, 99), Keyframe(1, 10)});
    ASSERT_EQ(c.KeyCount(), 3);
    EXPECT_EQ(c.GetKey(0).time, 0);
    EXPECT_EQ(c.GetKey(2).value, 20); // the first of two keys at one time is kept
    // AddKey returns the index at which the key landed, or -1 when a key already has that time.
    EXPECT_EQ(c.AddKey(0.5f, 5), 1);
    EXPECT_EQ(c.AddKey(1, 11), -1);
    // The refused key left the old value 10 in place. It sits at index 2 now because the key at
    // 0.5 s was inserted before it.
    EXPECT_EQ(c.GetKey(2).value, 10);
    EXPECT_EQ(c.AddKey(3, 30), 4);
    EXPECT_FLOAT_EQ(c.LastKeyTime(), 3);
    // The times are now 0, 0.5, 1, 2 and 3, so index 4 is the last key and the curve ends at 2 s
    // again.
    c.RemoveKey(4);
    EXPECT_FLOAT_EQ(c.LastKeyTime(), 2);
    // Linear segments after insertion: zero tangents make 0 -> 5 an ease, still through its keys.
    EXPECT_EQ(c.Evaluate(0.5f), 5);
}

TEST(AnimationCurveTest, BadKeyRequestsAreLogged) {
    LogCapture log;
    AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
    // An index out of range still returns a key, one with value 0, besides logging the error.
    EXPECT_EQ(c.GetKey(5).value, 0);
    EXPECT_TRUE(log.Has(LogLevel::Error, "ERROR: (AnimationCurve) no key 5 (2 keys)"));
    c.RemoveKey(-1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "ERROR: (AnimationCurve) no key -1 to remove (2 keys)"));
    EXPECT_EQ(c.AddKey(kInf, 3), -1);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "WARNING: (AnimationCurve) a key needs a finite time"));
    EXPECT_EQ(c.KeyCount(), 2);
}

} // namespace
