// A match for the enemy bodies and the match effects: the enemy test match plus the gameplay
// scene's pools of hexes, break bursts, coin and skill flights and floating texts, each
// copying a prototype of the scene; enemy kinds are built from templates through their own
// enemy pool and set up for wave 0 on the short path.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/json/Json.h"
#include "engine/templates/SceneTemplate.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Pooling/EnemiesPool.h"
#include "src/match/Pooling/PoolsManager.h"
#include "tests/match/Enemies/EnemiesWorld.h"

namespace bodytests {

// The pools as the gameplay scene sets them, over small prototypes.
inline constexpr const char* PoolsScene = R"({"Name":"Pools","Components":[{"Type":"PoolsManager","Fields":{
    "HexPool":"hexes","HexBreakEffectPool":"breaks","HexBreakBossHitEffectPool":"bossHits",
    "HexBreakBossDeathEffectPool":"bossDeaths","CoinsEffectPool":"coins","SkillsEffectPool":"skills",
    "TextEffectPool":"texts"}}],
  "Children":[
    {"Name":"Hexes","Components":[{"Type":"HexPool","Id":"hexes","Fields":{"_templateObject":"hexProto"}}]},
    {"Name":"Breaks","Components":[{"Type":"HexBreakEffectPool","Id":"breaks","Fields":{"_templateObject":"breakProto"}}]},
    {"Name":"BossHits","Components":[{"Type":"HexBreakEffectPool","Id":"bossHits","Fields":{"_templateObject":"breakProto"}}]},
    {"Name":"BossDeaths","Components":[{"Type":"HexBreakEffectPool","Id":"bossDeaths","Fields":{"_templateObject":"breakProto"}}]},
    {"Name":"Coins","Components":[{"Type":"CoinsEffectPool","Id":"coins","Fields":{"_templateObject":"coinsProto"}}]},
    {"Name":"Skills","Components":[{"Type":"SkillsEffectPool","Id":"skills","Fields":{"_templateObject":"skillsProto"}}]},
    {"Name":"Texts","Components":[{"Type":"TextEffectPool","Id":"texts","Fields":{"_templateObject":"textProto"}}]},
    {"Name":"HexProto","Id":"hexProto","Active":false,"Components":[{"Type":"HexObject"},
       {"Type":"SpriteRenderer"}]},
    {"Name":"BreakProto","Id":"breakProto","Active":false,"Components":[{"Type":"HexBreakEffect"},
       {"Type":"ParticleSystem","Fields":{"duration":0.2,"burst":6,"rateOverTime":0,"startLifetime":{"min":0.3,"max":0.3}}}]},
    {"Name":"CoinsProto","Id":"coinsProto","Active":false,"Components":[{"Type":"CoinsEffect","Fields":{
       "_iconTemplate":"coinIcon","_iconInterval":0.1,"_flightTime":0.5}}],
     "Children":[{"Name":"Coin","Id":"coinIcon","Active":false}]},
    {"Name":"SkillsProto","Id":"skillsProto","Active":false,"Components":[{"Type":"SkillsEffect","Fields":{
       "_iconTemplate":"skillIcon","_iconInterval":0.1,"_flightTime":0.5}}],
     "Children":[{"Name":"Charge","Id":"skillIcon","Active":false}]},
    {"Name":"TextProto","Id":"textProto","Active":false,"Components":[{"Type":"RectNode"},
       {"Type":"PopupEffect","Fields":{"_lifetime":1.0,"_riseDistance":40,"_fadeStart":0.5}},{"Type":"TextLabel"}]}
  ]})";

// A hex stack of ten hexes at most, with its column and its bar above it.
inline constexpr const char* HexStackTemplate = R"({"Name":"Stack","Layer":6,"Components":[
    {"Type":"HexStack","Fields":{"_stack":"column","_healthIndicator":"bar","_spawnSpeed":3.0,
      "_spawnScaleDuration":0.3,"_hitEffectScaleDuration":0.3}},
    {"Type":"Health"}],
  "Children":[{"Name":"Column","Id":"column"},{"Name":"Bar","Id":"bar","Position":{"x":0,"y":0,"z":0.3}}]})";

class BodiesWorld : public enemytests::EnemiesWorld {
protected:
    void SetUp() override {
        EnemiesWorld::SetUp();
        engine::SceneTemplate::RegisterType();
        pools = engine::SceneTemplate::Read(engine::Json::Parse(PoolsScene), "Templates/TestPools")->Clone();
    }

    // An enemy of kind T from the template, taken from its own enemy pool, set up with that
    // health and colour, registered and on the short path at the given distance.
    template <class T>
    T* SpawnKind(const char* templateJson, float health, engine::Color color = {0.2f, 0.6f, 1.0f, 1.0f},
                 float distance = 2.0f, int coins = 3, int wave = 0) {
        if (!enemyPool) {
            auto* object = engine::SceneObject::Create("TestEnemyPool");
            enemyPool = object->AddComponent<EnemiesPool>();
        }
        auto tree = engine::SceneTemplate::Read(engine::Json::Parse(templateJson), "Templates/TestEnemy");
        enemyPool->SetTemplate(PoolTemplate(tree));
        auto* enemy = dynamic_cast<T*>(static_cast<ObjectPool*>(enemyPool)->Get());
        if (!enemy) return nullptr;
        enemy->Setup(wave, health, color, coins, false, 2.0f);
        EnemiesManager::RegisterEnemy(enemy);
        enemy->SetPath(shortPath, {}, 1.0f);
        enemy->GetSceneObject()->SetActive(true);
        if (distance > 0.0f) {
            // Placed by walking there would take steps; the tests only need the position.
            enemy->GetTransform()->SetPosition(shortPath->GetPointByDistance(distance));
        }
        return enemy;
    }

    engine::SceneObject* pools = nullptr;
    EnemiesPool* enemyPool = nullptr;
};

}  // namespace bodytests
