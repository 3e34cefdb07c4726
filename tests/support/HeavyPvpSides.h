// The heavy PvP match that the warm-frame allocation test and the match benchmark both play:
// the first rival personality chosen, towers of given kinds on both boards (the player's placed
// as the free-tower offer places one, the rival's bought one move at a time), a hero on each,
// and between frames each side topped up towards its enemy count a few a frame (so that they
// spread along the paths) with the enemies nearly through struck down, so that neither side
// runs out of lives. The towers' projectile weapons may be made to fire more often than their
// stats say, so that a few towers keep a crowd of shots in flight.
#pragma once

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Design/Rivals/AIPersonality.h"
#include "src/gamedata/Design/Rivals/PVPData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Pooling/EnemiesPool.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/towers/Weapons/ProjectileWeapon.h"

namespace testsupport {

class HeavyPvpSides {
public:
    struct Shape {
        int enemiesPerSide = 200;
        int towersPerSide = 20;
        float enemyHealth = 4000.0f;
        float strikeDownShare = 0.9f;  // enemies past this share of their path are struck down
        std::span<const char* const> towerKinds;  // placed in turn
        // The towers' projectile weapons fire this many times as often (1: as their stats say).
        float fireRateFactor = 1.0f;
    };

    // `step` plays one frame (placing the rival's towers waits for each move to play out).
    HeavyPvpSides(Shape shape, std::function<void()> step) : _shape(shape), _step(std::move(step)) {}

    // Before the gameplay scene is made: a PvP match against the first rival personality.
    static void ChooseFirstRival() {
        GameData::Multiplayer_Mode = 0;
        GameData::Current_MultiplayerExtraData = {};
        PVPData::MultiplayerPlayerStageData rival = PVPData::GetCurrent();
        std::vector<std::string> personalities;
        for (const auto& personality : AIPersonality::GetFiles()) personalities.push_back(personality->Id);
        std::sort(personalities.begin(), personalities.end());
        if (!personalities.empty()) rival.Personality = personalities.front();
        GameData::Current_MultiplayerData = rival;
    }

    // Once the scene has run a frame: the boards found, their towers and heroes placed. False
    // when the scene has not both boards.
    bool Furnish() {
        _boards = engine::FindAllOf<PlacementSystem>(true);
        for (PlacementSystem* board : _boards) _PlaceTowers(*board);
        _PlaceHeroes();
        return _boards.size() == 2;
    }

    // Between frames.
    void Keep() {
        for (bool ai : {false, true}) {
            const auto& enemies = ai ? EnemiesManager::GetAiPlayerEnemies() : EnemiesManager::GetPlayerEnemies();
            _strike.assign(enemies.begin(), enemies.end());
            for (EnemyBase* enemy : _strike) {
                if (enemy->GetNormalizedCoverDistance() < _shape.strikeDownShare || !enemy->IsAlive()) continue;
                if (auto* health = dynamic_cast<Health*>(enemy->GetHealth())) health->Damage(1.0e9f, "heavy", DamageType::None);
            }
            const int count = ai ? EnemiesManager::AICount() : EnemiesManager::Count();
            EnemiesPool* pool = Pool();
            for (int i = 0; pool && i < 3 && count + i < _shape.enemiesPerSide; ++i) {
                if (EnemyBase* enemy = pool->Get(0, _shape.enemyHealth, {1.0f, 0.3f, 0.3f, 1.0f}, {}, 1, false, 0, 0.0f, ai))
                    enemy->GetSceneObject()->SetActive(true);
            }
        }
        if (_shape.fireRateFactor != 1.0f) _QuickenTowers();
    }

    // The pieces on both boards, each once.
    int Pieces() const {
        int pieces = 0;
        for (PlacementSystem* board : _boards) {
            for (CellBehaviour* cell : board->GetCells()) {
                GamePieceObject* piece = cell->GetGamePiece();
                pieces += piece && piece->GetCenterCell() == cell;
            }
        }
        return pieces;
    }

    const std::vector<PlacementSystem*>& Boards() const { return _boards; }

    // A board acting (the rival buying, merging or moving a tower).
    bool Acting() const {
        return std::any_of(_boards.begin(), _boards.end(), [](PlacementSystem* board) { return board->IsPerformingAction(); });
    }

