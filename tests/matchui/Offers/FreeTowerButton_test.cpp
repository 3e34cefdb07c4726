// The free-tower offer over a match's waves: when it opens, which tower it offers under each
// lock mode, the ad that places the tower, and the offer coming back by the repeat mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/matchui/Offers/FreeTowerButton.h"
#include "src/services/AdsManager.h"
#include "tests/matchui/MatchUiWorld.h"

namespace {

// The offer over a board that has room exactly for the towers listed as fitting.
class TestFreeTower : public FreeTowerButton {
public:
    std::vector<std::string> fitting;
    struct Placed {
        std::string id;
        int level, metaLevel;
    };
    std::vector<Placed> placed;

protected:
    bool _HasBoard() const override { return true; }
    bool _HasAvailableCells(const GamePieceData& tower) const override {
        for (const auto& id : fitting)
            if (id == tower.Id) return true;
        return false;
    }
    void _PlaceTower(const std::shared_ptr<GamePieceData>& tower, int level, int metaLevel) override {
        placed.push_back({tower->Id, level, metaLevel});
    }
};

class FreeTowerButtonTest : public matchuitests::MatchUiWorld {
protected:
    ~FreeTowerButtonTest() override { AdsManager::ResetForTests(); }

    // The experiment's defaults (Mode 1, StartStage 2, StartWave 3, RepeatMode 0, TowerLevel 1,
    // MetaLevel 10, LockMode 0) unless the case changes them.
    TestFreeTower* StartOffer(int stage, int repeatMode = 0, int lockMode = 0) {
        GameData::SetStage_Selected(stage);
        StartController();
        auto* object = engine::SceneObject::Create("FreeTower");
        offer = object->AddComponent<TestFreeTower>();
        button = engine::SceneObject::Create("Offer");
        button->SetActive(false);
        offer->_button = button;
        for (const char* id : {"weapons.ball", "weapons.bomb", "weapons.kunai"}) {
            auto data = std::make_shared<GamePieceData>();
            data->Id = id;
            offer->_optionalGamePieceDatas.push_back(data);
            offer->fitting.push_back(id);
        }
        Step();
        offer->_isOn = true;
        offer->_activeMode = 1;
        offer->_startStage = 2;
        offer->_startWave = 3;
        offer->_repeatMode = repeatMode;
        offer->_towerLevel = 1;
        offer->_metaLevel = 10;
        offer->_lockMode = lockMode;
        return offer;
    }

    void WatchAd() {
        AdsManager::SetRvSkips(1);  // the token watches the ad at once
        offer->ClaimAd();
    }

