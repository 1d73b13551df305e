/*
 * Crops meshes to a box and rotates, shears, tapers or transforms their vertices. A routine that
 * moves vertices works on a copy of the vertex list and gives it back through SetVertices(), which
 * also recomputes the bounds. ClampMesh() narrows a box axis by axis and passes it to ClampAxis(),
 * which slides outlying vertices and their UVs, with Contains(), Clamp() and SqDist() as its tests
 * and measures. No state is kept between calls, and a null mesh is left alone.
 */
#include "framework/ui/VellMeshModifier.h"

#include <algorithm>
#include <cmath>

#include "framework/ui/UiTolerance.h"

namespace Vellora {

using engine::Bounds;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

engine::Vector3 VellMeshModifier::Clamp(const Vector3& v, const Vector3& min, const Vector3& max) {
    Vector3 out;
    for (int a = 0; a < 3; ++a) out[a] = engine::Mathf::Clamp(v[a], min[a], max[a]);
    return out;
}

bool VellMeshModifier::Contains(const Vector3& v, const Vector3& min, const Vector3& max) {
    for (int a = 0; a < 3; ++a) {
        // The approximate tests keep a vertex that lies on a face but for a rounding error;
        // without them ClampAxis() would count it as outside.
        const bool inside = (min[a] < v[a] && v[a] < max[a]) || Approximately(v[a], min[a]) || Approximately(v[a], max[a]);
        if (!inside) return false;
    }
    return true;
}

// Left squared because comparing distances needs no root; ClampAxis() takes the root only when it
// works out a share.
float VellMeshModifier::SqDist(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

Vector3 VellMeshModifier::MaxDistance(const Bounds& box, const Vector3& origin) {
    const Vector3 lo = glm::abs(box.min() - origin), hi = glm::abs(box.max() - origin);
    return glm::max(lo, hi);
}

std::vector<int> VellMeshModifier::VertexIndicesLinkedByPolygon(const Mesh* mesh, int vertex) {
    std::vector<int> out;
    if (!mesh) return out;
    const std::vector<int>& tris = mesh->GetTriangles();
    for (std::size_t i = 0; i < tris.size(); ++i) {
        if (tris[i] != vertex) continue;
        // Three indices in a row make a triangle: position 7 belongs to the one starting at 6, so
        // its partners are 6 and 8.
        const std::size_t start = i - i % 3;
        for (std::size_t q = start; q < start + 3 && q < tris.size(); ++q) {
            if (q == i) continue;
            if (std::find(out.begin(), out.end(), tris[q]) == out.end()) out.push_back(tris[q]);
        }
    }
    return out;
}

void VellMeshModifier::ClampMesh(Mesh* mesh, const Bounds& frame) {
    if (!mesh) return;
    // The box starts as the mesh's own bounds and keeps the crops of earlier axes, so each
    // ClampAxis() call finds vertices sticking out along the current axis only.
    Bounds b = mesh->GetBounds();
    const Vector3 fmin = frame.min(), fmax = frame.max();
    for (int a = 0; a < 3; ++a) {
        Vector3 bmin = b.min(), bmax = b.max();
        if (!(fmin[a] > bmin[a] || fmax[a] < bmax[a])) continue;
        // Both ends are held within the frame, so a mesh lying wholly beyond it on this axis
        // collapses onto the nearer face.
        bmin[a] = engine::Mathf::Clamp(bmin[a], fmin[a], fmax[a]);
        bmax[a] = engine::Mathf::Clamp(bmax[a], fmin[a], fmax[a]);
        b.SetMinMax(bmin, bmax);
        ClampAxis(mesh, b, a);
    }
}

void VellMeshModifier::ClampAxis(Mesh* mesh, const Bounds& box, int /*axis*/) {
    if (!mesh || mesh->GetVertexCount() == 0) return;
    const Vector3 lo = box.min(), hi = box.max();
    // If both corners of the bounds are in the box, so are the vertices, and the per-vertex work
    // can be skipped.
    if (Contains(mesh->GetBounds().min(), lo, hi) && Contains(mesh->GetBounds().max(), lo, hi)) return;

    const std::vector<Vector3>& src = mesh->GetVertices();
    const std::vector<Vector2>& srcUV = mesh->GetUV();
    const std::vector<int>& tris = mesh->GetTriangles();
    const std::size_t n = src.size();
    // UVs are moved only when there is one for each vertex; otherwise they stay untouched and only
    // positions change.
    const bool hasUV = srcUV.size() == n;
    std::vector<char> inside(n);
    bool any = false;
    for (std::size_t v = 0; v < n; ++v) {
        inside[v] = Contains(src[v], lo, hi);
        any = any || !inside[v];
    }
    if (!any) return;

    // The nearest neighbour inside of every vertex outside, in one walk of the triangle list.
    // Each position of a triangle offers the other two positions of that triangle, so a vertex
    // meets its neighbours in the order of the linked-vertex list; a neighbour met again is at the
    // same distance, and only a strictly nearer one replaces the first found.
    struct Nearest {
        int vertex = -1;
        float sqDistance = 0;
    };
    std::vector<Nearest> nearest(hasUV ? n : 0);
    for (std::size_t i = 0; hasUV && i < tris.size(); ++i) {
        const int v = tris[i];
        // Indices outside the vertex list are passed over here and for the neighbour below, as
        // they would read past the arrays.
        if (v < 0 || std::size_t(v) >= n || inside[std::size_t(v)]) continue;
        const std::size_t start = i - i % 3;
        for (std::size_t q = start; q < start + 3 && q < tris.size(); ++q) {
            const int nb = tris[q];
            if (q == i || nb < 0 || std::size_t(nb) >= n || !inside[std::size_t(nb)]) continue;
            Nearest& best = nearest[std::size_t(v)];
            const float d = SqDist(src[std::size_t(v)], src[std::size_t(nb)]);
            if (best.vertex < 0 || d < best.sqDistance) best = {nb, d};
        }
    }

    // Neighbour distances and UV shares are measured on the old arrays, so results go into copies
    // and the order of the vertices does not matter.
    std::vector<Vector3> vertices = src;
    std::vector<Vector2> uvs = hasUV ? srcUV : std::vector<Vector2>();
    for (std::size_t v = 0; v < n; ++v) {
        if (inside[v]) continue;
        const Vector3 old = src[v];
        const Vector3 clamped = Clamp(old, lo, hi);
        vertices[v] = clamped;
        if (!hasUV || nearest[v].vertex < 0) continue; // no neighbour inside: the UV stays
        const float toNeighbour = std::sqrt(nearest[v].sqDistance);
        // The share is the distance slid over the distance to the neighbour. With a vertex at x
        // 10, its neighbour at 0 and the box ending at 6, it is 4 / 10, so a u of 1 beside a
        // neighbour's 0 becomes 0.6. A zero distance or a result that is not finite gives 0, which
        // leaves the UV as it was.
        float t = toNeighbour > 0.0f ? std::sqrt(SqDist(old, clamped)) / toNeighbour : 0.0f;
        t = engine::Mathf::Clamp01(std::isfinite(t) ? t : 0.0f);
        uvs[v] = srcUV[v] + (srcUV[std::size_t(nearest[v].vertex)] - srcUV[v]) * t;
    }
    mesh->SetVertices(std::move(vertices)); // recomputes the bounds
    if (hasUV) mesh->SetUV(std::move(uvs));
}

void VellMeshModifier::RotateMesh(Mesh* mesh, const Vector3& rotation) { RotateMesh(mesh, rotation, Vector3(0)); }

void VellMeshModifier::RotateMesh(Mesh* mesh, const Vector3& rotation, const Vector3& origin) {
    if (!mesh || VectorsEqual(rotation, Vector3(0))) return;
    // The factor is pi / 180, turning degrees into radians.
    const float a = rotation.x * 0.017453292f, b = rotation.y * 0.017453292f, c = rotation.z * 0.017453292f;
    const bool ra = !Approximately(a, 0.0f), rb = !Approximately(b, 0.0f), rc = !Approximately(c, 0.0f);
    const float ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cc = std::cos(c), sc = std::sin(c);
    std::vector<Vector3> vertices = mesh->GetVertices();
    for (Vector3& v : vertices) {
        // Each turn works on the result of the one before, so the order x, y, z matters. The
        // right-hand side is built in full before it replaces `d`, so both new coordinates come
        // from the old ones. For example, 90 degrees about z takes (1, 0, 0) to about (0, 1, 0).
        Vector3 d = v - origin;
        if (ra) d = {d.x, d.y * ca + d.z * sa, d.z * ca - d.y * sa};
        if (rb) d = {d.x * cb - d.z * sb, d.y, d.z * cb + d.x * sb};
        if (rc) d = {d.x * cc - d.y * sc, d.y * cc + d.x * sc, d.z};
        v = d + origin;
    }
    mesh->SetVertices(std::move(vertices)); // unlike a bare write, the bounds follow
}

void VellMeshModifier::ShearMesh(Mesh* mesh, const Vector3& shearing) {
    ShearMesh(mesh, shearing, Vector3(0), VellAxis::x | VellAxis::y | VellAxis::z);
}

void VellMeshModifier::ShearMesh(Mesh* mesh, const Vector3& shearing, const Vector3& origin) {
    ShearMesh(mesh, shearing, origin, VellAxis::x | VellAxis::y | VellAxis::z);
}

void VellMeshModifier::ShearMesh(Mesh* mesh, const Vector3& shearing, const Vector3& origin, VellAxis mask) {
    if (!mesh || VectorsEqual(shearing, Vector3(0))) return;
    // Measured once before any vertex moves, so all vertices are sheared against the same size.
    const Vector3 size = mesh->GetBounds().size();
    std::vector<Vector3> vertices = mesh->GetVertices();
    for (Vector3& v : vertices) {
        // The size test avoids dividing by zero on a flat axis, such as z in a flat interface
        // mesh. With width 10, origin 0 and shearing.y 2, a vertex at x 5 rises by 1. The later
        // blocks read coordinates that this one may already have shifted.
        if (HasAxis(mask, 0) && size.x > 0) {
            const float f = (v.x - origin.x) / size.x;
            v.y += shearing.y * f;
            v.z += shearing.z * f;
        }
        if (HasAxis(mask, 1) && size.y > 0) {
            const float f = (v.y - origin.y) / size.y;
            v.x += shearing.x * f;
            v.z += shearing.z * f;
        }
        if (HasAxis(mask, 2) && size.z > 0) {
            const float f = (v.z - origin.z) / size.z;
            v.x += shearing.x * f;
            v.y += shearing.y * f;
        }
    }
    mesh->SetVertices(std::move(vertices));
}

void VellMeshModifier::TaperMesh(Mesh* mesh, const Vector3& taper) { TaperMesh(mesh, taper, Vector3(0)); }

void VellMeshModifier::TaperMesh(Mesh* mesh, const Vector3& taper, const Vector3& origin) {
    if (!mesh || VectorsEqual(taper, Vector3(0))) return;
    const Vector3 size = mesh->GetBounds().size();
    std::vector<Vector3> vertices = mesh->GetVertices();
    for (Vector3& v : vertices) {
        float u = 1;
        // The product is complete before the next loop moves anything. A flat axis counts as 1, or
        // it would divide by zero. With size (10, 4, 0) and origin 0, the vertex (5, 2, 0) gets
        // 0.5 x 0.5 x 1 = 0.25, so a taper.x of 2 moves its x to 5.5.
        for (int a = 0; a < 3; ++a) u *= Approximately(size[a], 0.0f) ? 1.0f : std::fabs((v[a] - origin[a]) / size[a]);
        for (int a = 0; a < 3; ++a) v[a] += v[a] < origin[a] ? -taper[a] * u : taper[a] * u;
    }
    mesh->SetVertices(std::move(vertices));
}

void VellMeshModifier::TransformMesh(Mesh* mesh, const Vector3& position, const Vector3& rotation, const Vector3& scale) {
    if (!mesh) return;
    const engine::Quaternion q = engine::math::Euler(rotation);
    std::vector<Vector3> vertices = mesh->GetVertices();
    // Scale and rotation act about the mesh's own origin and the position is added last: without
    // rotation, x 1 with scale 2 and position 5 lands at 7, not 12.
    for (Vector3& v : vertices) v = q * (v * scale) + position;
    mesh->SetVertices(std::move(vertices));
}

} // namespace Vellora
