/*
 * Applies the taper and origin held at each call, so a setter affects only meshes modified later.
 */
#include "framework/ui/VellTaperMeshModifier.h"

namespace Vellora {

void VellTaperMeshModifier::ModifyMesh(engine::Mesh* mesh) { TaperMesh(mesh, _taper, _origin); }

} // namespace Vellora
