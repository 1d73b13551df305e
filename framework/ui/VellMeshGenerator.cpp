/*
 * Builds flat meshes (quad, grid, nine-slice, oval) in the xy plane at the depth of the frame's
 * centre, and runs the cycle that replaces the mesh on the object's filter. GenerateMesh empties
 * the filter, asks the subclass's CreateMesh for a mesh, stores it, lets the modifiers change it
 * and then signals generatedMesh. The builders give null for a frame without area or for unusable
 * counts, and the cycle then stops with the filter empty. Their triangles all run clockwise with x
 * to the right and y up.
 */
#include "framework/ui/VellMeshGenerator.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "framework/ui/SafeCall.h"
#include "framework/ui/UiTolerance.h"
#include "framework/ui/VellMeshModifier.h"

namespace Vellora {

using engine::Bounds;
using engine::Mesh;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {
const Vector3 kNormal{0, 0, -1};
const Rect kWholeTexture{0, 0, 1, 1};

// Only width and height count; a frame without depth is normal here.
bool Flat(const Bounds& frame) {
    const Vector3 size = frame.size();
    return Approximately(size.x, 0.0f) || Approximately(size.y, 0.0f);
}
} // namespace

void VellMeshGenerator::AddCompanions() {
    if (!GetComponent<engine::MeshFilter>()) GetGameObject().AddComponent<engine::MeshFilter>();
}

void VellMeshGenerator::AddMeshModifier(VellMeshModifier* modifier) {
    if (!modifier) return;
    // A modifier listed twice would change each mesh twice, so a repeat is ignored.
    for (const engine::Ref<VellMeshModifier>& m : _meshModifiers)
        if (m.Get() == modifier) return;
    _meshModifiers.emplace_back(modifier);
}

// Lets a CreateMesh put its result on the filter even when it is called outside GenerateMesh;
// inside it the same mesh is simply set again.
std::shared_ptr<Mesh> VellMeshGenerator::Hold(std::shared_ptr<Mesh> mesh) {
    if (engine::MeshFilter* holder = GetComponent<engine::MeshFilter>()) holder->SetSharedMesh(mesh);
    return mesh;
}

void VellMeshGenerator::GenerateMesh() {
    engine::MeshFilter* holder = GetComponent<engine::MeshFilter>();
    if (!holder) return;
    holder->SetSharedMesh(nullptr); // the old mesh goes before the new one is made
    // CreateMesh is virtual and may destroy the filter, hence the reference tested after it.
    engine::Ref<engine::MeshFilter> held(holder);
    std::shared_ptr<Mesh> mesh = CreateMesh();
    if (!held) return;
    held->SetSharedMesh(mesh);
    // No mesh means no modifiers and no signal.
    if (!mesh) return;
    engine::Ref<VellMeshGenerator> self(this);
    // Looping over a copy lets a modifier add others without upsetting the loop; those added take
    // part from the next mesh on.
    const std::vector<engine::Ref<VellMeshModifier>> modifiers = _meshModifiers;
    for (const engine::Ref<VellMeshModifier>& m : modifiers)
        if (VellMeshModifier* modifier = m.Get()) modifier->ModifyMesh(mesh.get());
    // Signalled last so that listeners see the modified mesh, and only if the modifiers left this
    // generator alive.
    if (self) CallSlot(generatedMesh, *this);
}

std::shared_ptr<Mesh> VellMeshGenerator::MakeMesh(std::vector<Vector3> vertices, std::vector<int> triangles,
                                                  std::vector<Vector2> uvs, std::vector<Vector3> normals) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetUV(std::move(uvs));
    mesh->SetNormals(std::move(normals));
    return mesh;
}

// ---- quad ---------------------------------------------------------------------------------------

std::shared_ptr<Mesh> VellMeshGenerator::CreateRect(const Bounds& frame) { return CreateRect(frame, kWholeTexture); }

