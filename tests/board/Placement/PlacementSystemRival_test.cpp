// The rival's board: the same cells and pieces driven by the rival's own operations, which
// slide a piece into its target cell before the board decides, one move at a time.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/assets/Assets.h"
#include "tests/support/BoardWorld.h"

namespace {

using testsupport::BoardWorld;
using testsupport::FakeRival;
using Slot = GamePieceLayoutSlot;

class RivalBoardTest : public BoardWorld {
protected:
    void SetUp() override {
        BoardWorld::SetUp();
        StartMatch(BoardTemplate(3, 3, false) + "," + BoardTemplate(5, 5, true));
        ASSERT_NE(rivalBoard, nullptr);
        ASSERT_TRUE(rivalBoard->IsInit());
        rival = rivalBoard->GetComponent<FakeRival>();
    }

    CellBehaviour* RivalCell(int column, int row) const { return Cell(rivalBoard, column, row); }

    // Adds a rival piece and lets it slide in (0.2 s of frames).
    GamePieceObject* Add(const std::shared_ptr<GamePieceData>& data, CellBehaviour* target, int metaLevel = 1) {
        GamePieceObject* piece = rivalBoard->AddTower(data, target, metaLevel);
        Step(20);
        return piece;
    }
    void Move(GamePieceObject* piece, CellBehaviour* target) {
        rivalBoard->MoveTower(piece, target, true);
        Step(20);
    }

    FakeRival* rival = nullptr;
};

TEST_F(RivalBoardTest, TheRivalBoardHasItsOwnCellsWhichIgnoreThePlayersPointer) {
    EXPECT_EQ(rival->cells.size(), 25u);
    EXPECT_TRUE(RivalCell(0, 0)->IsAiCell());
    EXPECT_FALSE(Cell(0, 0)->IsAiCell());
    // The match controller keeps the player's board as its placement system.
    EXPECT_EQ(level->GetPlacementSystem(), board);
    GamePieceObject* piece = Add(Tower("weapons.ball", 3), RivalCell(1, 1));
    RivalCell(1, 1)->TriggerDown();
    RivalCell(1, 1)->TriggerClick();
    EXPECT_TRUE(drag->armed.empty());
    EXPECT_EQ(rivalBoard->GetCurrentMouseSelected(), nullptr);
    EXPECT_EQ(piece->GetCenterCell(), RivalCell(1, 1));
}

TEST_F(RivalBoardTest, AnAddedTowerSlidesInAtItsMetaLevelPausedUntilItLands) {
    auto data = Tower("weapons.wide", 3, static_cast<int>(Slot::Right));
    GamePieceObject* piece = rivalBoard->AddTower(data, RivalCell(2, 2), 6);
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->IsAiGamePiece());
    EXPECT_TRUE(TowerOf(piece)->rival);
    EXPECT_TRUE(TowerOf(piece)->paused);
    EXPECT_EQ(TowerOf(piece)->metaLevel, 6);
    EXPECT_TRUE(rivalBoard->IsPerformingAction());
    // Meanwhile further operations are dropped.
    EXPECT_EQ(rivalBoard->AddTower(data, RivalCell(0, 0), 1), nullptr);
    rivalBoard->MoveTower(piece, RivalCell(0, 4), false);
    Step(5);
    EXPECT_TRUE(piece->GetCells().empty());
    Step(15);
    EXPECT_FALSE(rivalBoard->IsPerformingAction());
    EXPECT_EQ(piece->GetCells(), (std::vector<CellBehaviour*>{RivalCell(2, 2), RivalCell(3, 2)}));
    EXPECT_FALSE(TowerOf(piece)->paused);
    EXPECT_EQ(piece->GetPriceTag(), 0);
    ASSERT_EQ(rival->towers.size(), 1u);
    EXPECT_EQ(rival->towers[0].Get(), piece);
    // The player's registry never sees rival towers.
    EXPECT_FALSE(LevelManager::GetTowers().has_value() && !LevelManager::GetTowers()->empty());
    EXPECT_EQ(engine::FindAllOf<GamePieceObject>().size(), 1u);
}

