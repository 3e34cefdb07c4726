// Neighbour links by geometry: the distance threshold, the direction rules, the height that
// only enters the distance, inactive cells, and the later cell winning a direction.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/math/Vector.h"
#include "src/board/Grid/GridCell.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Direction = GridCell::Direction;

// Places bare grid cells in an empty world, lets one of them identify its neighbours from a list,
// and reads back the eight direction links. The same fixture also checks the grid map, which
// creates its own cells once its fields are set and a frame has run. Cells belong to the running
// world, so tests that loop over cases reset it first and build new ones each time.
class GridCellTest : public testsupport::HeadlessWorld {
protected:
    GridCell* CellAt(engine::Vector3 position) {
        engine::SceneObject* object = engine::SceneObject::Create("Cell");
        object->GetTransform()->SetPosition(position);
        return object->AddComponent<GridCell>();
    }
    // The link array is indexed by the direction's numeric value, and a null entry means no
    // neighbour on that side.
    static GridCell* Link(const GridCell* cell, Direction direction) {
        return cell->GetGridNeighbors()[static_cast<std::size_t>(direction)];
    }
};

// Offsets need not be exact: (0.3, 0, -1) still counts as Down and (-1, 0, 0.2) as Left, while a
// full unit on both axes gives a diagonal.
TEST_F(GridCellTest, EachOtherCellWithinTheThresholdTakesTheFirstDirectionItsOffsetMatches) {
    struct Case {
        engine::Vector3 offset;
        int direction;  // -1: not a neighbour
    };
    // The threshold is 1.5 in three dimensions. With a height of 1 the distance is about 1.41 and
    // the cell links; with 1.2 it is about 1.56 and it does not.
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f}, static_cast<int>(Direction::Right)},
        {{-1.0f, 0.0f, 0.2f}, static_cast<int>(Direction::Left)},
        {{0.0f, 0.0f, 1.0f}, static_cast<int>(Direction::Up)},
        {{0.3f, 0.0f, -1.0f}, static_cast<int>(Direction::Down)},
        {{1.0f, 0.0f, 1.0f}, static_cast<int>(Direction::TopRight)},
        {{-1.0f, 0.0f, 1.0f}, static_cast<int>(Direction::TopLeft)},
        {{1.0f, 0.0f, -1.0f}, static_cast<int>(Direction::BottomRight)},
        {{-1.0f, 0.0f, -1.0f}, static_cast<int>(Direction::BottomLeft)},
        {{1.5f, 0.0f, 0.0f}, static_cast<int>(Direction::Right)},  // exactly at the threshold counts
        {{1.51f, 0.0f, 0.0f}, -1},
        {{1.0f, 1.0f, 0.0f}, static_cast<int>(Direction::Right)},  // height only enters the distance
        {{1.0f, 1.2f, 0.0f}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y << "," << c.offset.z);
        // Drops the previous case's cells, so only this pair exists.
        engine::Runtime::Reset();
        GridCell* own = CellAt({2.0f, 0.0f, 3.0f});
        GridCell* other = CellAt(engine::Vector3(2.0f, 0.0f, 3.0f) + c.offset);
        // The cell itself is in the list, as in a whole grid, and must not become its own
        // neighbour.
        own->IdentifyNeighbors({own, other});
        const auto links = own->GetGridNeighbors();
        // Checks all eight links, so a cell that also landed in a second direction fails; with -1
        // every link must be null.
        for (int d = 0; d < 8; ++d) EXPECT_EQ(links[static_cast<std::size_t>(d)], d == c.direction ? other : nullptr) << d;
    }
}

// The later cell is also the farther one, about 1.20 against 1.0, so list order decides and not
// distance. The hidden cell would be the Up neighbour if it were active.
TEST_F(GridCellTest, ALaterCellWinsItsDirectionAndInactiveCellsAreSkipped) {
    GridCell* own = CellAt({0.0f, 0.0f, 0.0f});
    GridCell* first = CellAt({1.0f, 0.0f, 0.0f});
    GridCell* later = CellAt({1.2f, 0.0f, 0.1f});
    GridCell* hidden = CellAt({0.0f, 0.0f, 1.0f});
    hidden->GetSceneObject()->SetActive(false);
    own->IdentifyNeighbors({own, first, later, hidden});
    EXPECT_EQ(Link(own, Direction::Right), later);
    EXPECT_EQ(Link(own, Direction::Up), nullptr);
}

}  // namespace

#include "src/board/Grid/GridMap.h"

namespace {

// Three columns of width 2 centre on zero at x = -2, 0 and 2; two rows of height 1 sit at -0.5 and
// 0.5. Top-down grids lay the rows along z, others along y.
TEST_F(GridCellTest, AGridMapLaysItsCellsOutCentredOnItsParent) {
    for (bool topDown : {true, false}) {
        SCOPED_TRACE(topDown);
        engine::Runtime::Reset();
        engine::SceneObject* quad = engine::SceneObject::Create("Quad");
        engine::SceneObject* parent = engine::SceneObject::Create("Grid");
        auto* map = parent->AddComponent<GridMap>();
        map->_gridX = 3;
        map->_gridY = 2;
        map->_cellSizeX = 2.0f;
        map->_cellSizeY = 1.0f;
        map->_quad = quad;
        map->_topDown = topDown;
        // The cells are read only after this frame, which runs with all the fields set.
        Step();
        const auto& cells = map->GetGridMap();
        // The outer index is the column and the inner one the row; the size checks stop the test
        // before the lookups below could run out of range.
        ASSERT_EQ(cells.size(), 3u);
        ASSERT_EQ(cells[0].size(), 2u);
        const auto at = [&](int i, int j) { return cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]->GetTransform()->LocalPosition(); };
        EXPECT_EQ(at(0, 0), topDown ? engine::Vector3(-2.0f, 0.0f, -0.5f) : engine::Vector3(-2.0f, -0.5f, 0.0f));
        EXPECT_EQ(at(2, 1), topDown ? engine::Vector3(2.0f, 0.0f, 0.5f) : engine::Vector3(2.0f, 0.5f, 0.0f));
        EXPECT_EQ(cells[1][0]->GetTransform()->Parent(), parent->GetTransform());
    }
}

}  // namespace
