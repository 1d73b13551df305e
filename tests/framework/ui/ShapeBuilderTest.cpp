// The static shape builders: vertex, triangle and UV orders, the flat-frame rule, winding, and
// the limits an oval or a grid is refused beyond.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/core/Log.h"
#include "framework/ui/VellMeshGenerator.h"

using namespace uitest;
using Vellora::VellMeshGenerator;

namespace {

using Tris = std::vector<int>;

// Signed area of each triangle seen with x right and y up; the toolkit winds them clockwise (negative).
void ExpectClockwise(const Mesh& m) {
    const auto& v = m.GetVertices();
    const auto& t = m.GetTriangles();
    // Writing the bound as i + 2 < size, not i < size - 2, keeps an empty list from wrapping the
    // unsigned subtraction.
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector3 a = v[size_t(t[i])], b = v[size_t(t[i + 1])], c = v[size_t(t[i + 2])];
        // Twice the signed area. The quad in the first test opens with (-10, 30), (30, 30), (-10,
        // 10), which gives 40 * -20 - 0 * 0 = -800. Zero passes too, so a triangle collapsed to a
        // line does not fail.
        const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_LE(cross, 0.0f) << "triangle " << i / 3;
    }
    for (const Vector3& n : m.GetNormals()) EXPECT_EQ(n, Vector3(0, 0, -1));
    // The loop above passes on an empty list, so the normals have to be counted as well, one per
    // vertex.
    EXPECT_EQ(m.GetNormals().size(), v.size());
    EXPECT_EQ(m.GetUV().size(), v.size());
}

TEST(ShapeBuilders, QuadCornersAndUvsInOrder) {
    // Box takes the centre, the width and height, then z: centre (10, 20) with size 40 x 20 spans
    // x -10 to 30 and y 10 to 30. The top row comes first and takes the upper V, 0.5 + 0.25 =
    // 0.75.
    auto m = VellMeshGenerator::CreateRect(Box(10, 20, 40, 20, 5), Rect(0.25f, 0.5f, 0.5f, 0.25f));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetVertices(), (std::vector<Vector3>{{-10, 30, 5}, {30, 30, 5}, {-10, 10, 5}, {30, 10, 5}}));
    EXPECT_EQ(m->GetUV(), (std::vector<Vector2>{{0.25f, 0.75f}, {0.75f, 0.75f}, {0.25f, 0.5f}, {0.75f, 0.5f}}));
    EXPECT_EQ(m->GetTriangles(), (Tris{0, 1, 2, 1, 3, 2}));
    ExpectClockwise(*m);
    EXPECT_EQ(VellMeshGenerator::CreateRect(Box(0, 0, 1, 1))->GetUV()[1], Vector2(1, 1)) << "the whole texture by default";
}

TEST(ShapeBuilders, AFrameWithoutWidthOrHeightGivesNoMesh) {
    const Rect uv(0, 0, 1, 1);
    // The second frame is four epsilons high, not zero, so an exact comparison with zero would let
    // it through.
    for (const Bounds& flat : {Box(0, 0, 0, 10), Box(0, 0, 10, 4 * Mathf::Epsilon), Box(5, 5, 0, 0)}) {
        EXPECT_FALSE(VellMeshGenerator::CreateRect(flat, uv));
        EXPECT_FALSE(VellMeshGenerator::CreateRectGrid(flat, uv, 2, 2));
        EXPECT_FALSE(VellMeshGenerator::CreateRectNineSlice({10, 10}, flat, 1, 1, 1, 1, uv));
        EXPECT_FALSE(VellMeshGenerator::CreateOval(flat, uv, 1, 32));
    }
}

TEST(ShapeBuilders, GridRowsFromTheBottomColumnsFromTheLeft) {
    // Unlike CreateRect, which starts with the top row, the grid puts its bottom row first.
    auto one = VellMeshGenerator::CreateRectGrid(Box(0, 0, 2, 2), 1, 1);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->GetVertices(), (std::vector<Vector3>{{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}}));
    EXPECT_EQ(one->GetTriangles(), (Tris{0, 2, 3, 0, 3, 1}));

    // Two rows of three cells need 3 * 4 = 12 vertices and 2 * 3 * 6 = 36 indices.
    auto grid = VellMeshGenerator::CreateRectGrid(Box(50, 25, 100, 50), Rect(0, 0.5f, 0.6f, 0.5f), 2, 3);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->GetVertexCount(), 12);
    EXPECT_EQ(grid->GetTriangles().size(), 36u);
    EXPECT_EQ(grid->GetVertices()[4], Vector3(0, 25, 0)) << "vertex 4 starts the middle row";
    // Vertex 6 is 1 * 4 + 2, so U is 0.6 * 2 / 3 = 0.4 and V is 0.5 + 0.5 / 2 = 0.75.
    ExpectNear(grid->GetUV()[6], {0.4f, 0.75f}, "two columns in, one row up");
    EXPECT_EQ(Tris(grid->GetTriangles().begin() + 30, grid->GetTriangles().end()), (Tris{6, 10, 11, 6, 11, 7}))
        << "the last cell, top right";
    ExpectClockwise(*grid);

    EXPECT_FALSE(VellMeshGenerator::CreateRectGrid(Box(0, 0, 2, 2), 0, 3));
    EXPECT_FALSE(VellMeshGenerator::CreateRectGrid(Box(0, 0, 2, 2), 3, -1));
    LogCapture log;
    // Each axis has one more vertex than cells: 301 * 301 = 90601.
    EXPECT_FALSE(VellMeshGenerator::CreateRectGrid(Box(0, 0, 2, 2), 300, 300));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "a grid past the vertex limit is refused aloud";
}

