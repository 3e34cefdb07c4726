// Cell objects on a board: created by their cells from the template map with their health,
// blocking their cells until destroyed, paying (cash crates), the indestructible obstacle, and
// the tap that makes a destructible one the towers' focus.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "src/board/CellObjects/CellObjectKinds.h"
#include "src/gamedata/Design/Upgrades/UpgradeData.h"
#include "src/gamedata/Design/Upgrades/UpgradeSolverData.h"
#include "src/match/Stats/StatsManager.h"
#include "tests/board/CellObjects/CellObjectWorld.h"

namespace {

using cellobjecttest::CellObjectWorld;

// Places cell objects on a test board and checks what they do to their cells, the player's cash
// and the towers' focus. The fixture registers three templates before any match exists, because
// StartWithCells builds the template map from the objects written so far and then starts the
// match. Each test takes its object back through the cell, hits it through its health or taps the
// cell, and compares the state of object and cell afterwards.
class CellObjects : public CellObjectWorld {
protected:
    void SetUp() override {
        CellObjectWorld::SetUp();
        WriteObject("Cash", "CashInteractable");
        // The type a cell names and the component class are separate strings: "Rock" is found
        // through the template map, and the template then names the class.
        WriteObject("Rock", "DestructibleInteractable");
        WriteObject("NonDestructible", "NonDestructibleInteractable");
    }

    // Kills the object through its health, as a hit does.
    static void Destroy(InteractableBase* object) {
        ASSERT_NE(object, nullptr);
        // Takes the health that is left rather than the maximum, so it also finishes an object
        // that was hit before.
        object->GetHealth()->Damage(object->GetHealth()->CurrentHealth(), "weapons.test", DamageType::None);
    }
};

TEST_F(CellObjects, ADestructibleObjectBlocksItsCellUntilItIsDestroyed) {
    StartWithCells({{{1, 1}, R"("_interactableType":"Rock")"}});
    const auto tower = Tower("cannon", 1);
    CellBehaviour* cell = Cell(1, 1);
    InteractableBase* rock = ObjectOn(cell);
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->GetTransform()->Parent(), cell->GetContentParent());
    EXPECT_EQ(rock->GetCell(), cell);
    // Its health is the controller's for the cell's difficulty, with its bar shown.
    EXPECT_FLOAT_EQ(rock->GetHealth()->MaxHealth(), LevelManager::GetInteractableHealth(EnemyDifficulty::Normal));
    EXPECT_GT(rock->GetHealth()->MaxHealth(), 0.0f);
    EXPECT_TRUE(rock->_healthIndicator && rock->_healthIndicator->ActiveSelf());
    EXPECT_EQ(rock->GetHealth()->GetInteractableBase(), rock);

    // The same tower and cell are tried again after the rock is gone, so the object is what makes
    // this purchase fail.
    EXPECT_EQ(Buy(tower, cell), nullptr) << "no piece on a cell object";
    rock->GetHealth()->Damage(rock->GetHealth()->MaxHealth() / 2.0f, "weapons.test", DamageType::None);
    EXPECT_TRUE(cell->HasInteractable()) << "a hit that leaves health keeps it";
    EXPECT_TRUE(rock->GetSceneObject()->ActiveSelf());

