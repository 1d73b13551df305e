#pragma once
/// Builds the flat mesh an interface object shows: asks its kind for a new mesh, hands it to the
/// object's mesh holder, runs the object's mesh modifiers over it in order and raises
/// `generatedMesh`. The static builders make the toolkit's shapes with fixed vertex, triangle and
/// UV orders that the modifiers and widgets rely on: every vertex at the frame's centre z, normals
/// (0, 0, -1), triangles clockwise seen with x right and y up, and no mesh for a frame of
/// approximately zero width or height.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshFilter;
}

namespace Vellora {

class VellMeshModifier;

class VellMeshGenerator : public engine::Behaviour {
public:
    /// Most vertices one built mesh may have; beyond it a builder gives no mesh and says so.
    static constexpr int kMaxVertices = 65536;

    /// Raised after each build that made a mesh.
    engine::Slot<void(VellMeshGenerator&)> generatedMesh;

    /// The kind's new mesh; the base makes none.
    virtual std::shared_ptr<engine::Mesh> CreateMesh() { return nullptr; }
    /// Mesh holder, new mesh, modifiers, `generatedMesh`; stops where there is no holder or no mesh.
    virtual void GenerateMesh();

    const std::vector<engine::Ref<VellMeshModifier>>& MeshModifiers() const { return _meshModifiers; }
    void SetMeshModifiers(std::vector<engine::Ref<VellMeshModifier>> modifiers) { _meshModifiers = std::move(modifiers); }
    /// Appends the modifier unless the list holds it already; builds nothing.
    void AddMeshModifier(VellMeshModifier* modifier);

    /// A generator needs a mesh holder on its object.
    void AddCompanions() override;

    // ---- shapes -----------------------------------------------------------------------------
    static std::shared_ptr<engine::Mesh> CreateRect(const engine::Bounds& frame);
    /// One quad: top left, top right, bottom left, bottom right; triangles 0 1 2, 1 3 2.
    static std::shared_ptr<engine::Mesh> CreateRect(const engine::Bounds& frame, const engine::Rect& uvRect);
    static std::shared_ptr<engine::Mesh> CreateRectGrid(const engine::Bounds& frame, int rowCount, int colCount);
    /// Rows from the bottom, columns from the left; no mesh for a count below 1.
    static std::shared_ptr<engine::Mesh> CreateRectGrid(const engine::Bounds& frame, const engine::Rect& uvRect, int rowCount,
                                                        int colCount);
    static std::shared_ptr<engine::Mesh> CreateRectNineSlice(engine::Vector2 baseSize, const engine::Bounds& frame, float top,
                                                             float bottom, float left, float right);
    /// 16 vertices row by row from the top; borders in frame units keep their size as the frame
    /// grows, and take the same share of the UVs that they take of `baseSize` (none on an axis
    /// whose base size is approximately zero). Borders wider than the frame turn the middle inside out.
    static std::shared_ptr<engine::Mesh> CreateRectNineSlice(engine::Vector2 baseSize, const engine::Bounds& frame, float top,
                                                             float bottom, float left, float right, const engine::Rect& uvs);
    static std::shared_ptr<engine::Mesh> CreateOval(const engine::Bounds& frame);
    static std::shared_ptr<engine::Mesh> CreateOval(const engine::Bounds& frame, const engine::Rect& uvRect);
    static std::shared_ptr<engine::Mesh> CreateOval(const engine::Bounds& frame, const engine::Rect& uvRect, float progress);
    /// A fan from the top, clockwise, over round(progress x segmentCount) segments (halves to
    /// even); progress above 1 winds past a full turn. No mesh for no segment, and none (with a
    /// warning) for a progress or count that is not finite or too many segments.
    static std::shared_ptr<engine::Mesh> CreateOval(const engine::Bounds& frame, const engine::Rect& uvRect, float progress,
                                                    float segmentCount);
    /// Writes one quad into arrays the caller sized: four vertices, normals and UVs from
    /// `pointIndex`, six triangle indices from `polyIndex`. Does not test the frame's size.
    static void InsertRect(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector3>& normals,
                           std::vector<engine::Vector2>& uvs, std::vector<int>& triangles, int pointIndex, int polyIndex,
                           const engine::Bounds& frame, const engine::Rect& uvRect);
    /// A mesh given its arrays in the platform's order: positions, triangles, UVs, normals.
    static std::shared_ptr<engine::Mesh> MakeMesh(std::vector<engine::Vector3> vertices, std::vector<int> triangles,
                                                  std::vector<engine::Vector2> uvs, std::vector<engine::Vector3> normals);

protected:
    VellMeshGenerator() = default;
    friend struct UiRegistration;
    /// Gives the object's mesh holder the mesh (dropping the one it held) and returns it.
    std::shared_ptr<engine::Mesh> Hold(std::shared_ptr<engine::Mesh> mesh);

    std::vector<engine::Ref<VellMeshModifier>> _meshModifiers;
};

} // namespace Vellora
