// The tower world for the beam and flame weapons: design data with every stats field the beams
// read, bodies standing anywhere on the enemy layer, and a damage log per health.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/match/Health/Health.h"
#include "src/match/Status/StatusEffectKinds.h"
#include "tests/towers/Towers/TowerWorld.h"

namespace beamtest {

using namespace towertest;
using Stats = GamePieceData::GamePieceStats;

class BeamWorld : public TowerWorld {
protected:
    void SetUp() override {
        TowerWorld::SetUp();
        StartMatch(pvp, rivalFactor);
    }

    // One design of rows that start from damage 1 (direct, tick and blast), range 5 and a
    // fire rate of 1 s, each changed by its edit.
    static std::shared_ptr<GamePieceData> Piece(const std::vector<std::function<void(Stats&)>>& rows,
                                                const std::string& id = "weapons.beam") {
        std::vector<Row> plain(rows.size(), Row{.damage = 1.0f, .tickDamage = 1.0f});
        auto data = Design(plain, id);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            Stats& stats = data->Stats[i];
            stats.BlastDamage = 1.0f;
            stats.ShotsAmount = 1;
            stats.ShotsPerSpread = 1;
            if (rows[i]) rows[i](stats);
        }
        return data;
    }
    static std::shared_ptr<GamePieceData> Piece(const std::function<void(Stats&)>& row,
                                                const std::string& id = "weapons.beam") {
        return Piece(std::vector<std::function<void(Stats&)>>{row}, id);
    }

    // A body on the enemy layer at the point: with health (full health hp) or without.
    Health* Body(const engine::Vector3& at, bool withHealth, float hp = 1000.0f) {
        auto* object = engine::SceneObject::Create("Body");
        object->SetLayer(EnemyLayer);
        object->GetTransform()->SetPosition(at);
        object->AddComponent<engine::Collider>()->SetSphere({}, 0.35f);
        Health* health = nullptr;
        if (withHealth) {
            health = object->AddComponent<Health>();
            health->SetMaxHealth(hp);
        }
        engine::PhysicsWorld::SyncTransforms();
        return health;
    }

    static float Lost(const TestEnemy& enemy, float from = 1000.0f) { return from - enemy.Hp(); }

    // The effects of that kind the enemy carries; idle ones its solver keeps for later hits are
    // not on it.
    template <class TEffect>
    static int EffectsOn(const TestEnemy& enemy) {
        int on = 0;
        for (TEffect* effect : enemy.enemy->GetSceneObject()->GetComponents<TEffect>()) on += effect->Enabled() && !effect->HasEnded();
        return on;
    }

    // Steps until the predicate holds (at most limit frames); the frames taken, or -1.
    template <class Predicate>
    int StepUntil(Predicate&& done, int limit = 1000) {
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) return frame;
            Steps(1);
        }
        return done() ? limit : -1;
    }

    bool pvp = false;
    float rivalFactor = 1.0f;
};

}  // namespace beamtest