TEST_F(RivalBoardTest, TheRivalsTestsSeeThePieceStillOnItsCells) {
    auto ball = Tower("weapons.ball", 2, 0, RangedTemplate, "[" + Ultimate("weapons.ball.ultimate", 0, 3) + "]");
    auto wide = Tower("weapons.wide", 3, static_cast<int>(Slot::Right));
    GamePieceObject* widePiece = Add(wide, RivalCell(0, 0));
    GamePieceObject* first = Add(ball, RivalCell(2, 2));
    Add(ball, RivalCell(4, 4));
    RivalCell(0, 4)->AddInteractable("Obstacle");

    struct Case {
        const char* name;
        bool result;
        bool expected;
    };
    const Case cases[] = {
        {"CanPlace on a free fitting cell", rivalBoard->CanPlace(wide.get(), RivalCell(2, 0), nullptr), true},
        {"CanPlace overlapping its own footprint", rivalBoard->CanPlace(wide.get(), RivalCell(1, 0), RivalCell(0, 0)), false},
        {"CanPlace on a cell object", rivalBoard->CanPlace(ball.get(), RivalCell(0, 4), nullptr), false},
        {"CanPlace without data", rivalBoard->CanPlace(nullptr, RivalCell(2, 0), nullptr), false},
        {"CanMerge equal pieces", rivalBoard->CanMerge(ball.get(), RivalCell(2, 2), RivalCell(4, 4), 0), true},
        {"CanMerge onto its own piece", rivalBoard->CanMerge(ball.get(), RivalCell(2, 2), RivalCell(2, 2), 0), false},
        {"CanMerge at another level", rivalBoard->CanMerge(ball.get(), RivalCell(2, 2), RivalCell(4, 4), 1), false},
        {"CanMerge another design", rivalBoard->CanMerge(wide.get(), RivalCell(2, 2), RivalCell(0, 0), 0), false},
        {"CanMerge a free cell", rivalBoard->CanMerge(ball.get(), RivalCell(3, 3), RivalCell(4, 4), 0), false},
        {"CanMaxMerge below the last level", rivalBoard->CanMaxMerge(ball.get(), RivalCell(2, 2), RivalCell(4, 4), 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, c.expected);
    }
    (void)widePiece;
    (void)first;
}

TEST_F(RivalBoardTest, MovesMergeSwapReturnOrRelocateAsTheTargetAllows) {
    auto ball = Tower("weapons.ball", 3);
    auto kunai = Tower("weapons.kunai", 3);
    GamePieceObject* a = Add(ball, RivalCell(0, 0));
    GamePieceObject* b = Add(ball, RivalCell(4, 4));
    GamePieceObject* k = Add(kunai, RivalCell(2, 2));
    RivalCell(0, 4)->AddInteractable("Obstacle");

    Move(a, RivalCell(4, 0));  // free
    EXPECT_EQ(a->GetCenterCell(), RivalCell(4, 0));
    Move(a, RivalCell(0, 4));  // a cell object: back where it stood
    EXPECT_EQ(a->GetCenterCell(), RivalCell(4, 0));
    Move(a, RivalCell(2, 2));  // another design, same footprint: swap
    EXPECT_EQ(a->GetCenterCell(), RivalCell(2, 2));
    EXPECT_EQ(k->GetCenterCell(), RivalCell(4, 0));
    Move(b, RivalCell(2, 2));  // equal: merge
    EXPECT_EQ(RivalCell(2, 2)->GetGamePiece(), a);
    EXPECT_EQ(a->GetLevel(), 1);
    EXPECT_FALSE(TowerOf(a)->paused);
    EXPECT_EQ(rival->removed, 1);
    EXPECT_EQ(rival->towers.size(), 2u);
    EXPECT_EQ(QuestValue("MergedTower"), 0);  // the rival counts no quests
    Step();
    EXPECT_EQ(engine::FindAllOf<GamePieceObject>().size(), 2u);
    EXPECT_FALSE(rivalBoard->IsPerformingAction());
}

TEST_F(RivalBoardTest, TheRivalsUltimateNeedsTheMetaLevelItsFormUnlocksAt) {
    auto ball = Tower("weapons.ball", 1, 0, RangedTemplate, "[" + Ultimate("weapons.ball.ultimate", 0, 3) + "]");
    GamePieceObject* low = Add(ball, RivalCell(0, 0), 2);
    Add(ball, RivalCell(1, 0), 2);
    EXPECT_FALSE(rivalBoard->CanMaxMerge(ball.get(), RivalCell(0, 0), RivalCell(1, 0), 0));
    EXPECT_EQ(PlacementSystem::_GetUltimate(*ball, 2), -1);
    EXPECT_EQ(PlacementSystem::_GetUltimate(*ball, 3), 0);

    GamePieceObject* target = Add(ball, RivalCell(3, 3), 3);
    GamePieceObject* moving = Add(ball, RivalCell(4, 4), 3);
    ASSERT_TRUE(rivalBoard->CanMaxMerge(ball.get(), RivalCell(3, 3), RivalCell(4, 4), 0));
    target->SetPriceTag(4);
    moving->SetPriceTag(6);
    Move(moving, RivalCell(3, 3));
    GamePieceObject* ultimate = RivalCell(3, 3)->GetGamePiece();
    ASSERT_NE(ultimate, nullptr);
    EXPECT_TRUE(ultimate->IsUltimateTower());
    EXPECT_TRUE(ultimate->IsAiGamePiece());
    EXPECT_EQ(TowerOf(ultimate)->metaLevel, 3);
    EXPECT_EQ(ultimate->GetPriceTag(), 10);
    EXPECT_EQ(RivalCell(4, 4)->GetGamePiece(), nullptr);
    Step();
    EXPECT_EQ(rival->towers.size(), 3u);  // the two low pieces and the ultimate
    (void)low;
}

TEST_F(RivalBoardTest, TheRivalHerosTowersGetAMetaLevelWithinTwoOfItsHeroLevel) {
    auto hero = std::make_shared<CharacterData>();
    hero->Id = "characters.test";
    hero->GamePieceObject = HeroTemplate;
    hero->LevelSprites = {"Sprites/hero_0"};
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        GamePieceObject* piece = rivalBoard->PlaceGamePieceAtRandomCell(hero, 5);
        ASSERT_NE(piece, nullptr);
        const int main = TowerOf(piece)->metaLevel;
        auto* special = dynamic_cast<testsupport::FakePieceTower*>(dynamic_cast<HeroPieceObject*>(piece)->GetHeroSpecialTower());
        EXPECT_EQ(special->metaLevel, main);
        EXPECT_GE(main, 3);
        EXPECT_LE(main, 7);
        seen.insert(main);
        EXPECT_TRUE(piece->IsAiGamePiece());
        engine::DestroyNow(piece->GetSceneObject());
    }
    EXPECT_EQ(seen.size(), 5u);  // every level from 3 to 7 turns up
    EXPECT_EQ(rival->towers.size(), 40u);  // each registered with the rival, none with the match
}