std::shared_ptr<Mesh> VellMeshGenerator::CreateRect(const Bounds& frame, const Rect& uvRect) {
    if (Flat(frame)) return nullptr;
    std::vector<Vector3> vertices(4), normals(4);
    std::vector<Vector2> uvs(4);
    std::vector<int> triangles(6);
    InsertRect(vertices, normals, uvs, triangles, 0, 0, frame, uvRect);
    return MakeMesh(std::move(vertices), std::move(triangles), std::move(uvs), std::move(normals));
}

// Writes one quad into arrays that are already sized, so several can share a mesh: quad k goes to
// vertex 4k and triangle index 6k. For the second quad, 4 and 6, the indices written at 6 to 11
// are 4, 5, 6, 5, 7, 6.
void VellMeshGenerator::InsertRect(std::vector<Vector3>& vertices, std::vector<Vector3>& normals, std::vector<Vector2>& uvs,
                                   std::vector<int>& triangles, int pointIndex, int polyIndex, const Bounds& frame,
                                   const Rect& uvRect) {
    // Negative positions are ruled out first, since the casts would turn them into huge unsigned
    // numbers. Nothing is written when an array is too short.
    if (pointIndex < 0 || polyIndex < 0 || std::size_t(pointIndex) + 4 > vertices.size() ||
        std::size_t(pointIndex) + 4 > normals.size() || std::size_t(pointIndex) + 4 > uvs.size() ||
        std::size_t(polyIndex) + 6 > triangles.size()) {
        engine::LogError("ERROR: (VellMeshGenerator) InsertRect was given arrays too short for a quad at vertex " +
                         std::to_string(pointIndex) + " and triangle index " + std::to_string(polyIndex));
        return;
    }
    const Vector3 mn = frame.min(), mx = frame.max();
    const float z = frame.center.z;
    const std::size_t p = std::size_t(pointIndex), q = std::size_t(polyIndex);
    // Corner order is top left, top right, bottom left, bottom right; the UVs below must follow
    // it.
    vertices[p] = {mn.x, mx.y, z};
    vertices[p + 1] = {mx.x, mx.y, z};
    vertices[p + 2] = {mn.x, mn.y, z};
    vertices[p + 3] = {mx.x, mn.y, z};
    uvs[p] = {uvRect.xMin(), uvRect.yMax()};
    uvs[p + 1] = {uvRect.xMax(), uvRect.yMax()};
    uvs[p + 2] = {uvRect.xMin(), uvRect.yMin()};
    uvs[p + 3] = {uvRect.xMax(), uvRect.yMin()};
    for (std::size_t i = 0; i < 4; ++i) normals[p + i] = kNormal;
    const int v = pointIndex;
    const int tri[6] = {v, v + 1, v + 2, v + 1, v + 3, v + 2};
    for (std::size_t i = 0; i < 6; ++i) triangles[q + i] = tri[i];
}

// ---- grid ---------------------------------------------------------------------------------------

std::shared_ptr<Mesh> VellMeshGenerator::CreateRectGrid(const Bounds& frame, int rowCount, int colCount) {
    return CreateRectGrid(frame, kWholeTexture, rowCount, colCount);
}

