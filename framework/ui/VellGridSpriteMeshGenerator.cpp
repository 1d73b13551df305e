/*
 * Builds the sprite's mesh as a grid and puts it on the mesh filter.
 */
#include "framework/ui/VellGridSpriteMeshGenerator.h"

namespace Vellora {

std::shared_ptr<engine::Mesh> VellGridSpriteMeshGenerator::CreateMesh() {
    return Hold(CreateRectGrid(Frame(), UVs(), _rowCount, _colCount));
}

} // namespace Vellora
