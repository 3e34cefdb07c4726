// Flame throwers: the heat cycle with its worked times, the first due tick only lighting the
// flame, the cone, the spread flame's one hit per tick, the status flame's choice, the
// explode-on-death mark given once, and the flame's effects following the range.
#include "src/towers/Flames/WeaponFlameThrower.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Particles.h"
#include "src/match/Status/StatusEffectKinds.h"
#include "src/match/Status/StatusEffectsSolver.h"
#include "tests/towers/Beams/BeamWorld.h"

namespace {

using namespace beamtest;

// A flame whose base effect the test gives.
class TestFlame : public WeaponFlameThrower {
public:
    void SetBaseEffect(engine::ParticleSystem* effect) {
        _baseFireEffect = effect;
        _fireEffects = {engine::Ref<engine::ParticleSystem>(effect)};
    }
};

class FlameTest : public BeamWorld {
protected:
    // Tick damage 1, range 5, the cone's angle.
    static std::shared_ptr<GamePieceData> Flame(float hangTime, float fireRate, float tickRate, float spread = 90.0f,
                                                float applyRate = 100.0f) {
        return Piece([=](Stats& s) {
            s.HangTime = hangTime;
            s.FireRate = fireRate;
            s.TickRate = tickRate;
            s.Spread = spread;
            s.TickTime = 5.0f;
            s.TickApplyRate = applyRate;
            s.BlastRadius = 1.0f;
        });
    }
};

TEST_F(FlameTest, BurnsHalfASecondThenPausesHalfASecondWhileTheTargetStays) {
    const TestEnemy enemy = Spawn(2.0f);
    auto* flame = Place<WeaponFlameThrower>(Flame(0.5f, 0.5f, 0.3f), {});
    // Frames of 0.02 s: the first due tick lights the flame, the damage follows a frame later
    // and then every 0.3 s (15 frames).
    const int firstDamage = StepUntil([&] { return enemy.Hp() < 1000.0f; }, 10);
    EXPECT_TRUE(flame->IsBurning());
    EXPECT_GE(firstDamage, 1);
    const int secondDamage = StepUntil([&] { return enemy.Hp() < 999.0f; }, 30);
    EXPECT_NEAR(secondDamage, 15, 1);
    const int burnt = firstDamage + secondDamage + StepUntil([&] { return flame->IsOnCooldown(); }, 40);
    EXPECT_NEAR(burnt, 25, 2) << "0.5 s of heat";
    const float afterBurn = enemy.Hp();
    const int cooled = StepUntil([&] { return !flame->IsOnCooldown(); }, 40);
    EXPECT_NEAR(cooled, 25, 2) << "0.5 s of cooldown";
    EXPECT_FLOAT_EQ(enemy.Hp(), afterBurn) << "no ticks while cooling";
}

TEST_F(FlameTest, TheConeBurnsWhatLiesWithinHalfItsAngleOfTheAim) {
    struct Case {
        float degrees;
        bool burnt;
    };
    for (const Case c : {Case{80.0f, false}, Case{40.0f, true}}) {
        SCOPED_TRACE(c.degrees);
        const TestEnemy aim = Spawn(2.0f);
        const float radians = c.degrees * 3.14159265f / 180.0f;
        // Half a unit from the flame, inside the sweep's capsule either way.
        Health* aside = Body({0.5f * std::cos(radians), 0.0f, 0.5f * std::sin(radians)}, true);
        auto* flame = Place<WeaponFlameThrower>(Flame(5.0f, 0.5f, 0.1f, 90.0f), {});
        StepUntil([&] { return aim.Hp() < 1000.0f; }, 10);
        EXPECT_EQ(aside->CurrentHealth() < 1000.0f, c.burnt);
        for (auto* object : {aim.enemy->GetSceneObject(), aside->GetSceneObject(), flame->GetSceneObject()}) {
            object->SetActive(false);
        }
    }
}

TEST_F(FlameTest, TheSpreadFlameHitsATargetInSeveralSweepsOncePerTick) {
    const TestEnemy enemy = Spawn(2.0f);
    Place<WeaponFlameThrower_Spread>(Flame(5.0f, 0.5f, 0.3f, 10.0f), {});
    StepUntil([&] { return enemy.Hp() < 1000.0f; }, 10);
    EXPECT_FLOAT_EQ(enemy.Hp(), 999.0f);
}

TEST_F(FlameTest, TheStatusFlameNeverDamagesDirectlyAndMovesOnToAnEnemyThatDoesNotBurnYet) {
    // The flame stands off the path, so that its sweep toward one enemy misses the other.
    const TestEnemy ahead = Spawn(3.0f);
    const TestEnemy behind = Spawn(2.0f);
    auto* flame = Place<WeaponFlameThrower_Status>(Flame(5.0f, 0.5f, 0.1f), {2.5f, 0.0f, -2.0f});
    StepUntil([&] { return EffectsOn<StatusEffect_TickDamage>(ahead) > 0; }, 30);
    EXPECT_EQ(EffectsOn<StatusEffect_TickDamage>(ahead), 1);
    EXPECT_FLOAT_EQ(ahead.Hp(), 1000.0f) << "the status ticks later; the flame itself deals nothing";
    EXPECT_EQ(EffectsOn<StatusEffect_TickDamage>(behind), 0);
    const int switched = StepUntil([&] { return flame->CurrentTarget() == behind.health; }, 30);
    EXPECT_GE(switched, 0);
    EXPECT_LE(switched, 14) << "at the next search, about every 0.25 s";
    StepUntil([&] { return EffectsOn<StatusEffect_TickDamage>(behind) > 0; }, 30);
    EXPECT_EQ(EffectsOn<StatusEffect_TickDamage>(behind), 1);
}

TEST_F(FlameTest, TheExplodeOnDeathFlameMarksAnEnemyOnceAndKeepsBurningIt) {
    const TestEnemy enemy = Spawn(2.0f);
    Place<WeaponFlameThrower_ExplodeOnDeath>(Flame(5.0f, 0.5f, 0.1f), {});
    Steps(50);
    EXPECT_EQ(EffectsOn<StatusEffect_ExplodeOnDeath>(enemy), 1);
    EXPECT_GE(Lost(enemy), 8.0f) << "about ten ticks of 1";
    // The mark is bound to the enemy's death: the kill sets it off and ends it.
    auto* mark = enemy.enemy->GetSceneObject()->GetComponent<StatusEffect_ExplodeOnDeath>();
    ASSERT_NE(mark, nullptr);
    EXPECT_FLOAT_EQ(mark->GetBlastRadius(), 1.0f);
    enemy.health->Damage(1.0e6f, std::string_view("test.kill"), DamageType::None);
    EXPECT_TRUE(mark->HasEnded());
}

// An enemy set up again once some enemy has carried a mark keeps the mark's owner made ahead,
// set aside: its first mark adds no component (the owner comes into play with the identity a new
// one would take) and its death still sets the bomb off.
TEST_F(FlameTest, AnEnemySetUpAgainTakesItsFirstMarkWithoutAddingAComponent) {
    const TestEnemy first = Spawn(2.0f);
    Place<WeaponFlameThrower_ExplodeOnDeath>(Flame(5.0f, 0.5f, 0.1f), {});
    Steps(50);
    ASSERT_EQ(EffectsOn<StatusEffect_ExplodeOnDeath>(first), 1);
    const TestEnemy again = Spawn(2.0f);
    engine::SceneObject* object = again.enemy->GetSceneObject();
    object->GetComponent<StatusEffectsSolver>()->ClearStatusEffects();  // as its set-up does
    auto setAside = [object] {
        int aside = 0;
        for (const auto& component : object->Components())
            aside += component->InstanceId() >= engine::detail::ObjectTable::AsideBase;
        return aside;
    };
    const std::size_t components = object->Components().size();
    const int asideBefore = setAside();
    ASSERT_GT(asideBefore, 0);
    StepUntil([&] { return EffectsOn<StatusEffect_ExplodeOnDeath>(again) > 0; }, 60);
    ASSERT_EQ(EffectsOn<StatusEffect_ExplodeOnDeath>(again), 1);
    EXPECT_EQ(object->Components().size(), components) << "the owner and the mark were made ahead";
    EXPECT_EQ(setAside(), asideBefore - 1) << "the owner came into play; the mark was one idle in play";
    auto* mark = static_cast<StatusEffect_ExplodeOnDeath*>(nullptr);
    for (auto* effect : object->GetComponents<StatusEffect_ExplodeOnDeath>())
        if (effect->Enabled() && !effect->HasEnded()) mark = effect;
    ASSERT_NE(mark, nullptr);
    again.health->Damage(1.0e6f, std::string_view("test.kill"), DamageType::None);
    EXPECT_TRUE(mark->HasEnded()) << "bound to the enemy's death through the owner";
}

TEST_F(FlameTest, TheFlameGrowsWithTheRangeAndStopsWhenTheTargetsAreGone) {
    const TestEnemy enemy = Spawn(2.0f);
    auto* effectObject = engine::SceneObject::Create("Flame");
    auto* effect = effectObject->AddComponent<engine::ParticleSystem>();
    effect->looping = true;
    effect->startSpeed = engine::ValueRange(2.0f);
    effect->startSize = engine::ValueRange(0.5f);
    effect->startLifetime = engine::ValueRange(0.2f);
    auto* sparksObject = engine::SceneObject::Create("Sparks");
    sparksObject->GetTransform()->SetParent(effectObject->GetTransform());
    auto* sparks = sparksObject->AddComponent<engine::ParticleSystem>();
    sparks->startSize = engine::ValueRange(0.2f);
    auto* flame = Place<TestFlame>(Flame(5.0f, 0.5f, 0.1f), {});
    flame->SetBaseEffect(effect);
    flame->SetLevel(0);
    EXPECT_FLOAT_EQ(effect->startSpeed.Constant(), 10.0f);
    EXPECT_FLOAT_EQ(effect->startSize.Constant(), 2.5f);
    EXPECT_FLOAT_EQ(effect->startLifetime.Constant(), 1.0f);
    EXPECT_FLOAT_EQ(sparks->startSize.Constant(), 1.0f) << "the child effect keeps its own size, times the range";
    flame->SetRange(10.0f);  // the support links' refresh sizes it again
    flame->RefreshModifiers();
    EXPECT_FLOAT_EQ(effect->startSpeed.Constant(), 20.0f);
    EXPECT_FLOAT_EQ(sparks->startSize.Constant(), 2.0f);
    flame->SetRange(5.0f);
    flame->RefreshModifiers();
    StepUntil([&] { return enemy.Hp() < 1000.0f; }, 10);
    EXPECT_TRUE(effect->IsEmitting());
    enemy.enemy->GetSceneObject()->SetActive(false);
    Steps(3);
    EXPECT_FALSE(effect->IsEmitting());
    EXPECT_FALSE(flame->IsBurning());
}

}  // namespace
