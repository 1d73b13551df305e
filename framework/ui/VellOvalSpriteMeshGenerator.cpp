/*
 * Builds the oval from the current frame, UVs, progress and segment count.
 */
#include "framework/ui/VellOvalSpriteMeshGenerator.h"

namespace Vellora {

std::shared_ptr<engine::Mesh> VellOvalSpriteMeshGenerator::CreateMesh() {
    return Hold(CreateOval(Frame(), UVs(), _progress, float(_segmentCount)));
}

} // namespace Vellora
