// The merge hints: shown after the board has been left alone, hidden after their show time and
// shown again while nothing changes; only for towers that could merge.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "src/board/Pieces/GamePieceObject.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/matchui/Hud/MergeIndicationManager.h"
#include "src/towers/Towers/TowerBase.h"
#include "tests/matchui/MatchUiWorld.h"

namespace {

// RefreshData does nothing here, so a tower in these tests is described by its piece data, level
// and meta level alone.
class HintTower : public TowerBase {
protected:
    void RefreshData() override {}
};

class MergeIndicationTest : public matchuitests::MatchUiWorld {
protected:
    void SetUp() override {
        MatchUiWorld::SetUp();
        StartController();
        manager = engine::SceneObject::Create("MergeHints")->AddComponent<MergeIndicationManager>();
    }

    // A tower of the piece at the level, with its hint object, registered with the controller.
    engine::SceneObject* AddTower(const std::shared_ptr<GamePieceData>& data, int towerLevel, int metaLevel = 1) {
        auto* object = engine::SceneObject::Create("Piece");
        auto* piece = object->AddComponent<GamePieceObject>();
        auto* hint = engine::SceneObject::Create("Hint");
        // The hint starts hidden, so a visible one has been switched on by the manager.
        hint->SetActive(false);
        piece->_mergeIndicator = hint;
        auto* tower = object->AddComponent<HintTower>();
        tower->Data = data;
        tower->Level = towerLevel;
        tower->Setup(*piece);
        tower->OverrideMetaLevel(metaLevel);
        // Registration comes last because it counts as a board change and restarts the hint timer;
        // by then the tower has its data, level and meta level.
        LevelManager::AddTower(tower);
        return hint;
    }

    // Towers meant to be equal are given the same returned data object, so they share the id as
    // well as the piece.
    static std::shared_ptr<GamePieceData> Piece(const char* id) {
        auto data = std::make_shared<GamePieceData>();
        data->Id = id;
        return data;
    }

    MergeIndicationManager* manager = nullptr;
};

TEST_F(MergeIndicationTest, ThreeEqualTowersHintForFiveSecondsThenAgainFiveSecondsLater) {
    const auto ball = Piece("weapons.ball");
    std::vector<engine::SceneObject*> equal;
    for (int i = 0; i < 3; ++i) equal.push_back(AddTower(ball, 1));
    engine::SceneObject* single = AddTower(ball, 0);
    // True when each of the three hints is in the asked state. Asking for false therefore means
    // that all three are hidden, not merely that one of them is.
    const auto allEqualShown = [&](bool shown) {
        for (auto* hint : equal)
            if (hint->ActiveSelf() != shown) return false;
        return true;
    };

    // Frames of 1/8 s: 40 of them make exactly 5 s.
    const float frame = 0.125f;
    // 1/8 s is exact in binary, so the sums carry no rounding and one frame decides each change:
    // the hints show at frame 40 (5 s), hide at frame 80 (10 s) and show again at frame 120 (15
    // s).
    Step(39, frame);
    EXPECT_TRUE(allEqualShown(false)) << "4.875 s untouched";
    Step(1, frame);
    EXPECT_TRUE(allEqualShown(true));
    EXPECT_FALSE(single->ActiveSelf()) << "a lone level-0 tower has nothing to merge with";
    Step(39, frame);
    EXPECT_TRUE(allEqualShown(true));
    Step(1, frame);
    EXPECT_TRUE(allEqualShown(false)) << "hidden after 5 s";
    Step(40, frame);
    EXPECT_TRUE(allEqualShown(true)) << "shown again 5 s later, the board unchanged";

    LevelManager::AddTower(nullptr);  // ignored: no board change
    // The hints are still up from the check above, so this call has something to hide. No frame
    // runs before the next check, which means that registering the tower hides them, not a later
    // update.
    AddTower(Piece("weapons.kunai"), 0);
    EXPECT_TRUE(allEqualShown(false)) << "a board change hides the hints at once";
    EXPECT_FLOAT_EQ(MergeIndicationManager::GetTimer(), 0.0f);
}

// CanHint judges one tower by itself, with no look at possible partners, so these towers are
// neither registered with the controller nor given a hint object.
TEST_F(MergeIndicationTest, WhichTowersMayHint) {
    auto plain = Piece("weapons.ball");
    auto overridden = Piece("weapons.ball.hero");
    // The override is what rules this piece out: it is refused even at level 0, well below the
    // level 2 where the ultimate forms matter.
    overridden->MetaIdOverride = "weapons.ball";
    // Forms, but none chosen: the profile's choice is read against the design piece, which this
    // world does not hold.
    auto unchosen = Piece("weapons.kunai");
    GamePieceData form;
    // Having a form in the list is not enough: the tower is refused at level 2 even with meta
    // level 50, since no form has been chosen.
    form.UnlockStage = 10;
    unchosen->UltimateUpgrades = {form};
    struct Case {
        const char* name;
        std::shared_ptr<GamePieceData> data;
        int level, metaLevel;
        bool canHint;
    };
    const Case cases[] = {
        {"level 1", plain, 1, 1, true},
        {"level 2 without ultimate forms", plain, 2, 50, false},
        {"design override of the id", overridden, 0, 1, false},
        {"level 2, no form chosen", unchosen, 2, 50, false},
    };
    for (const Case& c : cases) {
        HintTower tower;
        tower.Data = c.data;
        tower.Level = c.level;
        tower.OverrideMetaLevel(c.metaLevel);
        EXPECT_EQ(MergeIndicationManager::CanHint(tower), c.canHint) << c.name;
    }
}

TEST_F(MergeIndicationTest, ASearchThatFindsNothingIdlesUntilTheBoardChanges) {
    const auto ball = Piece("weapons.ball");
    engine::SceneObject* first = AddTower(ball, 2);
    // Two towers of the same piece and level would make a pair, so their level is what keeps the
    // search from finding anything.
    engine::SceneObject* second = AddTower(ball, 2);
    // 6 s in all, past the 5 s wait, so the search has run. It then parks the timer at -1 instead
    // of searching again each frame.
    Step(60, 0.1f);
    EXPECT_FALSE(first->ActiveSelf() || second->ActiveSelf()) << "level 2 without an open ultimate form";
    EXPECT_FLOAT_EQ(MergeIndicationManager::GetTimer(), -1.0f);
    // The new tower cannot merge with the others either, yet any real board change takes the timer
    // from -1 back to 0, and the wait starts afresh.
    AddTower(ball, 0);
    EXPECT_FLOAT_EQ(MergeIndicationManager::GetTimer(), 0.0f);
}

}  // namespace
