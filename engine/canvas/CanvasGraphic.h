#pragma once
/// What a canvas element draws: a base for images and texts. Each builds its quads in its
/// rectangle's space; the canvas places them on screen and draws them in tree order (later
/// siblings and children on top). A graphic that is a touch target stops touches that reach it.
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// Quads of one graphic, in its rectangle's space.
struct CanvasQuads {
    std::vector<Vector3> positions;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;
    void Add(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color c);
};

class CanvasGraphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    /// Appends this graphic's quads for a rectangle; `tint` is its colour with the groups' alpha.
    virtual void Build(const Rect& rect, Color tint, CanvasQuads& out) = 0;
    /// The texture the quads sample; none draws them in plain colour.
    virtual const Texture2D* GetTexture() = 0;

private:
    friend class Canvas;
    std::shared_ptr<Mesh> m_mesh;
};

} // namespace engine
