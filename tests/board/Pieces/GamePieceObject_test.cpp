// Game pieces: support bonuses from side neighbours, link groups with their values, the drag
// visuals they arm, and the drag state that hides a piece and pauses its towers.
#include <gtest/gtest.h>

#include "tests/support/BoardWorld.h"

namespace {

using testsupport::BoardWorld;
using Slot = GamePieceLayoutSlot;

class GamePieceObjectTest : public BoardWorld {
protected:
    void SetUp() override {
        BoardWorld::SetUp();
        StartMatch(BoardTemplate(6, 6, false));
        ASSERT_NE(board, nullptr);
    }

    // A linked support piece with its own damage percentage.
    GamePieceObject* Support(const std::string& id, CellBehaviour* cell, float damagePer, int layout = 0) {
        GamePieceObject* piece = Buy(Tower(id, 3, layout, SupportTemplate), cell);
        SupportOf(piece)->damagePer = damagePer;
        return piece;
    }
};

TEST_F(GamePieceObjectTest, LinkedSupportPiecesOfOneKindFormAGroupWhoseValuesGrowWithItsSize) {
    // Three in a row, bought (so listed) in the order A, B, C, 5 % each: 5 + 5 + 3 x 2 = 16.
    GamePieceObject* a = Support("support.damage", Cell(0, 0), 5.0f);
    GamePieceObject* b = Support("support.damage", Cell(1, 0), 5.0f);
    GamePieceObject* c = Support("support.damage", Cell(2, 0), 5.0f);
    // Two of other kinds side by side: separate groups of one, whose values stay 0.
    GamePieceObject* x = Support("support.rate", Cell(0, 3), 4.0f);
    GamePieceObject* y = Support("support.range", Cell(1, 3), 4.0f);
    // A pair whose other member adds nothing keeps 0: the size bonus only joins a positive sum.
    GamePieceObject* p = Support("support.zero", Cell(4, 4), 0.0f);
    GamePieceObject* q = Support("support.zero", Cell(5, 4), 0.0f);
    board->CheckModifiers();

    for (GamePieceObject* piece : {a, b, c}) {
        EXPECT_EQ(SupportOf(piece)->groupId, SupportOf(a)->groupId);
        EXPECT_FLOAT_EQ(SupportOf(piece)->groupDamage, 16.0f);
    }
    EXPECT_NE(SupportOf(x)->groupId, SupportOf(y)->groupId);
    EXPECT_NE(SupportOf(x)->groupId, SupportOf(a)->groupId);
    EXPECT_FLOAT_EQ(SupportOf(x)->groupDamage, 0.0f);
    EXPECT_FLOAT_EQ(SupportOf(y)->groupDamage, 0.0f);
    EXPECT_EQ(SupportOf(p)->groupId, SupportOf(q)->groupId);
    EXPECT_FLOAT_EQ(SupportOf(p)->groupDamage, 0.0f);
    // The joining members draw their link lines; group numbers count from 0 after every reset.
    EXPECT_FALSE(SupportOf(b)->links.empty());
    EXPECT_EQ(SupportOf(a)->groupId, 0);
}

TEST_F(GamePieceObjectTest, AWeaponReceivesEachSideNeighboursSupportOncePerTouchingSideAndNoneDiagonally) {
    GamePieceObject* weapon = Buy(Tower("weapons.tall", 3, static_cast<int>(Slot::Top)), Cell(2, 2));
    Support("support.wide", Cell(3, 2), 5.0f, static_cast<int>(Slot::Top));  // touches both weapon cells
    Support("support.corner", Cell(1, 1), 5.0f);                             // diagonal only
    Support("support.below", Cell(2, 1), 5.0f);                              // below the anchor
    board->CheckModifiers();
    auto ids = TowerOf(weapon)->SupportIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"support.below", "support.wide", "support.wide"}));

    // Moving the support away takes its bonus with it.
    DragPiece(Cell(2, 1), Cell(5, 0));
    ids = TowerOf(weapon)->SupportIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "support.below"), 0);
}

TEST_F(GamePieceObjectTest, AFreeTowerNextToSupportsShowsNoLinksUntilTheNextChange) {
    Support("support.damage", Cell(0, 0), 5.0f);
    GamePieceObject* weapon = Buy(Tower("weapons.ball", 3), Cell(4, 4));
    auto supportData = Tower("support.damage", 3, 0, SupportTemplate);
    // The only free cell beside the support.
    for (CellBehaviour* cell : board->GetCells()) {
        if (!cell->GetGamePiece() && cell != Cell(1, 0)) cell->AddInteractable("Blocked");
    }
    GamePieceObject* free = board->PlaceGamePieceAtRandomCell(supportData, 0, 1);
    ASSERT_EQ(free->GetCenterCell(), Cell(1, 0));
    EXPECT_EQ(SupportOf(free)->groupId, -1);
    DragPiece(Cell(4, 4), Cell(4, 4));
    (void)weapon;
    EXPECT_EQ(SupportOf(free)->groupId, -1);  // not on the support list: only moves put it there
}

