// The pool registry: named pools set in the scene behind their properties, and the enemy pools
// built all at once, one per entry of the enemy template map, on the first request.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/json/Json.h"
#include "engine/templates/SceneTemplate.h"
#include "src/match/Pooling/PoolsManager.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::SceneObject;

// Stands in for the enemy template map: GetFile gives the map (none while it cannot load).
struct FakeEnemyMap {
    // The order of entries in Data matters: the first-request test reads the pools under the
    // Enemies node by index and expects them in this order.
    struct Entry {
        EnemyType Type;
        std::shared_ptr<engine::SceneTemplate> Template;
        std::shared_ptr<engine::SceneTemplate> GetTemplate() const { return Template; }
    };
    std::vector<Entry> Data;

    // Static, so a map set by one test would still be there for the next; SetUp and TearDown both
    // clear it. A null pointer is the state in which the map cannot load.
    static inline std::shared_ptr<FakeEnemyMap> file;
    // Counts every GetFile call, including those that return null. That lets a test tell a map
    // read once (1 after three requests) from one asked for again on each failure (2 after two
    // requests).
    static inline int loads = 0;
    static std::shared_ptr<FakeEnemyMap> GetFile() {
        ++loads;
        return file;
    }
};

// The strings in the manager's fields are references that match an "Id" further down: "enemies"
// names a scene object, the others name pool components. The Kunai pool is left out on purpose for
// the null check, and the node names are compared by the tests, so renaming a node breaks them.
const char* SceneTree = R"({"Name":"Gameplay","Children":[
  {"Name":"Pools","Components":[{"Type":"PoolsManager","Fields":{
     "_enemiesPoolsParent":"enemies","BallProjectilePool":"balls","HexBreakBossHitEffectPool":"bossHits",
     "MergeEffectPool":"merges"}}]},
  {"Name":"Enemies","Id":"enemies"},
  {"Name":"Balls","Components":[{"Type":"ProjectilePool","Id":"balls","Fields":{"_maxPoolSize":30}}]},
  {"Name":"BossHits","Components":[{"Type":"HexBreakEffectPool","Id":"bossHits"}]},
  {"Name":"Merges","Components":[{"Type":"SerializedPool","Id":"merges"}]}
]})";

class PoolsManagerTest : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::SceneTemplate::RegisterType();
        FakeEnemyMap::file.reset();
        FakeEnemyMap::loads = 0;
    }
    // The static map is dropped before the base tears down the world, so it does not keep its
    // templates alive beyond it.
    void TearDown() override {
        FakeEnemyMap::file.reset();
        HeadlessWorld::TearDown();
    }

    // Returns the root of the clone, from which callers find "Enemies". Tests that ignore the
    // result still need the call, since PoolsManager's static functions find their manager through
    // the built scene.
    SceneObject* BuildScene() {
        return engine::SceneTemplate::Read(engine::Json::Parse(SceneTree), "Templates/Gameplay")->Clone();
    }

    // The name is pasted into the JSON unescaped, so it must hold no quotes or backslashes. It
    // becomes the name of the copied object, which shows afterwards which template a pool took.
    static std::shared_ptr<engine::SceneTemplate> EnemyTemplate(const std::string& name) {
        return engine::SceneTemplate::Read(
            engine::Json::Parse(R"({"Name":")" + name + R"(","Components":[{"Type":"PoolObject"}]})"), name);
    }

    // The template name is kept apart from type and variation, so "Basic_Red_Pool" (the pool) and
    // "RedBasic" (its copies) cannot be mistaken for each other.
    static FakeEnemyMap::Entry Entry(std::string type, std::string variation, const std::string& templateName) {
        return {EnemyType{std::move(type), std::move(variation)}, EnemyTemplate(templateName)};
    }

    // Naming FakeEnemyMap as the template argument is what makes the registry read this map and
    // its load counter.
    static EnemiesPool* EnemyPool(std::string type, std::string variation) {
        return PoolsManager::GetEnemyPool<FakeEnemyMap>(EnemyType{std::move(type), std::move(variation)});
    }
};

