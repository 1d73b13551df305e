/*
 * Passes the mesh and the three stored settings straight to ShearMesh.
 */
#include "framework/ui/VellShearMeshModifier.h"

namespace Vellora {

void VellShearMeshModifier::ModifyMesh(engine::Mesh* mesh) { ShearMesh(mesh, _shear, _origin, _axisMask); }

} // namespace Vellora
