#pragma once
/// The sprite mesh generator of a grid of cells over its frame; the counts stay 1 or more.
#include "framework/ui/VellSpriteMeshGenerator.h"

namespace Vellora {

class VellGridSpriteMeshGenerator : public VellSpriteMeshGenerator {
public:
    std::shared_ptr<engine::Mesh> CreateMesh() override;
    int RowCount() const { return _rowCount; }
    void SetRowCount(int rows) { _rowCount = rows < 1 ? 1 : rows; }
    int ColCount() const { return _colCount; }
    void SetColCount(int cols) { _colCount = cols < 1 ? 1 : cols; }

private:
    int _rowCount = 1;
    int _colCount = 1;
};

} // namespace Vellora
