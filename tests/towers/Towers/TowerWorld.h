// A playing match for tower tests: the controller with its run statistics, the enemy registry,
// a straight path along x on which enemies of either side stand still with real health and
// colliders, towers on their own pieces (the real set-up order), a pool registry with pools
// built in the test, and a card helper that buys run modifiers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/json/Json.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/templates/SceneTemplate.h"
#include "src/board/Links/FocusTarget.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/core/BetterTimer.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Upgrades/UpgradeSolverData.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Design/Meta/GatchaSettings.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Design/Upgrades/UpgradeData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/match/Analytics/GameplayQuestsUpdater.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Level/MatchLinks.h"
#include "src/match/Paths/Path.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/match/Pooling/ProjectilePool.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/match/Stats/StatsManager.h"
#include "src/match/Status/StatusEffectsSolver.h"
#include "src/services/Mobile/GameManager.h"
#include "src/towers/Weapons/ProjectileWeapon.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempContent.h"
#include "tests/support/TempStore.h"

namespace towertest {

constexpr int EnemyLayer = 6;  // mask 64
constexpr float StepTime = 0.02f;
constexpr float PathLength = 40.0f;

// An enemy the test places along the path.
class StandingEnemy : public EnemyBase {
public:
    void Place(float distance) {
        _coveredDistance = distance;
        GetTransform()->SetPosition(GetPath()->GetPointByDistance(distance));
    }
    // Hidden for good: without renderers an enemy would otherwise show itself after a while.
    void Hide() { ResetVisibilityObjects(); }
};

struct TestEnemy {
    StandingEnemy* enemy = nullptr;
    Health* health = nullptr;
    float Hp() const { return health->CurrentHealth(); }
};

// A registered enemy that stands where the test places it, with real health and status
// effects, on the enemies' layer; not yet on a path.
inline TestEnemy MakeStandingEnemy(float health, bool ai = false) {
    auto* object = engine::SceneObject::Create("Enemy");
    object->SetLayer(EnemyLayer);
    TestEnemy made;
    made.enemy = object->AddComponent<StandingEnemy>();
    made.health = object->AddComponent<Health>();
    auto* solver = object->AddComponent<StatusEffectsSolver>();
    object->AddComponent<engine::Collider>()->SetSphere({}, 0.35f);
    object->AddComponent<engine::PhysicsBody>();
    solver->Setup(made.health);
    made.enemy->SetHealth(made.health);
    made.enemy->SetStatusEffectsSolver(solver);
    made.enemy->TakeFromPool();
    made.enemy->SetAiMode(ai);
    made.enemy->Setup(0, health, engine::Color{}, 3, false, 0.0f);
    EnemiesManager::RegisterEnemy(made.enemy);
    return made;
}

// A standing, visible enemy at a distance along a path.
inline Health* SpawnStandingTargetOn(Path* path, float distance, float health = 1.0e6f) {
    TestEnemy made = MakeStandingEnemy(health);
    made.enemy->SetPath(path, {}, 0.0f);
    made.enemy->Place(distance);
    made.enemy->OnVisible();
    engine::PhysicsWorld::SyncTransforms();
    return made.health;
}

// A standing, visible enemy at the point, on a path of its own along x that runs `before`
// units up to it and `after` beyond (a short `after` makes it the most advanced of its side).
inline Health* SpawnStandingTarget(const engine::Vector3& at, float before = 20.0f, float after = 20.0f,
                                   float health = 1.0e6f) {
    auto* pathObject = engine::SceneObject::Create("TargetPath");
    for (float dx : {-before, after}) {
        auto* node = engine::SceneObject::Create("Node");
        node->GetTransform()->SetParent(pathObject->GetTransform());
        node->GetTransform()->SetPosition(at + engine::Vector3(dx, 0.0f, 0.0f));
    }
    return SpawnStandingTargetOn(pathObject->AddComponent<Path>(), before, health);
}

class FakeRival : public engine::Component, public MatchLinks::IRival {
public:
    float dpsFactor = 1.0f;
    int cash = 0;
    float GetDpsFactor() const override { return dpsFactor; }
    void ChangeCash(int amount) override { cash += amount; }
};

// A projectile weapon that records its shots instead of taking projectiles (or takes them from
// a pool when one is given), and may search by a rule of its own.
class TestGun : public ProjectileWeapon {
public:
    struct Shot {
        engine::Vector3 source;
        engine::Vector3 target;
        std::uint64_t frame;
    };
    std::vector<Shot> shots;
    int finishedBursts = 0;
    int pauses = 0;
    ProjectilePool* pool = nullptr;
    bool searchOverride = false;
    Health* forcedTarget = nullptr;

    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override {
        shots.push_back({source, target, engine::Clock::FrameCount()});
        ProjectileWeapon::FireTowards(source, target);
    }
    void TriggerOnFinishedFiring() override { ++finishedBursts; }
    Health* FindTarget() override { return searchOverride ? forcedTarget : ProjectileWeapon::FindTarget(); }
    void SetBatchOffset(float offset) { _batchOffset = offset; }
    void SetBarrel(engine::Transform* barrel) { _barrel = barrel; }
    void SetShotsPerSpreadForTest(int count) { _numberOfShots = count; }
    float Range() const { return _range; }

protected:
    Projectile* GetProjectile() override {
        return pool ? _TakePlain(pool, GetDamage()) : nullptr;
    }
    void OnWeaponPaused() override {
        ++pauses;
        ProjectileWeapon::OnWeaponPaused();
    }
};

// One stats row with the fields the tests use; the rest stay 0.
struct Row {
    float damage = 1.0f;
    float range = 5.0f;
    float fireRate = 1.0f;
    int shotsAmount = 1;
    float shotsRate = 0.0f;
    float blastDamage = 0.0f;
    float tickDamage = 0.0f;
};

class TowerWorld : public testsupport::HeadlessWorld {
protected:
    ~TowerWorld() override {
        GameData::ResetForTests();
        Mobile::GameManager::ResetForTests();
        MatchSeams::Install({});
        GameplayAnalytics::Clear();
        GameData::Multiplayer_Mode = -1;
        GatchaSettings::OverrideCardPacksForTests(std::nullopt);
        BetterTimer::Timescale = 1.0f;
    }