    // A frame is quiet when it brings no enemy of the waves onto a path and changes no board:
    // such frames make no object, so once warm they must allocate nothing.
    struct FrameMark {
        int enemies = 0;
        int pieces = 0;
        bool acting = false;
    };
    FrameMark MarkFrame() const { return {EnemiesManager::Count() + EnemiesManager::AICount(), Pieces(), Acting()}; }
    bool QuietSince(const FrameMark& before) const {
        return EnemiesManager::Count() + EnemiesManager::AICount() <= before.enemies && Pieces() == before.pieces &&
               !before.acting && !Acting();
    }

    // The pool of the stage's first plain enemy kind, which the top-up takes from.
    EnemiesPool* Pool() {
        if (_pool) return _pool;
        const auto level = LevelManager::GetLevelData();
        if (!level) return nullptr;
        for (const auto& wave : level->Waves) {
            for (const auto& line : wave.Enemies) {
                if (line.IsBoss() || line.IsDiamond()) continue;
                if ((_pool = PoolsManager::GetEnemyPool(line.Type))) return _pool;
            }
        }
        return nullptr;
    }

private:
    void _PlaceTowers(PlacementSystem& board) {
        const auto& kinds = _shape.towerKinds;
        if (kinds.empty()) return;
        int placed = 0;
        for (int i = 0; placed < _shape.towersPerSide && i < _shape.towersPerSide * 4; ++i) {
            const auto data = GamePieceData::GetPiece(kinds[static_cast<std::size_t>(i) % kinds.size()]);
            if (!data) continue;
            if (!board.IsAiPlayer()) {
                if (board.HasAvailableCells(*data) && board.PlaceGamePieceAtRandomCell(data, i % 3, 1)) ++placed;
                continue;
            }
            for (CellBehaviour* cell : board.GetCells()) {
                if (!cell->GetSceneObject()->ActiveInHierarchy() || !board.CanPlace(data.get(), cell, nullptr)) continue;
                if (board.AddTower(data, cell, 1)) ++placed;
                break;
            }
            for (int frame = 0; frame < 240 && board.IsPerformingAction(); ++frame) _step();
        }
    }

    void _PlaceHeroes() {
        for (PlacementSystem* board : _boards) {
            bool hasHero = false;
            for (CellBehaviour* cell : board->GetCells()) {
                if (GamePieceObject* piece = cell->GetGamePiece(); piece && piece->IsHeroTower()) hasHero = true;
            }
            for (const auto& hero : CharacterData::GetFiles()) {
                if (hasHero) break;
                if (hero->HasGamePieceObject()) hasHero = board->PlaceGamePieceAtRandomCell(hero, 1) != nullptr;
            }
        }
    }

    // The rate modifier of every tower's projectile weapon times the factor. A weapon recomputes
    // its modifier when its support links change (and a merged or bought tower starts afresh):
    // a modifier other than the one written here is such a new base.
    void _QuickenTowers() {
        std::vector<std::pair<engine::Ref<ProjectileWeapon>, float>> written;
        for (PlacementSystem* board : _boards) {
            for (CellBehaviour* cell : board->GetCells()) {
                GamePieceObject* piece = cell->GetGamePiece();
                if (!piece || piece->GetCenterCell() != cell) continue;
                for (ProjectileWeapon* weapon : piece->GetSceneObject()->ComponentsInChildren<ProjectileWeapon>(true)) {
                    const auto before = std::find_if(_written.begin(), _written.end(),
                                                     [&](const auto& entry) { return entry.first.Get() == weapon; });
                    if (before == _written.end() || weapon->RateModifier != before->second)
                        weapon->RateModifier *= _shape.fireRateFactor;
                    written.emplace_back(weapon, weapon->RateModifier);
                }
            }
        }
        _written = std::move(written);
    }

    Shape _shape;
    std::function<void()> _step;
    std::vector<PlacementSystem*> _boards;
    std::vector<EnemyBase*> _strike;
    EnemiesPool* _pool = nullptr;
    std::vector<std::pair<engine::Ref<ProjectileWeapon>, float>> _written;
};

}  // namespace testsupport
