/*
 * Passes every mesh it is given to TransformMesh with the current settings.
 */
#include "framework/ui/VellTransformMeshModifier.h"

namespace Vellora {

void VellTransformMeshModifier::ModifyMesh(engine::Mesh* mesh) { TransformMesh(mesh, _position, _rotation, _scale); }

} // namespace Vellora