std::shared_ptr<Mesh> VellMeshGenerator::CreateRectGrid(const Bounds& frame, const Rect& uvRect, int rowCount, int colCount) {
    if (Flat(frame) || rowCount < 1 || colCount < 1) return nullptr;
    // Counted in long long, because a grid of 99999 x 99999 cells has 10^10 vertices, more than an
    // int holds. The limit is tested before anything is allocated.
    const long long count = (long long)(rowCount + 1LL) * (colCount + 1LL);
    if (count > kMaxVertices) {
        engine::LogWarning("WARNING: (VellMeshGenerator) a grid of " + std::to_string(rowCount) + " x " + std::to_string(colCount) +
                           " cells has more than " + std::to_string(kMaxVertices) + " vertices; no mesh is built");
        return nullptr;
    }
    const Vector3 mn = frame.min(), size = frame.size();
    const float z = frame.center.z;
    // Vertices per row, one more than the cells, as neighbouring cells share their edge vertices.
    const int cols = colCount + 1;
    const std::size_t total = std::size_t(count);
    std::vector<Vector3> vertices(total), normals(total, kNormal);
    std::vector<Vector2> uvs(total);
    for (int i = 0; i <= rowCount; ++i)
        for (int j = 0; j <= colCount; ++j) {
            const std::size_t n = std::size_t(i * cols + j);
            // Rows run from the bottom up. In a grid of 2 rows and 3 columns over a width of 30,
            // the vertex at i = 1, j = 2 has index 1 * 4 + 2 = 6 and lies 20 to the right of the
            // left edge.
            vertices[n] = {size.x / float(colCount) * float(j) + mn.x, size.y / float(rowCount) * float(i) + mn.y, z};
            uvs[n] = {uvRect.width / float(colCount) * float(j) + uvRect.x, uvRect.height / float(rowCount) * float(i) + uvRect.y};
        }
    std::vector<int> triangles;
    triangles.reserve(std::size_t(rowCount) * std::size_t(colCount) * 6);
    for (int i = 0; i < rowCount; ++i)
        for (int j = 0; j < colCount; ++j) {
            const int n = i * cols + j;
            // The corners are n, the one above it, the one above right and the one to the right:
            // with 3 columns the first cell gives 0, 4, 5 and 0, 5, 1.
            triangles.insert(triangles.end(), {n, n + colCount + 1, n + colCount + 2, n, n + colCount + 2, n + 1});
        }
    return MakeMesh(std::move(vertices), std::move(triangles), std::move(uvs), std::move(normals));
}

// ---- nine-slice ---------------------------------------------------------------------------------

std::shared_ptr<Mesh> VellMeshGenerator::CreateRectNineSlice(Vector2 baseSize, const Bounds& frame, float top, float bottom,
                                                             float left, float right) {
    return CreateRectNineSlice(baseSize, frame, top, bottom, left, right, kWholeTexture);
}

std::shared_ptr<Mesh> VellMeshGenerator::CreateRectNineSlice(Vector2 baseSize, const Bounds& frame, float top, float bottom,
                                                             float left, float right, const Rect& uvs) {
    if (Flat(frame)) return nullptr;
    // A border's share of the picture; a picture without size on an axis has no border to map.
    auto share = [](float border, float base, float uvSize) {
        if (Approximately(base, 0.0f)) return 0.0f;
        // A border of 8 in a picture 64 wide that covers 0.5 of the texture takes 8 / 64 * 0.5 =
        // 0.0625.
        const float s = border / base * uvSize;
        // A very small base can still overflow the division; such a border maps to nothing.
        return std::isfinite(s) ? s : 0.0f;
    };
    const Vector3 mn = frame.min(), mx = frame.max();
    const float z = frame.center.z;
    // Borders keep their size in frame units and the middle takes the rest: a frame from 0 to 100
    // with left 10 and right 20 is cut at 0, 10, 80 and 100.
    const float X[4] = {mn.x, mn.x + left, mx.x - right, mx.x};
    // Listed from the top down, and V below in the same order, so that row r pairs the right
    // position and UV.
    const float Y[4] = {mx.y, mx.y - top, mn.y + bottom, mn.y};
    const float U[4] = {uvs.xMin(), uvs.xMin() + share(left, baseSize.x, uvs.width), uvs.xMax() - share(right, baseSize.x, uvs.width),
                        uvs.xMax()};
    const float V[4] = {uvs.yMax(), uvs.yMax() - share(top, baseSize.y, uvs.height),
                        uvs.yMin() + share(bottom, baseSize.y, uvs.height), uvs.yMin()};
    std::vector<Vector3> vertices(16), normals(16, kNormal);
    std::vector<Vector2> uv(16);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            vertices[std::size_t(r * 4 + c)] = {X[c], Y[r], z};
            uv[std::size_t(r * 4 + c)] = {U[c], V[r]};
        }
    std::vector<int> triangles;
    // Nine cells of two triangles make 54 indices.
    triangles.reserve(54);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const int a = r * 4 + c;
            // Four vertices per row, so a + 4 lies straight below a; the first cell gives 0, 1, 4
            // and 1, 5, 4.
            triangles.insert(triangles.end(), {a, a + 1, a + 4, a + 1, a + 5, a + 4});
        }
    return MakeMesh(std::move(vertices), std::move(triangles), std::move(uv), std::move(normals));
}

