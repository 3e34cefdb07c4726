// Hex stacks: the column follows the health through real hits (size, places, the bar on top,
// hexes back in their pool white), every non-lethal hit flashes the top hex and pulses the
// scale, the spawn scaling runs first at the spawn speed, the view follows the hexes (each
// reporting to the stack it belongs to now), and the death breaks the column into a burst in its
// colour.
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Particles.h"
#include "engine/render/Renderers.h"
#include "src/match/Bodies/HexBreakEffect.h"
#include "src/match/Bodies/HexObject.h"
#include "src/match/Bodies/HexStack.h"
#include "src/match/Health/Health.h"
#include "tests/match/Bodies/BodiesWorld.h"

namespace {

using bodytests::BodiesWorld;
using bodytests::HexStackTemplate;

class HexStackTest : public BodiesWorld {
protected:
    static Health* HealthOf(EnemyBase* enemy) { return enemy->GetSceneObject()->GetComponent<Health>(); }
    static void Hit(EnemyBase* enemy, float damage) { HealthOf(enemy)->Damage(damage, "weapons.ball", DamageType::None); }
    static float ScaleOf(EnemyBase* enemy) { return enemy->GetTransform()->LocalScale().x; }
};

TEST_F(HexStackTest, TheColumnSizeFollowsTheShareOfHealth) {
    auto* stack = engine::SceneObject::Create("Stack")->AddComponent<HexStack>();
    struct Case {
        float current, maximum;
        int hexes;
    };
    const Case cases[] = {
        {100.0f, 100.0f, 10}, {21.0f, 100.0f, 3}, {0.5f, 100.0f, 1}, {0.0f, 100.0f, 0}, {-4.0f, 100.0f, 0},
        {10.0f, 10.0f, 10},                                  // a maximum of 10 is shared out as any larger one
        {8.0f, 8.0f, 8},    {2.5f, 8.0f, 3},   {0.2f, 8.0f, 1},  // below 10: one hex per point, rounded up
    };
    for (const Case& c : cases)
        EXPECT_EQ(stack->TargetSize(c.current, c.maximum), c.hexes) << c.current << " of " << c.maximum;
}

TEST_F(HexStackTest, RealHitsShrinkTheColumnAndReturnItsHexesWhite) {
    const engine::Color blue{0.2f, 0.6f, 1.0f, 1.0f};
    auto* stack = SpawnKind<HexStack>(HexStackTemplate, 100.0f, blue);
    ASSERT_NE(stack, nullptr);
    ASSERT_EQ(stack->HexCount(), 10) << "set-up builds the full column";
    engine::Transform* column = stack->GetTransform()->Find("Column");
    engine::Transform* bar = stack->GetTransform()->Find("Bar");
    for (int i = 0; i < 10; ++i) {
        HexObject* hex = stack->Hex(i);
        EXPECT_EQ(hex->GetTransform()->Parent(), column);
        EXPECT_NEAR(hex->GetTransform()->LocalPosition().z, 0.2f * static_cast<float>(i), 1e-5f);
        EXPECT_EQ(hex->InitialColor(), blue);
        EXPECT_TRUE(hex->GetSceneObject()->ActiveInHierarchy());
    }
    EXPECT_NEAR(bar->LocalPosition().z, 0.3f + 2.0f, 1e-5f) << "the bar sits on top of the column";

    engine::Ref<HexObject> fourth(stack->Hex(3));
    Hit(stack, 79.0f);  // 21 left
    EXPECT_EQ(stack->HexCount(), 3);
    EXPECT_NEAR(bar->LocalPosition().z, 0.3f + 0.6f, 1e-5f);
    EXPECT_EQ(PoolsManager::HexPool()->CountInactive(), 7);
    ASSERT_TRUE(fourth);
    EXPECT_FALSE(fourth->IsInUse());
    EXPECT_EQ(fourth->InitialColor(), (engine::Color{1.0f, 1.0f, 1.0f, 1.0f})) << "a returned hex is white";
    EXPECT_FALSE(fourth->IsEffectRunning());

    Hit(stack, 20.5f);  // 0.5 left
    EXPECT_EQ(stack->HexCount(), 1);

    // A new column takes its hexes back from the pool in its own colour.
    const engine::Color red{1.0f, 0.2f, 0.2f, 1.0f};
    auto* second = SpawnKind<HexStack>(HexStackTemplate, 50.0f, red);
    EXPECT_EQ(second->HexCount(), 10);
    EXPECT_EQ(PoolsManager::HexPool()->CountInactive(), 0);
    EXPECT_EQ(second->Hex(9)->InitialColor(), red);
}

TEST_F(HexStackTest, EveryNonLethalHitFlashesTheTopHexAndPulses) {
    auto* stack = SpawnKind<HexStack>(HexStackTemplate, 100.0f);
    for (int i = 0; i < stack->HexCount(); ++i) EXPECT_FALSE(stack->Hex(i)->IsEffectRunning()) << "no flash at set-up";
    EXPECT_TRUE(stack->IsHitPulsing()) << "the pulse is armed to run after the spawn scaling";

    struct Case {
        float damage;
        int hexes;  // the column after the hit; its top hex flashes
    };
    for (const Case& c : {Case{5.0f, 10}, Case{20.0f, 8}, Case{1.0f, 8}}) {
        Hit(stack, c.damage);
        ASSERT_EQ(stack->HexCount(), c.hexes);
        for (int i = 0; i < c.hexes; ++i)
            EXPECT_EQ(stack->Hex(i)->IsEffectRunning(), i == c.hexes - 1) << "hex " << i << " after " << c.damage;
        EXPECT_TRUE(stack->IsHitPulsing());
        stack->Hex(c.hexes - 1)->ResetEffect();
    }
}

TEST_F(HexStackTest, TheSpawnScalingRunsFirstAtTheSpawnSpeedThenThePulse) {
    auto* stack = SpawnKind<HexStack>(HexStackTemplate, 100.0f);
    EXPECT_TRUE(stack->IsSpawnScaling());
    EXPECT_FLOAT_EQ(stack->GetBaseSpeed(), 3.0f) << "the template's spawn speed, not the path's 1";

    Step(3, 0.05f);  // 0.15 s: the top of the spawn pulse
    EXPECT_NEAR(ScaleOf(stack), 1.3f, 0.02f);
    EXPECT_TRUE(stack->IsHitPulsing()) << "the hit pulse waits for the spawn scaling";
    Step(3, 0.05f);  // 0.3 s: spawned
    EXPECT_FALSE(stack->IsSpawnScaling());
    EXPECT_FLOAT_EQ(stack->GetBaseSpeed(), 1.0f);
    Step(3, 0.05f);  // half way through the hit pulse
    EXPECT_NEAR(ScaleOf(stack), 1.3f, 0.05f);
    Step(4, 0.05f);
    EXPECT_FALSE(stack->IsHitPulsing());
    EXPECT_FLOAT_EQ(ScaleOf(stack), 1.0f) << "back to the authored scale";
}

TEST_F(HexStackTest, TheStackIsSeenWhileAnyOfItsHexesIs) {
    auto* stack = SpawnKind<HexStack>(HexStackTemplate, 100.0f);
    HexObject* bottom = stack->Hex(0);
    HexObject* top = stack->Hex(9);
    bottom->OnVisible();
    top->OnVisible();
    EXPECT_TRUE(stack->IsVisible);
    bottom->OnHidden();
    EXPECT_TRUE(stack->IsVisible) << "the top hex is still in view";
    top->OnHidden();
    EXPECT_FALSE(stack->IsVisible);

    top->OnVisible();
    stack->ResetVisibilityObjects();
    EXPECT_FALSE(stack->IsVisible);
    EXPECT_FALSE(top->IsVisible());
    top->OnVisible();
    EXPECT_FALSE(stack->IsVisible) << "the reset drops the stack's handlers from its hexes";
}

TEST_F(HexStackTest, AHexTellsOnlyTheStackItNowBelongsToOfItsView) {
    auto* first = SpawnKind<HexStack>(HexStackTemplate, 100.0f);
    HexObject* hex = first->Hex(9);
    Hit(first, 15.0f);  // the top hex goes back to its pool
    ASSERT_EQ(first->HexCount(), 9);
    EXPECT_EQ(hex->Owner(), nullptr);
    hex->OnVisible();
    EXPECT_FALSE(first->IsVisible) << "a hex back in its pool reports to nobody";
    hex->OnHidden();

    auto* second = SpawnKind<HexStack>(HexStackTemplate, 100.0f);
    bool reused = false;
    for (int i = 0; i < second->HexCount(); ++i) reused = reused || second->Hex(i) == hex;
    ASSERT_TRUE(reused) << "the next stack takes the idle hex";
    EXPECT_EQ(hex->Owner(), second);
    hex->OnVisible();
    EXPECT_TRUE(second->IsVisible);
    EXPECT_FALSE(first->IsVisible);
    EXPECT_FALSE(hex->IsEffectRunning()) << "readied for its flash, not flashing";
}

// The test stack with a turned, scaled and offset column and a turned bar of two sprites, one
// of them offset and scaled inside the bar.
constexpr const char* BarredStackTemplate = R"({"Name":"Stack","Layer":6,"Components":[
    {"Type":"HexStack","Fields":{"_stack":"column","_healthIndicator":"bar","_spawnSpeed":3.0,
      "_spawnScaleDuration":0.3,"_hitEffectScaleDuration":0.3}},
    {"Type":"Health"}],
  "Children":[{"Name":"Column","Id":"column","Position":{"x":0.3,"y":0.1,"z":-0.2},"Rotation":{"x":0,"y":35,"z":0},
                "Scale":{"x":1.5,"y":1,"z":0.7}},
              {"Name":"Bar","Id":"bar","Position":{"x":0,"y":0,"z":0.3},"Rotation":{"x":0,"y":-20,"z":0},
    "Children":[{"Name":"Back","Components":[{"Type":"SpriteRenderer","Fields":{"size":{"x":0.8,"y":0.18}}}]},
                {"Name":"Fill","Position":{"x":0.2,"y":0.01,"z":0.05},"Scale":{"x":0.5,"y":1,"z":2},
                 "Children":[{"Name":"Inner","Position":{"x":0.1,"y":0,"z":0.1},
                   "Components":[{"Type":"SpriteRenderer","Fields":{"size":{"x":0.72,"y":0.1}}}]}]}]}]})";

