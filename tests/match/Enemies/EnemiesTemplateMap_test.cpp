// The enemy template map: lookups by type and variation (first entry wins, none for an unknown
// type or a missing template), and the enemy pools the pool registry builds from it.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "src/gamedata/Design/Levels/EnemiesTemplateMap.h"
#include "src/match/Pooling/PoolsManager.h"
#include "tests/match/Enemies/EnemiesWorld.h"

namespace enemytests {
namespace {

// Fixture whose content holds three enemy templates and a map of four entries, chosen to cover a
// duplicate key, an alternative template and an entry without a template.
class EnemiesTemplateMapTest : public EnemiesWorld {
protected:
    void SetUp() override {
        EnemiesWorld::SetUp();
        // The map is dropped before this content is written and again after the test, so a map
        // loaded by one test is not read by another.
        ResourceHandler<EnemiesTemplateMap>::ResetForTests();
        content.WriteAsset("Enemies/Hex", "SceneTemplate", R"({"Name":"Hex","Components":[{"Type":"EnemyBase"}]})");
        content.WriteAsset("Enemies/HexB", "SceneTemplate", R"({"Name":"HexB","Components":[{"Type":"EnemyBase"}]})");
        content.WriteAsset("Enemies/Boss", "SceneTemplate", R"({"Name":"Boss","Components":[{"Type":"EnemyBase"}]})");
        // The first two entries share the key Hex/A but name different templates, so the result
        // shows which one won. The first also has Enemies/Boss as its TemplateAB, so picking the
        // alternative by mistake would show too.
        content.WriteAsset("EnemiesTemplateMap", "EnemiesTemplateMap", R"({"Data":[
            {"Type":{"Type":"Hex","Variation":"A"},"Template":"Enemies/Hex","TemplateAB":"Enemies/Boss"},
            {"Type":{"Type":"Hex","Variation":"A"},"Template":"Enemies/HexB"},
            {"Type":{"Type":"Boss","Variation":""},"Template":"Enemies/Boss"},
            {"Type":{"Type":"Ghost","Variation":""},"Template":""}]})");
    }
    void TearDown() override {
        ResourceHandler<EnemiesTemplateMap>::ResetForTests();
        EnemiesWorld::TearDown();
    }
};

TEST_F(EnemiesTemplateMapTest, TheFirstEntryOfTheTypeAndVariationGivesTheTemplateWithTheAbTestOff) {
    const auto map = EnemiesTemplateMap::GetFile();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->Data.size(), 4u);
    const auto hex = map->GetEnemy("Hex", "A");
    ASSERT_NE(hex, nullptr);
    // The pointers are compared, not the contents: loading the same path twice has to give the
    // same template object.
    EXPECT_EQ(hex, engine::Assets::Load<engine::SceneTemplate>("Enemies/Hex"));
    EXPECT_EQ(map->GetEnemy(EnemyType{"Boss", ""}), engine::Assets::Load<engine::SceneTemplate>("Enemies/Boss"));
    EXPECT_EQ(map->GetEnemy("Hex", "B"), nullptr);
    // Ghost does have an entry, but its template is empty, so the lookup ends in null just as it
    // does for the unlisted variation B.
    EXPECT_EQ(map->GetEnemy("Ghost", ""), nullptr);
}

TEST_F(EnemiesTemplateMapTest, ThePoolRegistryBuildsOneEnemyPoolPerEntryFromTheMap) {
    // The registry component has to exist before the static lookups below, which go through the
    // pools it builds.
    auto* registry = engine::SceneObject::Create("Pools")->AddComponent<PoolsManager>();
    (void)registry;
    EnemiesPool* hex = PoolsManager::GetEnemyPool(EnemyType{"Hex", "A"});
    EXPECT_NE(hex, nullptr);
    EXPECT_NE(PoolsManager::GetEnemyPool(EnemyType{"Boss", ""}), nullptr);
    // The variation is part of the key: Hex/Z finds no pool although Hex/A has one.
    EXPECT_EQ(PoolsManager::GetEnemyPool(EnemyType{"Hex", "Z"}), nullptr);
}

}  // namespace
}  // namespace enemytests