// The rival's loadout templates are read when its loadout is set, not on its first purchase in
// the middle of a match: its pieces and their ultimate forms are built from the forms read then,
// until a new content root makes the board read that root's files.
TEST_F(RivalBoardTest, KeptTemplatesBuildTheRivalsPiecesUntilTheContentRootChanges) {
    const std::string ownTemplate = "Templates/TestPieces/Kept";
    const std::string ultimateTemplate = "Templates/TestPieces/KeptUltimate";
    const std::string other = "Templates/TestPieces/NotKept";
    for (const std::string& path : {ownTemplate, ultimateTemplate, other})
        content.WriteAsset(path, "SceneTemplate", PieceTemplate("FakePieceTower", false));
    std::string ultimate = Ultimate("weapons.kept.ultimate", 0, 0);
    ultimate.replace(ultimate.find(RangedTemplate), std::string(RangedTemplate).size(), ultimateTemplate);
    auto kept = Tower("weapons.kept", 1, 0, ownTemplate, "[" + ultimate + "]");
    auto notKept = Tower("weapons.not_kept", 1, 0, other);
    rivalBoard->KeepTemplates(*kept);
    // The files now hold support pieces; a fresh read would build those.
    for (const std::string& path : {ownTemplate, ultimateTemplate, other})
        content.WriteAsset(path, "SceneTemplate", PieceTemplate("FakeSupportTower", false));

    struct Case {
        std::shared_ptr<GamePieceData> data;
        int expectedKind;  // 0 ranged as kept, 2 support as read afresh
    };
    const Case cases[] = {{kept, 0}, {notKept, 2}};
    int column = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data->Id);
        GamePieceObject* piece = Add(c.data, RivalCell(column++, 0));
        ASSERT_NE(piece, nullptr);
        ASSERT_NE(TowerOf(piece), nullptr);
        EXPECT_EQ(TowerOf(piece)->kind, c.expectedKind);
        EXPECT_EQ(piece->GetSceneObject()->GetTransform()->ChildCount(), 10u) << "the visuals and nine anchors";
    }
    // The ultimate form was kept with its tower: two kept pieces merge into a ranged ultimate.
    GamePieceObject* target = Add(kept, RivalCell(3, 3), 0);
    GamePieceObject* moving = Add(kept, RivalCell(4, 4), 0);
    ASSERT_TRUE(rivalBoard->CanMaxMerge(kept.get(), RivalCell(3, 3), RivalCell(4, 4), 0));
    (void)target;
    Move(moving, RivalCell(3, 3));
    GamePieceObject* merged = RivalCell(3, 3)->GetGamePiece();
    ASSERT_NE(merged, nullptr);
    EXPECT_TRUE(merged->IsUltimateTower());
    ASSERT_NE(TowerOf(merged), nullptr);
    EXPECT_EQ(TowerOf(merged)->kind, 0);

    // A new root (here the same folder set again) reads the files as they are now.
    engine::Assets::SetContentRoot(content.Root());
    GamePieceObject* afresh = Add(kept, RivalCell(0, 4));
    ASSERT_NE(afresh, nullptr);
    ASSERT_NE(TowerOf(afresh), nullptr);
    EXPECT_EQ(TowerOf(afresh)->kind, 2);
}