    Destroy(rock);
    EXPECT_TRUE(rock->IsRemoved());
    EXPECT_FALSE(rock->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(cell->HasInteractable());
    EXPECT_NE(Buy(tower, cell), nullptr) << "the freed cell takes a piece";
}

TEST_F(CellObjects, TheIndestructibleObstacleHasInfiniteHealthAndNoBar) {
    StartWithCells({{{2, 2}, R"("_interactableType":"NonDestructible")"}});
    InteractableBase* obstacle = ObjectOn(Cell(2, 2));
    ASSERT_NE(obstacle, nullptr);
    // Compared exactly, since infinity has no rounding to allow for.
    EXPECT_EQ(obstacle->GetHealth()->MaxHealth(), std::numeric_limits<float>::infinity());
    EXPECT_FALSE(obstacle->_healthIndicator->ActiveSelf());
    // Infinity minus any finite float is still infinity, so even a hit of this size leaves the
    // health unchanged.
    obstacle->GetHealth()->Damage(1.0e30f, "weapons.test", DamageType::None);
    EXPECT_FALSE(obstacle->IsRemoved());
    EXPECT_TRUE(Cell(2, 2)->HasInteractable());
}

TEST_F(CellObjects, ATypeWithoutATemplateCreatesNothingAndKeepsTheCellBlocked) {
    // No template was written for "Unknown", so the map built here has no row for it.
    StartWithCells({{{3, 3}, R"("_interactableType":"Unknown")"}});
    EXPECT_EQ(Cell(3, 3)->GetInteractable(), nullptr);
    // The cell refuses the piece although its object pointer is null: a missing template must not
    // turn a blocked cell into a free one.
    EXPECT_EQ(Buy(Tower("cannon", 1), Cell(3, 3)), nullptr);
}

TEST_F(CellObjects, ACashCratePaysItsCashAfterTheCoinModifierRoundedHalfToEven) {
    StartWithCells({{{1, 1}, R"("_interactableType":"Cash","_interactableCoinsReward":10)"},
                    {{3, 3}, R"("_interactableType":"Cash","_interactableCoinsReward":0)"}});
    auto* crate = dynamic_cast<CashInteractable*>(ObjectOn(Cell(1, 1)));
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetCashReward(), 10);
    // The match has no waves yet, so nothing plays: the cash is credited at once.
    ASSERT_FALSE(LevelManager::IsPlaying());
    // Payments are measured against this balance, so the test doesn't depend on the starting cash.
    const int before = LevelManager::Cash();

    // 10 x 1.25 = 12.5 pays 12.
    content.WriteAsset("UpgradeSolverData", "UpgradeSolverData",
                       R"({"Solvers":[{"UpgradeId":"card.gain-percent","ModifierId":"modifier.gain-percent"}]})");
    // Drops the loaded solver data so that the asset written above is the one read next.
    ResourceHandler<UpgradeSolverData>::ResetForTests();
    UpgradeData card;
    card.Id = "card.gain-percent";
    // A value of 25 is a percentage: 1 + 25 / 100 gives the 1.25 checked below.
    card.RarityValues = {{UpgradeRarity::Rare, 25, 0.0f}};
    StatsManager::BuyUpgrade(card, UpgradeRarity::Rare, 0.0f);
    ASSERT_FLOAT_EQ(StatsManager::GetCoinsModifier(false), 1.25f);
    Destroy(crate);
    // 12.5 lies midway between 12 and 13 and goes to the even 12; rounding halves up would pay 13.
    EXPECT_EQ(LevelManager::Cash(), before + 12);

    Destroy(ObjectOn(Cell(3, 3)));
    EXPECT_EQ(LevelManager::Cash(), before + 12) << "a crate without cash pays nothing";
    EXPECT_FALSE(Cell(3, 3)->HasInteractable());
}

TEST_F(CellObjects, ATapOnADestructibleObjectMakesItTheFocusOthersDoNot) {
    StartWithCells({{{1, 1}, R"("_interactableType":"Rock")"}, {{2, 2}, R"("_interactableType":"NonDestructible")"}});
    InteractableBase* rock = ObjectOn(Cell(1, 1));
    ASSERT_NE(rock, nullptr);

    Cell(1, 1)->TriggerClick();
    // The focus holds the object's health, not the object itself.
    EXPECT_EQ(FocusTarget::Get(), rock->GetHealth());
    EXPECT_TRUE(FocusTarget::IsCellObject());

    Cell(2, 2)->TriggerClick();
    EXPECT_EQ(FocusTarget::Get(), nullptr) << "a tap on the obstacle clears a cell-object focus";

    // Focuses the rock again, so that it is destroyed while it is the focus and the last check
    // also covers a focus left behind.
    Cell(1, 1)->TriggerClick();
    Destroy(rock);
    Cell(1, 1)->TriggerClick();
    EXPECT_EQ(FocusTarget::Get(), nullptr) << "the freed cell is no focus";
}

}  // namespace