    TestFreeTower* offer = nullptr;
    engine::SceneObject* button = nullptr;
};

TEST_F(FreeTowerButtonTest, DefaultsOfferAtTheThirdWaveOfTheSecondStageAndNeverAgainOnceTaken) {
    struct Case {
        int stage;
        bool offered;  // after advancing to wave index 2
    };
    const Case cases[] = {{0, false}, {1, true}, {4, true}};
    for (const Case& c : cases) {
        testsupport::ResetMatchGlobals();
        Mobile::GameManager::MarkLoadedForTests();
        StartOffer(c.stage);
        LevelManager::SkipWave();
        EXPECT_FALSE(button->ActiveSelf()) << "wave index 1, stage " << c.stage;
        LevelManager::SkipWave();
        EXPECT_EQ(button->ActiveSelf(), c.offered) << "stage " << c.stage;
        engine::DestroyNow(level->GetSceneObject());
        engine::DestroyNow(offer->GetSceneObject());
    }
}

TEST_F(FreeTowerButtonTest, AWatchedAdPlacesTheTowerAndClosesTheOfferForGood) {
    StartOffer(1);
    LevelManager::SkipWave();
    LevelManager::SkipWave();
    ASSERT_TRUE(offer->IsOfferOpen());
    const std::string offered = offer->OfferedTower()->Id;
    WatchAd();
    ASSERT_EQ(offer->placed.size(), 1u);
    EXPECT_EQ(offer->placed[0].id, offered);
    EXPECT_EQ(offer->placed[0].level, 1);
    EXPECT_EQ(offer->placed[0].metaLevel, 10);
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_TRUE(LevelManager::IsPlaying()) << "the match resumes after the ad";
    for (int i = 0; i < 2; ++i) LevelManager::SkipWave();
    EXPECT_FALSE(offer->IsOfferOpen()) << "RepeatMode 0";
}

TEST_F(FreeTowerButtonTest, AnAdThatCannotShowResumesTheMatchAndKeepsTheOffer) {
    StartOffer(1);
    LevelManager::SkipWave();
    LevelManager::SkipWave();
    offer->ClaimAd();  // no ad source, no skip token
    EXPECT_TRUE(offer->placed.empty());
    EXPECT_TRUE(offer->IsOfferOpen());
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_TRUE(LevelManager::IsPlaying());
}

TEST_F(FreeTowerButtonTest, OnlyAFittingTowerIsOfferedAndTheBlockerCoversAFullBoard) {
    StartOffer(1);
    auto* blocker = engine::SceneObject::Create("Blocker");
    blocker->SetActive(false);
    offer->_buttonBlocker = blocker;
    offer->fitting = {"weapons.kunai"};
    LevelManager::SkipWave();
    LevelManager::SkipWave();
    EXPECT_EQ(offer->OfferedTower()->Id, "weapons.kunai");
    Step();
    EXPECT_FALSE(blocker->ActiveSelf());
    offer->fitting.clear();
    Step();
    EXPECT_TRUE(blocker->ActiveSelf());
}

TEST_F(FreeTowerButtonTest, RepeatAndLockModesDecideWhenAndWhatComesBack) {
    struct Case {
        const char* name;
        int repeatMode, lockMode;
        int wavesUntilBack;  // wave ends after taking the offer until it opens again
    };
    // Lock 1 locks the first offered tower, lock 2 the first taken one: both offer it again.
    const Case cases[] = {
        {"repeat 1, lock 1", 1, 1, 1},
        {"repeat 2, lock 2", 2, 2, 2},
    };
    for (const Case& c : cases) {
        testsupport::ResetMatchGlobals();
        Mobile::GameManager::MarkLoadedForTests();
        StartOffer(1, c.repeatMode, c.lockMode);
        LevelManager::SkipWave();
        LevelManager::SkipWave();
        ASSERT_TRUE(offer->IsOfferOpen()) << c.name;
        WatchAd();
        ASSERT_EQ(offer->placed.size(), 1u);
        const std::string taken = offer->placed.at(0).id;
        // Three offers after the first, each taken: a lock that failed would show another of
        // the three towers sooner or later.
        for (int round = 0; round < 3; ++round) {
            for (int i = 1; i < c.wavesUntilBack; ++i) {
                LevelManager::SkipWave();
                EXPECT_FALSE(offer->IsOfferOpen()) << c.name;
            }
            LevelManager::SkipWave();
            ASSERT_TRUE(offer->IsOfferOpen()) << c.name;
            EXPECT_EQ(offer->OfferedTower()->Id, taken) << c.name << ": the locked tower";
            WatchAd();
        }
        engine::DestroyNow(level->GetSceneObject());
        engine::DestroyNow(offer->GetSceneObject());
        AdsManager::ResetForTests();
    }
}

TEST_F(FreeTowerButtonTest, AnOpenOfferIsWithdrawnAtTheNextWaveEndWhenItRepeats) {
    StartOffer(1, 1);
    LevelManager::SkipWave();
    LevelManager::SkipWave();
    ASSERT_TRUE(button->ActiveSelf());
    LevelManager::SkipWave();
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_TRUE(offer->IsOfferOpen()) << "marked open, not made again in this match";
    LevelManager::SkipWave();
    EXPECT_FALSE(button->ActiveSelf());
}

}  // namespace
