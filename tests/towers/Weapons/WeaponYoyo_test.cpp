// Yo-yo towers keep their yo-yos in flight: a pause calls them all back at once, a refresh
// forgets them (they finish on their own), and a returning yo-yo leaves the list.
#include "src/towers/Weapons/WeaponYoyo.h"

#include <gtest/gtest.h>

#include "src/towers/Projectiles/YoyoProjectile.h"
#include "tests/towers/Weapons/FlightKindWorld.h"

namespace {

using namespace flightkinds;

class WeaponYoyoTest : public FlightKindWorld {
protected:
    static std::vector<YoyoProjectile*> Yoyos() {
        std::vector<YoyoProjectile*> yoyos;
        for (Projectile* projectile : InPlay())
            if (auto* yoyo = dynamic_cast<YoyoProjectile*>(projectile)) yoyos.push_back(yoyo);
        return yoyos;
    }
    WeaponYoyo* ThreeInFlight() {
        auto data = KindDesign();
        data->Stats[0].ProjectileSpeed = 1.0f;  // long flights
        auto* weapon = Place<WeaponYoyo>(data, {10, 0, 2});
        for (int shot = 0; shot < 3; ++shot) weapon->FireTowards(weapon->GetSourcePosition(), {13, 0, 2});
        return weapon;
    }
};

TEST_F(WeaponYoyoTest, PausingTheTowerReturnsEveryYoyoInFlightAtOnce) {
    WeaponYoyo* weapon = ThreeInFlight();
    Steps(5);
    EXPECT_EQ(weapon->GetYoyoCount(), 3u);
    EXPECT_EQ(Yoyos().size(), 3u);
    weapon->SetPause(true);
    EXPECT_TRUE(Yoyos().empty());
    EXPECT_EQ(weapon->GetYoyoCount(), 0u);
}

TEST_F(WeaponYoyoTest, ARefreshForgetsTheYoyosInFlightWhichFinishOnTheirOwn) {
    WeaponYoyo* weapon = ThreeInFlight();
    weapon->SetLevel(0);
    EXPECT_EQ(weapon->GetYoyoCount(), 0u);
    weapon->SetPause(true);
    EXPECT_EQ(Yoyos().size(), 3u) << "a pause after the refresh returns none of them";
    weapon->SetPause(false);
    Steps(400);  // 3 units at speed 1, out and back
    EXPECT_TRUE(Yoyos().empty());
}

TEST_F(WeaponYoyoTest, AYoyoThatReturnsLeavesItsWeaponsList) {
    WeaponYoyo* weapon = ThreeInFlight();
    Yoyos().front()->ReturnToPool();
    EXPECT_EQ(weapon->GetYoyoCount(), 2u);
    weapon->RemoveFromPool(nullptr);  // one the list does not hold changes nothing
    EXPECT_EQ(weapon->GetYoyoCount(), 2u);
}

}  // namespace
