// Bomb barrels created by their cells: each kind gets the values authored on its cell, and a
// value left at -1 keeps the barrel's own.
#include <gtest/gtest.h>

#include "src/towers/DeathEffects/BombInteractables.h"
#include "tests/board/CellObjects/CellObjectWorld.h"

namespace {

// Each kind gets a template under a name, and a cell asks for it by that same name in its JSON
// together with the values it wants changed. Once the board has started, the object found on each
// cell is cast to the expected class and its fields are read back. Fields the JSON leaves out show
// the barrel's own value.
class BarrelCells : public cellobjecttest::CellObjectWorld {};

TEST_F(BarrelCells, EachBarrelTakesTheValuesItsCellHandsIt) {
    WriteObject("ExplosiveBomb", "ExplosiveInteractable");
    WriteObject("FireBomb", "FireInteractable");
    WriteObject("FreezeBomb", "FreezeInteractable");
    StartWithCells({{{0, 0}, R"("_interactableType":"ExplosiveBomb","_interactableBlastRadius":5)"},
                    {{2, 2}, R"("_interactableType":"FireBomb","_interactableDamage":200,"_interactableBlastRadius":-1,)"
                             R"("_interactableTickTime":2,"_interactableTickBlastRadius":1.5)"},
                    {{4, 4}, R"("_interactableType":"FreezeBomb","_interactableStunMod":0.25,"_interactableStunTime":0)"}});

    auto* explosive = dynamic_cast<ExplosiveInteractable*>(ObjectOn(Cell(0, 0)));
    ASSERT_NE(explosive, nullptr);
    // No damage is authored on this cell, so 500 is the barrel's own, while the authored radius of
    // 5 replaces its 3.
    EXPECT_FLOAT_EQ(explosive->_damage, 500.0f);
    EXPECT_FLOAT_EQ(explosive->_blastRadius, 5.0f);

    auto* fire = dynamic_cast<FireInteractable*>(ObjectOn(Cell(2, 2)));
    ASSERT_NE(fire, nullptr);
    EXPECT_FLOAT_EQ(fire->_damage, 200.0f);
    // The -1 is stored here: given a damage of 200, the fire barrel takes the radius along with
    // it.
    EXPECT_FLOAT_EQ(fire->_blastRadius, -1.0f);
    EXPECT_FLOAT_EQ(fire->_tickTime, 2.0f);
    EXPECT_FLOAT_EQ(fire->_tickBlastRadius, 1.5f);
    EXPECT_FLOAT_EQ(fire->_tickDamage, 35.0f);
    EXPECT_FLOAT_EQ(fire->_hangTime, 10.0f);

    auto* freeze = dynamic_cast<FreezeInteractable*>(ObjectOn(Cell(4, 4)));
    ASSERT_NE(freeze, nullptr);
    EXPECT_FLOAT_EQ(freeze->_stunMod, 0.25f);
    // An authored 0 counts as a value, so the stun time becomes 0.
    EXPECT_FLOAT_EQ(freeze->_stunTime, 0.0f);
    EXPECT_FLOAT_EQ(freeze->_damage, 50.0f);
    EXPECT_FLOAT_EQ(freeze->_blastRadius, 3.0f);
}

}  // namespace
