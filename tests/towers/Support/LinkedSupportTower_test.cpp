// Linked support towers: their truncated own bonuses, the weapon's sums of one bonus per
// adjacent group with their indicators, and the link lines that stop short of both ends.
#include "src/towers/Support/LinkedSupportTower.h"

#include <gtest/gtest.h>

#include <tuple>

#include "engine/render/Lines.h"
#include "tests/support/BoardWorld.h"
#include "tests/towers/Towers/TowerWorld.h"

namespace {

using namespace towertest;

// An arc tower whose link lines the test hands in.
class LinedArc : public LinkedSupportTower_Arc {
public:
    // The new line goes at the end of _links and starts inactive, because the tests read a line's
    // active state as "this link is drawn". Call it before UpdateSupportTowers, or the tower has
    // no line to show.
    engine::LineRenderer* AddLine() {
        auto* object = engine::SceneObject::Create("Link");
        object->SetActive(false);
        auto* line = object->AddComponent<engine::LineRenderer>();
        _links.emplace_back(line);
        return line;
    }
};

// Works without a board: the tests set group ids and group bonuses by hand and pass support lists
// straight to the weapon, so each number can be traced.
class LinkedSupportTowerTest : public TowerWorld {
protected:
    void SetUp() override {
        TowerWorld::SetUp();
        StartMatch();
    }

    // A support design whose first row has these values.
    static std::shared_ptr<GamePieceData> Support(float damage, float fireRate, float range) {
        // Only the three bonus fields are set here; the other Row fields keep their defaults.
        // Design marks every piece as a weapon, so the flag is cleared afterwards.
        auto data = Design({Row{.damage = damage, .range = range, .fireRate = fireRate}}, "supports.test");
        data->IsWeapon = false;
        return data;
    }

