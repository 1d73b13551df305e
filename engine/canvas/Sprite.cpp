/*
 * Builds sprites from a texture already in memory or from a content file, the latter going through
 * Create with its default rectangle and border.
 */
#include "engine/canvas/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector4 border) {
    auto s = std::make_shared<Sprite>();
    if (texture && rect.width <= 0 && rect.height <= 0)
        rect = Rect(0, 0, float(texture->GetWidth()), float(texture->GetHeight()));
    // The name must be read before the next line moves the texture away.
    s->name = texture ? texture->GetName() : std::string();
    s->texture = std::move(texture);
    s->rect = rect;
    s->border = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(const ContentFile& file) {
    std::shared_ptr<Texture2D> tex = Texture2D::LoadFromFile(file.fullPath);
    if (!tex) return nullptr;
    tex->SetName(file.name);
    return Create(std::move(tex));
}

} // namespace engine
