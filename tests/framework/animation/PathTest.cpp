/*
 * Checks the path types on their own: how points are grouped into curves, how a t from 0 to 1
 * picks a curve and a place on it, and when endpoint events fire. Each curve gets a share of t in
 * proportion to its measured length, and its start is kept in the length map. Interpolate
 * remembers the curve, t and direction between calls and may raise events, so the order of samples
 * matters; Evaluate gives the same point without that. The last tests build paths from the
 * children of a scene node.
 */
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/WorldFixture.h"
#include "framework/animation/VellCatMullRomPath.h"
#include "framework/animation/VellCubicBezierPath.h"
#include "framework/animation/VellLinearBezierPath.h"
#include "framework/animation/VellPolygonPath.h"
#include "framework/animation/VellQuadraticBezierPath.h"

using namespace Vellora;
using engine::Vector3;

namespace {

using Hits = std::vector<std::pair<Vector3, int>>;

/// Joins a path's endpoint event and keeps what it heard.
struct Listener {
    // The handler holds this and is never taken off again, so a listener must stay where it was
    // made, and its path must not be sampled once the listener is gone.
    explicit Listener(VellPath& p) { p.endpointReached.Subscribe([this](Vector3 v, int i) { hits.emplace_back(v, i); }); }
    // Hands over the hits and empties the list, so the next check sees only events raised since
    // this one.
    Hits Take() { return std::exchange(hits, {}); }
    Hits hits;
};

void ExpectVec(const Vector3& got, const Vector3& want, float tol = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// Segments of length 1 and 2, so the boundary lies at t = 1/3 and not at 1/2.
const std::vector<Vector3> kStraight = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}};

TEST(StraightPath, LengthMapAndCurveChoice) {
    VellLinearBezierPath path(kStraight);
    EXPECT_EQ(path.GetCurveCount(), 2);
    EXPECT_FLOAT_EQ(path.Length(), 3.0f);
    ASSERT_EQ(path.CurveLengthMap().size(), 2u);
    EXPECT_EQ(path.CurveLengthMap()[0], 0.0f);
    EXPECT_FLOAT_EQ(path.CurveLengthMap()[1], 1.0f / 3.0f);
    EXPECT_EQ(path.GetEndpoints(), kStraight);

    // 0.5 falls in curve 1, which covers 1/3 to 1. Its progress is (0.5 - 1/3) / (2/3) = 0.25, and
    // a quarter of its 2 units past x = 1 is 1.5.
    ExpectVec(path.Interpolate(0.5f), {1.5f, 0, 0});
    EXPECT_EQ(path.CurrentCurve(), 1);
    EXPECT_FLOAT_EQ(path.CurrentCurveProgress(), 0.25f);
    ExpectVec(path.Interpolate(1.0f / 3.0f), {1, 0, 0}); // a boundary picks the later curve
    EXPECT_EQ(path.CurrentCurve(), 1);
    EXPECT_NEAR(path.CurrentCurveProgress(), 0.0f, 1e-6f);
    // Past the end the last curve's formula runs on: curve 1 at 1.75.
    ExpectVec(path.Interpolate(1.5f), {4.5f, 0, 0});
    EXPECT_FLOAT_EQ(path.CurrentCurveProgress(), 1.75f);
}