// The stack's one box for the sprites of its hexes and its bar holds each one's own box, and not
// loosely: through the spawn and hit scaling, hits (the bar riding on the column), a turned stack
// and moves; none once the column is empty. The column and the bar are placed as authored.
TEST_F(HexStackTest, TheColumnsBoxHoldsEveryHexsOwnBox) {
    auto* stack = SpawnKind<HexStack>(BarredStackTemplate, 100.0f);
    std::vector<engine::SpriteRenderer*> barSprites;
    for (const char* path : {"Bar/Back", "Bar/Fill/Inner"})
        barSprites.push_back(stack->GetTransform()->Find(path)->GetSceneObject()->GetComponent<engine::SpriteRenderer>());
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"set up", [] {}},
        {"spawn scaling", [&] { Step(3, 0.05f); }},
        {"hit and pulsing",
         [&] {
             Hit(stack, 25.0f);
             Step(5, 0.05f);
         }},
        {"stack turned and moved",
         [&] {
             stack->GetTransform()->SetEulerAngles({0.0f, -70.0f, 0.0f});
             stack->GetTransform()->SetPosition({4.0f, 0.5f, -3.0f});
         }},
        {"one hex left", [&] { Hit(stack, 70.0f); }},
    };
    for (const Case& c : cases) {
        c.change();
        engine::Vector3 min, max, tightMin(INFINITY), tightMax(-INFINITY);
        ASSERT_TRUE(stack->MembersBounds(min, max)) << c.what;
        std::vector<engine::SpriteRenderer*> sprites = barSprites;
        for (int i = 0; i < stack->HexCount(); ++i) sprites.push_back(stack->Hex(i)->Sprite());
        for (const engine::SpriteRenderer* sprite : sprites) {
            engine::Vector3 low, high;
            sprite->WorldBounds(low, high);
            tightMin = glm::min(tightMin, low);
            tightMax = glm::max(tightMax, high);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(min[axis], tightMin[axis]) << c.what << ", axis " << axis;
            EXPECT_GE(max[axis], tightMax[axis]) << c.what << ", axis " << axis;
            EXPECT_NEAR(min[axis], tightMin[axis], 0.05f) << c.what << ", axis " << axis;
            EXPECT_NEAR(max[axis], tightMax[axis], 0.05f) << c.what << ", axis " << axis;
        }
    }
    Hit(stack, 10.0f);  // dead: no hexes
    engine::Vector3 min, max;
    EXPECT_FALSE(stack->MembersBounds(min, max));
}

