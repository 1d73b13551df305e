#pragma once
/// A mesh generator bound to the sprite on its object: before every build it refreshes its frame
/// and UVs from the sprite's current atlas item (the picture's pixel size, the frame placed about
/// the origin by the sprite's anchor point, the picture's UVs), each by its copy flag.
#include "engine/core/Geometry.h"
#include "framework/ui/VellMeshGenerator.h"

namespace Vellora {

class VellSprite;

class VellSpriteMeshGenerator : public VellMeshGenerator {
public:
    /// Refreshes the sprite data, then builds.
    void GenerateMesh() override;
    virtual const engine::Bounds& Frame() const { return _frame; }
    /// A box equal to the frame within the toolkit's tolerance does nothing; another one is stored and built.
    virtual void SetFrame(const engine::Bounds& frame);
    /// The stored sprite; while none, the sprite on this object, found or added.
    virtual VellSprite* Sprite();
    virtual void SetSprite(VellSprite* sprite);
    virtual const engine::Rect& UVs() const { return _uvs; }
    /// Only an exactly different rectangle is stored and built.
    virtual void SetUVs(const engine::Rect& uvs);
    /// Writes the frame and UVs straight to the fields (no build of their setters).
    virtual void UpdateSpriteData();

    bool CopyAtlasSize() const { return _copyAtlasSize; }
    void SetCopyAtlasSize(bool copy) { _copyAtlasSize = copy; }
    bool CopyAnchorPoint() const { return _copyAnchorPoint; }
    void SetCopyAnchorPoint(bool copy) { _copyAnchorPoint = copy; }
    bool CopyAtlasUVs() const { return _copyAtlasUVs; }
    void SetCopyAtlasUVs(bool copy) { _copyAtlasUVs = copy; }

protected:
    VellSpriteMeshGenerator() = default;
    friend struct UiRegistration;
    engine::Bounds _frame;
    engine::Ref<VellSprite> _sprite;
    engine::Rect _uvs{0, 0, 1, 1};
    bool _copyAtlasSize = true;
    bool _copyAnchorPoint = true;
    bool _copyAtlasUVs = true;
};

} // namespace Vellora
