// The mesh modifiers: the clamp's crop with its UV share, axis by axis, and its neighbour rule;
// rotation, shear, taper and transform; fresh bounds after every one of them.
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "framework/ui/VellClampMeshModifier.h"
#include "framework/ui/VellMeshGenerator.h"
#include "framework/ui/VellMeshModifier.h"

using namespace uitest;
using Vellora::VellMeshGenerator;
using Vellora::VellMeshModifier;

namespace {

// x 0..100, y 0..50, UVs over the whole texture.
std::shared_ptr<Mesh> Quad() { return VellMeshGenerator::CreateRect(Box(50, 25, 100, 50)); }

// Setting the vertices on a new mesh works out its bounds from scratch. A modifier that moved
// vertices but kept the old bounds would differ from that copy.
void ExpectBoundsFresh(const Mesh& m) {
    Mesh copy;
    copy.SetVertices(m.GetVertices());
    ExpectNear(m.GetBounds().center, copy.GetBounds().center, "bounds centre");
    ExpectNear(m.GetBounds().extents, copy.GetBounds().extents, "bounds extents");
}

TEST(Clamp, AFrameAroundTheWholeMeshChangesNothing) {
    auto m = Quad();
    const auto vertices = m->GetVertices();
    const auto uvs = m->GetUV();
    // Vertices lying exactly on a face of the frame count as inside; otherwise this crop would
    // already touch all four corners.
    VellMeshModifier::ClampMesh(m.get(), Box(50, 25, 100, 50)); // the mesh's own bounds, faces included
    VellMeshModifier::ClampMesh(m.get(), Box(0, 0, 400, 400));
    EXPECT_EQ(m->GetVertices(), vertices);
    EXPECT_EQ(m->GetUV(), uvs);
    ExpectNear(m->GetBounds().center, {50, 25, 0});
}

TEST(Clamp, ARightCropMovesTheEdgeAndItsUvsByTheSameShare) {
    auto m = Quad();
    // Box takes a centre and a size, so 15 and 30 span x 0 to 30. The right corners move 70 of the
    // 100 units towards the left ones, and u drops from 1 to 0.3.
    VellMeshModifier::ClampMesh(m.get(), Box(15, 25, 30, 200)); // x 0..30, taller than the quad
    const auto& v = m->GetVertices();
    const auto& uv = m->GetUV();
    ExpectNear(v[0], {0, 50, 0}, "top left untouched");
    ExpectNear(v[1], {30, 50, 0}, "top right on the crop edge");
    ExpectNear(v[3], {30, 0, 0});
    ExpectNear(uv[1], {0.3f, 1}, "0.7 of the way towards its left neighbour");
    ExpectNear(uv[3], {0.3f, 0});
    ExpectNear(uv[2], {0, 0});
    ExpectNear(m->GetBounds().center, {15, 25, 0});
    ExpectNear(m->GetBounds().extents, {15, 25, 0});
}

TEST(Clamp, XIsCroppedFirstThenYOnWhatTheXPassLeft) {
    auto m = Quad();
    // The y pass lowers the top edge from 50 to 20, which is 30 of 50 units or 0.6 of the way, so
    // v drops from 1 to 0.4. The top right has u 0.3 from the x pass and keeps it, because its
    // neighbour straight below has 0.3 too.
    VellMeshModifier::ClampMesh(m.get(), Box(15, 10, 30, 20)); // x 0..30, y 0..20
    const auto& v = m->GetVertices();
    const auto& uv = m->GetUV();
    ExpectNear(v[1], {30, 20, 0});
    ExpectNear(uv[0], {0, 0.4f}, "the top left slides down towards the bottom left");
    // On the mesh the x pass left, the top right's nearest inside neighbour is the bottom right.
    ExpectNear(uv[1], {0.3f, 0.4f});
    ExpectNear(uv[3], {0.3f, 0});
    ExpectBoundsFresh(*m);
}

TEST(Clamp, BothSidesMoveInwardsEachTowardsItsOwnNearestNeighbour) {
    auto m = VellMeshGenerator::CreateRectGrid(Box(50, 25, 100, 50), 1, 4); // columns at x 0, 25, 50, 75, 100
    // Columns are 25 apart and 0.25 apart in u. The left edge moves 10 of 25 units, a share of
    // 0.4, so u becomes 0.4 x 0.25 = 0.1; the right edge mirrors it with 1 - 0.1 = 0.9.
    VellMeshModifier::ClampMesh(m.get(), Box(50, 25, 80, 100));              // x 10..90
    const auto& v = m->GetVertices();
    const auto& uv = m->GetUV();
    ExpectNear(v[0], {10, 0, 0});
    ExpectNear(v[4], {90, 0, 0});
    ExpectNear(uv[0], {0.1f, 0}, "0.4 of the way to the vertex at x 25");
    ExpectNear(uv[4], {0.9f, 0}, "0.4 of the way back to the vertex at x 75");
    ExpectNear(uv[2], {0.5f, 0}, "inside: untouched");
    ExpectNear(m->GetBounds().extents, {40, 25, 0});
}

TEST(Clamp, AVertexWithoutANeighbourInsideKeepsItsUv) {
    // Two separate quads; the crop takes all of the right one and half of the left one.
    Mesh m;
    std::vector<Vector3> v(8), n(8);
    std::vector<Vector2> uv(8);
    std::vector<int> t(12);
    VellMeshGenerator::InsertRect(v, n, uv, t, 0, 0, Box(5, 5, 10, 10), Rect(0, 0, 0.5f, 1));
    // The 4 and 6 are where this quad's vertices and triangle indices start, right after the 4
    // vertices and 6 indices of the first. The quads share no vertex, so no triangle links them.
    VellMeshGenerator::InsertRect(v, n, uv, t, 4, 6, Box(25, 5, 10, 10), Rect(0.5f, 0, 0.5f, 1));
    m.SetVertices(v);
    m.SetTriangles(t);
    m.SetUV(uv);
    VellMeshModifier::ClampMesh(&m, Box(2.5f, 5, 5, 10)); // x 0..5
    // The position is clamped even with no neighbour inside: the corner goes from x 30 to 5 while
    // its UV stays as it was.
    ExpectNear(m.GetVertices()[5], {5, 10, 0});
    ExpectNear(m.GetUV()[5], {1, 1}, "its neighbours are all outside too");
    // This corner moves from x 10 to 5, half the way to its neighbour at 0, so u goes from 0.5 to
    // 0.25.
    ExpectNear(m.GetUV()[1], {0.25f, 1}, "the left quad's right edge takes half the share");
}

TEST(Clamp, NeighboursComeInTheOrderTheTriangleListMeetsThem) {
    auto m = VellMeshGenerator::CreateRectNineSlice({10, 10}, Box(0, 0, 30, 30), 5, 5, 5, 5);
    ASSERT_TRUE(m);
    // The mesh is a grid of four vertices per row, and 5 is an inner one. Its list holds each
    // neighbour once, although triangles share them. Vertices 0 and 10 are missing because the
    // diagonals of those two cells run the other way, from 1 to 4 and from 6 to 9.
    EXPECT_EQ(VellMeshModifier::VertexIndicesLinkedByPolygon(m.get(), 5), (std::vector<int>{1, 4, 2, 6, 8, 9}));
    EXPECT_EQ(VellMeshModifier::VertexIndicesLinkedByPolygon(m.get(), 0), (std::vector<int>{1, 4}));
    EXPECT_TRUE(VellMeshModifier::VertexIndicesLinkedByPolygon(nullptr, 0).empty());

    // Two inside neighbours at the same distance: the first found gives the UV share.
    Mesh tie;
    // Vertices 1 and 2 are both the square root of 101 away from vertex 0. The crop moves it 5
    // units, a share of about 0.5, so v ends near 0.75 if vertex 1 is taken and near 0.25 if
    // vertex 2 is.
    tie.SetVertices({{10, 0, 0}, {0, 1, 0}, {0, -1, 0}});
    tie.SetTriangles({0, 1, 2});
    tie.SetUV({{1, 0.5f}, {0, 1}, {0, 0}});
    VellMeshModifier::ClampMesh(&tie, Box(0, 0, 10, 10)); // x -5..5
    EXPECT_GT(tie.GetUV()[0].y, 0.7f) << "moved towards vertex 1, not vertex 2";
}

TEST(Clamp, TheOneWalkAgreesWithTheLinkedVertexListOnEveryShape) {
    // The crop of one axis told through the public neighbour list: nearest inside, first found on a tie.
    auto reference = [](const Mesh& m, const Bounds& box) {
        // Results go into a copy while neighbour UVs are read from the mesh itself, so a vertex
        // already handled cannot influence the next one.
        std::vector<Vector2> uv = m.GetUV();
        for (int v = 0; v < m.GetVertexCount(); ++v) {
            const Vector3 p = m.GetVertices()[size_t(v)];
            if (VellMeshModifier::Contains(p, box.min(), box.max())) continue;
            int best = -1;
            // The strict comparison keeps the earlier neighbour when two are equally far, which is
            // the tie rule ClampAxis has to match.
            for (int nb : VellMeshModifier::VertexIndicesLinkedByPolygon(&m, v))
                if (VellMeshModifier::Contains(m.GetVertices()[size_t(nb)], box.min(), box.max()) &&
                    (best < 0 || VellMeshModifier::SqDist(p, m.GetVertices()[size_t(nb)]) <
                                     VellMeshModifier::SqDist(p, m.GetVertices()[size_t(best)])))
                    best = nb;
            if (best < 0) continue;
            // The share is the distance the vertex is moved divided by its distance to the chosen
            // neighbour, held to 0..1.
            const float t = Mathf::Clamp01(math::Distance(p, VellMeshModifier::Clamp(p, box.min(), box.max())) /
                                           math::Distance(p, m.GetVertices()[size_t(best)]));
            uv[size_t(v)] += (m.GetUV()[size_t(best)] - uv[size_t(v)]) * t;
        }
        return uv;
    };
    const std::shared_ptr<Mesh> shapes[] = {
        VellMeshGenerator::CreateRectGrid(Box(0, 0, 90, 60), 3, 4),
        VellMeshGenerator::CreateOval(Box(0, 0, 80, 40), Rect(0, 0, 1, 1), 0.8f, 24),
        VellMeshGenerator::CreateRectNineSlice({20, 20}, Box(0, 0, 60, 30), 4, 6, 8, 10),
    };
    for (const auto& shape : shapes)
        for (float right : {-20.0f, 5.0f, 33.0f}) {
            Bounds box = shape->GetBounds();
            Vector3 mx = box.max();
            // Lowering just the right face leaves the other faces on the shape's own bounds, so x
            // is the one axis that crops and a single ClampAxis call can be compared.
            mx.x = right;
            box.SetMinMax(box.min(), mx);
            // Each round works on a new copy, because the crop changes the mesh in place and the
            // shape is used again for the next value.
            Mesh m;
            m.SetVertices(shape->GetVertices());
            m.SetTriangles(shape->GetTriangles());
            m.SetUV(shape->GetUV());
            // This has to run before ClampAxis, as it reads the positions and UVs of the uncropped
            // mesh.
            const std::vector<Vector2> expected = reference(m, box);
            VellMeshModifier::ClampAxis(&m, box);
            for (size_t i = 0; i < expected.size(); ++i) ExpectNear(m.GetUV()[i], expected[i], "vertex UV");
        }
}

TEST(Clamp, TheComponentCropsWhatItsGeneratorBuilds) {
    World world;
    GameObject* go = world.CreateGameObject("Fill");
    auto* clamp = go->AddComponent<Vellora::VellClampMeshModifier>();
    clamp->SetFrame(Box(15, 25, 30, 50));
    auto m = Quad();
    clamp->ModifyMesh(m.get());
    ExpectNear(m->GetBounds().size(), {30, 50, 0});
    clamp->ModifyMesh(nullptr); // nothing to crop
}

TEST(Modifiers, RotationTurnsAboutEachAxisAndSkipsTinyAngles) {
    auto point = [](Vector3 p) {
        auto m = std::make_shared<Mesh>();
        m->SetVertices({p, Vector3(0)});
        return m;
    };
    auto a = point({0, 1, 0});
    VellMeshModifier::RotateMesh(a.get(), {90, 0, 0});
    ExpectNear(a->GetVertices()[0], {0, 0, -1});
    auto b = point({1, 0, 0});
    VellMeshModifier::RotateMesh(b.get(), {0, 0, 90});
    ExpectNear(b->GetVertices()[0], {0, 1, 0});
    ExpectBoundsFresh(*b);
    auto c = point({1, 0, 0});
    // Relative to the origin (1, 0, 1) the point is (0, 0, -1). The quarter turn makes that (1, 0,
    // 0), and adding the origin back gives (2, 0, 1).
    VellMeshModifier::RotateMesh(c.get(), {0, 90, 0}, {1, 0, 1});
    ExpectNear(c->GetVertices()[0], {2, 0, 1}, "about the origin given");
    auto d = point({1, 2, 3});
    const std::uint64_t version = d->GetVersion();
    VellMeshModifier::RotateMesh(d.get(), {0, 0, 0.0000001f});
    // An unchanged version means the vertices were not even written back, so a negligible angle
    // costs nothing.
    EXPECT_EQ(d->GetVersion(), version) << "treated as no rotation";
}

TEST(Modifiers, ShearWithoutAMaskStillRewritesTheVertices) {
    auto m = Quad();
    VellMeshModifier::ShearMesh(m.get(), {0, 10, 0}, {0, 0, 0}, Vellora::VellAxis::x);
    // The rise grows with x across the mesh, from 0 at the left edge to the full 10 at the right,
    // so the corner goes from y 50 to 60.
    ExpectNear(m->GetVertices()[1], {100, 60, 0}, "the right edge rises by the whole shear");
    ExpectNear(m->GetVertices()[0], {0, 50, 0});
    ExpectBoundsFresh(*m);
    const std::uint64_t version = m->GetVersion();
    const auto before = m->GetVertices();
    VellMeshModifier::ShearMesh(m.get(), {5, 5, 5}, {0, 0, 0}, Vellora::VellAxis(0));
    // An axis mask of 0 moves nothing, yet the vertices are set again and the version rises,
    // unlike a tiny rotation.
    EXPECT_GT(m->GetVersion(), version);
    EXPECT_EQ(m->GetVertices(), before);
}

TEST(Modifiers, TaperPushesTheFarCornersOutMost) {
    auto m = VellMeshGenerator::CreateRect(Box(0, 0, 100, 100));
    VellMeshModifier::TaperMesh(m.get(), {10, 0, 0});
    // The corner is half the size away from the centre on both x and y, so u is 0.25. Times the
    // taper of 10 that is 2.5 outwards, from -50 to -52.5.
    ExpectNear(m->GetVertices()[0], {-52.5f, 50, 0}, "u = 0.5 x 0.5 on a flat quad");
    ExpectNear(m->GetVertices()[3], {52.5f, -50, 0});
    ExpectBoundsFresh(*m);
    Mesh level;
    // The first vertex has no x distance, so its product is 0 and the push on y disappears as
    // well, although it lies 30 off in y. The other two vertices spread the bounds evenly around
    // the origin.
    level.SetVertices({{0, 30, 0}, {-50, -50, 0}, {50, 50, 0}});
    VellMeshModifier::TaperMesh(&level, {10, 10, 0});
    ExpectNear(level.GetVertices()[0], {0, 30, 0}, "a vertex level with the origin does not move");
}

TEST(Modifiers, TransformScalesRotatesThenMovesAlsoWhenNeutral) {
    auto m = VellMeshGenerator::CreateRect(Box(1, 0, 2, 2)); // x 0..2
    VellMeshModifier::TransformMesh(m.get(), {10, 0, 0}, {0, 0, 90}, {2, 1, 1});
    // The order shows in the result: turning before scaling would take the corner to (-1, 2), then
    // (-2, 2), and end at (8, 2).
    ExpectNear(m->GetVertices()[1], {9, 4, 0}, "(2, 1) scaled to (4, 1), turned to (-1, 4), moved");
    ExpectBoundsFresh(*m);
    const std::uint64_t version = m->GetVersion();
    VellMeshModifier::TransformMesh(m.get(), {0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    EXPECT_GT(m->GetVersion(), version);
}

TEST(Modifiers, SmallHelpers) {
    // The point sits exactly on the x = 1 and y = 0 faces, so this pins down that the faces belong
    // to the box.
    EXPECT_TRUE(VellMeshModifier::Contains({1, 0, 0.5f}, {0, 0, 0}, {1, 1, 1}));
    EXPECT_FALSE(VellMeshModifier::Contains({1.5f, 0.5f, 0.5f}, {0, 0, 0}, {1, 1, 1}));
    EXPECT_EQ(VellMeshModifier::Clamp({5, -5, 0.5f}, {0, 0, 0}, {1, 1, 1}), Vector3(1, 0, 0.5f));
    EXPECT_EQ(VellMeshModifier::SqDist({1, 2, 3}, {1, 0, 3}), 4.0f);
    // Per axis this is the distance to the farther face. The box spans x -2 to 2, so from x 1 the
    // left face is 3 away, and y is 1 either way.
    EXPECT_EQ(VellMeshModifier::MaxDistance(Box(0, 0, 4, 2), {1, 0, 0}), Vector3(3, 1, 0));
}

} // namespace
