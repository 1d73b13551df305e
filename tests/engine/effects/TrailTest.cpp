/*
 * Steps a world in quarter seconds and compares the x of a moving object's trail points with an
 * expected list, then checks clearing, disabling and the width and colour ramps. The fixture gives
 * the trail a life of 0.6 s, so a point outlives two further steps (0.5 s old) and is gone at the
 * third (0.75 s). A position set by MoveTo reaches the trail at the next Step, so each move needs
 * a step before the points are read.
 */
#include <gtest/gtest.h>

#include "engine/render/effects/TrailRenderer.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

// A quarter is exact in binary, so the step times add up without rounding to 1.0 and 1.75.
constexpr float kDt = 0.25f;

class TrailTest : public test::WorldFixture {
protected:
    TrailTest() {
        go = Make("Ball");
        trail = go->AddComponent<TrailRenderer>();
        trail->time = 0.6f;
    }
    void MoveTo(float x) { go->GetTransform().SetPosition({x, 0, 0}); }
    std::vector<float> Xs() const {
        std::vector<float> xs;
        for (const TrailPoint& p : trail->GetPoints()) xs.push_back(p.position.x);
        return xs;
    }
    GameObject* go;
    TrailRenderer* trail;
};

TEST_F(TrailTest, KeepsThePointsItLaysForItsTime) {
    Step(kDt);
    EXPECT_EQ(Xs(), (std::vector<float>{0}));
    MoveTo(1);
    Step(kDt);
    MoveTo(1.05f); // closer than the minimum distance: no new point
    Step(kDt);
    EXPECT_EQ(Xs(), (std::vector<float>{0, 1}));
    MoveTo(2);
    Step(kDt); // the first point is 0.75 s old: gone
    EXPECT_EQ(Xs(), (std::vector<float>{1, 2}));
    EXPECT_DOUBLE_EQ(trail->GetPoints().back().time, 1.0);
    Step(kDt);
    Step(kDt); // standing still: the old points age out, the newest stays until it is 0.6 s old
    EXPECT_EQ(Xs(), (std::vector<float>{2}));
    Step(kDt);
    EXPECT_EQ(Xs(), (std::vector<float>{2})); // a fresh point where it stands
    EXPECT_DOUBLE_EQ(trail->GetPoints().back().time, 1.75);
}

TEST_F(TrailTest, ClearForgetsAndDisablingStopsLaying) {
    for (int i = 0; i < 3; ++i) {
        MoveTo(float(i));
        Step(kDt);
    }
    ASSERT_EQ(trail->GetPositionCount(), 3);
    trail->Clear();
    EXPECT_EQ(trail->GetPositionCount(), 0);
    MoveTo(10);
    Step(kDt);
    EXPECT_EQ(Xs(), (std::vector<float>{10}));

    trail->SetEnabled(false);
    MoveTo(11);
    Step(kDt);
    EXPECT_EQ(Xs(), (std::vector<float>{10}));
    trail->SetEnabled(true);
    // This step comes at 1.5 s. The point at 10 was laid at 1.0 s, so it is 0.5 s old and still
    // stands beside the new one.
    Step(kDt);
    EXPECT_EQ(Xs(), (std::vector<float>{10, 11}));
}

TEST_F(TrailTest, WidthAndColourRunFromNewestToOldest) {
    trail->startWidth = 0.4f;
    trail->endWidth = 0.1f;
    trail->startColor = Color(1, 0, 0, 1);
    trail->endColor = Color(0, 0, 1, 0);
    EXPECT_FLOAT_EQ(trail->WidthAt(0), 0.4f);
    EXPECT_FLOAT_EQ(trail->WidthAt(0.5f), 0.25f);
    EXPECT_FLOAT_EQ(trail->WidthAt(1), 0.1f);
    EXPECT_EQ(trail->ColorAt(0.5f), Color(0.5f, 0, 0.5f, 0.5f));
    // A ratio past the oldest end is clamped, so 2 answers as 1 does.
    EXPECT_EQ(trail->ColorAt(2), trail->endColor);
}

} // namespace
