// GridLayout: children in cells of one size, filled row by row or column by column from
// a chosen corner, with an optional fixed number of columns or rows.
#pragma once

#include "engine/ui/ChildLayout.h"

namespace engine {

class GridLayout : public ChildLayout {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner StartCorner() const { return _startCorner; }
    void SetStartCorner(Corner corner) { _Set(_startCorner, corner); }
    StartAxis GetStartAxis() const { return _startAxis; }
    void SetStartAxis(StartAxis axis) { _Set(_startAxis, axis); }
    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(const Vector2& size) { _Set(_cellSize, size); }
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(const Vector2& spacing) { _Set(_spacing, spacing); }
    Constraint GetConstraint() const { return _constraint; }
    void SetConstraint(Constraint constraint) { _Set(_constraint, constraint); }
    // Columns (or rows) of a fixed constraint; at least 1.
    int ConstraintCount() const { return _constraintCount; }
    void SetConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void _SetCellsAlongAxis(int axis);

    Corner _startCorner = Corner::UpperLeft;
    StartAxis _startAxis = StartAxis::Horizontal;
    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing{0.0f, 0.0f};
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace engine