TEST(StraightPath, EndpointEventsAndDirection) {
    VellLinearBezierPath path(kStraight);
    Listener l(path);
    path.Interpolate(0.2f);
    EXPECT_TRUE(l.Take().empty()); // curve 0 after curve 0
    EXPECT_EQ(path.Direction(), InterpolationDirection::Forward);
    path.Interpolate(0.5f);
    EXPECT_EQ(l.Take(), (Hits{{{1, 0, 0}, 1}}));
    path.Interpolate(0.2f);
    // Crossing back raises the same endpoint as crossing forward, because it is the point between
    // the two curves that counts.
    EXPECT_EQ(l.Take(), (Hits{{{1, 0, 0}, 1}}));
    EXPECT_EQ(path.Direction(), InterpolationDirection::Backward);
    path.Interpolate(0.2f);
    EXPECT_EQ(path.Direction(), InterpolationDirection::Backward); // same t leaves it
    EXPECT_TRUE(l.Take().empty());

    ExpectVec(path.Interpolate(1.0f), {3, 0, 0});
    ExpectVec(path.Interpolate(1.0f), {3, 0, 0});
    EXPECT_EQ(l.Take(), (Hits{{{3, 0, 0}, 2}, {{3, 0, 0}, 2}})); // the ends raise on every sampling
    // At the ends the direction reads as the way back into the path: Backward at 1 and Forward at
    // 0, whichever way the sample came.
    EXPECT_EQ(path.Direction(), InterpolationDirection::Backward);
    EXPECT_EQ(path.CurrentEndpoint(), Vector3(3, 0, 0));
    ExpectVec(path.Interpolate(0.0f), {0, 0, 0});
    ExpectVec(path.Interpolate(0.0f), {0, 0, 0});
    EXPECT_EQ(l.Take(), (Hits{{{0, 0, 0}, 0}, {{0, 0, 0}, 0}}));
    EXPECT_EQ(path.Direction(), InterpolationDirection::Forward);
    // Within a millionth of 1 counts as the end.
    path.Interpolate(0.9999995f);
    // The sample also goes from curve 0 to curve 1, yet only the end is raised and not the join as
    // well.
    EXPECT_EQ(l.Take(), (Hits{{{3, 0, 0}, 2}}));
}

