#pragma once
/// The sprite mesh generator of an oval, or of a pie slice of it for radial fills: `Progress` is
/// the share of a turn (not clamped), `SegmentCount` the segments of a whole turn (1 or more).
#include "framework/ui/VellSpriteMeshGenerator.h"

namespace Vellora {

class VellOvalSpriteMeshGenerator : public VellSpriteMeshGenerator {
public:
    std::shared_ptr<engine::Mesh> CreateMesh() override;
    float Progress() const { return _progress; }
    void SetProgress(float progress) { _progress = progress; }
    int SegmentCount() const { return _segmentCount; }
    void SetSegmentCount(int count) { _segmentCount = count < 1 ? 1 : count; }

private:
    float _progress = 1;
    int _segmentCount = 32;
};

} // namespace Vellora