TEST(ShapeBuilders, NineSliceBordersKeepTheirSizeAndTheirShareOfThePicture) {
    // The borders are given as top 5, bottom 10, left 20, right 30. Positions use them as they
    // are, while UVs divide them by the picture size: left 20 / 50 = 0.4, right 1 - 30 / 50 = 0.4,
    // top 1 - 5 / 25 = 0.8, bottom 10 / 25 = 0.4. Left and right use up the picture's whole width,
    // so the middle column has a single U.
    auto m = VellMeshGenerator::CreateRectNineSlice({50, 25}, Box(0, 0, 100, 50), 5, 10, 20, 30, Rect(0, 0, 1, 1));
    ASSERT_TRUE(m);
    ASSERT_EQ(m->GetVertexCount(), 16);
    const float X[4] = {-50, -30, 20, 50}, Y[4] = {25, 20, -15, -25};
    const float U[4] = {0, 0.4f, 0.4f, 1}, V[4] = {1, 0.8f, 0.4f, 0};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(m->GetVertices()[size_t(r * 4 + c)], Vector3(X[c], Y[r], 0)) << r << "," << c;
            ExpectNear(m->GetUV()[size_t(r * 4 + c)], {U[c], V[r]});
        }
    // A cell whose top left vertex is i gives (i, i+1, i+4) and (i+1, i+5, i+4), since a row holds
    // four vertices.
    EXPECT_EQ(m->GetTriangles(), (Tris{0, 1, 4,  1, 5, 4,  1, 2, 5,  2, 6, 5,  2, 3, 6,  3, 7, 6,
                                       4, 5, 8,  5, 9, 8,  5, 6, 9,  6, 10, 9, 6, 7, 10, 7, 11, 10,
                                       8, 9, 12, 9, 13, 12, 9, 10, 13, 10, 14, 13, 10, 11, 14, 11, 15, 14}));
    ExpectClockwise(*m);

    auto plain = VellMeshGenerator::CreateRectNineSlice({10, 10}, Box(0, 0, 4, 4), 0, 0, 0, 0);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->GetVertexCount(), 16) << "zero borders still make all sixteen";
    // With no borders the inner vertices 5, 6, 9 and 10 land on the frame's own corners, and the
    // eight cells around them have no area.
    EXPECT_EQ(plain->GetVertices()[5], Vector3(-2, 2, 0));
    EXPECT_EQ(plain->GetVertices()[10], Vector3(2, -2, 0)) << "the middle cell covers the frame";

    // A picture without size on an axis maps no border there, and no UV is ever inf or NaN.
    for (Vector2 base : {Vector2(0, 0), Vector2(Mathf::Epsilon, 1e-44f), Vector2(1e-30f, 1e-30f)}) {
        // The huge first border matters: 1e10 / 1e-30 is 1e40, beyond the float range, so checking
        // the picture size for exactly zero would not be enough.
        auto z = VellMeshGenerator::CreateRectNineSlice(base, Box(0, 0, 100, 50), 1e10f, 5, 5, 5, Rect(0, 0, 1, 1));
        ASSERT_TRUE(z);
        for (const Vector2& uv : z->GetUV()) EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y));
    }
    auto zeroBase = VellMeshGenerator::CreateRectNineSlice({0, 0}, Box(0, 0, 100, 50), 5, 5, 5, 5, Rect(0, 0, 1, 1));
    EXPECT_EQ(zeroBase->GetUV()[5], Vector2(0, 1)) << "the inner corner maps to the picture's corner";
}

// The triangle count is progress * segments after rounding, where segments is the number for a
// full turn.
struct OvalCase {
    float progress;
    float segments;
    int triangles; // -1: no mesh
};

