/*
 * Passes each mesh to RotateMesh with the stored rotation and origin.
 */
#include "framework/ui/VellRotateMeshModifier.h"

namespace Vellora {

void VellRotateMeshModifier::ModifyMesh(engine::Mesh* mesh) { RotateMesh(mesh, _rotation, _origin); }

} // namespace Vellora