    void SetUp() override {
        HeadlessWorld::SetUp();
        GameData::ResetForTests();
        GameDataSetup::RegisterAssetTypes();
        GameDataSetup::InstallHooks();
        engine::SceneTemplate::RegisterType();
        ResourceHandler<Stages>::ResetForTests();
        ResourceHandler<UpgradeSolverData>::ResetForTests();
        Mobile::GameManager::MarkLoadedForTests();
        content.WriteAsset("Levels/L0", "LevelData", R"({"PlayerHealth":10,"PlayerStartCoins":0,"Waves":[{},{}]})");
        content.WriteAsset("Stages", "Stages",
                           R"({"StagesInformation":[{"LevelData":"Levels/L0"}],
                               "MultiplayerStagesInformation":[{"LevelData":"Levels/L0"}]})");
        content.WriteAsset("UpgradeSolverData", "UpgradeSolverData",
                           R"({"Solvers":[{"UpgradeId":"card.rate","ModifierId":"modifier.tower-fire-rate-percent"},
                                          {"UpgradeId":"card.damage","ModifierId":"modifier.tower-damage-percent"}]})");
        ResourceHandler<Stages>::ResetForTests();
        ResourceHandler<UpgradeSolverData>::ResetForTests();
        engine::Clock::SetFixedDeltaTime(StepTime);
    }

    void TearDown() override {
        ResourceHandler<Stages>::ResetForTests();
        ResourceHandler<UpgradeSolverData>::ResetForTests();
        HeadlessWorld::TearDown();
    }

    // The controller, the registry and the path; pvp adds a rival of that damage factor.
    void StartMatch(bool pvp = false, float rivalFactor = 1.0f) {
        if (pvp) {
            GameData::Multiplayer_Mode = 0;
            rival = engine::SceneObject::Create("Rival")->AddComponent<FakeRival>();
            rival->dpsFactor = rivalFactor;
        }
        auto* controller = engine::SceneObject::Create("LevelManager");
        controller->SetActive(false);
        controller->AddComponent<GameplayQuestsUpdater>();
        controller->AddComponent<StatsManager>();
        level = controller->AddComponent<LevelManager>();
        controller->SetActive(true);
        engine::SceneObject::Create("Enemies")->AddComponent<EnemiesManager>();
        path = MakePath("Path", false);
        rivalPath = MakePath("RivalPath", true);
        // An enemy at the far end of each path keeps the empty waves from ending the match.
        Spawn(PathLength - 1.0f, 1e9f);
        Spawn(PathLength - 1.0f, 1e9f, true);
        Step();
        ASSERT_TRUE(LevelManager::IsPlaying());
    }

    static Path* MakePath(const std::string& name, bool ai) {
        auto* object = engine::SceneObject::Create(name);
        for (float x : {0.0f, PathLength}) {
            auto* node = engine::SceneObject::Create(name + "Node");
            node->GetTransform()->SetParent(object->GetTransform());
            node->GetTransform()->SetPosition({x, 0.0f, 0.0f});
        }
        auto* made = object->AddComponent<Path>();
        made->SetPathMode(ai);
        return made;
    }

    // A registered, standing enemy at that distance along the path (x = distance, z = 0).
    TestEnemy Spawn(float distance, float health = 1000.0f, bool ai = false, bool visible = true) {
        TestEnemy made = MakeStandingEnemy(health, ai);
        made.enemy->SetPath(ai ? rivalPath : path, {}, 0.0f);
        made.enemy->Place(distance);
        if (visible) {
            made.enemy->OnVisible();
        } else {
            made.enemy->Hide();
        }
        engine::PhysicsWorld::SyncTransforms();
        return made;
    }

    static std::shared_ptr<GamePieceData> Design(const std::vector<Row>& rows, const std::string& id = "weapons.test") {
        auto data = std::make_shared<GamePieceData>();
        data->Id = id;
        data->IsWeapon = true;
        for (const Row& row : rows) {
            GamePieceData::GamePieceStats stats;
            stats.Damage = row.damage;
            stats.Range = row.range;
            stats.FireRate = row.fireRate;
            stats.ShotsAmount = row.shotsAmount;
            stats.ShotsRate = row.shotsRate;
            stats.BlastDamage = row.blastDamage;
            stats.TickDamage = row.tickDamage;
            stats.ShotsPerSpread = 1;
            data->Stats.push_back(stats);
        }
        return data;
    }

    // A piece at the point carrying a tower of that class, set up as the board does.
    template <class TTower>
    TTower* Place(std::shared_ptr<GamePieceData> data, engine::Vector3 position, bool ai = false) {
        auto* object = engine::SceneObject::Create("Piece");
        object->GetTransform()->SetPosition(position);
        auto* anchor = engine::SceneObject::Create("Anchor");
        anchor->GetTransform()->SetParent(object->GetTransform());
        anchor->GetTransform()->SetPosition(position);
        auto* piece = object->AddComponent<GamePieceObject>();
        engine::SceneObject* indicators[3];
        for (auto*& indicator : indicators) {
            indicator = engine::SceneObject::Create("Indicator");
            indicator->GetTransform()->SetParent(object->GetTransform());
            indicator->SetActive(false);
        }
        piece->_arcIndicator = indicators[0];
        piece->_boostIndicator = indicators[1];
        piece->_watchtowerIndicator = indicators[2];
        auto* tower = object->AddComponent<TTower>();
        piece->_tower = engine::Ref<PieceTower>(tower);
        piece->_linkPositions = {anchor->GetTransform()};
        piece->SetAiGamePiece(ai);
        piece->InitGamePiece(std::move(data), nullptr);
        return tower;
    }

    // A pool whose objects copy an inactive prototype of that projectile class.
    template <class TProjectile>
    ProjectilePool* MakePool(const std::string& name) {
        auto* proto = engine::SceneObject::Create(name + "Prototype");
        proto->SetActive(false);
        auto* projectile = proto->AddComponent<TProjectile>();
        proto->AddComponent<engine::Collider>()->SetSphere({}, 0.1f);
        auto* pool = engine::SceneObject::Create(name)->AddComponent<ProjectilePool>();
        pool->SetTemplate(PoolTemplate(engine::Ref<PoolObject>(projectile)));
        return pool;
    }

    // A pool registry whose named pools are the given objects' pools.
    void MakePools(const std::vector<std::string>& names) {
        std::string fields;
        std::string children;
        for (const std::string& name : names) {
            fields += std::string(fields.empty() ? "" : ",") + "\"" + name + "\":\"" + name + "\"";
            children += std::string(children.empty() ? "" : ",") + R"({"Name":")" + name +
                        R"(","Components":[{"Type":"ProjectilePool","Id":")" + name + R"("}]})";
        }
        const std::string tree = R"({"Name":"Pools","Components":[{"Type":"PoolsManager","Fields":{)" + fields +
                                 R"(}}],"Children":[)" + children + "]}";
        engine::SceneTemplate::Read(engine::Json::Parse(tree), "Templates/TestPools")->Clone();
    }

    // The pool's objects copy a prototype of that class with a sprite to tint.
    template <class TProjectile>
    static void Fill(ProjectilePool* pool) {
        auto* proto = engine::SceneObject::Create("Prototype");
        proto->SetActive(false);
        auto* projectile = proto->AddComponent<TProjectile>();
        proto->AddComponent<engine::SpriteRenderer>();
        pool->SetTemplate(PoolTemplate(engine::Ref<PoolObject>(projectile)));
    }

    // Buys a card of that id (card.rate, card.damage) worth value percent.
    static void BuyCard(const std::string& id, int value) {
        UpgradeData card;
        card.Id = id;
        card.RarityValues = {{UpgradeRarity::Rare, value, 0.0f}};
        StatsManager::BuyUpgrade(card, UpgradeRarity::Rare, 0.0f);
    }

    // Frames of one physics step each.
    void Steps(int steps) { Step(steps, StepTime); }

    testsupport::TempStore store;
    testsupport::TempContent content;
    LevelManager* level = nullptr;
    FakeRival* rival = nullptr;
    Path* path = nullptr;
    Path* rivalPath = nullptr;
};

}  // namespace towertest
