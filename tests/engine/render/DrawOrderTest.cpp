/*
 * Checks which objects each camera draws, in what order and in which batches, along with the
 * material, mesh and visibility rules behind that. Tests build a scene, call Step and read what
 * the NullRenderer recorded per camera; a camera's batches are ranges over its list of draws. The
 * record describes the latest frame, so it must be read before the next Step. Several tests create
 * objects in an order that differs from the expected draw order, so that creation order alone
 * cannot pass them.
 */
#include <functional>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Messages.h"
#include "engine/render/NullRenderer.h"
#include "engine/testing/MidFrame.h"

using namespace engine;

namespace {

using Names = std::vector<std::string>;

class DrawOrderTest : public test::RenderFixture {
protected:
    DrawOrderTest() {
        Screen::SetResolution(800, 600);
        rs = &world().AddSystem<RenderSystem>(std::make_unique<NullRenderer>());
        // Fetched from the system after it is added, because ownership of the renderer has moved
        // into it.
        null = rs->GetBackendAs<NullRenderer>();
    }
    RenderSystem* rs;
    NullRenderer* null;
};

TEST_F(DrawOrderTest, CamerasByDepthThenOpaqueThenQueueThenTransparentBackToFront) {
    // The later camera is made first, so the expected order can come from depth alone: -1 before
    // 5.
    MakeOrthoCamera("Late", 5);
    MakeOrthoCamera("Early", -1);
    auto opaqueA = Material::Create(ShaderKind::UnlitColor);
    auto opaqueB = Material::Create(ShaderKind::UnlitTexture);
    auto alphaTest = Material::Create(ShaderKind::UnlitColor);
    alphaTest->SetRenderQueue(RenderQueue::AlphaTest);
    auto glass = Material::Create(ShaderKind::Transparent);
    auto overlay = Material::Create(ShaderKind::Transparent);
    overlay->SetRenderQueue(RenderQueue::Overlay);

    // The quads are made in mixed order. OpaqueB even comes before OpaqueA, yet is drawn after it
    // because its material was created second.
    MakeQuad("GlassNear", glass, {0, 0, 1});
    MakeQuad("Overlay", overlay, {0, 0, 9});
    MakeQuad("GlassFar", glass, {0, 0, 6});
    MakeQuad("OpaqueB", opaqueB, {0, 0, 3});
    MakeQuad("Cutout", alphaTest, {0, 0, 2});
    MakeQuad("OpaqueA", opaqueA, {0, 0, 4});
    MakeQuad("GlassMid", glass, {0, 0, 3});
    Step();

    ASSERT_EQ(null->GetCameras().size(), 2u);
    EXPECT_EQ(null->GetCameras()[0].cameraName, "Early");
    EXPECT_EQ(null->GetCameras()[1].cameraName, "Late");
    // Opaque grouped by material in creation order, then the cut-out queue, then glass far to near,
    // then the overlay queue.
    EXPECT_EQ(null->DrawnNames("Early"),
              (Names{"OpaqueA", "OpaqueB", "Cutout", "GlassFar", "GlassMid", "GlassNear", "Overlay"}));
    const auto* early = null->FindCamera("Early");
    EXPECT_EQ(early->draws[0].material, opaqueA.get());
    EXPECT_EQ(early->draws[2].queue, RenderQueue::AlphaTest);
    // Draw 3 is GlassFar at z 6. Its depth of 16 is measured from the camera, which therefore
    // stands at z -10.
    EXPECT_FLOAT_EQ(early->draws[3].depth, 16.0f);
    EXPECT_EQ(early->draws[0].mesh, m_quad.get());
}

TEST_F(DrawOrderTest, CullingMaskViewportAndDisabledPartsLeaveThingsOut) {
    Camera* cam = MakeOrthoCamera("Cam");
    auto m = Material::Create(ShaderKind::UnlitColor);
    MakeQuad("Default", m);
    MeshRenderer* hidden = MakeQuad("OnLayer8", m);
    hidden->GetGameObject().SetLayer(8);
    MeshRenderer* off = MakeQuad("Disabled", m);
    off->SetEnabled(false);
    MakeQuad("Inactive", m)->GetGameObject().SetActive(false);
    MakeQuad("OutOfView", m, {50, 0, 0});
    MakeQuad("BehindCamera", m, {0, 0, -20});
    // Bit n of the mask stands for layer n. Clearing bit 8 leaves out the quad on layer 8 and
    // keeps the remaining layers.
    cam->cullingMask = ~(1u << 8);
    Step();
    EXPECT_EQ(null->DrawnNames("Cam"), (Names{"Default"}));
    // Visibility follows what was drawn: the renderer is enabled and in view, but no camera
    // accepts its layer.
    EXPECT_FALSE(hidden->IsVisible());

    cam->cullingMask = 1u << 8;
    Step();
    EXPECT_EQ(null->DrawnNames("Cam"), (Names{"OnLayer8"}));

    // With the one camera disabled there is no pass at all, rather than a pass without draws.
    cam->SetEnabled(false);
    Step();
    EXPECT_TRUE(null->GetCameras().empty());
}

TEST_F(DrawOrderTest, QuadsSharingAMaterialAreBatchedUntilTheMaterialChanges) {
    MakeOrthoCamera("Cam");
    auto a = Material::Create(ShaderKind::Transparent);
    auto b = Material::Create(ShaderKind::Transparent);
    // Back to front: three of a, one of b, two of a.
    const std::pair<const char*, std::shared_ptr<Material>> parts[] = {
        {"a1", a}, {"a2", a}, {"a3", a}, {"b1", b}, {"a4", a}, {"a5", a}};
    float z = 9;
    // Each part is one unit nearer than the last, from a1 at z 9 to a5 at z 4. Back to front
    // drawing of the transparent materials thus keeps the order of the array.
    for (const auto& [name, mat] : parts) MakeQuad(name, mat, {0, 0, z--});
    // A big mesh is never merged, even with the same material.
    GameObject* big = Make("Big");
    auto bigMesh = std::make_shared<Mesh>();
    // One vertex over the batch limit. The positions do not matter, so they all sit at the origin
    // and a single triangle is enough.
    bigMesh->SetVertices(std::vector<Vector3>(RenderSystem::kMaxBatchVertices + 1, Vector3(0)));
    bigMesh->SetTriangles({0, 1, 2});
    // At z 0 the big mesh is nearest and is drawn last, directly after a4 and a5 which share its
    // material. Its size is then what keeps it apart.
    big->GetTransform().SetPosition({0, 0, 0});
    big->AddComponent<MeshFilter>()->SetSharedMesh(bigMesh);
    big->AddComponent<MeshRenderer>()->SetSharedMaterial(a);
    Step();

    const auto* cam = null->FindCamera("Cam");
    ASSERT_NE(cam, nullptr);
    ASSERT_EQ(cam->draws.size(), 7u);
    std::vector<std::pair<int, int>> batches;
    for (const DrawBatch& bt : cam->batches) batches.emplace_back(bt.first, bt.count);
    // Each pair is the first draw and the count: a1 to a3, then b1, then a4 and a5, then the big
    // mesh. Material a appears in separate batches because merging across b1 would break the back
    // to front order.
    EXPECT_EQ(batches, (std::vector<std::pair<int, int>>{{0, 3}, {3, 1}, {4, 2}, {6, 1}}));
    EXPECT_EQ(rs->GetLastBatchCount(), 4);
    EXPECT_EQ(rs->GetLastDrawItemCount(), 7);
}

TEST_F(DrawOrderTest, OwnMaterialIsMadeOnFirstAccessAndLeavesTheSharedOneAlone) {
    MakeOrthoCamera("Cam");
    auto shared = Material::Create(ShaderKind::UnlitColor, Color::Red());
    shared->SetName("Paint");
    MeshRenderer* r1 = MakeQuad("One", shared);
    MeshRenderer* r2 = MakeQuad("Two", shared);
    EXPECT_EQ(r1->GetSharedMaterial(), shared);

    // The first access copies the shared material and puts the copy in this renderer's slot, so
    // GetSharedMaterial returns the copy from then on.
    std::shared_ptr<Material> own = r1->GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->GetName(), "Paint (Instance)");
    EXPECT_EQ(r1->GetMaterial(), own); // made once
    EXPECT_EQ(r1->GetSharedMaterial(), own);
    own->SetColor(Color::Green());
    own->SetColor("_EmisColor", Color::White());
    EXPECT_EQ(shared->GetColor(), Color::Red());
    // The value was set on the copy alone; on the shared material the unset name still reads as
    // black.
    EXPECT_EQ(shared->GetColor("_EmisColor"), Color::Black());
    Step();
    const auto* cam = null->FindCamera("Cam");
    ASSERT_EQ(cam->draws.size(), 2u);
    EXPECT_EQ(cam->batches.size(), 2u); // different materials now
    EXPECT_EQ(r2->GetSharedMaterial(), shared);