    // A null object counts as hidden, so a missing indicator fails only the checks that expect it
    // to be shown.
    static bool Shown(engine::SceneObject* object) { return object && object->ActiveSelf(); }
};

TEST_F(LinkedSupportTowerTest, EachKindTruncatesItsOwnBonusAndLeavesTheOthersZero) {
    // All three towers share one row with every field filled, so the zeros expected below come
    // from the class and not from empty data. The fractions matter too: rounding would turn 10.7
    // into 11 and 20.9 into 21, while truncation gives 10 and 20.
    const auto data = Support(10.7f, 20.9f, 10.2f);
    auto* arc = Place<LinkedSupportTower_Arc>(data, {});
    auto* boost = Place<LinkedSupportTower_Boost>(data, {});
    auto* watch = Place<LinkedSupportTower_Watch>(data, {});
    EXPECT_EQ(std::make_tuple(arc->GetDamage(), arc->GetRate(), arc->GetRange()), std::make_tuple(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(std::make_tuple(boost->GetDamage(), boost->GetRate(), boost->GetRange()),
              std::make_tuple(0.0f, 20.0f, 0.0f));
    EXPECT_EQ(std::make_tuple(watch->GetDamage(), watch->GetRate(), watch->GetRange()),
              std::make_tuple(0.0f, 0.0f, 10.0f));
}

TEST_F(LinkedSupportTowerTest, AWeaponCountsOneBonusPerAdjacentGroup) {
    // Own bonuses: arcs 10, boost 20, watch 10; the board gave the arcs of group 1 a group
    // bonus of 25 each.
    auto* arcA = Place<LinkedSupportTower_Arc>(Support(10.0f, 0.0f, 0.0f), {1.0f, 0.0f, 0.0f});
    auto* arcB = Place<LinkedSupportTower_Arc>(Support(10.0f, 0.0f, 0.0f), {0.0f, 0.0f, 1.0f});
    auto* arcOther = Place<LinkedSupportTower_Arc>(Support(10.0f, 0.0f, 0.0f), {-1.0f, 0.0f, 0.0f});
    auto* boost = Place<LinkedSupportTower_Boost>(Support(0.0f, 20.0f, 0.0f), {0.0f, 0.0f, -1.0f});
    // The two watch towers never get a group id, so both keep the default one. The last case
    // relies on this: they count as a single group and give 1.1, not 1.2.
    auto* lone = Place<LinkedSupportTower_Watch>(Support(0.0f, 0.0f, 10.0f), {1.0f, 0.0f, 1.0f});
    auto* loneToo = Place<LinkedSupportTower_Watch>(Support(0.0f, 0.0f, 10.0f), {-1.0f, 0.0f, 1.0f});
    arcA->SetGroupId(1);
    arcA->SetGroupDamage(25.0f);
    arcB->SetGroupId(1);
    // Differs from arcA's 25 on purpose, so the result shows which arc spoke for group 1. With
    // arcA first the sum is 10 + 25 = 35, giving 1.35; with arcB first it is 10 + 30 = 40, giving
    // 1.40.
    arcB->SetGroupDamage(30.0f);
    arcOther->SetGroupId(2);
    boost->SetGroupId(3);
    using Refs = std::vector<engine::Ref<LinkedSupportLink>>;
    // The three numbers are multipliers, where 1 means no bonus: a summed bonus of b percent gives
    // (100 + b) / 100.
    struct Case {
        const char* name;
        Refs supports;
        float damage, rate, range;
    };
    // Bonuses of different groups are added before they become a multiplier. Group 1 gives 35 and
    // group 2 only its own 10, so the two arc groups give 1.45; multiplying 1.35 by 1.10 would
    // give 1.485.
    const Case cases[] = {
        {"none", {}, 1.0f, 1.0f, 1.0f},
        {"two arcs of one group count once, the first in the list", {arcA, arcB}, 1.35f, 1.0f, 1.0f},
        {"a tower listed twice counts once", {arcB, arcB}, 1.40f, 1.0f, 1.0f},
        {"two arc groups both count", {arcA, arcOther}, 1.45f, 1.0f, 1.0f},
        {"a boost of 20", {boost}, 1.0f, 1.2f, 1.0f},
        {"ungrouped towers count as one group", {lone, loneToo}, 1.0f, 1.0f, 1.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh gun, so no modifier or lit indicator carries over from the case
        // before.
        TestGun* gun = Place<TestGun>(Design({Row{.fireRate = 1.2f}}), {});
        gun->UpdateSupportTowers(c.supports);
        EXPECT_FLOAT_EQ(gun->DamageModifier, c.damage);
        EXPECT_FLOAT_EQ(gun->RateModifier, c.rate);
        EXPECT_FLOAT_EQ(gun->RangeModifier, c.range);
        // The order is arc, boost, watch, the order in which Place creates them. Place leaves all
        // three inactive, so the "none" case expects them to stay dark.
        const auto [arcImage, boostImage, watchImage] = gun->GetGamePieceObject()->GetIndicatorObjects();
        EXPECT_EQ(Shown(arcImage), c.damage > 1.0f);
        EXPECT_EQ(Shown(boostImage), c.rate > 1.0f);
        EXPECT_EQ(Shown(watchImage), c.range > 1.0f);
        // The rate modifier divides the cooldown: 1.2 s / 1.2 = 1 s. Only the boost case raises
        // it.
        if (c.rate > 1.0f) {
            EXPECT_FLOAT_EQ(gun->GetFireRate(), 1.0f) << "a 1.2 s cooldown becomes 1 s";
        }
        gun->GetSceneObject()->SetActive(false);
    }
}

TEST_F(LinkedSupportTowerTest, ALinkLineStopsShortOfBothEndsAndEachTowerDrawsOnePerWeapon) {
    auto* arc = Place<LinedArc>(Support(10.0f, 0.0f, 0.0f), {3.0f, 0.0f, 0.0f});
    // Two lines for three weapons: the first two weapons use them up, and the third has to manage
    // without.
    engine::LineRenderer* first = arc->AddLine();
    engine::LineRenderer* second = arc->AddLine();
    TestGun* gun = Place<TestGun>(Design({Row{}}), {0.0f, 0.0f, 0.0f});
    // Listed twice (it touches two of the weapon's cells): one line.
    gun->UpdateSupportTowers({arc, arc});
    EXPECT_TRUE(first->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(second->GetSceneObject()->ActiveSelf());
    // Fatal on purpose, since the next checks index both points.
    ASSERT_EQ(first->positions.size(), 2u);
    // The points run from the support tower to the weapon. The arc stands at x = 3 and the gun at
    // x = 0, so each end is pulled in by 0.6: 3 - 0.6 = 2.4 and 0 + 0.6 = 0.6.
    EXPECT_NEAR(first->positions[0].x, 2.4f, 1e-5f);
    EXPECT_NEAR(first->positions[1].x, 0.6f, 1e-5f);

    // A second weapon takes the next line; with every line shown the bonus still counts.
    TestGun* other = Place<TestGun>(Design({Row{}}), {3.0f, 0.0f, 2.0f});
    other->UpdateSupportTowers({arc});
    EXPECT_TRUE(second->GetSceneObject()->ActiveSelf());
    // Both lines are in use by now. The modifier must not depend on getting a line: the arc's own
    // 10 still gives 1.1.
    TestGun* third = Place<TestGun>(Design({Row{}}), {5.0f, 0.0f, 0.0f});
    third->UpdateSupportTowers({arc});
    EXPECT_FLOAT_EQ(third->DamageModifier, 1.1f);

    arc->ResetLinks();
    EXPECT_FALSE(first->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(second->GetSceneObject()->ActiveSelf());
}

}  // namespace

namespace {

// The board's own grouping and neighbour lists with the real towers on a square test board.
class BoardSupportsTest : public testsupport::BoardWorld {
protected:
    static constexpr const char* ArcTemplate = "Templates/TestPieces/Arc";
    static constexpr const char* GunTemplate = "Templates/TestPieces/Gun";

    // Both templates are written before the match starts, so they exist by the time a piece is
    // bought. The assertion on the board is fatal, which keeps the test body from running without
    // one.
    void SetUp() override {
        BoardWorld::SetUp();
        content.WriteAsset(ArcTemplate, "SceneTemplate", PieceTemplate("LinkedSupportTower_Arc", false));
        content.WriteAsset(GunTemplate, "SceneTemplate", PieceTemplate("WeaponKunai", false));
        StartMatch(BoardTemplate(4, 4, false));
        ASSERT_NE(board, nullptr);
    }
    // Gives null when the piece carries another kind of tower. The test dereferences the result
    // directly, so pass only arc pieces.
    static LinkedSupportTower* ArcOf(const GamePieceObject* piece) {
        return dynamic_cast<LinkedSupportTower*>(piece->GetTower());
    }
};

TEST_F(BoardSupportsTest, AWeaponTouchingTwoArcsOfOneGroupCountsTheGroupOnce) {
    const auto arcData = Tower("supports.arc", 3, 0, ArcTemplate);
    // An L of three arcs, one group; the weapon in its corner touches two of them by a side.
    GamePieceObject* left = Buy(arcData, Cell(0, 1));
    // The arc that joins the group: it shares a side with both others, which meet each other only
    // at a corner. It touches the gun's cell (1, 1) only diagonally, so the weapon lists two
    // supports and not three.
    Buy(arcData, Cell(0, 0));
    GamePieceObject* below = Buy(arcData, Cell(1, 0));
    GamePieceObject* gun = Buy(Tower("weapons.gun", 3, 0, GunTemplate), Cell(1, 1));
    // Runs after the last purchase, so the groups, bonuses and neighbour lists checked below
    // belong to the full layout.
    board->CheckModifiers();
    auto* weapon = dynamic_cast<RangedWeapon*>(gun->GetTower());
    ASSERT_NE(weapon, nullptr);
    ASSERT_EQ(weapon->LinkedSupportTowers().size(), 2u);
    // These two checks guard the meaning of the test. With different groups both arcs would
    // rightly count, and with a bonus of 0 the modifier would be 1 however often the group was
    // counted.
    ASSERT_EQ(ArcOf(left)->GetGroupId(), ArcOf(below)->GetGroupId());
    ASSERT_GT(ArcOf(left)->GetDamageModifier(), 0.0f);

    // The first listed arc speaks for its group, so the expected value is taken from it. Counting
    // the second arc as well would push the modifier above this value.
    const LinkedSupportTower* first = dynamic_cast<LinkedSupportTower*>(weapon->LinkedSupportTowers().front().Get());
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(weapon->DamageModifier, (100.0f + first->GetDamageModifier()) / 100.0f);
    EXPECT_FLOAT_EQ(weapon->RateModifier, 1.0f);
    EXPECT_FLOAT_EQ(weapon->RangeModifier, 1.0f);
}

}  // namespace