// The whole tree of a piece as a fresh copy would have it: names, activity, component kinds in
// order with their enabled flags, local poses.
std::string Describe(const engine::SceneObject* object) {
    std::string text = object->Name() + (object->ActiveSelf() ? "+" : "-") + (object->ActiveInHierarchy() ? "A" : "a");
    for (const auto& component : object->Components())
        text += " " + component->Type().name + (component->Enabled() ? "" : "(off)");
    const engine::Vector3 at = object->GetTransform()->LocalPosition();
    text += " @" + std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(at.z) + " [";
    for (const engine::Transform* child : object->GetTransform()->Children()) text += Describe(child->GetSceneObject()) + ";";
    return text + "]";
}

// Spare pieces of the kept templates wait set aside: no search, cell or tower list sees them
// until a purchase takes one, which then is the piece a new copy would have been; a wave's
// start tops them up, and they go with their board.
TEST_F(RivalBoardTest, PurchasesTakeSparePiecesSetAsideThatAWavesStartTopsUp) {
    const std::string path = "Templates/TestPieces/Spare";
    const std::string freshPath = "Templates/TestPieces/Fresh";
    for (const std::string& file : {path, freshPath})
        content.WriteAsset(file, "SceneTemplate", PieceTemplate("FakePieceTower", false));
    auto spared = Tower("weapons.spared", 2, 0, path);
    auto fresh = Tower("weapons.fresh", 2, 0, freshPath);
    const std::size_t piecesBefore = engine::FindAllOf<GamePieceObject>(true).size();
    const std::size_t asideBefore = engine::detail::ObjectTable::AsideCount();

    rivalBoard->KeepTemplates(*spared);
    const int target = rivalBoard->SpareTarget(false);
    EXPECT_EQ(target, 50) << "two per cell of the rival's board: until it is full, and as many again after merges";
    EXPECT_EQ(rivalBoard->SpareCount(path), target);
    EXPECT_EQ(rivalBoard->SpareCount(freshPath), 0);
    EXPECT_GT(engine::detail::ObjectTable::AsideCount(), asideBefore);
    EXPECT_EQ(engine::FindAllOf<GamePieceObject>(true).size(), piecesBefore);
    EXPECT_TRUE(rival->towers.empty());
    for (CellBehaviour* cell : rivalBoard->GetCells()) EXPECT_EQ(cell->GetGamePiece(), nullptr);

    GamePieceObject* taken = Add(spared, RivalCell(0, 0));
    GamePieceObject* built = Add(fresh, RivalCell(2, 0));
    ASSERT_NE(taken, nullptr);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(rivalBoard->SpareCount(path), target - 1);
    EXPECT_EQ(RivalCell(0, 0)->GetGamePiece(), taken);
    EXPECT_EQ(rival->towers.size(), 2u);
    EXPECT_EQ(engine::FindAllOf<GamePieceObject>(true).size(), piecesBefore + 2);
    EXPECT_EQ(Describe(taken->GetSceneObject()), Describe(built->GetSceneObject()));
    EXPECT_EQ(taken->GetSceneObject()->GetScene(), built->GetSceneObject()->GetScene());
    EXPECT_EQ(taken->GetLevel(), built->GetLevel());
    EXPECT_EQ(taken->GetMaxLevel(), built->GetMaxLevel());
    EXPECT_EQ(taken->GetPriceTag(), built->GetPriceTag());
    EXPECT_EQ(taken->GetCells().size(), built->GetCells().size());
    ASSERT_NE(TowerOf(taken), nullptr);
    EXPECT_EQ(TowerOf(taken)->kind, TowerOf(built)->kind);
    EXPECT_EQ(TowerOf(taken)->GetMetaLevel(), TowerOf(built)->GetMetaLevel());

    // A second spare merges into the first as a new piece would.
    GamePieceObject* second = Add(spared, RivalCell(1, 0));
    Move(second, RivalCell(0, 0));
    EXPECT_EQ(RivalCell(0, 0)->GetGamePiece(), taken);
    EXPECT_EQ(taken->GetLevel(), 1);
    EXPECT_EQ(rivalBoard->SpareCount(path), target - 2);

    // The board tops up at the next wave once the match controller is in use.
    LevelManager::OnProgressedWave();
    Step();
    LevelManager::OnProgressedWave().Raise();
    EXPECT_EQ(rivalBoard->SpareCount(path), target);
    EXPECT_EQ(engine::FindAllOf<GamePieceObject>(true).size(), piecesBefore + 2);

    engine::DestroyNow(rivalBoard->GetSceneObject());
    EXPECT_EQ(engine::detail::ObjectTable::AsideCount(), asideBefore);
}

}  // namespace
