// The coin tower: a payout about every FireRate seconds of play through the coin flight, one
// waiting payout after a pause, and the rival's tower paying the rival.
#include "src/towers/Support/SupportCoin.h"

#include <gtest/gtest.h>

#include "tests/towers/Towers/TowerWorld.h"

namespace {

using namespace towertest;

class SupportCoinTest : public TowerWorld {
protected:
    // The listener only records the payout and adds no cash, which is why the cash can be expected
    // to stay unchanged in the tests below.
    void StartWithFlights(bool pvp = false) {
        StartMatch(pvp);
        LevelManager::OnCashEffect3D().Add([this](int cash, engine::Vector3 position) {
            flights.push_back({cash, position});
        });
    }
    static std::shared_ptr<GamePieceData> Coin() {
        // 7.8 tells truncation (7) from rounding (8). At 0.02 s a step, the 5 s interval is 250
        // steps.
        auto data = Design({Row{.damage = 7.8f, .fireRate = 5.0f}}, "supports.coin");
        data->IsWeapon = false;
        return data;
    }
    struct Flight {
        int cash;
        engine::Vector3 position;
    };
    std::vector<Flight> flights;
};

TEST_F(SupportCoinTest, PaysItsTruncatedValueAboutEveryFireRateSecondsThroughTheCoinFlight) {
    StartWithFlights();
    auto* coin = Place<SupportCoin>(Coin(), {2.0f, 0.0f, 3.0f});
    EXPECT_EQ(coin->GetValue(), 7);
    Steps(3);
    ASSERT_EQ(flights.size(), 1u) << "the first payout once its timer is below 0";
    EXPECT_EQ(flights[0].cash, 7);
    EXPECT_FLOAT_EQ(flights[0].position.z, 3.0f);
    Steps(249);  // 5 s minus a frame
    EXPECT_EQ(flights.size(), 1u);
    // Now 253 steps, or 5.06 s, have passed since the first check: enough for the second payout
    // and far from a third.
    Steps(4);
    EXPECT_EQ(flights.size(), 2u);
}

TEST_F(SupportCoinTest, APauseOfTenSecondsPaysOnceOnResuming) {
    StartWithFlights();
    Place<SupportCoin>(Coin(), {});
    Steps(3);
    ASSERT_EQ(flights.size(), 1u);
    LevelManager::Pause(true);
    // 500 steps are 10 s, two full intervals, yet only one payout may be waiting at the end.
    Steps(500);
    const int cashBefore = LevelManager::Cash();
    LevelManager::Pause(false);
    // One step is enough although hardly any play has passed since the first payout, so the time
    // spent paused counts toward the interval.
    Steps(1);
    EXPECT_EQ(flights.size(), 2u);
    Steps(5);
    EXPECT_EQ(flights.size(), 2u) << "no second waiting payout";
    EXPECT_EQ(LevelManager::Cash(), cashBefore) << "the flight credits the cash, not the tower";
}

TEST_F(SupportCoinTest, ARivalCoinTowerCreditsTheRival) {
    StartWithFlights(true);
    const int cashBefore = LevelManager::Cash();
    // The last argument puts the piece on the rival's side. Its 7 coins go straight to the rival's
    // cash, which starts at 0, without a coin flight.
    Place<SupportCoin>(Coin(), {}, true);
    Steps(3);
    EXPECT_TRUE(flights.empty());
    EXPECT_EQ(LevelManager::Cash(), cashBefore);
    EXPECT_EQ(rival->cash, 7);
}

}  // namespace
