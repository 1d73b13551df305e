/*
 * Clamps with the frame held at the call; a later `SetFrame` shows only after another
 * `ModifyMesh`.
 */
#include "framework/ui/VellClampMeshModifier.h"

namespace Vellora {

void VellClampMeshModifier::ModifyMesh(engine::Mesh* mesh) { ClampMesh(mesh, _frame); }

} // namespace Vellora
