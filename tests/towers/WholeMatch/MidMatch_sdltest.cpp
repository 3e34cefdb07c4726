// The window in the middle of a real match: the first stage played by the pointer strategy for
// a while, then drawn by the SDL front end: towers on their cells, enemies on the path, shots in
// flight, the wave counter at the top and the shop along the bottom. With
// HEXGUARD_SCREENSHOT_OUT set the picture is written there (the README's picture).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/towers/Projectiles/Projectile.h"
#include "tests/engine/sdl/ScreenshotFixture.h"
#include "tests/support/GameplaySceneWorld.h"
#include "tests/support/MatchTestReset.h"
#include "tests/support/StagePlayer.h"

namespace {

class MidMatchScreenshot : public testsupport::GameplaySceneWorldOf<testsupport::ScreenshotTest> {
protected:
    MidMatchScreenshot() : GameplaySceneWorldOf(450, 800) { testsupport::ResetMatchGlobals(); }
};

TEST_F(MidMatchScreenshot, TowersShootEnemiesOnThePathBetweenTheTopBarAndTheShop) {
    testsupport::StagePlayer player([this] { Step(); });
    ASSERT_TRUE(player.Start(0, 20261229));
    const engine::RgbaImage empty = Draw();

    // Play until towers stand on the board and enemies walk in their range with shots in the air.
    testsupport::StageEndState state;
    std::vector<Projectile*> flying;
    std::vector<EnemyBase*> walking;
    for (int look = 0; look < 400 && !MatchSeams::LastResult(); ++look) {
        player.PlayFrames({.merges = false}, state, 15);
        flying.clear();
        for (Projectile* projectile : engine::FindAllOf<Projectile>(false)) flying.push_back(projectile);
        walking = EnemiesManager::GetAllEnemies();
        if (player.Pieces().size() >= 3 && flying.size() >= 2 && walking.size() >= 3) break;
    }
    ASSERT_GE(player.Pieces().size(), 3u) << "the strategy placed towers";
    ASSERT_FALSE(flying.empty()) << "shots are in flight";
    ASSERT_FALSE(walking.empty()) << "enemies walk the path";
    const engine::RgbaImage image = Draw();
    if (const char* out = std::getenv("HEXGUARD_SCREENSHOT_OUT"))
        engine::WritePng(std::filesystem::path(out) / "match.png", image);

    for (GamePieceObject* piece : player.Pieces()) {
        EXPECT_TRUE(DrawnOver(image, empty, player.ScreenOf(piece->GetCenterCell())))
            << "the tower on " << piece->GetCenterCell()->GetSceneObject()->Name() << " is drawn";
    }
    int enemiesDrawn = 0;
    for (EnemyBase* enemy : walking) {
        enemiesDrawn += DrawnOver(image, empty, testsupport::ScreenOfWorld(*player.camera, *enemy->GetSceneObject()));
    }
    EXPECT_GT(enemiesDrawn, 0) << "enemies are drawn on the path";
    int shotsDrawn = 0;
    for (Projectile* projectile : flying) {
        shotsDrawn += DrawnOver(image, empty, testsupport::ScreenOfWorld(*player.camera, *projectile->GetSceneObject()));
    }
    EXPECT_GT(shotsDrawn, 0) << "shots are drawn in flight";
    // The interface stands over the board at both ends of the portrait screen: the shop's slots
    // along the bottom and the wave counter at the top, the same in both frames.
    for (const auto& slot : player.shop->GetShopItems()) {
        const engine::Vector2 at = testsupport::ScreenOfElement(*slot->GetSceneObject());
        EXPECT_LT(at.y, Height * 0.2f) << "a shop slot lies along the bottom";
        EXPECT_FALSE(Near(Probe(image, static_cast<int>(at.x), static_cast<int>(at.y)), Background, 8))
            << "the slot is drawn";
    }
    EXPECT_FALSE(Near(Probe(image, Width / 2, Height - 40), Background, 8)) << "the wave counter at the top";
}

}  // namespace
