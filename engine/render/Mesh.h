#pragma once
/// Triangles built at run time: positions, normals, one UV set, vertex colours and a triangle
/// index list, with bounds in the mesh's own space. Shared through std::shared_ptr by the mesh
/// filters that hold it; the GPU copy belongs to the renderer back end, refreshed when
/// GetVersion() changes (every setter bumps it).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

namespace engine {

class Mesh final : public Object {
public:
    Mesh() = default;
    /// A width x height quad in the XY plane, centred, facing -z (towards a camera looking +z),
    /// UVs covering the whole texture.
    static std::shared_ptr<Mesh> CreateQuad(float width = 1.0f, float height = 1.0f);

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    const std::vector<Vector3>& GetVertices() const { return m_vertices; }
    const std::vector<Vector3>& GetNormals() const { return m_normals; }
    const std::vector<Vector2>& GetUV() const { return m_uv; }
    const std::vector<Color>& GetColors() const { return m_colors; }
    const std::vector<int>& GetTriangles() const { return m_triangles; }
    int GetVertexCount() const { return int(m_vertices.size()); }

    /// Setting the positions recalculates the bounds, as the platform's meshes do.
    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetUV(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> c);
    /// Refused (logged, nothing changes) when the count is not a multiple of three or an index
    /// names no vertex.
    bool SetTriangles(std::vector<int> t);
    /// Drops every array.
    void Clear();

    const Bounds& GetBounds() const { return m_bounds; }
    void SetBounds(const Bounds& b) { m_bounds = b; }
    void RecalculateBounds();
    /// Area-weighted vertex normals from the triangles.
    void RecalculateNormals();

    std::uint64_t GetVersion() const { return m_version; }

private:
    std::string m_name;
    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uv;
    std::vector<Color> m_colors;
    std::vector<int> m_triangles;
    Bounds m_bounds;
    std::uint64_t m_version = 1;
};

} // namespace engine
