// GridCell: a cell of a hex grid with its eight neighbour links, found by geometry, and the
// pointer hooks the grid pointer calls on it.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
template <class T>
struct TemplateFieldsOf;
}

class GridCell : public engine::Component {
public:
    // The order of GetGridNeighbors.
    enum class Direction { Up, Down, Right, Left, TopRight, TopLeft, BottomRight, BottomLeft };
    static constexpr float DefaultNeighborDistanceThreshold = 1.5f;

    // Fills the eight links from the cells' world positions; a later cell matching the same
    // direction replaces an earlier one. Inactive cells and the cell itself are skipped.
    void IdentifyNeighbors(const std::vector<GridCell*>& allCells);
    // Up, down, right, left, top right, top left, bottom right, bottom left; none where missing.
    std::array<GridCell*, 8> GetGridNeighbors() const;

    virtual void TriggerEnter() {}
    virtual void TriggerExit() {}
    virtual void TriggerDown() {}
    virtual void TriggerUp() {}
    virtual void TriggerClick() {}

    // Largest centre distance at which another cell counts as a neighbour (world units).
    float neighborDistanceThreshold = DefaultNeighborDistanceThreshold;

protected:
    friend struct engine::TemplateFieldsOf<GridCell>;
    engine::Ref<GridCell> _upGridCell;
    engine::Ref<GridCell> _downGridCell;
    engine::Ref<GridCell> _rightGridCell;
    engine::Ref<GridCell> _leftGridCell;
    engine::Ref<GridCell> _topRightGridCell;
    engine::Ref<GridCell> _topLeftGridCell;
    engine::Ref<GridCell> _bottomRightGridCell;
    engine::Ref<GridCell> _bottomLeftGridCell;
};
