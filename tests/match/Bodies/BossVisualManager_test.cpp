// Bosses: the sway's angle over time and its weaker swing down the body, the colour that the
// hit flash ends in, and a hex boss set up in its colour whose hits flash the body while the
// gameplay effects (off in the fixed table) break no fragments off.
#include <gtest/gtest.h>

#include "engine/render/Renderers.h"
#include "src/match/Bodies/BossVisualManager.h"
#include "src/match/Bodies/HexBoss.h"
#include "src/match/Bodies/HexBreakEffect.h"
#include "src/match/Health/Health.h"
#include "tests/match/Bodies/BodiesWorld.h"

namespace {

using bodytests::BodiesWorld;

// A boss whose main sprite is on its root and whose swaying body is a chain of three parts.
constexpr const char* BossTemplate = R"({"Name":"Boss","Layer":6,"Components":[
    {"Type":"HexBoss"},{"Type":"Health"},
    {"Type":"SpriteRenderer","Id":"main"},
    {"Type":"BossVisualManager","Fields":{"_mainSprite":"main","_idleMovementObject":"sway",
      "_idleMovementDistance":5,"_idleMovementSpeed":0.5,"_idleMovementInfluenceReduction":0.7}}],
  "Children":[{"Name":"Sway","Id":"sway","Children":[
     {"Name":"Arm","Rotation":{"x":0,"y":10,"z":0},"Children":[{"Name":"Hand"}]}]}]})";

class BossTest : public BodiesWorld {};

TEST_F(BossTest, TheSwaySwingsBetweenMinusAndPlusItsDistance) {
    BossVisualManager visuals;
    visuals._idleMovementDistance = 5.0f;
    struct Case {
        float timer, angle;
    };
    for (const Case& c : {Case{0.0f, -5.0f}, Case{0.5f, 0.0f}, Case{1.0f, 5.0f}, Case{1.5f, 0.0f}, Case{2.0f, -5.0f},
                          Case{0.25f, -5.0f + 10.0f * BossVisualManager::_EaseInOutSin(0.25f)}})
        EXPECT_NEAR(visuals.SwayAngle(c.timer), c.angle, 1e-4f) << "timer " << c.timer;
    EXPECT_NEAR(BossVisualManager::_EaseInOutSin(0.5f), 0.5f, 1e-6f);
}

TEST_F(BossTest, EachLevelOfTheBodySwingsLessThanTheOneAbove) {
    auto* boss = SpawnKind<HexBoss>(BossTemplate, 50.0f);
    ASSERT_NE(boss, nullptr);
    engine::Transform* sway = boss->GetTransform()->Find("Sway");
    engine::Transform* arm = sway->Find("Arm");
    engine::Transform* hand = arm->Find("Hand");
    Step(20, 0.1f);  // timer 1: the far end of the swing, +5 degrees at the root
    EXPECT_NEAR(sway->LocalEulerAngles().y, 5.0f, 0.05f);
    EXPECT_NEAR(arm->LocalEulerAngles().y, 10.0f + 3.5f, 0.05f) << "from its own authored turn";
    EXPECT_NEAR(hand->LocalEulerAngles().y, 2.45f, 0.05f);
    Step(10, 0.1f);  // timer 1.5: the middle
    EXPECT_NEAR(sway->LocalEulerAngles().y, 0.0f, 0.05f);
}

TEST_F(BossTest, AHexBossTakesItsColourAndItsHitsFlashTheBodyWithoutFragments) {
    const engine::Color purple{0.6f, 0.2f, 0.9f, 1.0f};
    auto* boss = SpawnKind<HexBoss>(BossTemplate, 50.0f, purple);
    BossVisualManager* visuals = boss->VisualManager();
    ASSERT_NE(visuals, nullptr);
    EXPECT_TRUE(boss->IsBoss());
    auto* main = boss->GetSceneObject()->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(main->color, purple);
    EXPECT_EQ(visuals->HitFeedback().Colors.ColorKeys()[1].color, purple) << "the flash ends in the boss colour";

    boss->GetSceneObject()->GetComponent<Health>()->Damage(10.0f, "weapons.ball", DamageType::None);
    EXPECT_TRUE(visuals->IsHitEffectRunning());
    Step(1, 0.1f);
    EXPECT_NE(main->color, purple) << "flashing";
    Step(3, 0.1f);
    EXPECT_FALSE(visuals->IsHitEffectRunning());
    EXPECT_EQ(main->color, purple);

    boss->GetSceneObject()->GetComponent<Health>()->Damage(100.0f, "weapons.ball", DamageType::None);
    EXPECT_FALSE(boss->IsInUse());
    for (auto* effect : engine::FindAllOf<HexBreakEffect>(true))
        EXPECT_FALSE(effect->IsInUse()) << "no hit or death burst while the gameplay effects are off";
    EXPECT_EQ(PoolsManager::HexBreakBossHitEffectPool()->CountInactive(), 0);
    EXPECT_EQ(PoolsManager::HexBreakBossDeathEffectPool()->CountInactive(), 0);
}

}  // namespace