TEST(ShapeBuilders, OvalSegmentsRoundHalvesToEven) {
    // 1/64 of 32 is 0.5 and rounds to 0, so no mesh; 3/64 of 32 is 1.5 and rounds to 2. Progress
    // above 1 is not clamped: 1.5 * 32 gives 48.
    const OvalCase cases[] = {
        {1, 32, 32}, {0.5f, 32, 16}, {0.25f, 32, 8}, {0.01f, 32, -1}, {1.0f / 64, 32, -1},
        {3.0f / 64, 32, 2}, {1.5f, 32, 48}, {0, 32, -1}, {-1, 32, -1}, {1, 7, 7},
    };
    for (const OvalCase& c : cases) {
        auto m = VellMeshGenerator::CreateOval(Box(0, 0, 20, 10), Rect(0, 0, 1, 1), c.progress, c.segments);
        if (c.triangles < 0) {
            EXPECT_FALSE(m) << c.progress;
            continue;
        }
        ASSERT_TRUE(m) << c.progress;
        EXPECT_EQ(int(m->GetTriangles().size()), c.triangles * 3) << c.progress;
        // A fan of n triangles has n + 1 rim vertices and the centre. A full turn does not share
        // its first and last rim vertex.
        EXPECT_EQ(m->GetVertexCount(), c.triangles + 2) << c.progress;
    }
    EXPECT_EQ(VellMeshGenerator::CreateOval(Box(0, 0, 2, 2), Rect(0, 0, 1, 1), 0.25f)->GetTriangles().size(), 24u);
}

TEST(ShapeBuilders, OvalStartsAtTheTopAndTurnsClockwise) {
    // Half of 32 segments makes 16 triangles, so the rim is vertices 0 to 16 and the centre is 17.
    // The radii are 20 and 10, half the frame.
    auto half = VellMeshGenerator::CreateOval(Box(10, 20, 40, 20, 3), Rect(0.5f, 0, 0.5f, 1), 0.5f, 32);
    ASSERT_TRUE(half);
    const auto& v = half->GetVertices();
    ExpectNear(v[0], {10, 30, 3}, "the first rim vertex at the top centre");
    EXPECT_GT(v[1].x, 10.0f) << "the second to the right of it";
    ExpectNear(v[16], {10, 10, 3}, "the last at the bottom centre");
    EXPECT_EQ(v[17], Vector3(10, 20, 3)) << "the centre last";
    EXPECT_EQ(half->GetUV()[17], Vector2(0.75f, 0.5f));
    ExpectNear(half->GetUV()[0], {0.75f, 1.0f});
    EXPECT_EQ(Tris(half->GetTriangles().begin(), half->GetTriangles().begin() + 6), (Tris{0, 1, 17, 1, 2, 17}));
    ExpectClockwise(*half);
}

TEST(ShapeBuilders, OvalRefusesUnusableCountsAloud) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // The first pair names the element type and the bare braces after it rely on that. 65535
    // segments would need 65537 vertices, and 3e9 * 32 does not fit a 32-bit int.
    for (auto [progress, segments] : {std::pair{nan, 32.0f}, {1.0f, inf}, {inf, 32.0f}, {1.0f, 65535.0f}, {3e9f, 32.0f}}) {
        LogCapture log;
        EXPECT_FALSE(VellMeshGenerator::CreateOval(Box(0, 0, 2, 2), Rect(0, 0, 1, 1), progress, segments)) << progress;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << progress << " x " << segments;
    }
    // The largest full oval accepted: 65534 + 2 = 65536 vertices, whose highest index is 65535.
    auto most = VellMeshGenerator::CreateOval(Box(0, 0, 2, 2), Rect(0, 0, 1, 1), 1, 65534);
    ASSERT_TRUE(most);
    EXPECT_EQ(most->GetVertexCount(), 65536);
}

TEST(ShapeBuilders, InsertRectWritesAtItsIndicesAndRefusesShortArrays) {
    // Room for exactly two quads; the -1 filling shows which indices were left untouched.
    std::vector<Vector3> v(8), n(8);
    std::vector<Vector2> uv(8);
    std::vector<int> t(12, -1);
    VellMeshGenerator::InsertRect(v, n, uv, t, 4, 6, Box(0, 0, 2, 2), Rect(0, 0, 1, 1));
    EXPECT_EQ(Tris(t.begin() + 6, t.end()), (Tris{4, 5, 6, 5, 7, 6}));
    EXPECT_EQ(t[0], -1);
    EXPECT_EQ(v[4], Vector3(-1, 1, 0));
    EXPECT_EQ(n[7], Vector3(0, 0, -1));
    LogCapture log;
    // Starting at vertex 6 would need vertices 6 to 9 of 8. Vertex 6 must keep the first call's
    // bottom left corner; a partial write would have put the top left, (-1, 1), there.
    VellMeshGenerator::InsertRect(v, n, uv, t, 6, 6, Box(0, 0, 2, 2), Rect(0, 0, 1, 1));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(v[6], Vector3(-1, -1, 0)) << "nothing written past the arrays";
}

} // namespace
