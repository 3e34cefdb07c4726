// Grid layout: how many cells fit, then each child's cell from the start corner.
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectNode.h"

namespace engine {
namespace {

// Division rounded up: 7 children at 3 per row give (7 + 2) / 3 = 3 rows. A divisor of 0 or less
// returns the count instead of dividing.
int CeilDiv(int count, int per) { return per <= 0 ? count : (count + per - 1) / per; }

}  // namespace

// A count of at least 1 keeps the division and remainder in _SetCellsAlongAxis away from zero.
void GridLayout::SetConstraintCount(int count) { _Set(_constraintCount, std::max(1, count)); }

void GridLayout::CalculateLayoutInputHorizontal() {
    ChildLayout::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(_rectChildren.size());
    int minColumns = 0;
    int preferredColumns = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, _constraintCount);
    } else {
        minColumns = 1;
        // Prefers a grid close to square: 10 children have a root of about 3.16, so 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    float padding = Padding().Horizontal();
    // Each column brings one spacing, but there is one gap fewer than columns, so the last is
    // taken off. Three cells of 100 with spacing 10 need 330 - 10 = 320 plus padding.
    _SetLayoutInputForAxis(padding + (_cellSize.x + _spacing.x) * static_cast<float>(minColumns) - _spacing.x,
                           padding + (_cellSize.x + _spacing.x) * static_cast<float>(preferredColumns) - _spacing.x,
                           -1.0f, 0);
}

void GridLayout::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(_rectChildren.size());
    int minRows = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, _constraintCount);
    } else if (_constraint == Constraint::FixedRowCount) {
        minRows = _constraintCount;
    } else {
        // A flexible grid's height depends on its width, so the width must be settled before this
        // runs. Without padding, a width of 320 with cells of 100 and spacing 10 gives 330.001 /
        // 110, so 3 columns, and 7 children need 3 rows. The 0.001 keeps an exact fit from being
        // rounded down to one column fewer.
        RectNode* rect = _Rect();
        float width = rect ? rect->Size().x : 0.0f;
        int cellsX = std::max(1, static_cast<int>(std::floor((width - Padding().Horizontal() + _spacing.x + 0.001f) /
                                                             (_cellSize.x + _spacing.x))));
        minRows = CeilDiv(count, cellsX);
    }
    float space = Padding().Vertical() + (_cellSize.y + _spacing.y) * static_cast<float>(minRows) - _spacing.y;
    _SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayout::SetLayoutHorizontal() { _SetCellsAlongAxis(0); }

void GridLayout::SetLayoutVertical() {
    _SetCellsAlongAxis(1);
    _FinishLayout();
}

// Axis 0 sets only anchors and sizes. Axis 1 places the children in both directions, because the
// number of columns and rows depends on the final width and height.
void GridLayout::_SetCellsAlongAxis(int axis) {
    const int count = static_cast<int>(_rectChildren.size());
    if (axis == 0) {
        // Sizes first; the positions need both axes and are set in the vertical pass.
        for (RectNode* child : _rectChildren) {
            child->SetAnchors(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f));
            child->SetSizeDelta(_cellSize);
        }
        return;
    }
    RectNode* rect = _Rect();
    // An empty grid must stop here: the clamps below would get an upper limit of 0 under a lower
    // limit of 1, which std::clamp does not allow.
    if (!rect || count == 0) return;
    const Vector2 size = rect->Size();

    int cellsX = 1;
    int cellsY = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        cellsX = _constraintCount;
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (_constraint == Constraint::FixedRowCount) {
        cellsY = _constraintCount;
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        auto fit = [](float available, float cell, float spacing) {
            if (cell + spacing <= 0.0f) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((available + spacing + 0.001f) / (cell + spacing))));
        };
        cellsX = fit(size.x - Padding().Horizontal(), _cellSize.x, _spacing.x);
        cellsY = fit(size.y - Padding().Vertical(), _cellSize.y, _spacing.y);
    }

    // The corner's number holds two choices: the remainder says right, the quotient says lower.
    // UpperRight is 1 and gives (1, 0); LowerRight is 3 and gives (1, 1). Renumbering the enum
    // would break this.
    const int cornerX = static_cast<int>(_startCorner) % 2;
    const int cornerY = static_cast<int>(_startCorner) / 2;
    int perMainAxis;
    int actualX;
    int actualY;
    if (_startAxis == StartAxis::Horizontal) {
        // perMainAxis is where the filling wraps, while actualX and actualY are the cells really
        // taken up. With room for 5 columns and only 2 children, actualX is 2, so alignment and
        // mirroring work on a block two cells wide.
        perMainAxis = cellsX;
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    }
    Vector2 required(static_cast<float>(actualX) * _cellSize.x + static_cast<float>(actualX - 1) * _spacing.x,
                     static_cast<float>(actualY) * _cellSize.y + static_cast<float>(actualY - 1) * _spacing.y);
    Vector2 start(_GetStartOffset(0, required.x), _GetStartOffset(1, required.y));

    for (int i = 0; i < count; ++i) {
        int x = _startAxis == StartAxis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = _startAxis == StartAxis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirrors within the used block. With 3 columns filled row by row, child 3 falls at x 0, y
        // 1; from a right corner its x becomes 3 - 1 - 0 = 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectNode* child = _rectChildren[static_cast<std::size_t>(i)];
        _SetChildAlongAxis(child, 0, start.x + (_cellSize.x + _spacing.x) * static_cast<float>(x), _cellSize.x, 1.0f);
        _SetChildAlongAxis(child, 1, start.y + (_cellSize.y + _spacing.y) * static_cast<float>(y), _cellSize.y, 1.0f);
    }
}

}  // namespace engine
