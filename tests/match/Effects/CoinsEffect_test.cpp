// Coin and skill-charge flights: at most 20 coins, each crediting floor(amount / coins) as it
// arrives and the rest at the end, the first arrival's callback once, the flight back in its
// pool; no flight and nothing taken for an amount of 0 or less; a flight cut short credits
// what had not arrived.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/RectNode.h"
#include "engine/ui/UI.h"
#include "src/match/Effects/CoinsEffect.h"
#include "tests/match/Bodies/BodiesWorld.h"

namespace {

using bodytests::BodiesWorld;

// Launches pooled flights and steps them with fixed frame times, reading the match's cash around
// each step so that an arrival shows up as a change of the balance. Flights go back to their pool
// either by finishing or by an explicit ReturnToPool, and both ways must leave the full amount
// credited. The coin pool refuses an empty amount with null, while the skill pool hands out a
// flight that is already over.
class CoinsEffectTest : public BodiesWorld {
protected:
    static int Cash() { return LevelManager::Cash(); }
};

TEST_F(CoinsEffectTest, EachCoinCreditsAnEqualShareAndTheLastOneTheRest) {
    struct Case {
        int amount, coins, share;
    };
    // Up to 20 there is one coin per unit. Above that the share is rounded down: 45 over 20 coins
    // gives 2 each, so 19 coins bring 38 and the last brings 7.
    const Case cases[] = {{1, 1, 1}, {7, 7, 1}, {20, 20, 1}, {45, 20, 2}, {103, 20, 5}};
    for (const Case& c : cases) {
        int finished = 0;
        const int before = Cash();
        CoinsEffect* flight =
            PoolsManager::CoinsEffectPool()->Get3D(nullptr, nullptr, {0, 0, 0}, c.amount, [&finished] { ++finished; });
        ASSERT_NE(flight, nullptr);
        EXPECT_EQ(flight->IconCount(), c.coins);
        std::vector<int> credits;
        int last = before;
        // The bound of 200 frames, 10 s in all, makes a flight that never ends fail below instead
        // of hanging the test.
        for (int frame = 0; frame < 200 && flight->IsInUse(); ++frame) {
            Step(1, 0.05f);  // half the coins' spacing: at most one arrives per frame
            // Each change of the balance is recorded as one coin's credit. Two coins landing in
            // the same frame would merge into one entry and break the count.
            if (Cash() != last) credits.push_back(Cash() - last);
            last = Cash();
            if (!credits.empty()) {
                EXPECT_EQ(finished, 1) << "the first arrival calls back, once";
            }
        }
        EXPECT_FALSE(flight->IsInUse()) << c.amount << ": back in its pool";
        EXPECT_EQ(Cash() - before, c.amount);
        // This has to be an ASSERT: the lines below index the list and call back(), which is
        // undefined on an empty vector.
        ASSERT_EQ(static_cast<int>(credits.size()), c.coins) << c.amount;
        for (int i = 0; i + 1 < c.coins; ++i) EXPECT_EQ(credits[static_cast<std::size_t>(i)], c.share) << c.amount;
        EXPECT_EQ(credits.back(), c.share + (c.amount - c.share * c.coins)) << c.amount << ": the last coin brings the rest";
    }
}

TEST_F(CoinsEffectTest, AnAmountOfZeroOrLessTakesNothingFromThePool) {
    CoinsEffectPool* pool = PoolsManager::CoinsEffectPool();
    CoinsEffect* warm = pool->Get3D(nullptr, nullptr, {0, 0, 0}, 3, {});
    warm->ReturnToPool();
    ASSERT_EQ(pool->CountInactive(), 1);
    // Read only after the warm-up flight is returned, because returning it early credits its 3
    // coins.
    const int before = Cash();
    for (int amount : {0, -4}) {
        EXPECT_EQ(pool->Get3D(nullptr, nullptr, {0, 0, 0}, amount, {}), nullptr);
        EXPECT_EQ(pool->Get2D(nullptr, nullptr, {0, 0}, amount, {}), nullptr);
        EXPECT_EQ(pool->CountInactive(), 1) << amount;
        EXPECT_FALSE(warm->IsInUse());
    }
    EXPECT_EQ(Cash(), before);
}

TEST_F(CoinsEffectTest, AFlightCutShortCreditsWhatHadNotArrived) {
    const int before = Cash();
    CoinsEffect* flight = PoolsManager::CoinsEffectPool()->Get3D(nullptr, nullptr, {0, 0, 0}, 10, {});
    Step(12, 0.05f);  // 0.6 s: two coins in
    EXPECT_EQ(flight->Arrived(), 2);
    EXPECT_EQ(Cash() - before, 2);
    flight->ReturnToPool();
    EXPECT_EQ(Cash() - before, 10);
    // Another 1 s covers the 0.8 s that the other eight coins would have needed at 0.1 s apart, so
    // a second credit would show.
    Step(20, 0.05f);
    EXPECT_EQ(Cash() - before, 10) << "and nothing twice";
}

TEST_F(CoinsEffectTest, TheCoinsFlyToTheAttractor) {
    auto* attractor = engine::UI::CreateElementAt("Counter", nullptr, {200.0f, 400.0f}, {10.0f, 10.0f});
    auto* counter = engine::RectOf(attractor);
    CoinsEffect* flight = PoolsManager::CoinsEffectPool()->Get3D(nullptr, counter, {20, 30, 0}, 1, {});
    // Without a child of that name the one at index 1 is used, so the order of the flight's
    // children matters here.
    engine::Transform* coin = flight->GetTransform()->Find("Coin(Clone)") ? flight->GetTransform()->Find("Coin(Clone)")
                                                                          : flight->GetTransform()->GetChild(1);
    ASSERT_NE(coin, nullptr);
    // The distance is compared across one short step from 0.4 s on, which tests the direction of
    // travel and not the speed or the curve.
    Step(2, 0.2f);
    const float before = engine::Distance(coin->Position(), counter->Position());
    Step(1, 0.05f);
    EXPECT_LT(engine::Distance(coin->Position(), counter->Position()), before) << "closing in";
}

TEST_F(CoinsEffectTest, ASkillFlightIsNotRefusedForNoCharges) {
    SkillsEffect* flight = PoolsManager::SkillsEffectPool()->Get3D(nullptr, "Skills/skills.nuke", nullptr, {0, 0, 0}, 0, {});
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->IconCount(), 0);
    EXPECT_FALSE(flight->IsInUse()) << "with nothing to fly it is done at once";
    SkillsEffect* three = PoolsManager::SkillsEffectPool()->Get3D(nullptr, "Skills/skills.nuke", nullptr, {0, 0, 0}, 3, {});
    EXPECT_EQ(three->IconCount(), 3);
    Step(20, 0.05f);
    EXPECT_FALSE(three->IsInUse());
}

}  // namespace
