/*
 * Builds path builders as scene components and checks how they edit their point lists: wrapping,
 * adding and removing curves, dragging points, rotating and shifting. A builder holds the points
 * and a path made from them, so the tests look at both, and at whether an edit updated the
 * existing path object or replaced it. Fields set before waking take part in the first build;
 * later changes reach the path through the builder's methods, by enabling it again or by the
 * editor drawing.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/WorldFixture.h"
#include "framework/animation/VellCatMullRomPathBuilder.h"
#include "framework/animation/VellCubicBezierPathBuilder.h"
#include "framework/animation/VellLinearBezierPathBuilder.h"
#include "framework/animation/VellPolygonPathBuilder.h"
#include "framework/animation/VellQuadraticBezierPathBuilder.h"

using namespace Vellora;
using engine::Vector3;
using Points = std::vector<Vector3>;

namespace {

// Must match the text the builder logs, since the tests search the log for it.
const char* kNoWrap = "NOTICE: Unable to make the path wrap because it does not have enough curves/points.";

void ExpectVec(const Vector3& got, const Vector3& want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

/// Counts what the editor drawing draws.
struct CountingGizmos : VellPathGizmos {
    int spheres = 0, lines = 0;
    void DrawSphere(const Vector3&, float, const engine::Color&) override { ++spheres; }
    void DrawLine(const Vector3&, const Vector3&, const engine::Color&) override { ++lines; }
};

class PathBuilderTest : public engine::test::WorldFixture {
protected:
    /// A builder whose fields are set before it wakes, as a scene would have them.
    template <class B>
    B* Build(Points points, bool wrap = false, Vector3 at = Vector3(0)) {
        // The scope ends as Build returns, after the fields below are filled in. The builder wakes
        // at that moment, so the caller receives it with its path built and, if asked for,
        // wrapped.
        engine::World::BuildScope scope(world());
        auto* go = Make("Builder");
        go->GetTransform().SetLocalPosition(at);
        auto* b = go->AddComponent<B>();
        b->points = std::move(points);
        b->wrapPath = wrap;
        return b;
    }
};

const Vector3 A(0, 0, 0), B(2, 0, 0), C(2, 3, 0);

TEST_F(PathBuilderTest, WrappingAStraightPathClosesItAtOnce) {
    auto* b = Build<VellLinearBezierPathBuilder>({A, B, C}, true);
    EXPECT_EQ(b->points, (Points{A, B, C, A}));
    auto path = b->GetPath<VellLinearBezierPath>();
    ASSERT_TRUE(path);
    EXPECT_EQ(path->GetCurveCount(), 3);
    EXPECT_EQ(path->GetEndpoints().back(), A);
    // Woken but not enabled, the path is already closed (it used to wait for the enabling).
    VellLinearBezierPathBuilder* late = nullptr;
    {
        engine::World::BuildScope scope(world());
        late = Make("Disabled")->AddComponent<VellLinearBezierPathBuilder>();
        late->points = {A, B, C};
        late->wrapPath = true;
        late->SetEnabled(false);
    }
    ASSERT_TRUE(late->GetPath<VellLinearBezierPath>());
    EXPECT_EQ(late->GetPath<VellLinearBezierPath>()->GetEndpoints().back(), A);
    EXPECT_EQ(late->GetPath<VellLinearBezierPath>()->GetCurveCount(), 3);
}

TEST_F(PathBuilderTest, WrapNeedsEnoughCurvesAndSkipsClosedPaths) {
    // Two points make a single straight curve. Closing that would only run back along the same
    // line, so the points stay as they are and one notice is logged.
    auto* one = Build<VellLinearBezierPathBuilder>({A, B}, true);
    EXPECT_EQ(one->points, (Points{A, B}));
    EXPECT_EQ(log().CountContaining(kNoWrap), 1);
    EXPECT_TRUE(log().Has(engine::LogLevel::Warning, kNoWrap));
    log().Clear();
    // The last point equals the first, so there is nothing to add and nothing to warn about.
    auto* closed = Build<VellLinearBezierPathBuilder>({A, B, A}, true);
    EXPECT_EQ(closed->points, (Points{A, B, A}));
    EXPECT_TRUE(log().Lines().empty());
}

TEST_F(PathBuilderTest, WrappingBezierAndCatMullRomPaths) {
    const Points p = {A, {1, 1, 0}, {2, 1, 0}, B};
    auto* cubic = Build<VellCubicBezierPathBuilder>(p, true);
    // A further cubic curve needs three points, because it shares its start with the end of the
    // one before. All three are the first point, which takes the list from 4 to 7. The quadratic
    // below needs two.
    EXPECT_EQ(cubic->points, (Points{p[0], p[1], p[2], p[3], A, A, A}));
    EXPECT_EQ(cubic->GetPath<VellCubicBezierPath>()->GetEndpoints().back(), A);

    auto* quad = Build<VellQuadraticBezierPathBuilder>({A, {1, 1, 0}, B}, true);
    EXPECT_EQ(quad->points, (Points{A, {1, 1, 0}, B, A, A}));

    const Points r = {{-1, 0, 0}, A, B, C, {3, 4, 0}};
    auto* cr = Build<VellCatMullRomPathBuilder>(r, true);
    // The copy of the last point and the last point itself both become point 1.
    EXPECT_EQ(cr->points, (Points{r[0], r[1], r[2], r[3], A, A}));
    // A Catmull-Rom path runs from its second point to its second last one. With six points that
    // is A, B, C, A, so closing it means bringing point 4, not the final point alone, back to
    // point 1.
    EXPECT_EQ(cr->GetPath<VellCatMullRomPath>()->GetEndpoints(), (Points{A, B, C, A}));
    EXPECT_EQ(cr->GetPath<VellCatMullRomPath>()->GetEndpoints().back(), A);
    EXPECT_TRUE(log().Lines().empty());
}

TEST_F(PathBuilderTest, AddAndRemoveCurves) {
    auto* cubic = Build<VellCubicBezierPathBuilder>({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    cubic->AddCurve();
    // The first new handle mirrors the old one about the join, 2 * 3 - 2 = 4, which keeps the path
    // smooth there. The other two new points are copies of the old end at 3.
    EXPECT_EQ(cubic->points, (Points{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {3, 0, 0}, {3, 0, 0}}));
    EXPECT_EQ(cubic->GetPath<VellCubicBezierPath>()->GetCurveCount(), 2);
    cubic->RemoveCurve();
    EXPECT_EQ(cubic->points.size(), 4u);
    // Removing the sole curve takes its start point too, so the list goes from four points to none
    // and not to one.
    cubic->RemoveCurve();
    EXPECT_TRUE(cubic->points.empty());
    cubic->RemoveCurve(); // nothing left: nothing happens
    EXPECT_TRUE(cubic->points.empty());

    const Vector3 L(5, 1, 2);
    auto* empty = Build<VellCubicBezierPathBuilder>({}, false, L);
    empty->AddCurve();
    EXPECT_EQ(empty->points, (Points{L, L, L, L}));
    EXPECT_EQ(empty->GetPath<VellCubicBezierPath>()->GetCurveCount(), 1);

    struct Case {
        VellPathBuilder* builder;
        Points afterFirstAdd, afterSecondAdd;
    };
    auto* lin = Build<VellLinearBezierPathBuilder>({}, false, L);
    auto* quad = Build<VellQuadraticBezierPathBuilder>({}, false, L);
    auto* cr = Build<VellCatMullRomPathBuilder>({}, false, L);
    // The first curve needs a full set of points (2, 3 or 4), while later ones add just 1, 2 or 1.
    // Removing undoes exactly the last addition. All points equal L because a handle mirrored
    // about L is L again.
    for (const Case& c : {Case{lin, {L, L}, {L, L, L}}, Case{quad, {L, L, L}, {L, L, L, L, L}},
                          Case{cr, {L, L, L, L}, {L, L, L, L, L}}}) {
        c.builder->AddCurve();
        EXPECT_EQ(c.builder->points, c.afterFirstAdd);
        c.builder->AddCurve();
        EXPECT_EQ(c.builder->points, c.afterSecondAdd);
        c.builder->RemoveCurve();
        EXPECT_EQ(c.builder->points, c.afterFirstAdd);
    }
}

TEST_F(PathBuilderTest, AnotherKindOfPathCountsAsNoCurves) {
    auto* b = Build<VellLinearBezierPathBuilder>({A, B, C});
    // The builder makes straight paths, so it finds no curves of its own kind in this cubic path.
    // Removing then does nothing, and adding starts afresh without clearing the points already
    // there.
    b->SetPath(std::make_shared<VellCubicBezierPath>(Points{A, B, C, A}));
    b->RemoveCurve();
    EXPECT_EQ(b->points.size(), 3u);
    b->AddCurve(); // as on a path without curves: two copies of the node position
    EXPECT_EQ(b->points, (Points{A, B, C, A, A}));
}

TEST_F(PathBuilderTest, MovePointWithLockedHandles) {
    const Points p = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, {4, -1, 0}, {5, -1, 0}, {6, 0, 0}};
    const Vector3 d(0, 1, 0);
    struct Case {
        int index;
        bool lock;
        std::vector<std::pair<int, Vector3>> moved; // index and its offset
    };
    // Point 3 joins the two curves, so both its handles travel with it. Moving handle 4 up to (4,
    // 0, 0) sends handle 2 down to (2, 0, 0), which keeps the two in line through (3, 0, 0).
    // Handle 1 has no partner across a join and moves alone. The path's ends, 0 and 6, have one
    // handle each to take along.
    for (const Case& c : {Case{3, true, {{3, d}, {2, d}, {4, d}}}, Case{4, true, {{4, d}, {2, -d}}},
                          Case{2, true, {{2, d}, {4, -d}}}, Case{1, true, {{1, d}}}, Case{0, true, {{0, d}, {1, d}}},
                          Case{6, true, {{6, d}, {5, d}}}, Case{3, false, {{3, d}}}}) {
        SCOPED_TRACE(std::to_string(c.index) + (c.lock ? " locked" : " free"));
        auto* b = Build<VellCubicBezierPathBuilder>(p);
        b->lockHandles = c.lock;
        const auto before = b->GetPath<VellCubicBezierPath>();
        b->MovePoint(c.index, p[c.index] + d);
        Points want = p;
        for (auto [i, off] : c.moved) want[i] += off;
        EXPECT_EQ(b->points, want);
        EXPECT_EQ(b->GetPath<VellCubicBezierPath>(), before); // not rebuilt
    }
    auto* b = Build<VellCubicBezierPathBuilder>(p);
    // The seven points have indices 0 to 6. A bad index is reported with the object's name, which
    // is Builder for objects made by this fixture.
    b->MovePoint(9, A);
    EXPECT_TRUE(log().Has(engine::LogLevel::Error, "ERROR: (Builder) point 9 is out of range"));
}

TEST_F(PathBuilderTest, Polygon) {
    const Vector3 centre(1, 2, 3), up = glm::normalize(Vector3(0, 1, 1));
    auto* b = Build<VellPolygonPathBuilder>({}, false, centre);
    b->segments = 6;
    b->radius = 2;
    b->upVector = up;
    b->AddCurve();
    ASSERT_EQ(b->points.size(), 7u);
    EXPECT_EQ(b->points.front(), b->points.back());
    // Each corner must lie at the radius from the centre, in the plane at right angles to
    // upVector, and 360 / 6 = 60 degrees from the next.
    for (int i = 0; i < 6; ++i) {
        const Vector3 a = b->points[i] - centre, n = b->points[i + 1] - centre;
        EXPECT_NEAR(glm::length(a), 2.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(a, up), 0.0f, 1e-5f);
        EXPECT_NEAR(engine::math::Angle(a, n), 60.0f, 1e-3f);
        if (i + 2 <= 6) {
            // One sense of turning throughout.
            const Vector3 nn = b->points[(i + 2) % 6] - centre;
            EXPECT_GT(glm::dot(glm::cross(a, n), glm::cross(n, nn)), 0.0f);
        }
    }
    EXPECT_EQ(b->GetPath<VellPolygonPath>()->GetCurveCount(), 6);
    const Points kept = b->points;
    // Too few segments are refused before the points are touched, so the earlier hexagon survives.
    b->segments = 2;
    b->AddCurve();
    EXPECT_TRUE(log().Has(engine::LogLevel::Error, "VellPolygonPath needs at least 3 segments!"));
    EXPECT_EQ(b->points, kept);
    b->WrapPath();
    EXPECT_EQ(b->points, kept);
    // A polygon is removed as a whole: one call clears all six sides.
    b->RemoveCurve();
    EXPECT_TRUE(b->points.empty());
}

TEST_F(PathBuilderTest, PointMathematics) {
    // Turns in the x-y plane only. The result has two components, so the z of 5 plays no part.
    const engine::Vector2 r = VellPathBuilder::RotatePoint({0, 0, 0}, {1, 0, 5}, 90);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.y, 1.0f, 1e-6f);
    auto* b = Build<VellLinearBezierPathBuilder>({{1, 0, 5}, {2, 0, 5}});
    const auto path = b->path;
    // The last argument chooses what happens to the path: false updates the existing object, which
    // its holders see, and true makes a new one.
    b->OffsetPathRotation({0, 0, 0}, 90, false);
    ExpectVec(b->points[0], {0, 1, 5});
    EXPECT_EQ(b->path, path); // updated in place
    ExpectVec(path->GetEndpoints()[1], {0, 2, 5});
    b->OffsetPathPosition({1, 0, 0}, true);
    ExpectVec(b->points[0], {1, 1, 5});
    EXPECT_NE(b->path, path);

    Points pts = {{1, 1, 1}};
    // Scaling comes before shifting: 1 * 2 + 1 = 3 in x, where the other order would give 4. The
    // later call turns (3, 2) by 90 degrees into (-2, 3).
    VellPathBuilder::TransformPoints(&pts, {1, 0, 0}, {0, 0, 0}, {2, 2, 2});
    ExpectVec(pts[0], {3, 2, 2});
    VellPathBuilder::TransformPoints(&pts, {0, 0, 0}, {0, 0, 90}, {1, 1, 1});
    ExpectVec(pts[0], {-2, 3, 2});
    VellPathBuilder::TransformPoints(nullptr, {1, 0, 0}, {0, 0, 0}, {1, 1, 1});
}

TEST_F(PathBuilderTest, RebuildsOnEnableAndLeavesTheOldPathToItsHolders) {
    auto* b = Build<VellLinearBezierPathBuilder>({A, B});
    const auto held = b->path;
    // Writing to the points directly does not touch the built path. It takes effect when the
    // builder is enabled again, which makes a new path and leaves the held one with its single
    // curve.
    b->points.push_back(C);
    b->SetEnabled(false);
    b->SetEnabled(true);
    EXPECT_NE(b->path, held);
    EXPECT_EQ(b->path->GetCurveCount(), 2);
    EXPECT_EQ(held->GetCurveCount(), 1);
}

TEST_F(PathBuilderTest, EditorDrawingFollowsTheNodeAndLeavesThePathAlone) {
    auto* b = Build<VellCubicBezierPathBuilder>({A, {1, 1, 0}, {2, 1, 0}, B, {3, -1, 0}, {4, -1, 0}, C});
    b->resolution = 20;
    const auto path = b->GetPath<VellCubicBezierPath>();
    int events = 0;
    path->endpointReached.Subscribe([&](Vector3, int) { ++events; });
    // Gives the path a known tracking state. Drawing samples the whole curve, and doing that
    // through the tracked Interpolate would change this state and raise endpoint events.
    path->Interpolate(0.3f);
    const int curve = path->CurrentCurve();
    const float t = path->CurrentT();
    CountingGizmos g;
    b->OnDrawGizmos(g);
    EXPECT_EQ(g.spheres, 7);
    // 20 samples are joined by 19 lines.
    EXPECT_EQ(g.lines, 19 + 4); // the sampled pieces, then two handle lines per curve
    EXPECT_EQ(events, 0);
    EXPECT_EQ(path->CurrentCurve(), curve);
    EXPECT_EQ(path->CurrentT(), t);

    b->GetTransform().SetLocalPosition({0, 0, 1});
    // Drawing compares the node's position with lastPosition and shifts the points by the
    // difference, here one unit in z.
    b->OnDrawGizmos(g);
    ExpectVec(b->points[0], {0, 0, 1});
    EXPECT_EQ(b->lastPosition, Vector3(0, 0, 1));
    ExpectVec(path->GetEndpoints()[0], {0, 0, 1}); // the built path was updated in place
    b->GetTransform().SetLocalEulerAngles({0, 0, 90});
    // A turn of the node is applied to the points about its new position: B, now at (2, 0, 1),
    // goes to (0, 2, 1). Unlike the shift, this replaces the path object.
    b->OnDrawGizmos(g);
    ExpectVec(b->points[3], {0, 2, 1}); // about the node, in the x-y plane
    EXPECT_NE(b->GetPath<VellCubicBezierPath>(), path);
}

} // namespace
