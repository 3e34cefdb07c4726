// The in-match shop: slots from the loadout, what a purchase costs and where it may land, the
// price methods, run discounts and the override price, the random-weapons re-roll, the presses
// that do nothing, the affordability counts and pulse, the tutorials' block, and a purchase
// made with the pointer alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/ui/Input.h"
#include "engine/ui/Material.h"
#include "src/core/Input/ClickInput.h"
#include "src/core/BetterRandom.h"
#include "tests/board/Shop/ShopWorld.h"

namespace {

using shoptests::ShopWorld;
using Method = ShopBehaviour::PriceIncreaseMethod;
using Slot = GamePieceLayoutSlot;

struct BlockingTutorial : engine::Component, ShopBehaviour::ITutorial {
    bool block = false;
    bool BlockForTutorial() const override { return block; }
    bool ShouldRun() const override { return false; }
    bool IsRunning() const override { return false; }
};

class ShopBehaviourTest : public ShopWorld {
protected:
    // Towers a, b, c, d (prices 10, 20, 30, 40) in the loadout, the shop and the match.
    void Start(Method method = Method::None, float increaseFactor = 1.0f, int coins = 100) {
        ShopTower("weapons.a", 10);
        ShopTower("weapons.b", 20, 50.0f);
        ShopTower("weapons.c", 30);
        ShopTower("weapons.d", 40);
        SetLoadout({"weapons.a", "weapons.b", "weapons.c", "weapons.d"});
        BuildShop(method, increaseFactor);
        StartShopMatch(coins);
        ASSERT_TRUE(shopBehaviour->WasSetup());
        ASSERT_EQ(shopBehaviour->GetShopItems().size(), 4u);
    }

    // The match was started from the menu: the meta-game's boot controller exists.
    static void FromTheMenu() {
        MatchSeams::Operations operations;
        operations.BootControllerExists = [] { return true; };
        MatchSeams::Install(operations);
    }

