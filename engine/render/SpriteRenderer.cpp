/*
 * Keeps one quad mesh per sprite and rebuilds it in CollectDraws when CurrentKey differs from the
 * key of the last build. The public fields can therefore be changed directly, with no call to
 * follow. Bounds come from the fields rather than the mesh, so culling works before the first
 * build.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void SpriteRenderer::SetSprite(std::shared_ptr<Texture2D> texture, Rect pixels) {
    m_texture = std::move(texture);
    // Both sides must be empty to select the whole texture. A rectangle with one empty side is
    // stored as given, and CollectDraws then draws nothing.
    if (m_texture && pixels.width <= 0 && pixels.height <= 0)
        pixels = {0, 0, float(m_texture->GetWidth()), float(m_texture->GetHeight())};
    m_rect = pixels;
}

SpriteRenderer::Key SpriteRenderer::CurrentKey() const {
    // Only the texture's size matters to the mesh, through its UVs; the texture itself travels
    // with each draw item, so swapping in one of equal size needs no rebuild.
    return {m_rect, color, pixelsPerUnit, pivot, flipX, flipY, m_texture ? m_texture->GetWidth() : 0,
            m_texture ? m_texture->GetHeight() : 0};
}

void SpriteRenderer::Rebuild() {
    if (!m_mesh) m_mesh = std::make_shared<Mesh>();
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    const float w = m_rect.width / ppu, h = m_rect.height / ppu;
    // A 200x100 pixel picture at 100 pixels per unit with pivot (0.5, 0.5) gives w = 2, h = 1 and
    // a lower left corner at (-1, -0.5).
    const float x0 = -pivot.x * w, y0 = -pivot.y * h;
    const float tw = float(m_texture->GetWidth()), th = float(m_texture->GetHeight());
    float u0 = m_rect.x / tw, u1 = m_rect.xMax() / tw, v0 = m_rect.y / th, v1 = m_rect.yMax() / th;
    // Flipping swaps UVs and leaves the corners alone, so the picture mirrors in place whatever
    // the pivot.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    m_mesh->Clear();
    m_mesh->SetVertices({{x0, y0, 0}, {x0 + w, y0, 0}, {x0 + w, y0 + h, 0}, {x0, y0 + h, 0}});
    m_mesh->SetUV({{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
    m_mesh->SetColors({color, color, color, color});
    m_mesh->SetNormals({math::Back, math::Back, math::Back, math::Back});
    m_mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    m_built = CurrentKey();
    m_hasMesh = true;
}

Bounds SpriteRenderer::GetLocalBounds() const {
    if (!m_texture) return Bounds();
    // The fallback and the pivot offset must match Rebuild, or culling would test a different box
    // from the quad drawn.
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    const float w = m_rect.width / ppu, h = m_rect.height / ppu;
    return Bounds(Vector3((0.5f - pivot.x) * w, (0.5f - pivot.y) * h, 0), Vector3(w, h, 0));
}

void SpriteRenderer::CollectDraws(const Camera&, std::vector<DrawItem>& out) {
    if (!m_texture || m_rect.width <= 0 || m_rect.height <= 0) return;
    if (!m_hasMesh || !(m_built == CurrentKey())) Rebuild();
    const Material* material = GetSharedMaterial().get();
    if (!material) {
        if (!m_defaultMaterial) {
            m_defaultMaterial = std::make_shared<Material>(ShaderKind::Transparent, "Sprite");
        }
        material = m_defaultMaterial.get();
    }
    out.push_back(MakeItem(*material, *m_mesh, GetTransform().GetLocalToWorldMatrix(), m_texture.get()));
}

} // namespace engine
