/*
 * Turns an image's settings into quads: one for a simple or filled image, up to nine for a sliced
 * one. The sprite's pixel rectangle is first converted to texture fractions; without a sprite or
 * texture these stay 0 to 1 and the border stays zero. The image type then picks the branch.
 */
#include "engine/canvas/CanvasImage.h"

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

void CanvasImage::Build(const Rect& rect, Color tint, CanvasQuads& out) {
    Vector2 uv0(0), uv1(1);
    Vector4 border(0);
    if (sprite && sprite->texture) {
        const float tw = float(sprite->texture->GetWidth()), th = float(sprite->texture->GetHeight());
        uv0 = {sprite->rect.x / tw, sprite->rect.y / th};
        uv1 = {sprite->rect.xMax() / tw, sprite->rect.yMax() / th};
        border = sprite->border;
    }
    const Vector2 p0(rect.x, rect.y), p1(rect.xMax(), rect.yMax());
    if (type == ImageType::Filled) {
        // Position and texture coordinates are cut by the same fraction, so the picture is
        // uncovered, not squeezed. For x from 0 to 200, fillOrigin 1 and t 0.25, the quad runs
        // from 150 to 200.
        const float t = Mathf::Clamp01(fillAmount);
        if (t <= 0) return;
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        Vector2 q0 = p0, q1 = p1, w0 = uv0, w1 = uv1;
        if (fillOrigin == 0) {
            q1[axis] = p0[axis] + (p1[axis] - p0[axis]) * t;
            w1[axis] = uv0[axis] + (uv1[axis] - uv0[axis]) * t;
        } else {
            q0[axis] = p1[axis] - (p1[axis] - p0[axis]) * t;
            w0[axis] = uv1[axis] - (uv1[axis] - uv0[axis]) * t;
        }
        out.Add(q0, q1, w0, w1, tint);
        return;
    }
    // Past this test the sprite and its texture are non-null, which the divisions below need.
    if (type == ImageType::Simple || border == Vector4(0) || !sprite || !sprite->texture) {
        out.Add(p0, p1, uv0, uv1, tint);
        return;
    }
    // Sliced: three columns and rows; borders shrink together when the rectangle is too small.
    const float tw = float(sprite->texture->GetWidth()), th = float(sprite->texture->GetHeight());
    float l = border.x, b = border.y, r = border.z, t = border.w;
    // Borders of 20 and 20 in a width of 30 give 0.75, so each is drawn 15 wide. The texture cuts
    // below stay unscaled, so the whole border still shows.
    const float sx = l + r > rect.width && l + r > 0 ? rect.width / (l + r) : 1.0f;
    const float sy = b + t > rect.height && b + t > 0 ? rect.height / (b + t) : 1.0f;
    const float xs[4] = {p0.x, p0.x + l * sx, p1.x - r * sx, p1.x};
    const float ys[4] = {p0.y, p0.y + b * sy, p1.y - t * sy, p1.y};
    const float us[4] = {uv0.x, uv0.x + l / tw, uv1.x - r / tw, uv1.x};
    const float vs[4] = {uv0.y, uv0.y + b / th, uv1.y - t / th, uv1.y};
    // Columns or rows without extent are skipped, such as the left column when the left border is
    // 0.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            if (xs[x + 1] > xs[x] && ys[y + 1] > ys[y])
                out.Add({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, tint);
}

} // namespace engine
