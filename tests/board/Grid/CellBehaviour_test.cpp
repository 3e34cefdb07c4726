// The cell's own rules: taps on cell objects set or clear the focus target, releases off the
// cells drop a focus on a cell object but not on an enemy, cell objects block placement until
// they remove themselves, and blocked actions leave the board alone.
#include <gtest/gtest.h>

#include "tests/support/BoardWorld.h"

namespace {

using testsupport::BoardWorld;
using testsupport::FakeCellObject;

class CellBehaviourTest : public BoardWorld {
protected:
    void SetUp() override {
        BoardWorld::SetUp();
        // Cell objects are created by their own subsystem through the board's hook.
        BoardLinks::Hooks::CreateInteractable = [](CellBehaviour& cell) -> IHealthOwner* {
            engine::SceneObject* object = engine::SceneObject::Create("CellObject");
            object->GetTransform()->SetParent(cell.GetContentParent(), false);
            auto* owner = object->AddComponent<FakeCellObject>();
            Health* health = object->AddComponent<Health>();
            health->SetInteractableBase(owner);
            owner->health = health;
            return owner;
        };
        StartMatch(BoardTemplate(4, 4, false));
        FocusTarget::Set(nullptr);
    }

    Health* Object(CellBehaviour* cell, const std::string& type) {
        cell->AddInteractable(type);
        cell->Init(board);
        return cell->GetInteractable()->GetHealth();
    }

    // An enemy's health, as the enemy focus tap sets it.
    Health* EnemyHealth() {
        engine::SceneObject* object = engine::SceneObject::Create("Enemy");
        auto* owner = object->AddComponent<FakeCellObject>();
        Health* health = object->AddComponent<Health>();
        health->SetEnemyBase(owner);
        return health;
    }
};

TEST_F(CellBehaviourTest, TappingADestructibleCellObjectFocusesItAndOtherObjectsClearSuchAFocus) {
    Health* cash = Object(Cell(0, 0), "Cash");
    struct Case {
        const char* type;
        CellBehaviour* cell;
    };
    const Case cases[] = {{"Blocked", Cell(1, 0)}, {"RV", Cell(2, 0)}, {"NonDestructible", Cell(3, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Object(c.cell, c.type);
        Cell(0, 0)->TriggerClick();
        EXPECT_EQ(FocusTarget::Get(), cash);
        EXPECT_TRUE(FocusTarget::IsCellObject());
        c.cell->TriggerClick();
        EXPECT_EQ(FocusTarget::Get(), nullptr);
        EXPECT_EQ(board->GetCurrentMouseSelected(), c.cell);  // still the selected cell
    }
}

TEST_F(CellBehaviourTest, ReleasesOffTheCellsDropACellObjectFocusButKeepAnEnemyFocus) {
    Health* cash = Object(Cell(0, 0), "Cash");
    Cell(0, 0)->TriggerClick();
    ASSERT_EQ(FocusTarget::Get(), cash);
    // A press and release that ends off the cells: nothing is selected.
    pointer->OnPointerDown().Raise();
    pointer->OnPointerUp().Raise();
    EXPECT_EQ(FocusTarget::Get(), nullptr);

    Health* enemy = EnemyHealth();
    FocusTarget::Set(enemy);
    pointer->OnPointerDown().Raise();
    pointer->OnPointerUp().Raise();
    Cell(3, 3)->TriggerClick();  // a tap on a cell without an object
    EXPECT_EQ(FocusTarget::Get(), enemy);
    EXPECT_TRUE(FocusTarget::IsEnemy());

    // While the shop blocks actions a release keeps a cell-object focus.
    Cell(0, 0)->TriggerClick();
    shop->blocked = true;
    pointer->OnPointerDown().Raise();
    pointer->OnPointerUp().Raise();
    EXPECT_EQ(FocusTarget::Get(), cash);
    // The match set-up clears any focus through the match's seam.
    MatchSeams::ResetFocusTarget();
    EXPECT_EQ(FocusTarget::Get(), nullptr);
}

TEST_F(CellBehaviourTest, ACellObjectBlocksPlacementUntilItRemovesItself) {
    auto ball = Tower("weapons.ball", 3);
    auto wide = Tower("weapons.wide", 3, static_cast<int>(GamePieceLayoutSlot::Right));
    Object(Cell(1, 1), "Obstacle");
    EXPECT_EQ(Buy(ball, Cell(1, 1)), nullptr);
    EXPECT_EQ(Buy(wide, Cell(0, 1)), nullptr);  // the footprint reaches it
    // A type without a template makes no object but keeps the cell blocked.
    BoardLinks::Hooks::CreateInteractable = nullptr;
    Cell(2, 2)->AddInteractable("Unknown");
    Cell(2, 2)->Init(board);
    EXPECT_EQ(Cell(2, 2)->GetInteractable(), nullptr);
    EXPECT_EQ(Buy(ball, Cell(2, 2)), nullptr);

    Cell(1, 1)->RemoveInteractable();
    EXPECT_NE(Buy(wide, Cell(0, 1)), nullptr);
}

TEST_F(CellBehaviourTest, WhileActionsAreBlockedPressesAndTapsLeaveTheBoardAlone) {
    GamePieceObject* piece = Buy(Tower("weapons.ball", 3), Cell(2, 2));
    shop->blocked = true;
    Cell(2, 2)->TriggerDown();
    Cell(2, 2)->TriggerClick();
    EXPECT_TRUE(drag->armed.empty());
    EXPECT_EQ(board->GetCurrentMouseSelected(), nullptr);
    shop->blocked = false;
    // Nor does a press start a second drag while one runs.
    drag->dragging = true;
    Cell(2, 2)->TriggerDown();
    EXPECT_TRUE(drag->armed.empty());
    drag->dragging = false;
    EXPECT_EQ(piece->GetCenterCell(), Cell(2, 2));
}

}  // namespace
