// The projectile fixture's playing match with the pool registry the death blasts take their
// projectiles from (bombs, burning ground, freeze blasts, made from prototypes without an
// explosion effect, so that a bomb returns at once after its blast), and helpers that spawn the
// bomb enemies and stand up bomb barrels.
#pragma once

#include <string>

#include "engine/json/Json.h"
#include "engine/templates/SceneTemplate.h"
#include "src/board/CellObjects/InteractableBase.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/towers/Projectiles/BombProjectile.h"
#include "src/towers/Projectiles/PoisonBombProjectile.h"
#include "tests/towers/Projectiles/ProjectileWorld.h"

namespace deatheffecttest {

using projectiletest::TestEnemy;

class DeathEffectWorld : public projectiletest::ProjectileWorld {
protected:
    void SetUp() override {
        ProjectileWorld::SetUp();
        engine::SceneTemplate::RegisterType();
        const char* tree = R"({"Name":"Pools","Components":[{"Type":"PoolsManager","Fields":{
            "BombProjectilePool":"bombs","FireBombProjectilePool":"grounds","FreezeProjectilePool":"freezes"}}],
          "Children":[
            {"Name":"Bombs","Components":[{"Type":"ProjectilePool","Id":"bombs"}]},
            {"Name":"Grounds","Components":[{"Type":"ProjectilePool","Id":"grounds"}]},
            {"Name":"Freezes","Components":[{"Type":"ProjectilePool","Id":"freezes"}]}]})";
        engine::SceneTemplate::Read(engine::Json::Parse(tree), "Templates/TestPools")->Clone();
        Prototype<BombProjectile>(PoolsManager::BombProjectilePool(), "Bomb");
        Prototype<TickDamageSkill>(PoolsManager::FireBombProjectilePool(), "Ground");
        Prototype<SlowProjectile>(PoolsManager::FreezeProjectilePool(), "Freeze");
    }

    template <class TProjectile>
    static void Prototype(ProjectilePool* pool, const std::string& name) {
        ASSERT_NE(pool, nullptr);
        auto* object = engine::SceneObject::Create(name + "Prototype");
        object->SetActive(false);
        pool->SetTemplate(PoolTemplate(engine::Ref<PoolObject>(object->AddComponent<TProjectile>())));
    }

    // A registered enemy of the kind standing at the point, set up for a wave with the health.
    template <class TEnemy>
    TestEnemy SpawnKind(engine::Vector3 position, float health, bool ai = false) {
        auto* object = engine::SceneObject::Create("BombEnemy");
        object->SetLayer(projectiletest::EnemyLayer);
        object->GetTransform()->SetPosition(position);
        TestEnemy made;
        made.enemy = object->AddComponent<TEnemy>();
        made.health = object->AddComponent<Health>();
        made.solver = object->AddComponent<StatusEffectsSolver>();
        object->AddComponent<engine::Collider>()->SetSphere({}, 0.35f);
        object->AddComponent<engine::PhysicsBody>();
        made.solver->Setup(made.health);
        made.enemy->SetHealth(made.health);
        made.enemy->SetStatusEffectsSolver(made.solver);
        made.enemy->TakeFromPool();
        made.enemy->SetAiMode(ai);
        made.enemy->Setup(0, health, engine::Color{}, 3, false, 0.0f);
        EnemiesManager::RegisterEnemy(made.enemy);
        engine::PhysicsWorld::SyncTransforms();
        return made;
    }

    // A cell object of the kind on the enemy layer, without a cell, set up with the health.
    template <class TObject>
    TObject* Barrel(engine::Vector3 position, float health, bool ai = false) {
        auto* object = engine::SceneObject::Create("Barrel");
        object->SetActive(false);
        object->SetLayer(projectiletest::EnemyLayer);
        object->GetTransform()->SetPosition(position);
        object->AddComponent<Health>();
        object->AddComponent<engine::Collider>()->SetSphere({}, 0.4f);
        auto* barrel = object->AddComponent<TObject>();
        object->SetActive(true);
        barrel->SetAiMode(ai);
        barrel->Setup(nullptr, health);
        engine::PhysicsWorld::SyncTransforms();
        return barrel;
    }

    static void Kill(Health* health) { health->Damage(health->CurrentHealth(), "weapons.test", DamageType::None); }

    // The lost health of a target.
    static float Lost(const TestEnemy& target, float start) { return start - target.Hp(); }
};

}  // namespace deatheffecttest
