/*
 * Builds the nine-slice mesh from the sprite's frame, UVs and borders, and refreshes the base size
 * that turns those borders into UV shares.
 */
#include "framework/ui/VellNineSliceSpriteMeshGenerator.h"

#include "engine/core/GameObject.h"
#include "framework/ui/UiTolerance.h"
#include "framework/ui/VellSprite.h"

namespace Vellora {

std::shared_ptr<engine::Mesh> VellNineSliceSpriteMeshGenerator::CreateMesh() {
    return Hold(CreateRectNineSlice(_baseSize, Frame(), _top, _bottom, _left, _right, UVs()));
}

void VellNineSliceSpriteMeshGenerator::UpdateSpriteData() {
    VellSpriteMeshGenerator::UpdateSpriteData();
    VellSprite* sprite = _sprite.Get();
    // Without an assigned sprite, the one on the same object serves.
    if (!sprite) sprite = GetComponent<VellSprite>();
    if (!sprite) return;
    // Without an atlas item the earlier base size stays; with one, a size set by hand is replaced.
    if (const std::optional<VellAtlasItem> item = sprite->Atlas()) _baseSize = item->Size();
}

void VellNineSliceSpriteMeshGenerator::SetBaseSize(engine::Vector2 size) {
    for (int a = 0; a < 2; ++a)
        if (Approximately(size[a], 0.0f) || size[a] < 0.0f) size[a] = engine::Mathf::Epsilon;
    _baseSize = size;
}

} // namespace Vellora