TEST_F(PoolsManagerTest, ThePropertiesGiveThePoolsSetInTheScene) {
    BuildScene();
    ProjectilePool* balls = PoolsManager::BallProjectilePool();
    ASSERT_NE(balls, nullptr);
    EXPECT_EQ(balls->GetSceneObject()->Name(), "Balls");
    // 30 comes from _maxPoolSize in the scene text; a pool built from the enemy map has 10
    // instead.
    EXPECT_EQ(balls->MaxPoolSize(), 30);
    EXPECT_EQ(PoolsManager::HexBreakBossHitEffectPool()->GetSceneObject()->Name(), "BossHits");
    EXPECT_EQ(PoolsManager::KunaiProjectilePool(), nullptr);  // not set in this scene
    // The merge flashes' pool is asked for with its class; another class reads as none.
    EXPECT_NE(PoolsManager::MergeEffectPool<SerializedPool>(), nullptr);
    EXPECT_EQ(PoolsManager::MergeEffectPool<ProjectilePool>(), nullptr);
}

TEST_F(PoolsManagerTest, WithoutAManagerThereAreNoPools) {
    EXPECT_EQ(PoolsManager::BallProjectilePool(), nullptr);
    EXPECT_EQ(EnemyPool("Basic", "Red"), nullptr);
}

TEST_F(PoolsManagerTest, TheFirstRequestBuildsEveryEnemyPoolOfTheMap) {
    SceneObject* scene = BuildScene();
    FakeEnemyMap::file = std::make_shared<FakeEnemyMap>();
    // The data has to be complete before the first request, because a loaded map is not read
    // again.
    FakeEnemyMap::file->Data = {Entry("Basic", "Red", "RedBasic"), Entry("Boss", "Big", "BigBoss")};

    EnemiesPool* red = EnemyPool("Basic", "Red");
    ASSERT_NE(red, nullptr);
    engine::Transform* parent = scene->GetTransform()->Find("Enemies");
    ASSERT_EQ(parent->ChildCount(), 2u);
    EXPECT_EQ(parent->GetChild(0)->GetSceneObject()->Name(), "Basic_Red_Pool");
    EXPECT_EQ(parent->GetChild(1)->GetSceneObject()->Name(), "Boss_Big_Pool");
    EXPECT_EQ(red->GetSceneObject(), parent->GetChild(0)->GetSceneObject());
    EXPECT_NE(red->Pool(), nullptr);  // built at once, with the default limit
    EXPECT_EQ(red->MaxPoolSize(), 10);

    // Each pool copies its own template.
    PoolObject* enemy = static_cast<ObjectPool*>(red)->Get();  // the untyped take
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->GetSceneObject()->Name(), "RedBasic");
    // The taken object knows the pool it came from.
    EXPECT_EQ(enemy->GetPool(), red);

    // Another type, and one the map lacks: nothing is built again.
    EXPECT_EQ(EnemyPool("Boss", "Big")->GetSceneObject()->Name(), "Boss_Big_Pool");
    EXPECT_EQ(EnemyPool("Basic", "Blue"), nullptr);
    EXPECT_EQ(parent->ChildCount(), 2u);
    // Three requests were made, one of them for a missing type, yet the map was read once.
    EXPECT_EQ(FakeEnemyMap::loads, 1);
}

// A failed load is not remembered: two requests give two loads, and the third succeeds as soon as
// the map is there.
TEST_F(PoolsManagerTest, WhileTheMapCannotBeLoadedEachRequestTriesAgain) {
    BuildScene();
    EXPECT_EQ(EnemyPool("Basic", "Red"), nullptr);
    EXPECT_EQ(EnemyPool("Basic", "Red"), nullptr);
    EXPECT_EQ(FakeEnemyMap::loads, 2);
    FakeEnemyMap::file = std::make_shared<FakeEnemyMap>();
    FakeEnemyMap::file->Data = {Entry("Basic", "Red", "RedBasic")};
    EXPECT_NE(EnemyPool("Basic", "Red"), nullptr);
}

TEST_F(PoolsManagerTest, ATypeListedTwiceKeepsItsFirstPool) {
    SceneObject* scene = BuildScene();
    // The capture must exist before the request, since the pools are built, and the duplicate
    // reported, inside that call.
    testsupport::LogCapture log;
    FakeEnemyMap::file = std::make_shared<FakeEnemyMap>();
    FakeEnemyMap::file->Data = {Entry("Basic", "Red", "First"), Entry("Basic", "Red", "Second")};
    EnemiesPool* pool = EnemyPool("Basic", "Red");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(scene->GetTransform()->Find("Enemies")->ChildCount(), 1u);
    EXPECT_EQ(static_cast<ObjectPool*>(pool)->Get()->GetSceneObject()->Name(), "First");
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Error, "twice"));
}

}  // namespace
