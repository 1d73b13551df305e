#include "framework/ui/VellSpriteMeshGenerator.h"

#include "engine/core/GameObject.h"
#include "framework/ui/UiTolerance.h"
#include "framework/ui/VellExtensions.h"
#include "framework/ui/VellSprite.h"

namespace Vellora {

using engine::Bounds;
using engine::Rect;

namespace {
/// Places the rectangle so that the anchor's point of the picture lies at the origin; the middle
/// anchors snap to whole units.
void Anchor(Rect& r, VellAnchorPoint anchor) {
    const float w = r.width, h = r.height;
    const float halfW = RoundHalfEven(w / 2), halfH = RoundHalfEven(h / 2);
    switch (anchor) {
        case VellAnchorPoint::TopLeft: r.x = 0, r.y = -h; break;
        case VellAnchorPoint::TopMiddle: r.x = -halfW, r.y = -h; break;
        case VellAnchorPoint::TopRight: r.x = -w, r.y = -h; break;
        case VellAnchorPoint::MiddleLeft: r.x = 0, r.y = -halfH; break;
        case VellAnchorPoint::MiddleMiddle: r.x = -halfW, r.y = -halfH; break;
        case VellAnchorPoint::MiddleRight: r.x = -w, r.y = -halfH; break;
        case VellAnchorPoint::BottomLeft: r.x = 0, r.y = 0; break;
        case VellAnchorPoint::BottomMiddle: r.x = -halfW, r.y = 0; break;
        case VellAnchorPoint::BottomRight: r.x = -w, r.y = 0; break;
        default: break; // outside the enumeration the rectangle stays where it is
    }
}
} // namespace

void VellSpriteMeshGenerator::GenerateMesh() {
    UpdateSpriteData();
    VellMeshGenerator::GenerateMesh();
}

void VellSpriteMeshGenerator::SetFrame(const Bounds& frame) {
    if (BoxesEqual(frame, _frame)) return;
    _frame = frame;
    GenerateMesh();
}

VellSprite* VellSpriteMeshGenerator::Sprite() {
    if (!_sprite) SetSprite(VellExtensions::FindOrAddComponent<VellSprite>(GetGameObject()));
    return _sprite.Get();
}

void VellSpriteMeshGenerator::SetSprite(VellSprite* sprite) {
    if (_sprite.Get() != sprite) _sprite = sprite;
}

void VellSpriteMeshGenerator::SetUVs(const Rect& uvs) {
    if (uvs == _uvs) return;
    _uvs = uvs;
    GenerateMesh();
}

void VellSpriteMeshGenerator::UpdateSpriteData() {
    if (!_copyAtlasSize && !_copyAnchorPoint && !_copyAtlasUVs) return;
    VellSprite* sprite = Sprite();
    const std::optional<VellAtlasItem> item = sprite ? sprite->Atlas() : std::nullopt;
    if (!item) {
        // Without a picture there is no size to copy: the frame collapses and the build makes no mesh.
        if (_copyAtlasSize) _frame = Bounds(_frame.center, engine::Vector3(0));
        return;
    }
    Rect r = RectOfBox(_frame);
    if (_copyAtlasSize) {
        r.width = item->Size().x;
        r.height = item->Size().y;
    }
    if (_copyAnchorPoint) Anchor(r, sprite->AnchorPoint());
    if (_copyAtlasSize || _copyAnchorPoint) {
        const engine::Vector2 c = r.center();
        _frame = Bounds({c.x, c.y, _frame.center.z}, {r.width, r.height, _frame.size().z});
    }
    if (_copyAtlasUVs) _uvs = item->UVs();
}

} // namespace Vellora