    int PieceCount() const {
        const auto pieces = engine::FindAllOf<GamePieceObject>();
        return static_cast<int>(std::count_if(pieces.begin(), pieces.end(), [](const GamePieceObject* piece) {
            return !piece->GetSceneObject()->IsDestroyRequested();
        }));
    }
};

TEST_F(ShopBehaviourTest, SlotsFollowTheFirstFourLoadoutIdsThatHaveATower) {
    ShopTower("weapons.a", 10);
    ShopTower("weapons.b", 20);
    ShopTower("weapons.c", 30);
    ShopTower("weapons.d", 40);
    ShopTower("weapons.e", 50);
    struct Case {
        const char* name;
        std::vector<std::string> loadout;
        std::vector<std::string> slots;
    };
    const Case cases[] = {
        {"six ids give four slots", {"weapons.e", "weapons.d", "weapons.c", "weapons.b", "weapons.a", "weapons.a"},
         {"weapons.e", "weapons.d", "weapons.c", "weapons.b"}},
        // Every tower is already in the list, so the unknown id is not replaced and gets none.
        {"an id without a tower gives no slot", {"weapons.a", "ghost", "weapons.b", "weapons.c", "weapons.d", "weapons.e"},
         {"weapons.a", "weapons.b", "weapons.c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLoadout(c.loadout);
        EXPECT_EQ([] {
            std::vector<std::string> ids;
            for (const auto& item : ShopBehaviour::GetLoadOutItems()) ids.push_back(item->Id);
            return ids;
        }(),
                  c.slots);
    }
    SetLoadout({"weapons.a", "ghost", "weapons.b", "weapons.c", "weapons.d", "weapons.e"});
    BuildShop();
    StartShopMatch();
    EXPECT_EQ(SlotIds(), (std::vector<std::string>{"weapons.a", "weapons.b", "weapons.c"}));
    ShopItemUI* first = Slot(0);
    EXPECT_EQ(first->_icon->Sprite(), "Sprites/weapons.a_shop");
    EXPECT_EQ(first->_iconBackground->Sprite(), "Sprites/shop_bg");
    EXPECT_EQ(first->_priceText->Text(), "10");
    EXPECT_FALSE(first->IsCovered());
    EXPECT_FALSE(first->IsLocked());
    EXPECT_TRUE(first->GetSceneObject()->ActiveSelf());
    // The match controller asks this shop.
    EXPECT_EQ(LevelManager::AffordableTowers(), 3);
}

TEST_F(ShopBehaviourTest, FromTheMenuATowerNotUnlockedIsLockedAndCovered) {
    FromTheMenu();
    GameData::GetWeaponsLevels().Set("weapons.a", 1);
    GameData::GetWeaponsLevels().Set("weapons.b", 0);
    Start();
    EXPECT_FALSE(Slot(0)->IsLocked());
    EXPECT_FALSE(Slot(0)->IsCovered());
    for (std::size_t i : {1u, 2u, 3u}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Slot(i)->IsLocked());
        EXPECT_TRUE(Slot(i)->IsCovered());
        EXPECT_TRUE(Slot(i)->_lock->ActiveSelf());
        EXPECT_FALSE(Slot(i)->_priceText->GetTransform()->Parent()->GetSceneObject()->ActiveSelf());
        ASSERT_NE(Slot(i)->_icon->GetMaterial(), nullptr);
        EXPECT_EQ(Slot(i)->_icon->GetMaterial()->ShaderName(), engine::Material::GrayscaleShader);
    }
    // A covered slot arms nothing.
    Slot(1)->BuyButton();
    EXPECT_TRUE(drag->armed.empty());
    Step();
    EXPECT_EQ(Slot(1)->_priceText->GetColor(), ShopItemUI::TooExpensiveColor);
}

TEST_F(ShopBehaviourTest, BeforeItsSetUpTheShopBlocksTheBoardAndInAPreviewItsRowIsHidden) {
    ShopTower("weapons.a", 10);
    SetLoadout({"weapons.a"});
    BuildShop();
    // Not set up while no player's board exists.
    Step(2);
    EXPECT_FALSE(shopBehaviour->WasSetup());
    EXPECT_TRUE(shopBehaviour->IsActionBlocked());
    StartShopMatch();
    EXPECT_TRUE(shopBehaviour->WasSetup());
    EXPECT_FALSE(BoardLinks::IsActionBlocked());
    EXPECT_TRUE(shopBehaviour->_shopLayoutNode->GetSceneObject()->ActiveSelf());

    TearDown();
    engine::Runtime::Reset();
    SetUp();
    GameData::StageMode_Selected = StageMode::Preview;
    BuildShop();
    StartShopMatch();
    // The demo stage of this content has no board template: a bare player's board stands in.
    engine::SceneObject::Create("PreviewBoard")->AddComponent<PlacementSystem>();
    Step(2);
    ASSERT_TRUE(shopBehaviour->WasSetup());
    EXPECT_EQ(shopBehaviour->GetStageMode(), StageMode::Preview);
    EXPECT_FALSE(shopBehaviour->_shopLayoutNode->GetSceneObject()->ActiveSelf());
}

TEST_F(ShopBehaviourTest, APurchaseIsChargedOnlyWhereTheBoardTakesThePiece) {
    Start(Method::None, 1.0f, 500);
    auto wide = ShopTower("weapons.wide", 10, 5.0f, 0, 3, static_cast<int>(Slot::Right));
    (void)wide;
    ASSERT_EQ(Purchase(Slot(0), Cell(2, 2)), 10);  // an "a" at level 0 on (2, 2)
    ASSERT_EQ(Purchase(Slot(1), Cell(0, 4)), 20);  // a "b" on (0, 4), merged up below
    ASSERT_EQ(Purchase(Slot(1), Cell(0, 4)), 20);
    ASSERT_EQ(Cell(0, 4)->GetGamePiece()->GetLevel(), 1);
    struct Case {
        const char* name;
        std::size_t slot;
        int column, row;
        bool overInterface;
        int charged;
        int levelAfter;  // of the piece on the cell; -1 none
    };
    const Case cases[] = {
        {"free cell", 2, 4, 0, false, 30, 0},
        {"first-level piece of the same tower merges", 0, 2, 2, false, 10, 1},
        {"second-level piece of the same tower", 1, 0, 4, false, 0, 1},
        {"a piece of another tower", 3, 2, 2, false, 0, 1},
        {"released over the interface", 3, 1, 0, true, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int towers = static_cast<int>(LevelManager::GetTowers()->size());
        const int tagBefore = Cell(c.column, c.row)->GetGamePiece() ? Cell(c.column, c.row)->GetGamePiece()->GetPriceTag() : 0;
        const auto at = c.overInterface ? std::optional<engine::Vector2>(engine::Vector2{540.0f, 100.0f}) : std::nullopt;
        EXPECT_EQ(Purchase(Slot(c.slot), Cell(c.column, c.row), at), c.charged);
        GamePieceObject* piece = Cell(c.column, c.row)->GetGamePiece();
        EXPECT_EQ(piece ? piece->GetLevel() : -1, c.levelAfter);
        if (c.charged > 0) {
            EXPECT_EQ(piece->GetPriceTag(), tagBefore + c.charged);
        }
        // A merge registers the bought tower and takes it out again; a refusal never registers.
        EXPECT_EQ(static_cast<int>(LevelManager::GetTowers()->size()), towers + (c.charged > 0 && c.levelAfter == 0 ? 1 : 0));
        EXPECT_EQ(shopBehaviour->GetCurrentShopItem(), nullptr);
    }
    EXPECT_EQ(QuestValue("PlaceTower"), 5);
    EXPECT_EQ(QuestValue("PlaceTower-weapons.b"), 2);
    EXPECT_EQ(LevelManager::PurchaseCounter(), 5);
}

// A tower with a single level and no ultimate: a drop on its own first-level piece can be
// neither a merge nor an ultimate merge, so the bought piece would land nowhere.
TEST_F(ShopBehaviourTest, ADropOnASingleLevelTowerWithoutUltimateBuysNothing) {
    ShopTower("weapons.one", 10, 5.0f, 0, 1);
    SetLoadout({"weapons.one"});
    BuildShop();
    StartShopMatch();
    ASSERT_EQ(SlotIds().front(), "weapons.one");
    ASSERT_EQ(Purchase(Slot(0), Cell(1, 1)), 10);
    const int pieces = PieceCount();
    const auto towers = LevelManager::GetTowers()->size();
    EXPECT_EQ(Purchase(Slot(0), Cell(1, 1)), 0);
    EXPECT_EQ(PieceCount(), pieces);
    EXPECT_EQ(LevelManager::GetTowers()->size(), towers);
    EXPECT_EQ(QuestValue("PlaceTower"), 1);
    EXPECT_EQ(Cell(1, 1)->GetGamePiece()->GetPriceTag(), 10);
}

TEST_F(ShopBehaviourTest, PricesRiseByTheShopsMethod) {
    struct Case {
        const char* name;
        Method method;
        float factor;
        std::vector<std::size_t> bought;  // slot of each purchase, in order
        std::vector<int> prices;          // of every slot afterwards
    };
    const Case cases[] = {
        {"none", Method::None, 1.5f, {1, 1}, {10, 20, 30, 40}},
        {"global: every slot rises by half after each purchase", Method::Global, 1.5f, {0, 2}, {22, 45, 67, 90}},
        // Slot b grows by its own 50 %: 20, then 30, 45 and floor(67.5).
        {"single: only the bought slot rises", Method::Single, 1.5f, {1, 1, 1}, {10, 67, 30, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.method, c.factor, 1000);
        int column = 0;
        for (std::size_t slot : c.bought) ASSERT_GT(Purchase(Slot(slot), Cell(column++, 0)), 0);
        EXPECT_EQ(Prices(), c.prices);
        TearDown();
        engine::Runtime::Reset();
        SetUp();
    }
}

TEST_F(ShopBehaviourTest, RunDiscountsAndTheOverridePrice) {
    Start(Method::Single, 1.0f, 1000);
    BuyDiscount("price-percent", 20);
    BuyDiscount("price-percent-slot-2", 10);
    // floor(20 x 0.8 x 0.9) for the second slot, floor(price x 0.8) for the others.
    EXPECT_EQ(Prices(), (std::vector<int>{8, 14, 24, 32}));

    shopBehaviour->SetOverridePrice(0);
    EXPECT_EQ(Prices(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Slot(2)->_priceText->Text(), "0");
    EXPECT_EQ(Purchase(Slot(2), Cell(0, 0)), 0);
    EXPECT_EQ(Cell(0, 0)->GetGamePiece()->GetPriceTag(), 0);
    // That purchase updated the prices: the override is gone, the discounts stay.
    EXPECT_EQ(Prices(), (std::vector<int>{8, 14, 25, 32}));
}

TEST_F(ShopBehaviourTest, RandomWeaponsPutsANewReachableTowerInTheBoughtSlot) {
    GameData::StageMode_Selected = StageMode::RandomWeapons;
    GameData::SetStage_Current(2);
    ShopTower("weapons.e", 50, 5.0f, 2);
    ShopTower("weapons.late", 60, 5.0f, 3);
    Start(Method::Global, 2.0f, 1000);
    BetterRandom::SetSeed(7);
    ASSERT_EQ(Purchase(Slot(0), Cell(0, 0)), 10);
    // e is the only tower in no slot whose unlock stage is reached.
    EXPECT_EQ(SlotIds(), (std::vector<std::string>{"weapons.e", "weapons.b", "weapons.c", "weapons.d"}));
    EXPECT_EQ(Prices(), (std::vector<int>{50, 20, 30, 40}));
    EXPECT_FALSE(Slot(0)->IsCovered());
    // a has left the slots, so it is the one candidate now.
    ASSERT_EQ(Purchase(Slot(0), Cell(1, 0)), 50);
    EXPECT_EQ(SlotIds(), (std::vector<std::string>{"weapons.a", "weapons.b", "weapons.c", "weapons.d"}));
}

TEST_F(ShopBehaviourTest, ARandomWeaponsReRollWithoutCandidatesKeepsTheSlotsTower) {
    GameData::StageMode_Selected = StageMode::RandomWeapons;
    ShopTower("weapons.late", 60, 5.0f, 3);
    Start(Method::Global, 2.0f, 1000);
    shopBehaviour->SetOverridePrice(5);
    ASSERT_EQ(Purchase(Slot(3), Cell(0, 0)), 5);
    EXPECT_EQ(SlotIds(), (std::vector<std::string>{"weapons.a", "weapons.b", "weapons.c", "weapons.d"}));
    // No price update in this mode: the override stays on every slot.
    EXPECT_EQ(Prices(), (std::vector<int>{5, 5, 5, 5}));
    EXPECT_EQ(Cell(0, 0)->GetGamePiece()->GetGamePieceType(), "weapons.d");
}

TEST_F(ShopBehaviourTest, APressArmsADragOnlyWhenThePurchaseCanStart) {
    Start(Method::None, 1.0f, 25);
    Slot(2)->BuyButton();  // 30 > 25
    EXPECT_TRUE(drag->armed.empty());
    drag->dragging = true;
    Slot(0)->BuyButton();
    EXPECT_TRUE(drag->armed.empty());
    drag->dragging = false;

    Slot(1)->BuyButton();
    ASSERT_EQ(drag->armed.size(), 1u);
    const auto& armed = drag->armed.back();
    EXPECT_EQ(armed.icon, "Sprites/weapons.b_0");
    EXPECT_EQ(armed.background, "Sprites/weapons.b_0");
    EXPECT_EQ(armed.level, 0);
    EXPECT_FLOAT_EQ(armed.range, 2.0f);  // the second stats row at meta level 0, no range bonus
    EXPECT_EQ(armed.draggedObject.Get(), nullptr);
    // While that purchase is pending another press does nothing; a release without travel
    // cancels it.
    Slot(0)->BuyButton();
    EXPECT_EQ(drag->armed.size(), 1u);
    drag->Cancel();
    EXPECT_EQ(shopBehaviour->GetCurrentShopItem(), nullptr);
    Slot(0)->BuyButton();
    EXPECT_EQ(drag->armed.size(), 2u);
    drag->Cancel();

}

TEST_F(ShopBehaviourTest, AnInMatchTutorialBlocksTheShopAndTheBoardOnlyFromTheMenu) {
    static engine::Ref<BlockingTutorial> found;
    ShopBehaviour::Hooks::FindTutorial = [](ShopBehaviour::Tutorial kind) -> ShopBehaviour::ITutorial* {
        return kind == ShopBehaviour::Tutorial::SecondTower ? found.Get() : nullptr;
    };
    struct Case {
        bool fromMenu;
        bool blocked;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.fromMenu);
        if (c.fromMenu) FromTheMenu();
        GameData::GetWeaponsLevels().Set("weapons.a", 1);
        auto* tutorial = engine::SceneObject::Create("Tutorial")->AddComponent<BlockingTutorial>();
        found = tutorial;
        tutorial->block = true;
        Start(Method::None, 1.0f, 100);
        EXPECT_EQ(shopBehaviour->IsActionBlocked(), c.blocked);
        EXPECT_EQ(BoardLinks::IsActionBlocked(), c.blocked);
        // On the first stage the second-tower tutorial keeps the first slot covered meanwhile.
        EXPECT_EQ(Slot(0)->IsCovered(), c.blocked);
        Slot(0)->BuyButton();
        EXPECT_EQ(drag->armed.size(), c.blocked ? 0u : 1u);
        drag->Cancel();
        tutorial->block = false;
        Step();
        EXPECT_FALSE(shopBehaviour->IsActionBlocked());
        EXPECT_FALSE(Slot(0)->IsCovered());
        TearDown();
        engine::Runtime::Reset();
        SetUp();
    }
    found = nullptr;
}

TEST_F(ShopBehaviourTest, AffordableAndOverPricedCounts) {
    Start(Method::Global, 2.0f, 100);
    EXPECT_EQ(shopBehaviour->AffordableTowers(), 4);
    EXPECT_EQ(shopBehaviour->OverPricedTowers(), 0);
    ASSERT_EQ(Purchase(Slot(0), Cell(0, 0)), 10);  // 90 left; prices 20, 40, 60, 80
    EXPECT_EQ(shopBehaviour->AffordableTowers(), 4);
    EXPECT_EQ(shopBehaviour->OverPricedTowers(), 4);
    ASSERT_EQ(Purchase(Slot(3), Cell(1, 0)), 80);  // 10 left; prices 40, 80, 120, 160
    EXPECT_EQ(shopBehaviour->AffordableTowers(), 0);
    EXPECT_EQ(LevelManager::AffordableTowers(), 0);
    EXPECT_EQ(LevelManager::OverPricedTowers(), 4);
}

TEST_F(ShopBehaviourTest, TheAffordabilityPulseWaitsTwoSecondsAndFiresOncePerChange) {
    Start(Method::None, 1.0f, 15);
    int pulses = 0;
    Slot(1)->OnCanBuy().AddHandler([&pulses] { ++pulses; });
    int firstPulses = 0;
    Slot(0)->OnCanBuy().AddHandler([&firstPulses] { ++firstPulses; });
    Step(114);  // 1.9 s
    EXPECT_EQ(firstPulses, 0);
    EXPECT_EQ(Slot(1)->_priceText->GetColor(), ShopItemUI::TooExpensiveColor);
    EXPECT_EQ(Slot(0)->_priceText->GetColor(), ShopItemUI::AffordableColor);
    Step(18);
    EXPECT_EQ(firstPulses, 1);
    EXPECT_EQ(pulses, 0);
    LevelManager::ChangeCash(10);  // 25 covers the second slot
    Step(3);
    EXPECT_EQ(pulses, 1);
    LevelManager::ChangeCash(-10);
    Step();
    LevelManager::ChangeCash(10);
    Step(3);
    EXPECT_EQ(pulses, 2);
    EXPECT_EQ(firstPulses, 1);
}

// The whole purchase with the pointer: a press on the slot, a drag over a cell, the release.
class ShopPointerTest : public ShopBehaviourTest {};

TEST_F(ShopPointerTest, PressASlotDragOverACellAndReleaseBuysThePiece) {
    Start(Method::Single, 1.0f, 100);
    UseRealDrag();
    Step();

    const engine::Vector2 slotAt{405.0f, 130.0f};  // the second of four slots across the strip
    engine::Input::PointerDown(slotAt);
    Step();
    ASSERT_EQ(shopBehaviour->GetCurrentShopItem(), Slot(1));
    for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) {
        engine::Input::SetPointerPosition(slotAt + (ScreenOf(3, 2) - slotAt) * t);
        Step();
    }
    EXPECT_TRUE(controller->IsDragging());
    EXPECT_EQ(board->GetCurrentMouseOverCell(), Cell(3, 2));
    engine::Input::PointerUp(ScreenOf(3, 2));
    Step(2);

    GamePieceObject* piece = Cell(3, 2)->GetGamePiece();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetGamePieceType(), "weapons.b");
    EXPECT_EQ(piece->GetPriceTag(), 20);
    EXPECT_EQ(LevelManager::Cash(), 80);
    EXPECT_EQ(Slot(1)->GetCurrentPrice(), 30);
    EXPECT_EQ(shopBehaviour->GetCurrentShopItem(), nullptr);

    // Released back over the shop row: nothing is bought.
    engine::Input::PointerDown(slotAt);
    Step();
    engine::Input::SetPointerPosition(slotAt + engine::Vector2{200.0f, 0.0f});
    Step();
    engine::Input::PointerUp(slotAt + engine::Vector2{200.0f, 0.0f});
    Step(2);
    EXPECT_EQ(LevelManager::Cash(), 80);
    EXPECT_EQ(shopBehaviour->GetCurrentShopItem(), nullptr);
}

}  // namespace
