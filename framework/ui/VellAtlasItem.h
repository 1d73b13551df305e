#pragma once
/// One picture of a texture atlas: its size in pixels and its rectangle in the texture's UV space
/// (x = left, y = bottom, width = right - left, height = top - bottom).
#include "engine/core/Geometry.h"
#include "engine/scene/ContentFile.h"

namespace Vellora {

class VellAtlasItem {
public:
    VellAtlasItem() = default;
    /// From one entry of an atlas description ("w", "h", "l", "r", "t", "b"). A missing number
    /// reads as 0; one that is not a number, not finite or out of range reads as 0 too and sets
    /// `*badNumber`, so the reader can say so once per description.
    explicit VellAtlasItem(const engine::Json& entry, bool* badNumber = nullptr);

    engine::Vector2 Size() const { return _size; }
    void SetSize(engine::Vector2 size) { _size = size; }
    engine::Rect UVs() const { return _uvs; }
    void SetUVs(const engine::Rect& uvs) { _uvs = uvs; }

private:
    engine::Vector2 _size{0};
    engine::Rect _uvs;
};

} // namespace Vellora
