// The rectangular grid, centred on its parent.
#include "src/board/Grid/GridMap.h"

#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"

// Without a quad the map stays empty. A zero or negative _gridX creates no columns, while a zero
// _gridY still leaves one empty column per _gridX.
void GridMap::Start() {
    _gridMap.clear();
    const engine::SceneObject* quad = _quad.Get();
    if (!quad) return;
    engine::Transform* parent = _gridParent ? _gridParent.Get() : GetTransform();
    // Half the grid's width less half a cell puts the middle of the cell centres on the parent's
    // origin: four columns of size 1 give 1.5, so x runs -1.5, -0.5, 0.5, 1.5.
    const float offsetX = _cellSizeX * static_cast<float>(_gridX) * 0.5f - _cellSizeX * 0.5f;
    const float offsetY = _cellSizeY * static_cast<float>(_gridY) * 0.5f - _cellSizeY * 0.5f;
    for (int i = 0; i < _gridX; ++i) {
        auto& column = _gridMap.emplace_back();
        for (int j = 0; j < _gridY; ++j) {
            engine::SceneObject* cell = engine::Clone(quad, parent);
            const float x = _cellSizeX * static_cast<float>(i) - offsetX;
            const float r = _cellSizeY * static_cast<float>(j) - offsetY;
            // The position is local, so the grid follows the parent's own placement.
            cell->GetTransform()->SetLocalPosition(_topDown ? engine::Vector3(x, 0.0f, r) : engine::Vector3(x, r, 0.0f));
            column.emplace_back(cell);
        }
    }
}

ENGINE_TEMPLATE_FIELDS(GridMap, fields) {
    fields.Add("_gridX", &GridMap::_gridX)
        .Add("_gridY", &GridMap::_gridY)
        .Add("_cellSizeX", &GridMap::_cellSizeX)
        .Add("_cellSizeY", &GridMap::_cellSizeY)
        .Add("_quad", &GridMap::_quad)
        .Add("_gridParent", &GridMap::_gridParent)
        .Add("_topDown", &GridMap::_topDown);
}