TEST(StraightPath, AJumpOverSeveralCurvesRaisesOnce) {
    VellLinearBezierPath path(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    Listener l(path);
    path.Interpolate(0.1f);
    path.Interpolate(0.9f);
    // The event names the near end of the curve that was entered: going forward to curve 3 that is
    // its start, endpoint 3, and going back to curve 0 its end, endpoint 1. The joins in between
    // are not raised.
    EXPECT_EQ(l.Take(), (Hits{{{3, 0, 0}, 3}}));
    path.Interpolate(0.1f);
    EXPECT_EQ(l.Take(), (Hits{{{1, 0, 0}, 1}}));
}

TEST(StraightPath, TwoPointsAndEmptyPaths) {
    const Vector3 a(1, 2, 3), b(-4, 0, 8);
    VellPolygonPath two(std::vector<Vector3>{a, b});
    for (float t : {0.1f, 0.37f, 0.5f, 0.93f}) ExpectVec(two.Interpolate(t), a + t * (b - a));

    VellLinearBezierPath one(std::vector<Vector3>{a});
    VellLinearBezierPath none(std::vector<Vector3>{});
    VellCubicBezierPath threeForCubic(std::vector<Vector3>{a, b, a});
    VellCatMullRomPath threeForCatMullRom(std::vector<Vector3>{a, b, a});
    // The cast spells out that the constructor taking a node is meant. A null node gives an empty
    // path.
    VellLinearBezierPath noNode(static_cast<const engine::Transform*>(nullptr));
    // With too few points for one curve a path stays usable: it answers with the zero vector and
    // raises nothing, even at t = 0, where a real path would raise its first endpoint.
    for (VellPath* p : std::initializer_list<VellPath*>{&one, &none, &threeForCubic, &threeForCatMullRom, &noNode}) {
        Listener l(*p);
        EXPECT_EQ(p->Interpolate(0.5f), Vector3(0));
        EXPECT_EQ(p->Interpolate(0.0f), Vector3(0));
        EXPECT_EQ(p->Length(), 0.0f);
        EXPECT_EQ(p->GetCurveCount(), 0);
        EXPECT_TRUE(p->GetEndpoints().empty());
        EXPECT_TRUE(l.hits.empty());
    }
}

TEST(StraightPath, UpdatePointsKeepsListenersAndClampsTracking) {
    VellLinearBezierPath path(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    Listener l(path);
    path.Interpolate(0.9f);
    EXPECT_EQ(path.CurrentCurve(), 2);
    // Drops the event from the jump to curve 2, so the last check sees only what follows the
    // update.
    l.Take();

    path.UpdatePoints({{5, 5, 5}});
    EXPECT_EQ(path.GetCurveCount(), 3); // too few points: nothing changes

    path.UpdatePoints({{0, 0, 0}, {0, 2, 0}});
    EXPECT_EQ(path.GetCurveCount(), 1);
    // Curve 2 no longer exists, so the remembered indices are brought down to the last curve there
    // is.
    EXPECT_EQ(path.CurrentCurve(), 0);
    EXPECT_EQ(path.PreviousCurveIndex(), 0);
    // Below 0 the remembered curve serves: it must still exist.
    ExpectVec(path.Interpolate(-0.5f), {0, -1, 0});
    path.Interpolate(1.0f);
    EXPECT_EQ(l.Take(), (Hits{{{0, 2, 0}, 1}}));
}

TEST(StraightPath, ZeroTotalLengthSharesEqually) {
    const Vector3 p(2, 2, 2);
    VellLinearBezierPath path(std::vector<Vector3>{p, p, p, p, p});
    EXPECT_EQ(path.Length(), 0.0f);
    ASSERT_EQ(path.CurveLengthMap().size(), 4u);
    // Dividing by a total length of zero is impossible, so the four curves get a quarter of t
    // each.
    EXPECT_FLOAT_EQ(path.CurveLengthMap()[1], 0.25f);
    EXPECT_FLOAT_EQ(path.CurveLengthMap()[3], 0.75f);
    Listener l(path);
    for (float t : {0.1f, 0.3f, 0.6f, 0.8f, 1.2f}) {
        const Vector3 got = path.Interpolate(t);
        EXPECT_EQ(got, p) << t;
        EXPECT_EQ(path.CurrentCurveProgress(), 0.0f);
    }
    // The samples visit curves 0, 1, 2 and 3, which raises the three joins. The last one, 1.2,
    // stays in curve 3 and is beyond the end rather than on it, so endpoint 4 is not raised.
    EXPECT_EQ(l.Take(), (Hits{{p, 1}, {p, 2}, {p, 3}}));
}

TEST(StraightPath, ZeroLengthLastCurvePastTheEndGivesNoNaN) {
    // An overshooting ease passes 1 on a path whose last segment has no length.
    VellLinearBezierPath path(std::vector<Vector3>{{0, 0, 0}, {2, 0, 0}, {2, 0, 0}});
    // The last curve starts at 1 and has no share of t, so its progress would be 0.1 / 0, and
    // infinity times its zero extent gives NaN. Progress must be 0 instead.
    const Vector3 got = path.Interpolate(1.1f);
    EXPECT_FALSE(std::isnan(got.x));
    EXPECT_EQ(path.CurrentCurve(), 1);
    EXPECT_EQ(path.CurrentCurveProgress(), 0.0f);
    ExpectVec(got, {2, 0, 0});
}

TEST(StraightPath, EvaluateLeavesTrackingAlone) {
    VellLinearBezierPath path(kStraight);
    Listener l(path);
    path.Interpolate(0.2f);
    for (float t : {0.0f, 0.5f, 1.0f, 0.9f}) {
        // A new path for each t, because Interpolate on a used one would carry tracking over from
        // the sample before.
        VellLinearBezierPath fresh(kStraight);
        EXPECT_EQ(path.Evaluate(t), fresh.Interpolate(t)) << t;
    }
    EXPECT_TRUE(l.hits.empty());
    EXPECT_EQ(path.CurrentCurve(), 0);
    EXPECT_EQ(path.CurrentT(), 0.2f);
    EXPECT_EQ(path.Direction(), InterpolationDirection::Forward);
}

TEST(BezierPath, MeasuredLengthsLeaveTheLastStretchOut) {
    // A curve's length is the sum of its chords up to t = (n - 1) / n for a resolution of n. The
    // evenly spaced points give constant speed, so the default shows as 14/15 of the full 3 units,
    // which is 2.8. A Catmull-Rom curve covers only the unit between its middle points.
    EXPECT_NEAR(VellCubicBezierCurve({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}).Length(), 2.8f, 1e-5f);
    EXPECT_NEAR(VellQuadraticBezierCurve({0, 0, 0}, {1, 0, 0}, {2, 0, 0}).Length(), 28.0f / 15.0f, 1e-5f);
    EXPECT_NEAR(VellCatMullRomCurve({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}).Length(), 14.0f / 15.0f, 1e-5f);
    VellCubicBezierCurve c({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0});
    c.LengthResolution = 1;
    // A new resolution counts only after UpdateLength. With 1 there is no chord at all, so the
    // length is 0.
    c.UpdateLength();
    EXPECT_EQ(c.Length(), 0.0f);
    c.LengthResolution = 2; // one chord, to t = 1/2
    c.UpdateLength();
    EXPECT_FLOAT_EQ(c.Length(), 1.5f);
}

TEST(BezierPath, CurvePoints) {
    VellQuadraticBezierCurve q({0, 0, 0}, {1, 1, 0}, {2, 0, 0});
    ExpectVec(q.Interpolate(0.5f), {1, 0.5f, 0});
    // The weights at t = 2 are 1, -4 and 4, so x = -4 + 8 = 4 and y = -4.
    ExpectVec(q.Interpolate(2.0f), {4, -4, 0}); // not clamped
    VellCubicBezierCurve c({0, 0, 0}, {0, 3, 0}, {3, 3, 0}, {3, 0, 0});
    // The weights at the middle are 1/8, 3/8, 3/8 and 1/8: y is 3 * 3/8 twice, which is 2.25.
    ExpectVec(c.Interpolate(0.5f), {1.5f, 2.25f, 0});
    ExpectVec(c.Interpolate(0.0f), {0, 0, 0});
    ExpectVec(c.Interpolate(1.0f), {3, 0, 0});
}

TEST(BezierPath, Grouping) {
    auto pts = [](int n) {
        std::vector<Vector3> v;
        for (int i = 0; i < n; ++i) v.emplace_back(float(i), float(i * i), 0);
        return v;
    };
    struct Case {
        int points, quadratic, cubic, catMullRom;
    };
    // From n points a quadratic path makes (n - 1) / 2 curves, a cubic one (n - 1) / 3 and a
    // Catmull-Rom one n - 3, in whole numbers and not below 0. Points left over are ignored: with
    // 6 the cubic path uses the first 4.
    for (Case c : {Case{3, 1, 0, 0}, Case{4, 1, 1, 1}, Case{5, 2, 1, 2}, Case{6, 2, 1, 3}, Case{7, 3, 2, 4}}) {
        SCOPED_TRACE(c.points);
        const auto p = pts(c.points);
        VellQuadraticBezierPath q(p);
        VellCubicBezierPath k(p);
        VellCatMullRomPath r(p);
        EXPECT_EQ(q.GetCurveCount(), c.quadratic);
        EXPECT_EQ(k.GetCurveCount(), c.cubic);
        EXPECT_EQ(r.GetCurveCount(), c.catMullRom);
        for (int i = 0; i <= c.quadratic; ++i) EXPECT_EQ(q.GetEndpoints()[i], p[2 * i]);
        // A path without curves has no endpoints, so indexing them would go out of range.
        if (c.cubic) {
            for (int i = 0; i <= c.cubic; ++i) EXPECT_EQ(k.GetEndpoints()[i], p[3 * i]);
        }
        if (c.catMullRom) {
            for (int i = 0; i <= c.catMullRom; ++i) EXPECT_EQ(r.GetEndpoints()[i], p[i + 1]);
        }
    }
    VellCubicBezierPath seven(pts(7));
    EXPECT_EQ(seven.Curves()[0].p3, seven.Curves()[1].p0); // the two curves share point 3
}

TEST(BezierPath, EqualCurvesMeetAtHalfway) {
    const std::vector<Vector3> p = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, {4, -1, 0}, {5, -1, 0}, {6, 0, 0}};
    VellCubicBezierPath path(p);
    ASSERT_EQ(path.GetCurveCount(), 2);
    // The second curve is the first one shifted and flipped, so both have the same measured length
    // and the join lies at exactly one half.
    EXPECT_FLOAT_EQ(path.CurveLengthMap()[1], 0.5f);
    Listener l(path);
    path.Interpolate(0.25f);
    ExpectVec(path.Interpolate(0.5f), p[3]);
    EXPECT_EQ(path.CurrentCurve(), 1);
    EXPECT_EQ(path.CurrentCurveProgress(), 0.0f);
    EXPECT_EQ(l.Take(), (Hits{{p[3], 1}}));
    // Within a curve t maps linearly onto the curve's own parameter.
    ExpectVec(path.Interpolate(0.125f), path.Curves()[0].Interpolate(0.25f));
    EXPECT_EQ(l.Take(), (Hits{{p[3], 1}})); // back across the join
    ExpectVec(path.Interpolate(1.0f), p[6]);
    EXPECT_EQ(l.Take(), (Hits{{p[6], 2}}));
}

TEST(BezierPath, FromAListOfCurvesKeepsThem) {
    std::vector<VellQuadraticBezierCurve> curves = {{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {{2, 0, 0}, {3, -1, 0}, {4, 0, 0}}};
    VellQuadraticBezierPath path(curves);
    EXPECT_EQ(path.GetCurveCount(), 2);
    // The endpoints are the start of the first curve and then the end of each curve, so the shared
    // point (2, 0, 0) appears once.
    EXPECT_EQ(path.GetEndpoints(), (std::vector<Vector3>{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}));
    EXPECT_FLOAT_EQ(path.Length(), curves[0].Length() + curves[1].Length());
}

TEST(CatMullRomPath, OneCurveThroughTheMiddlePoints) {
    VellCatMullRomPath path(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    ASSERT_EQ(path.GetCurveCount(), 1);
    // The curve runs between the two middle points; the outer two only shape it. With even spacing
    // that comes to x = 1 + t.
    for (float t : {0.2f, 0.5f, 0.8f}) ExpectVec(path.Curves()[0].Interpolate(t), {1 + t, 0, 0});
    EXPECT_NEAR(path.Length(), 14.0f / 15.0f, 1e-5f);
    Listener l(path);
    ExpectVec(path.Interpolate(0.0f), {1, 0, 0});
    ExpectVec(path.Interpolate(1.0f), {2, 0, 0});
    // The index counts endpoints, not the points given: the path starts at point 1, but that is
    // endpoint 0.
    EXPECT_EQ(l.Take(), (Hits{{{1, 0, 0}, 0}, {{2, 0, 0}, 1}}));
    VellCatMullRomPath five(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}, {4, 0, 0}});
    EXPECT_EQ(five.GetEndpoints(), (std::vector<Vector3>{{1, 0, 0}, {2, 1, 0}, {3, 0, 0}}));
}

class NodePathTest : public engine::test::WorldFixture {
protected:
    engine::Transform& Node(const std::vector<Vector3>& children) {
        auto* root = Make("Path");
        for (const Vector3& c : children) {
            auto* child = Make("Point");
            // The parent is set first, so that the position that follows is taken relative to it.
            child->GetTransform().SetParent(&root->GetTransform());
            child->GetTransform().SetLocalPosition(c);
        }
        return root->GetTransform();
    }
};

TEST_F(NodePathTest, ChildrenAreThePoints) {
    const std::vector<Vector3> c = {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}};
    engine::Transform& node = Node(c);
    node.SetPosition({10, 0, 0}); // local positions count, not world ones
    VellCubicBezierPath cubic(&node);
    EXPECT_EQ(cubic.GetCurveCount(), 1);
    EXPECT_EQ(cubic.GetEndpoints(), (std::vector<Vector3>{c[0], c[3]}));
    VellLinearBezierPath linear(&node);
    EXPECT_EQ(linear.GetEndpoints(), c);

    VellCatMullRomPath catMullRom(&node);
    // From a node, the first and last child are doubled as outer points, so the path reaches them
    // both. Four children give three curves here, where a list of four points gives one.
    ASSERT_EQ(catMullRom.GetCurveCount(), 3);
    const auto& k = catMullRom.Curves();
    EXPECT_EQ((std::vector<Vector3>{k[0].p0, k[0].p1, k[0].p2, k[0].p3}), (std::vector<Vector3>{c[0], c[0], c[1], c[2]}));
    EXPECT_EQ((std::vector<Vector3>{k[1].p0, k[1].p1, k[1].p2, k[1].p3}), (std::vector<Vector3>{c[0], c[1], c[2], c[3]}));
    EXPECT_EQ((std::vector<Vector3>{k[2].p0, k[2].p1, k[2].p2, k[2].p3}), (std::vector<Vector3>{c[1], c[2], c[3], c[3]}));
    EXPECT_EQ(catMullRom.GetEndpoints(), c);
}

TEST_F(NodePathTest, CatMullRomFromTwoChildren) {
    const Vector3 a(0, 0, 0), b(2, 0, 0);
    VellCatMullRomPath path(&Node({a, b}));
    ASSERT_EQ(path.GetCurveCount(), 1);
    const auto& k = path.Curves()[0];
    // Both ends are doubled, which makes the four points one curve needs. With a single child
    // there is nothing to span, so no curve is made.
    EXPECT_EQ((std::vector<Vector3>{k.p0, k.p1, k.p2, k.p3}), (std::vector<Vector3>{a, a, b, b}));
    VellCatMullRomPath one(&Node({a}));
    EXPECT_EQ(one.GetCurveCount(), 0);
}

} // namespace
