// The cash flights of the match interface: a gain on the board flies its coins to the cash
// counter and credits them as they arrive, with a "+ N" text where it happened; a gain from an
// interface element flies without text; a killed enemy's coins reach the counter this way;
// without the flights' pool the cash is credited at once rather than lost.
#include <gtest/gtest.h>

#include "engine/ui/RectNode.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UI.h"
#include "src/match/Bodies/DiamondEnemy.h"
#include "src/match/Effects/CoinsEffect.h"
#include "src/match/Effects/CurrencyEffects.h"
#include "src/match/Effects/PopupEffect.h"
#include "src/match/Health/Health.h"
#include "tests/match/Bodies/BodiesWorld.h"

namespace {

using bodytests::BodiesWorld;

class CurrencyEffectsTest : public BodiesWorld {
protected:
    void SetUp() override {
        BodiesWorld::SetUp();
        engine::SceneObject* parent = engine::UI::CreateElementAt("Effects", nullptr, {0, 0}, {270, 480});
        engine::SceneObject* counter = engine::UI::CreateElementAt("Cash", parent, {200, 440}, {40, 20});
        effects = parent->AddComponent<CurrencyEffects>();
        effects->_effectsParent = engine::RectOf(parent);
        effects->_cashAttractor = engine::RectOf(counter);
        // Subscribed here rather than by a frame: the test match has no waves to play, so a frame
        // would end it, and a gain outside play is credited at once.
        effects->Start();
    }
    static int TextsShowing(const std::string& text) {
        int count = 0;
        for (auto* effect : engine::FindAllOf<PopupEffect>())
            if (effect->IsInUse() && effect->Label()->Text() == text) ++count;
        return count;
    }
    CurrencyEffects* effects = nullptr;
};

TEST_F(CurrencyEffectsTest, ABoardGainFliesToTheCounterWithItsPlusText) {
    const int before = LevelManager::Cash();
    LevelManager::ChangeCash(7, engine::Vector3{1.0f, 0.0f, 2.0f});
    EXPECT_EQ(LevelManager::Cash(), before) << "nothing before the coins arrive";
    EXPECT_EQ(TextsShowing(CurrencyEffects::GainText(7)), 1);
    EXPECT_EQ(CurrencyEffects::GainText(7), "+ 7");
    Step(40, 0.05f);
    EXPECT_EQ(LevelManager::Cash(), before + 7);

    engine::Transform* counter = effects->_cashAttractor.Get();
    LevelManager::ChangeCash(5, *counter);
    Step(40, 0.05f);
    EXPECT_EQ(LevelManager::Cash(), before + 12);
    EXPECT_EQ(TextsShowing("+ 5"), 0) << "an interface gain shows no text";
}

TEST_F(CurrencyEffectsTest, AKilledEnemysCoinsReachTheCounter) {
    const int before = LevelManager::Cash();
    auto* diamond = SpawnKind<DiamondEnemy>(
        R"({"Name":"Diamond","Components":[{"Type":"DiamondEnemy"},{"Type":"Health"}]})", 10.0f, {1, 1, 1, 1}, 3.0f, 6);
    diamond->GetSceneObject()->GetComponent<Health>()->Damage(10.0f, "weapons.ball", DamageType::None);
    Step(40, 0.05f);
    EXPECT_EQ(LevelManager::Cash(), before + 6);
}

TEST_F(CurrencyEffectsTest, WithoutTheFlightsPoolTheCashIsCreditedAtOnce) {
    engine::DestroyNow(pools);
    const int before = LevelManager::Cash();
    LevelManager::ChangeCash(4, engine::Vector3{0.0f, 0.0f, 0.0f});
    EXPECT_EQ(LevelManager::Cash(), before + 4);
}

}  // namespace

namespace {

TEST_F(CurrencyEffectsTest, CashChangesPulseTheIconOnceWithinAPulse) {
    auto* icon = engine::SceneObject::Create("CoinsIcon");
    effects->_coinsIconTransform = icon->GetTransform();
    const float frame = 0.025f;  // a quarter of the 0.1 s pulse
    LevelManager::ChangeCash(3);
    Step(1, frame);
    EXPECT_NEAR(icon->GetTransform()->LocalScale().x, 1.15f, 1e-4f);
    LevelManager::ChangeCash(3);  // within the running pulse: no restart
    Step(1, frame);
    EXPECT_NEAR(icon->GetTransform()->LocalScale().x, 1.3f, 1e-4f) << "the peak at half the pulse";
    Step(1, frame);
    EXPECT_NEAR(icon->GetTransform()->LocalScale().x, 1.15f, 1e-4f);
    Step(2, frame);
    EXPECT_FALSE(effects->IsCoinsPulsing());
    EXPECT_FLOAT_EQ(icon->GetTransform()->LocalScale().x, 1.0f);
}

}  // namespace