TEST_F(GamePieceObjectTest, PressingAPieceArmsTheDragWithItsIconsLevelAndRange) {
    auto ball = Tower("weapons.ball", 3, static_cast<int>(Slot::Right), RangedTemplate,
                      "[" + Ultimate("weapons.ball.ultimate") + "]");
    auto support = Tower("support.damage", 3, 0, SupportTemplate);
    GamePieceObject* ranged = Buy(ball, Cell(0, 0));
    Buy(ball, Cell(3, 0));
    DragPiece(Cell(3, 0), Cell(0, 0));
    GamePieceObject* supportPiece = Buy(support, Cell(0, 3));

    struct Case {
        const char* name;
        CellBehaviour* cell;
        std::string icon, background;
        int level;
        float range;
    };
    const Case cases[] = {
        {"ranged weapon at level 1", Cell(0, 0), "Sprites/weapons.ball_1", "Sprites/weapons.ball_1", 1, 2.5f},
        {"support tower", Cell(0, 3), "Sprites/support.damage_0", "Sprites/support.damage_0", 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drag->armed.clear();
        c.cell->TriggerDown();
        ASSERT_EQ(drag->armed.size(), 1u);
        EXPECT_EQ(drag->armed[0].icon, c.icon);
        EXPECT_EQ(drag->armed[0].background, c.background);
        EXPECT_EQ(drag->armed[0].level, c.level);
        EXPECT_FLOAT_EQ(drag->armed[0].range, c.range);
        EXPECT_EQ(drag->armed[0].draggedObject.Get(), c.cell->GetGamePiece()->GetDragObject());
        drag->Cancel();
    }
    EXPECT_EQ(TowerOf(ranged)->resetTargets, 1);
    EXPECT_EQ(TowerOf(supportPiece)->resetTargets, 0);

    // A dragged ultimate piece always reports level 3 to the drag visual; the hero shows its
    // shop sprite without background.
    auto one = Tower("weapons.one", 1, 0, RangedTemplate, "[" + Ultimate("weapons.one.ultimate") + "]");
    Buy(one, Cell(5, 5));
    Buy(one, Cell(5, 5));
    ASSERT_TRUE(Cell(5, 5)->GetGamePiece()->IsUltimateTower());
    auto hero = std::make_shared<CharacterData>();
    hero->Id = "characters.test";
    hero->GamePieceObject = HeroTemplate;
    hero->ShopSprite = "Sprites/hero_shop";
    hero->LevelSprites = {"Sprites/hero_0"};
    hero->BackgroundSprites = {"Sprites/hero_bg"};
    GamePieceObject* heroPiece = board->PlaceGamePieceAtRandomCell(hero, 1);
    const Case more[] = {
        {"ultimate", Cell(5, 5), "Sprites/weapons.one.ultimate", "Sprites/weapons.one.ultimate_bg", 3, 2.5f},
        {"hero", heroPiece->GetCenterCell(), "Sprites/hero_shop", "", 0, 2.5f},
    };
    for (const Case& c : more) {
        SCOPED_TRACE(c.name);
        drag->armed.clear();
        c.cell->TriggerDown();
        ASSERT_EQ(drag->armed.size(), 1u);
        EXPECT_EQ(drag->armed[0].icon, c.icon);
        EXPECT_EQ(drag->armed[0].background, c.background);
        EXPECT_EQ(drag->armed[0].level, c.level);
        EXPECT_FLOAT_EQ(drag->armed[0].range, c.range);
        drag->Cancel();
    }
    // The hero's special weapon forgets its target too.
    auto* special = dynamic_cast<testsupport::FakePieceTower*>(dynamic_cast<HeroPieceObject*>(heroPiece)->GetHeroSpecialTower());
    EXPECT_EQ(special->resetTargets, 1);
}

TEST_F(GamePieceObjectTest, DraggingHidesThePieceAndPausesItsTowersAndDroppingResumesThem) {
    GamePieceObject* piece = Buy(Tower("weapons.ball", 3), Cell(1, 1));
    engine::SceneObject* visuals = piece->GetDragObject()->_visualsParent.Get();
    ASSERT_NE(visuals, nullptr);
    Cell(1, 1)->TriggerDown();
    drag->Begin();
    EXPECT_FALSE(visuals->ActiveSelf());
    EXPECT_TRUE(TowerOf(piece)->paused);
    EXPECT_TRUE(piece->GetCells().empty());  // off its cells while dragged
    Cell(2, 2)->TriggerEnter();
    drag->Finish();
    EXPECT_TRUE(visuals->ActiveSelf());
    EXPECT_FALSE(TowerOf(piece)->paused);
    EXPECT_EQ(piece->GetCenterCell(), Cell(2, 2));
}

}  // namespace
