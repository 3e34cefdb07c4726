// The shop row as the player sees it: the real gameplay scene on the first stage's board, drawn
// by the SDL front end, with the slots of the loadout along the bottom of the portrait screen.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/Assets.h"
#include "engine/templates/SceneTemplate.h"
#include "src/board/Shop/ShopBehaviour.h"
#include "src/board/Shop/ShopItemUI.h"
#include "src/core/ResourceHandler.h"
#include "src/core/ResourcesHandler.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/match/Level/GameplayScene.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/services/Mobile/GameManager.h"
#include "tests/engine/sdl/ScreenshotFixture.h"
#include "tests/support/TempStore.h"

namespace {

class ShopRowScreenshot : public testsupport::ScreenshotTest {
protected:
    ShopRowScreenshot() { GameData::ResetForTests(); }
    ~ShopRowScreenshot() override {
        GameData::ResetForTests();
        Mobile::GameManager::ResetForTests();
        MatchSeams::Install({});
        GameplayAnalytics::Clear();
    }
    void SetUp() override {
        ScreenshotTest::SetUp();
        GameDataSetup::RegisterAssetTypes();
        GameDataSetup::InstallHooks();
        previousRoot = engine::Assets::ContentRoot();
        engine::Assets::SetContentRoot(engine::Assets::DefaultContentRoot());
        ResourceHandler<Stages>::ResetForTests();
        ResourcesHandler<GamePieceData>::ResetForTests();
        Mobile::GameManager::MarkLoadedForTests();
    }
    void TearDown() override {
        ResourceHandler<Stages>::ResetForTests();
        ResourcesHandler<GamePieceData>::ResetForTests();
        engine::Assets::SetContentRoot(previousRoot);
        ScreenshotTest::TearDown();
    }

    // The gameplay scene of the first stage (whose board carries the player's placement system),
    // set up for a few frames.
    ShopBehaviour* StartStage() {
        GameData::SetStage_Selected(0);
        const auto scene = engine::Assets::Load<engine::SceneTemplate>(GameplayScene::TemplatePath);
        if (!scene) return nullptr;
        scene->Clone();
        Step(3);
        return engine::FindAnyOf<ShopBehaviour>();
    }

    // A point on the plate of a slot's tower picture (beside its glyph), and on the coin before
    // its price, on the 270 x 480 screen: the strip's reference size is a quarter.
    static engine::Vector2 Plate(int slot) { return {33.75f + 67.5f * static_cast<float>(slot) - 12.0f, 35.0f}; }
    // The coin's face left of its middle bar, inside its inner ring (the coin is ten pixels across).
    static engine::Vector2 Coin(int slot) { return {16.5f + 67.5f * static_cast<float>(slot), 12.0f}; }

    testsupport::TempStore store;
    std::filesystem::path previousRoot;
};

// The art set's plate colours of the towers and the coins.
const engine::Color Ball{0.910f, 0.455f, 0.231f, 1.0f};
const engine::Color Kunai{0.608f, 0.498f, 0.878f, 1.0f};
const engine::Color Poison{0.545f, 0.796f, 0.247f, 1.0f};
const engine::Color Frost{0.357f, 0.753f, 0.922f, 1.0f};
const engine::Color Coins{0.961f, 0.773f, 0.259f, 1.0f};

TEST_F(ShopRowScreenshot, TheLoadoutsSlotsLineTheBottomOfTheScreenBelowTheBoard) {
    ShopBehaviour* shop = StartStage();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->WasSetup());
    ASSERT_EQ(shop->GetShopItems().size(), 4u);
    // The match controller asks this shop: the stage's 25 coins cover every price.
    EXPECT_EQ(LevelManager::AffordableTowers(), 4);
    const engine::RgbaImage image = Draw();
    if (const char* dump = std::getenv("HEXGUARD_DUMP")) engine::WritePng(dump, image);
    ExpectPixels(image, {
                            {Plate(0), Ball, "the first slot shows the cannon ball"},
                            {Plate(1), Kunai, "then the kunai"},
                            {Plate(2), Poison, "the poison"},
                            {Plate(3), Frost, "and the frost tower"},
                            {Coin(0), Coins, "each price has its coin"},
                            {Coin(3), Coins, "the last one too"},
                            {{135.0f, 100.0f}, Background, "the strip leaves the board's side of the screen free"},
                        });
}

TEST_F(ShopRowScreenshot, ATowerNotYetUnlockedIsGreyedUnderItsCover) {
    MatchSeams::Operations fromMenu;
    fromMenu.BootControllerExists = [] { return true; };
    MatchSeams::Install(fromMenu);
    for (const char* id : {"weapons.ball", "weapons.poison", "weapons.freeze"}) GameData::GetWeaponsLevels().Set(id, 1);
    GameData::GetWeaponsLevels().Set("weapons.kunai", 0);
    for (const char* id : {"weapons.ball", "weapons.kunai", "weapons.poison", "weapons.freeze"}) {
        GameData::_StoredWeaponsLoadout().Add(id);
    }
    ShopBehaviour* shop = StartStage();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->GetShopItems().size(), 4u);
    ASSERT_TRUE(shop->GetShopItems()[1]->IsLocked());
    const engine::RgbaImage image = Draw();
    if (const char* dump = std::getenv("HEXGUARD_DUMP_LOCKED")) engine::WritePng(dump, image);
    const auto locked = Probe(image, static_cast<int>(Plate(1).x), static_cast<int>(Plate(1).y));
    EXPECT_LE(std::abs(locked[0] - locked[1]), 3) << "grey, not purple";
    EXPECT_LE(std::abs(locked[1] - locked[2]), 3) << "grey, not purple";
    EXPECT_FALSE(Near(locked, Kunai, 20));
    ExpectPixels(image, {
                            {Plate(0), Ball, "an unlocked neighbour keeps its colours"},
                            {Plate(2), Poison, "so does the next"},
                        });
}

}  // namespace
