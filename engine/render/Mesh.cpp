/*
 * Stores each vertex attribute in its own array and raises the version on every accepted change.
 * Triangle indices are checked against the positions held at that moment, so positions must be set
 * before triangles. RecalculateNormals reads both and then stores its result through SetNormals.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Check.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::CreateQuad(float width, float height) {
    auto m = std::make_shared<Mesh>();
    const float hx = width * 0.5f, hy = height * 0.5f;
    m->SetName("Quad");
    m->SetVertices({{-hx, -hy, 0}, {hx, -hy, 0}, {hx, hy, 0}, {-hx, hy, 0}});
    m->SetNormals({math::Back, math::Back, math::Back, math::Back});
    m->SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // For a 1 x 1 quad the first triangle gives (1,1,0) x (1,0,0) = (0,0,-1), which agrees with
    // the normals above.
    m->SetTriangles({0, 2, 1, 0, 3, 2});
    return m;
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    m_vertices = std::move(v);
    RecalculateBounds();
    ++m_version;
}

void Mesh::SetNormals(std::vector<Vector3> n) {
    m_normals = std::move(n);
    ++m_version;
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    m_uv = std::move(uv);
    ++m_version;
}

void Mesh::SetColors(std::vector<Color> c) {
    m_colors = std::move(c);
    ++m_version;
}

bool Mesh::SetTriangles(std::vector<int> t) {
    FAIL_IF_V(t.size() % 3 != 0, false,
              "Mesh '" + m_name + "': " + std::to_string(t.size()) + " triangle indices is not a multiple of 3");
    // The whole list is checked before the move, so a bad index leaves the old triangles and
    // version intact. An empty list passes.
    for (int i : t)
        FAIL_IF_V(i < 0 || i >= int(m_vertices.size()), false,
                  "Mesh '" + m_name + "': triangle index " + std::to_string(i) + " out of range (" +
                      std::to_string(m_vertices.size()) + " vertices)");
    m_triangles = std::move(t);
    ++m_version;
    return true;
}

void Mesh::Clear() {
    m_vertices.clear();
    m_normals.clear();
    m_uv.clear();
    m_colors.clear();
    m_triangles.clear();
    m_bounds = Bounds();
    ++m_version;
}

void Mesh::RecalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = Bounds();
        return;
    }
    // Seeded from a real vertex: starting at zero would stretch a mesh spanning x 5 to 7 back to
    // 0.
    Vector3 mn = m_vertices[0], mx = m_vertices[0];
    for (const Vector3& v : m_vertices) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    m_bounds.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(m_vertices.size(), Vector3(0));
    // Written as i + 2 < size because size() - 2 would wrap around on an empty list.
    for (std::size_t i = 0; i + 2 < m_triangles.size(); i += 3) {
        const int a = m_triangles[i], b = m_triangles[i + 1], c = m_triangles[i + 2];
        // Clockwise seen from the front (the winding CreateQuad uses): (b-a) x (c-a) points out of the front.
        const Vector3 face = math::Cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
        // The cross product's length is twice the triangle's area, so adding it unnormalised lets
        // larger faces weigh more.
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    for (Vector3& v : n) v = math::Normalized(v);
    SetNormals(std::move(n));
}

} // namespace engine
