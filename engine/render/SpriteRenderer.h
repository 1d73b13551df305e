#pragma once
/// Draws one picture of a texture (a rectangle of it, in texture pixels, y up) as a quad facing
/// -z, `pixelsPerUnit` texture pixels to a world unit, centred on the pivot (0..1 across the
/// picture). With no shared material it draws with a transparent material of its own; the
/// sprite's texture is always the one shown, so sprites of many textures can share a material.
#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteRenderer final : public Renderer {
public:
    /// The whole texture when `pixels` is left empty.
    void SetSprite(std::shared_ptr<Texture2D> texture, Rect pixels = {});
    const std::shared_ptr<Texture2D>& GetTexture() const { return m_texture; }
    Rect GetSpriteRect() const { return m_rect; }

    Color color = Color::White();
    float pixelsPerUnit = 100.0f;
    Vector2 pivot{0.5f, 0.5f};
    bool flipX = false;
    bool flipY = false;

    Bounds GetLocalBounds() const override;
    void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) override;

private:
    void Rebuild();
    std::shared_ptr<Texture2D> m_texture;
    Rect m_rect;
    std::shared_ptr<Mesh> m_mesh;
    std::shared_ptr<Material> m_defaultMaterial;
    // What the mesh was last built from, to rebuild only on change.
    struct Key {
        Rect rect;
        Color color;
        float ppu;
        Vector2 pivot;
        bool fx, fy;
        int tw, th;
        bool operator==(const Key&) const = default;
    } m_built{};
    bool m_hasMesh = false;
    Key CurrentKey() const;
};

} // namespace engine
