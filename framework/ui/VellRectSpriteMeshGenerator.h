#pragma once
/// The sprite mesh generator of one quad over its frame; what a sprite view adds by default.
#include "framework/ui/VellSpriteMeshGenerator.h"

namespace Vellora {

class VellRectSpriteMeshGenerator : public VellSpriteMeshGenerator {
public:
    std::shared_ptr<engine::Mesh> CreateMesh() override;
};

} // namespace Vellora
