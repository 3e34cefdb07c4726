// The card screen drawn in the window over a first-stage match: the dimmed board, the three
// cards side by side in the middle of the portrait screen with their rarity backgrounds, and the
// reroll button below them. With HEXGUARD_SCREENSHOT_OUT set the picture is written there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>
#include <filesystem>

#include "engine/assets/Assets.h"
#include "src/core/Input/WorldRaycast.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Level/LevelManager.h"
#include "src/matchui/Cards/UpgradeCardsScreen.h"
#include "src/services/Mobile/GameManager.h"
#include "tests/engine/sdl/ScreenshotFixture.h"
#include "tests/support/MatchTestReset.h"
#include "tests/support/StagePlayer.h"
#include "tests/support/TempStore.h"

namespace {

class CardScreenScreenshot : public testsupport::ScreenshotTest {
protected:
    // The globals are reset before SetUp and again after TearDown. The members are built before
    // this body runs and destroyed after the destructor's body, so the temporary store exists
    // during both resets.
    CardScreenScreenshot() : ScreenshotTest(450, 800) { testsupport::ResetMatchGlobals(); }
    ~CardScreenScreenshot() override { testsupport::ResetMatchGlobals(); }
    void SetUp() override {
        ScreenshotTest::SetUp();
        GameDataSetup::RegisterAssetTypes();
        GameDataSetup::InstallHooks();
        // The old root has to be read before the next line replaces it, or TearDown could not put
        // it back.
        previousRoot = engine::Assets::ContentRoot();
        engine::Assets::SetContentRoot(engine::Assets::DefaultContentRoot());
        ResourceHandler<Stages>::ResetForTests();
        Mobile::GameManager::MarkLoadedForTests();
        // SetRaycaster hands back the raycaster it replaces; it is kept so that TearDown can
        // reinstall it.
        previousRaycaster = WorldRaycast::SetRaycaster(std::make_shared<PhysicsWorldRaycaster>());
    }
    // Undoes SetUp in reverse order, with the base fixture last, as it was set up first.
    void TearDown() override {
        WorldRaycast::SetRaycaster(previousRaycaster);
        ResourceHandler<Stages>::ResetForTests();
        engine::Assets::SetContentRoot(previousRoot);
        ScreenshotTest::TearDown();
    }

    testsupport::TempStore store;
    std::filesystem::path previousRoot;
    std::shared_ptr<IWorldRaycaster> previousRaycaster;
};

TEST_F(CardScreenScreenshot, ThreeCardsSideBySideOverTheDimmedBoard) {
    testsupport::StagePlayer player([this] { Step(); });
    ASSERT_TRUE(player.Start(0, 20261229));
    // Drawn before the screen opens: this is the bright reference for the dimming check at the
    // end.
    const engine::RgbaImage before = Draw();
    auto* screen = engine::FindAnyOf<UpgradeCardsScreen>(true);
    ASSERT_NE(screen, nullptr);
    LevelManager::Pause(true);
    screen->ShowParticles();
    screen->SetFading(true);
    for (int i = 0; i < 60; ++i) Step();  // the fade-in
    const engine::RgbaImage image = Draw();
    // Without the variable nothing is written. The picture is saved before the checks, so it is
    // there to look at even when one of them fails.
    if (const char* out = std::getenv("HEXGUARD_SCREENSHOT_OUT"))
        engine::WritePng(std::filesystem::path(out) / "cards.png", image);

    // Filled in slot order, so the comparisons after the loop also prove that slot 0 is the
    // leftmost card.
    std::vector<float> xs;
    for (const auto& card : screen->_upgradeCards) {
        ASSERT_TRUE(card && card->GetUpgradeData()) << "every slot holds a card";
        const engine::Vector2 at = testsupport::ScreenOfElement(*card->GetSceneObject());
        xs.push_back(at.x);
        EXPECT_GT(at.x, 0.0f);
        EXPECT_LT(at.x, Width);
        // At a height of 800 this allows 400 plus or minus 120, so a centre between 280 and 520.
        EXPECT_NEAR(at.y, Height * 0.5f, Height * 0.15f) << "the cards lie in the middle of the screen";
        // The card's plate (its rarity background) is drawn over the dim cover.
        const auto shown = Probe(image, static_cast<int>(at.x), static_cast<int>(at.y + 60));
        const auto covered = Probe(image, 10, Height * 85 / 100);  // the backdrop beside the title
        // The differences of the three colour channels are added up: 14 in each gives 42 and
        // passes, 13 in each gives 39 and fails.
        const int difference = std::abs(shown[0] - covered[0]) + std::abs(shown[1] - covered[1]) + std::abs(shown[2] - covered[2]);
        EXPECT_GT(difference, 40) << "card at x " << at.x << " stands out of the cover";
    }
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_LT(xs[0], xs[1]);
    EXPECT_LT(xs[1], xs[2]);
    // The cover dims the board: a cell that no card, title or button hides is darker than
    // without the screen.
    std::vector<const engine::SceneObject*> parts{screen->_titleEffects->GetSceneObject(),
                                                  screen->_rerollButton->GetSceneObject(),
                                                  screen->_claimAllButton->GetSceneObject()};
    for (const auto& card : screen->_upgradeCards) parts.push_back(card->GetSceneObject());
    // True when the point lies on a card, the title or one of the buttons. Corners 0 and 2 serve
    // as the low and high ends of each rectangle, widened by 8 on every side so that pixels right
    // at an edge are left out too.
    const auto hidden = [&](engine::Vector2 at) {
        for (const engine::SceneObject* part : parts) {
            const auto corners = part->GetComponent<engine::RectNode>()->WorldCorners();
            if (at.x >= corners[0].x - 8 && at.x <= corners[2].x + 8 && at.y >= corners[0].y - 8 && at.y <= corners[2].y + 8)
                return true;
        }
        return false;
    };
    int compared = 0;
    for (CellBehaviour* cell : player.board->GetCells()) {
        const engine::Vector2 at = player.ScreenOf(cell);
        // Besides inactive and hidden cells, this leaves out the top and bottom of the picture: at
        // a height of 800 only cells with y from 160 to 720 are compared.
        if (!cell->GetSceneObject()->ActiveInHierarchy() || hidden(at) || at.y < Height * 0.2f || at.y > Height * 0.9f) continue;
        const auto dim = Probe(image, static_cast<int>(at.x), static_cast<int>(at.y));
        const auto bright = Probe(before, static_cast<int>(at.x), static_cast<int>(at.y));
        // The comparison is strict, so a pixel that was already black before the screen opened
        // would fail it.
        EXPECT_LT(dim[0] + dim[1] + dim[2], bright[0] + bright[1] + bright[2]) << "cell " << cell->GetSceneObject()->Name();
        ++compared;
    }
    // The loop may skip cells, and with all of them skipped it would pass without having compared
    // anything.
    EXPECT_GT(compared, 0) << "some board cell shows beside the cards";
}

}  // namespace
