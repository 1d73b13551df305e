#pragma once
/// A picture for canvas images: a rectangle of a texture (in texture pixels, y up) and, for
/// sliced images, the border in pixels (left, bottom, right, top) that keeps its size while the
/// middle stretches. Loaded from content as a whole PNG; atlases and code make them from parts.
/// Shared through std::shared_ptr; the texture is shared with whoever else shows it.
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ResourceCache.h"

namespace engine {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;
    Vector4 border{0};

    /// The whole texture when `rect` is left empty.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect = {}, Vector4 border = Vector4(0));
    /// The resource loader: the PNG's whole picture; none (logged) when it cannot be read.
    static std::shared_ptr<Sprite> Load(const ContentFile& file);
};

} // namespace engine
