// The content's enemy kinds and effect pools: every entry of the enemy template map builds the
// kind its type names, with its health and, where it has one, the health bar on its health;
// the gameplay scene sets every pool of the bodies and effects, and each hands out its kind.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/templates/SceneTemplate.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Levels/EnemiesTemplateMap.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Bodies/BossVisualManager.h"
#include "src/match/Bodies/DiamondEnemy.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Bodies/HexBoss.h"
#include "src/match/Bodies/HexBreakEffect.h"
#include "src/match/Bodies/HexObject.h"
#include "src/match/Bodies/HexStack.h"
#include "src/match/Bodies/SnakeBoss.h"
#include "src/match/Effects/CoinsEffect.h"
#include "src/match/Effects/CurrencyEffects.h"
#include "src/match/Effects/DamageNumberDisplay.h"
#include "src/match/Effects/PopupEffect.h"
#include "src/match/Health/Health.h"
#include "src/match/Fill/SpriteFillController.h"
#include "src/match/Health/HealthBarIndicators.h"
#include "src/match/Pooling/PoolsManager.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Runs both tests against the default content root, so the assets they load by name are the game's
// own and not test doubles. The root is shared static state, which is why the fixture saves it and
// puts it back.
class EnemyKindsContent : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // The asset and scene template types are registered before either test loads anything.
        GameDataSetup::RegisterAssetTypes();
        engine::SceneTemplate::RegisterType();
        // Read before the next line overwrites it; the other way round, the tear-down would
        // restore the default root and not the one found here.
        previousRoot = engine::Assets::ContentRoot();
        engine::Assets::SetContentRoot(engine::Assets::DefaultContentRoot());
    }
    void TearDown() override {
        // Puts the earlier root back so that a test running later in the same process doesn't load
        // from this one.
        engine::Assets::SetContentRoot(previousRoot);
        HeadlessWorld::TearDown();
    }
    std::filesystem::path previousRoot;
};

TEST_F(EnemyKindsContent, EachTypeBuildsItsKindWithItsHealthAndBar) {
    const auto map = engine::Assets::Load<EnemiesTemplateMap>("EnemiesTemplateMap");
    ASSERT_NE(map, nullptr);
    // Per type: whether its object is of the kind, and whether it carries a health bar.
    struct Kind {
        // A plain function pointer, so the lambdas in the table below must stay without captures.
        bool (*is)(engine::SceneObject*);
        // Compared for equality, so false demands that no bar exists; it doesn't mean unchecked.
        bool bar;
    };
    // Keyed by the exact type string of a map entry. A new type in the content needs a row here,
    // or the test stops at the lookup.
    const std::map<std::string, Kind> kinds = {
        {"Basic", {[](engine::SceneObject* o) { return o->GetComponent<HexStack>() != nullptr; }, true}},
        {"Runner", {[](engine::SceneObject* o) { return o->GetComponent<HexStack>() != nullptr; }, true}},
        {"Brute", {[](engine::SceneObject* o) { return o->GetComponent<HexStack>() != nullptr; }, true}},
        {"Boss", {[](engine::SceneObject* o) {
                      return o->GetComponent<HexBoss>() && o->ComponentInChildren<BossVisualManager>(true);
                  }, true}},
        {"Snake", {[](engine::SceneObject* o) { return o->GetComponent<SnakeBoss>() != nullptr; }, false}},
        {"Diamond", {[](engine::SceneObject* o) { return o->GetComponent<DiamondEnemy>() != nullptr; }, true}},
        // The bomb enemies' classes belong to the towers; here they are enemies with a bar.
        {"Explosive", {[](engine::SceneObject* o) { return o->GetComponent<EnemyBase>() != nullptr; }, true}},
        {"FireBomb", {[](engine::SceneObject* o) { return o->GetComponent<EnemyBase>() != nullptr; }, true}},
        {"FreezeBomb", {[](engine::SceneObject* o) { return o->GetComponent<EnemyBase>() != nullptr; }, true}},
    };
    // Counts entries per type. Several entries may share a type: two "Basic" ones leave one key
    // with the value 2, and only the number of keys is compared at the end.
    std::map<std::string, int> seen;
    for (const auto& entry : map->Data) {
        const auto kind = kinds.find(entry.Type.Type);
        // Stops the test here because the end iterator must not be dereferenced below.
        ASSERT_NE(kind, kinds.end()) << "no kind expected for " << entry.Type.Type;
        ++seen[entry.Type.Type];
        auto tree = entry.GetTemplate();
        ASSERT_NE(tree, nullptr) << entry.Type.Type;
        engine::SceneObject* enemy = tree->Clone();
        EXPECT_TRUE(kind->second.is(enemy)) << entry.Type.Type;
        auto* health = enemy->GetComponent<Health>();
        ASSERT_NE(health, nullptr) << entry.Type.Type;
        EXPECT_EQ(enemy->Layer(), 6) << entry.Type.Type << " is on the enemy layer";
        auto* bar = enemy->ComponentInChildren<HealthBarSpriteIndicator>(true);
        EXPECT_EQ(bar != nullptr, kind->second.bar) << entry.Type.Type;
        // Each clone is gone before the next entry builds its own.
        engine::DestroyNow(enemy);
    }
    // Each key in seen was found in kinds, so equal sizes mean equal sets: with nine rows, a map
    // lacking "Snake" would give 8 against 9.
    EXPECT_EQ(seen.size(), kinds.size()) << "every kind is in the map";
}

TEST_F(EnemyKindsContent, TheGameplaySceneSetsEveryPoolOfTheBodiesAndEffects) {
    const auto scene = engine::Assets::Load<engine::SceneTemplate>("Templates/Gameplay/Gameplay");
    ASSERT_NE(scene, nullptr);
    // The returned object isn't needed, since the checks below reach the scene's objects through
    // global lookups and the static pool getters.
    scene->Clone();
    EXPECT_NE(engine::FindAnyOf<CurrencyEffects>(), nullptr);
    EXPECT_NE(engine::FindAnyOf<DamageNumberDisplay>(), nullptr);

    ASSERT_NE(PoolsManager::HexPool(), nullptr);
    // Taking a hex goes further than the null check above: it shows that the pool can really hand
    // one out.
    EXPECT_NE(PoolsManager::HexPool()->Get({1, 1, 1, 1}), nullptr);
    // These four getters return the same pool type, so one loop covers them.
    for (HexBreakEffectPool* pool : {PoolsManager::HexBreakEffectPool(), PoolsManager::HexBreakBossDeathEffectPool(),
                                     PoolsManager::HexBreakBossHitEffectPool(), PoolsManager::HexBreakInteractableEffectPool()}) {
        ASSERT_NE(pool, nullptr);
        EXPECT_NE(pool->Get({1, 1, 1, 1}), nullptr);
    }
    // For coins only the pool's presence is checked; nothing is taken from it.
    ASSERT_NE(PoolsManager::CoinsEffectPool(), nullptr);
    ASSERT_NE(PoolsManager::SkillsEffectPool(), nullptr);
    ASSERT_NE(PoolsManager::TextEffectPool(), nullptr);
    EXPECT_NE(PoolsManager::SkillsEffectPool()->Get2D(nullptr, "Sprites/Currencies/coins", nullptr, {0, 0}, 2, {}), nullptr);
    PopupEffect* text = PoolsManager::TextEffectPool()->Get(nullptr, {0, 0}, "+ 3", {1, 1, 1, 1});
    // Fatal on null, because the label is read through this pointer next.
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->Label(), nullptr);
}

}  // namespace