// ---- oval ---------------------------------------------------------------------------------------

std::shared_ptr<Mesh> VellMeshGenerator::CreateOval(const Bounds& frame) { return CreateOval(frame, kWholeTexture, 1.0f, 32.0f); }

std::shared_ptr<Mesh> VellMeshGenerator::CreateOval(const Bounds& frame, const Rect& uvRect) {
    return CreateOval(frame, uvRect, 1.0f, 32.0f);
}

std::shared_ptr<Mesh> VellMeshGenerator::CreateOval(const Bounds& frame, const Rect& uvRect, float progress) {
    return CreateOval(frame, uvRect, progress, 32.0f);
}

// Builds a fan that starts at the top and turns clockwise, progress being the part of a full turn.
// With 0.25 and 32 segments it has 8 slices and 10 vertices and ends at the right-hand side.
std::shared_ptr<Mesh> VellMeshGenerator::CreateOval(const Bounds& frame, const Rect& uvRect, float progress, float segmentCount) {
    if (Flat(frame)) return nullptr;
    // A NaN would slip past both comparisons below and reach the cast to int.
    if (!std::isfinite(progress) || !std::isfinite(segmentCount)) {
        engine::LogWarning("WARNING: (VellMeshGenerator) an oval needs a finite progress and segment count; no mesh is built");
        return nullptr;
    }
    // Multiplied as doubles so that two large floats don't overflow. Halves go to the even number:
    // 0.5 of 5 segments is 2.5 and gives 2. A progress too small for one segment rounds to 0 and
    // gives no mesh.
    const double segments = RoundHalfEven(double(progress) * double(segmentCount));
    if (segments <= 0.0) return nullptr;
    // Two more vertices than segments: the rim's closing vertex and the centre.
    if (segments > double(kMaxVertices - 2)) {
        engine::LogWarning("WARNING: (VellMeshGenerator) an oval of " + std::to_string((long long)segments) +
                           " segments has more than " + std::to_string(kMaxVertices) + " vertices; no mesh is built");
        return nullptr;
    }
    // The cast is within range only because the limit was tested first.
    const int n = int(segments);
    const Vector3 size = frame.size();
    const Vector2 centre = RectOfBox(frame).center(), uvCentre = uvRect.center();
    const float z = frame.center.z;
    std::vector<Vector3> vertices(std::size_t(n) + 2), normals(std::size_t(n) + 2, kNormal);
    std::vector<Vector2> uvs(std::size_t(n) + 2);
    // The centre goes behind the n + 1 rim vertices, at index n + 1, where every triangle below
    // looks for it.
    vertices[std::size_t(n) + 1] = {centre.x, centre.y, z};
    uvs[std::size_t(n) + 1] = uvCentre;
    // Divided by the full segment count, not by n, so a partial oval keeps its slice angle instead
    // of spreading over the whole turn. The count can't be 0 here, since the product would have
    // rounded to 0.
    const float step = 6.2831855f / segmentCount;
    float angle = 0;
    // One vertex more than slices: the last slice needs an end, and on a full turn that end falls
    // on the first vertex again.
    for (int k = 0; k <= n; ++k) {
        // Sine for x and cosine for y put angle 0 at the top.
        const float s = std::sin(angle), c = std::cos(angle);
        vertices[std::size_t(k)] = {size.x / 2 * s + centre.x, size.y / 2 * c + centre.y, z};
        uvs[std::size_t(k)] = {uvRect.width / 2 * s + uvCentre.x, uvRect.height / 2 * c + uvCentre.y};
        angle += step;
    }
    std::vector<int> triangles(std::size_t(n) * 3);
    for (int k = 0; k < n; ++k) {
        triangles[std::size_t(k) * 3] = k;
        triangles[std::size_t(k) * 3 + 1] = k + 1;
        triangles[std::size_t(k) * 3 + 2] = n + 1;
    }
    return MakeMesh(std::move(vertices), std::move(triangles), std::move(uvs), std::move(normals));
}

} // namespace Vellora
