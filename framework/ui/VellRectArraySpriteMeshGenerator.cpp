/*
 * Builds a single mesh of rows by columns quads across the sprite's frame, with padding between
 * neighbours. Optional callbacks supply the counts and each cell's rectangle and texture
 * coordinates; without them the cells are equal and share one UV rectangle.
 */
#include "framework/ui/VellRectArraySpriteMeshGenerator.h"

#include <string>

#include "engine/core/Log.h"
#include "framework/ui/UiTolerance.h"

namespace Vellora {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

std::shared_ptr<engine::Mesh> VellRectArraySpriteMeshGenerator::CreateMesh() {
    const Rect frame = RectOfBox(Frame());
    if (Approximately(frame.width, 0.0f) || Approximately(frame.height, 0.0f)) return nullptr;
    if (rowCount) SetRowCount(rowCount(*this));
    if (columnCount) SetColumnCount(columnCount(*this));
    const int R = _rowCount, C = _columnCount;
    // The product is widened before multiplying so that large counts cannot overflow int, and it
    // is checked before the arrays are allocated.
    const long long cells = (long long)R * C;
    if (cells * 4 > kMaxVertices) {
        engine::LogWarning("WARNING: (" + GetName() + ") an array of " + std::to_string(R) + " x " + std::to_string(C) +
                               " quads has more than " + std::to_string(kMaxVertices) + " vertices; no mesh is built",
                           this);
        return nullptr;
    }
    std::vector<Vector3> vertices(std::size_t(cells) * 4), normals(std::size_t(cells) * 4);
    std::vector<Vector2> uvs(std::size_t(cells) * 4);
    std::vector<int> triangles(std::size_t(cells) * 6);
    const float z = Frame().center.z;
    // The gaps are taken off before dividing: a frame 10 wide with 3 columns and padding 0.5 gives
    // cells (10 - 1) / 3 = 3 wide, starting at offsets 0, 3.5 and 7.
    Rect cell(frame.x, frame.y, (frame.width - _padding.x * float(C - 1)) / float(C),
              (frame.height - _padding.y * float(R - 1)) / float(R));
    Rect uv = UVs();
    for (int r = 0; r < R; ++r) {
        cell.x = frame.x;
        for (int c = 0; c < C; ++c) {
            if (frameForItemAtRowAndColumn) cell = frameForItemAtRowAndColumn(*this, r, c);
            if (uvsForItemAtRowAndColumn) uv = uvsForItemAtRowAndColumn(*this, r, c);
            const int i = c + r * C;
            InsertRect(vertices, normals, uvs, triangles, i * 4, i * 6, BoxOfRect(cell, z), uv);
            cell.x += cell.width + _padding.x;
        }
        cell.y += cell.height + _padding.y;
    }
    return Hold(MakeMesh(std::move(vertices), std::move(triangles), std::move(uvs), std::move(normals)));
}

} // namespace Vellora
