#pragma once
/// The sprite mesh generator of a nine-slice quad: borders in frame units keep their size as the
/// frame grows, mapped onto the same share of the picture they take of its pixel size
/// (`BaseSize`, taken from the atlas item on every refresh).
#include "engine/core/Math.h"
#include "framework/ui/VellSpriteMeshGenerator.h"

namespace Vellora {

class VellNineSliceSpriteMeshGenerator : public VellSpriteMeshGenerator {
public:
    std::shared_ptr<engine::Mesh> CreateMesh() override;
    /// The common refresh, then the base size from the sprite's atlas item (written as it is).
    void UpdateSpriteData() override;

    float Top() const { return _top; }
    void SetTop(float v) { _top = v; }
    float Bottom() const { return _bottom; }
    void SetBottom(float v) { _bottom = v; }
    float Left() const { return _left; }
    void SetLeft(float v) { _left = v; }
    float Right() const { return _right; }
    void SetRight(float v) { _right = v; }
    engine::Vector2 BaseSize() const { return _baseSize; }
    /// An axis that is approximately zero or negative becomes the smallest positive float.
    void SetBaseSize(engine::Vector2 size);

private:
    float _top = 0;
    float _bottom = 0;
    float _left = 0;
    float _right = 0;
    engine::Vector2 _baseSize{1, 1};
};

} // namespace Vellora
