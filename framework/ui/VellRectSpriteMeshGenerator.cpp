/*
 * Passes one quad built from frame and UVs to Hold.
 */
#include "framework/ui/VellRectSpriteMeshGenerator.h"

namespace Vellora {

std::shared_ptr<engine::Mesh> VellRectSpriteMeshGenerator::CreateMesh() { return Hold(CreateRect(Frame(), UVs())); }

} // namespace Vellora
