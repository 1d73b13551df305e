/*
 * Appends one quad to four parallel arrays, offsetting its indices by the vertices already stored
 * so that many quads can share one set of arrays.
 */
#include "engine/canvas/CanvasGraphic.h"

namespace engine {

void CanvasQuads::Add(Vector2 mn, Vector2 mx, Vector2 uvMin, Vector2 uvMax, Color c) {
    const int b = int(positions.size());
    positions.insert(positions.end(), {{mn.x, mn.y, 0}, {mx.x, mn.y, 0}, {mx.x, mx.y, 0}, {mn.x, mx.y, 0}});
    uv.insert(uv.end(), {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}});
    colors.insert(colors.end(), {c, c, c, c});
    // With four vertices already stored, b is 4 and the triangles are 4,6,5 and 4,7,6.
    triangles.insert(triangles.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
}

} // namespace engine
