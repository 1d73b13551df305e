#pragma once
/// A picture on a canvas: its sprite stretched over the rectangle (simple), with the sprite's
/// border kept at its size while the middle stretches (sliced), or cut to `fillAmount` of the
/// rectangle along one axis from one end (filled). Without a sprite it is a plain colour.
#include <memory>

#include "engine/canvas/CanvasGraphic.h"
#include "engine/canvas/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };

class CanvasImage final : public CanvasGraphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// 0: from the left (or the bottom); 1: from the right (or the top).
    int fillOrigin = 0;
    float fillAmount = 1.0f;

    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }

    void Build(const Rect& rect, Color tint, CanvasQuads& out) override;
    const Texture2D* GetTexture() override { return sprite ? sprite->texture.get() : nullptr; }
};

} // namespace engine
