#pragma once
/// A step that reshapes a mesh after a generator built it (the generator runs its list in
/// order). The routines are static so that any code may apply them; each modifier component
/// calls one with its settings. Every routine leaves the mesh with fresh bounds.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/render/Mesh.h"
#include "framework/ui/VellLayout.h"

namespace Vellora {

class VellMeshModifier : public engine::Behaviour {
public:
    /// The base does nothing.
    virtual void ModifyMesh(engine::Mesh* mesh) { (void)mesh; }

    /// Crops the mesh to the frame one axis at a time (x, then y, then z), sliding the vertices
    /// that stick out onto the frame and moving their UVs by the same share towards their nearest
    /// neighbour inside, so the part left keeps its texture mapping.
    static void ClampMesh(engine::Mesh* mesh, const engine::Bounds& frame);
    /// Crops the mesh to the box; `axis` is not used (the box itself says which axis moves).
    static void ClampAxis(engine::Mesh* mesh, const engine::Bounds& box, int axis = 0);
    static engine::Vector3 Clamp(const engine::Vector3& v, const engine::Vector3& min, const engine::Vector3& max);
    /// The distinct vertices sharing a triangle with `vertex`, in the order the triangle list
    /// meets them.
    static std::vector<int> VertexIndicesLinkedByPolygon(const engine::Mesh* mesh, int vertex);
    static void RotateMesh(engine::Mesh* mesh, const engine::Vector3& rotation);
    /// Degrees about x, then y, then z around `origin`; a rotation of about (0, 0, 0) does nothing.
    static void RotateMesh(engine::Mesh* mesh, const engine::Vector3& rotation, const engine::Vector3& origin);
    static void ShearMesh(engine::Mesh* mesh, const engine::Vector3& shearing);
    static void ShearMesh(engine::Mesh* mesh, const engine::Vector3& shearing, const engine::Vector3& origin);
    /// Shifts each vertex in proportion to its distance from `origin` along the masked axes,
    /// measured in the mesh's size; a nonzero shear with mask 0 still rewrites the vertices.
    static void ShearMesh(engine::Mesh* mesh, const engine::Vector3& shearing, const engine::Vector3& origin, VellAxis mask);
    static void TaperMesh(engine::Mesh* mesh, const engine::Vector3& taper);
    /// Moves vertices away from `origin` by taper x the product of their relative distances.
    static void TaperMesh(engine::Mesh* mesh, const engine::Vector3& taper, const engine::Vector3& origin);
    /// Scale, then rotation (Euler degrees, the engine's order), then position; runs also when neutral.
    static void TransformMesh(engine::Mesh* mesh, const engine::Vector3& position, const engine::Vector3& rotation,
                              const engine::Vector3& scale);
    /// min < v < max, or v approximately equal to min or max, on every axis (faces included).
    static bool Contains(const engine::Vector3& v, const engine::Vector3& min, const engine::Vector3& max);
    static float SqDist(const engine::Vector3& a, const engine::Vector3& b);
    /// Per axis, the larger of |box min - origin| and |box max - origin|.
    static engine::Vector3 MaxDistance(const engine::Bounds& box, const engine::Vector3& origin);

protected:
    VellMeshModifier() = default;
};

} // namespace Vellora