TEST_F(HexStackTest, TheKillingHitBreaksTheColumnIntoABurstInItsColour) {
    std::vector<int> paid;
    static std::vector<int>* sink = nullptr;
    sink = &paid;
    EnemyMatchCalls::ChangeCash = [](int cash, const engine::Vector3&) { sink->push_back(cash); };
    const engine::Color green{0.2f, 0.8f, 0.3f, 1.0f};
    auto* stack = SpawnKind<HexStack>(HexStackTemplate, 40.0f, green, 5.0f);
    const engine::Vector3 at = stack->GetTransform()->Position();

    Hit(stack, 100.0f);
    EXPECT_FALSE(stack->IsInUse()) << "back in its pool";
    EXPECT_EQ(stack->HexCount(), 0);
    EXPECT_EQ(PoolsManager::HexPool()->CountInactive(), 10);
    EXPECT_EQ(paid, std::vector<int>{3});

    HexBreakEffect* burst = nullptr;
    for (auto* effect : engine::FindAllOf<HexBreakEffect>())
        if (effect->IsInUse()) burst = effect;
    ASSERT_NE(burst, nullptr);
    auto* particles = burst->GetSceneObject()->GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_EQ(particles->startColor, green);
    EXPECT_NEAR(engine::Distance(burst->GetTransform()->Position(), at), 0.0f, 1e-4f);

    Step(20, 0.05f);  // its fragments die out
    EXPECT_FALSE(burst->IsInUse());
    EXPECT_EQ(PoolsManager::HexBreakEffectPool()->CountInactive(), 1);
}

}  // namespace
