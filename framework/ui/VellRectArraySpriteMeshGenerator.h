#pragma once
/// The sprite mesh generator of rows and columns of separate quads over its frame, with padding
/// between cells. The callbacks, when set, give the counts and each cell's frame and UVs; a
/// rectangle they return stays in use for the cells after it.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "framework/ui/VellSpriteMeshGenerator.h"

namespace Vellora {

class VellRectArraySpriteMeshGenerator : public VellSpriteMeshGenerator {
public:
    engine::Slot<int(VellRectArraySpriteMeshGenerator&)> rowCount;
    engine::Slot<int(VellRectArraySpriteMeshGenerator&)> columnCount;
    engine::Slot<engine::Rect(VellRectArraySpriteMeshGenerator&, int row, int column)> frameForItemAtRowAndColumn;
    engine::Slot<engine::Rect(VellRectArraySpriteMeshGenerator&, int row, int column)> uvsForItemAtRowAndColumn;

    std::shared_ptr<engine::Mesh> CreateMesh() override;

    int RowCount() const { return _rowCount; }
    void SetRowCount(int rows) { _rowCount = rows < 1 ? 1 : rows; }
    int ColumnCount() const { return _columnCount; }
    void SetColumnCount(int columns) { _columnCount = columns < 1 ? 1 : columns; }
    engine::Vector2 Padding() const { return _padding; }
    void SetPadding(engine::Vector2 padding) { _padding = padding; }

private:
    int _rowCount = 1;
    int _columnCount = 1;
    engine::Vector2 _padding{0, 0};
};

} // namespace Vellora