    // Setting a shared material again drops the copy: the next access copies the new one.
    r1->SetSharedMaterial(shared);
    // The test still holds own, so its address cannot be reused and a different pointer proves
    // that a new copy was made. Its red colour shows it was copied from the shared material and
    // not from the green one.
    EXPECT_NE(r1->GetMaterial(), own);
    EXPECT_EQ(r1->GetMaterial()->GetColor(), Color::Red());
}

TEST_F(DrawOrderTest, MaterialNamedValuesAndShaders) {
    Material m(ShaderKind::ScreenFade);
    EXPECT_EQ(m.GetRenderQueue(), RenderQueue::Overlay);
    EXPECT_TRUE(m.IsTransparent());
    EXPECT_FLOAT_EQ(m.GetFloat("_Fade"), 1.0f);
    // An unset value can be read through its default of 1, but it does not count as a property
    // until it is set.
    EXPECT_FALSE(m.HasProperty("_Fade"));
    m.SetFloat("_Fade", 0.25f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Fade"), 0.25f);
    EXPECT_TRUE(m.HasProperty("_Fade"));
    m.SetColor({0.5f, 0.5f, 0.5f, 1});
    // The colour set without a name is the one stored under "_Color".
    EXPECT_EQ(m.GetColor("_Color"), (Color{0.5f, 0.5f, 0.5f, 1}));
    m.SetShader(ShaderKind::UnlitTexture);
    // Changing the shader also replaces the render queue with the new shader's own, here from
    // Overlay to Geometry.
    EXPECT_EQ(m.GetRenderQueue(), RenderQueue::Geometry);
    EXPECT_FALSE(m.IsTransparent());

    ShaderKind k{};
    EXPECT_TRUE(Material::FindShader("Additive", k));
    EXPECT_EQ(k, ShaderKind::Additive);
    EXPECT_FALSE(Material::FindShader("Toon", k));
    EXPECT_TRUE(log().Has(LogLevel::Error, "Material: no shader named 'Toon'"));
}

// Counts the visibility messages its object receives, so a test can tell one message from one sent
// each frame.
class VisibilityProbe : public Behaviour {
    FD_MESSAGES(VisibilityProbe)
public:
    int seen = 0, lost = 0;
    void OnBecameVisible() { ++seen; }
    void OnBecameInvisible() { ++lost; }
};
const MessageTable& VisibilityProbe::Messages() {
    // Built on the first call and kept for later ones. The names in it tie each message to its
    // method; a method left out of the table would not be listed for delivery.
    static const auto table = MessageTable::For<VisibilityProbe>()
                                  .On("OnBecameVisible", &VisibilityProbe::OnBecameVisible)
                                  .On("OnBecameInvisible", &VisibilityProbe::OnBecameInvisible)
                                  .Build();
    return table;
}

TEST_F(DrawOrderTest, VisibilityChangesAreSentOnce) {
    MakeOrthoCamera("Cam");
    MeshRenderer* r = MakeQuad("Q", Material::Create(ShaderKind::UnlitColor));
    auto* probe = r->GetGameObject().AddComponent<VisibilityProbe>();
    // Three frames in view must give one message, since it marks a change and not a state.
    StepFrames(3);
    EXPECT_TRUE(r->IsVisible());
    EXPECT_EQ(probe->seen, 1);
    r->GetTransform().SetPosition({100, 0, 0});
    StepFrames(2);
    EXPECT_FALSE(r->IsVisible());
    EXPECT_EQ(probe->lost, 1);
    r->GetTransform().SetPosition({0, 0, 0});
    // This frame brings the quad back into view and raises seen to 2. Without it the disabling
    // below would find the quad already invisible and lost would stay at 1.
    Step();
    r->SetEnabled(false);
    Step();
    EXPECT_EQ(probe->seen, 2);
    EXPECT_EQ(probe->lost, 2);
}

// Runs one scene through several frames, each starting from the state the last one left. Changes
// are made while a frame is under way, and the same Step must already draw their result in the
// right order.
TEST_F(DrawOrderTest, ChangesMadeDuringAFrameAreDrawnInThatFrameInCreationAndDepthOrder) {
    Camera* a = MakeOrthoCamera("A", 0);
    MakeOrthoCamera("B", 1);
    Camera* c = MakeOrthoCamera("C", -1);
    c->SetEnabled(false);
    auto m = Material::Create(ShaderKind::UnlitColor);
    MeshRenderer* q1 = MakeQuad("Q1", m);
    MeshRenderer* q2 = MakeQuad("Q2", m);
    MeshRenderer* q3 = MakeQuad("Q3", m);
    GameObject* shelf = Make("Shelf");
    shelf->SetActive(false);
    // This component runs the change function during the frame, before drawing. The functions
    // capture local variables by reference, so they may run just while this test's body is active.
    auto* mid = Make("Script")->AddComponent<test::MidFrame>();
    // Lists camera names in the order in which their passes were recorded.
    auto cameras = [&] {
        Names out;
        for (const auto& pass : null->GetCameras()) out.push_back(pass.cameraName);
        return out;
    };
    Step();
    EXPECT_EQ(cameras(), (Names{"A", "B"}));
    EXPECT_EQ(null->DrawnNames("A"), (Names{"Q1", "Q2", "Q3"}));

    mid->change = [&] {
        q2->SetEnabled(false);
        q3->GetTransform().SetParent(&shelf->GetTransform()); // under an inactive parent
        a->depth = 2;
    };
    Step();
    // Camera A now has depth 2 and moves behind B at depth 1.
    EXPECT_EQ(cameras(), (Names{"B", "A"}));
    // Q2 is disabled itself, while Q3 stays enabled but is hidden by its inactive parent.
    EXPECT_EQ(null->DrawnNames("A"), (Names{"Q1"}));

    mid->change = [&] {
        q3->GetTransform().SetParent(nullptr); // back first, yet drawn after Q2 as it was made after it
        q2->SetEnabled(true);
        c->SetEnabled(true);
        q1->GetTransform().SetPosition({50, 0, 0}); // out of every view
    };
    Step();
    // The depths are -1, 1 and 2 once C is enabled, so C comes first although it was made last.
    EXPECT_EQ(cameras(), (Names{"C", "B", "A"}));
    EXPECT_EQ(null->DrawnNames("C"), (Names{"Q2", "Q3"}));
    EXPECT_EQ(null->DrawnNames("A"), (Names{"Q2", "Q3"}));
    EXPECT_FALSE(q1->IsVisible());

    mid->change = [&] {
        // The shelf is activated before Q2 is moved under it, so the move itself must not hide Q2.
        shelf->SetActive(true);
        q2->GetTransform().SetParent(&shelf->GetTransform()); // an active parent: still drawn
        q1->GetTransform().SetPosition({0, 0, 0});
        c->GetGameObject().SetActive(false);
        world().Destroy(&q3->GetGameObject());
    };
    Step();
    EXPECT_EQ(cameras(), (Names{"B", "A"}));
    // Q1 is back in view and takes its first place again, because it was created before the
    // others.
    EXPECT_EQ(null->DrawnNames("B"), (Names{"Q1", "Q2", "Q3"})); // destroyed at the end of the frame
    Step();
    EXPECT_EQ(null->DrawnNames("B"), (Names{"Q1", "Q2"}));
    const std::vector<Camera*> all = Camera::GetAllCameras();
    // Camera C still exists, but its object is inactive, so it is not listed. The two that are
    // listed come in depth order, B before A.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->GetName(), "B");
    EXPECT_EQ(all[1], a);
}

TEST_F(DrawOrderTest, MeshRefusesBadTrianglesAndKeepsBounds) {
    Mesh m;
    m.SetName("M");
    m.SetVertices({{-1, 0, 2}, {3, 5, 2}, {0, -2, -1}});
    // The corners span x -1 to 3, y -2 to 5 and z -1 to 2. The centre is the middle of each span
    // and the size its length: 4, 7 and 3.
    EXPECT_EQ(m.GetBounds().center, Vector3(1, 1.5f, 0.5f));
    EXPECT_EQ(m.GetBounds().size(), Vector3(4, 7, 3));
    EXPECT_FALSE(m.SetTriangles({0, 1}));
    EXPECT_TRUE(log().Has(LogLevel::Error, "Mesh 'M': 2 triangle indices is not a multiple of 3"));
    // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
    EXPECT_FALSE(m.SetTriangles({0, 1, 3}));
    EXPECT_TRUE(log().Has(LogLevel::Error, "Mesh 'M': triangle index 3 out of range (3 vertices)"));
    // A refused list is dropped whole; the valid indices 0 and 1 in it are not kept.
    EXPECT_TRUE(m.GetTriangles().empty());
    EXPECT_TRUE(m.SetTriangles({0, 1, 2}));
    // Overwrites the bounds first, so the expected size can come back just by recalculating from
    // the vertices.
    m.SetBounds(Bounds());
    m.RecalculateBounds();
    EXPECT_EQ(m.GetBounds().size(), Vector3(4, 7, 3));

    auto quad = Mesh::CreateQuad(2, 4);
    // The normals are worked out again from the triangles, so this also fixes which way the quad's
    // corners wind.
    quad->RecalculateNormals();
    for (const Vector3& n : quad->GetNormals()) EXPECT_EQ(n, math::Back);
}

} // namespace
