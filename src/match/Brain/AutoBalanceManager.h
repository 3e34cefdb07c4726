// AutoBalanceManager: measures the damage per second of the player's registered towers, which
// the difficulty brain turns into enemy health.
#pragma once

#include <memory>

#include "src/core/PrivateSingleton.h"
#include "src/match/Level/MatchLinks.h"

class GamePieceData;

class AutoBalanceManager : public PrivateSingleton<AutoBalanceManager> {
public:
    // A player's tower as far as its damage per second needs: its design data, merge level,
    // the weapon's own modifiers (1 for a tower that is no ranged weapon) and whether it is a hero.
    struct TowerReading {
        std::shared_ptr<GamePieceData> data;
        int towerLevel = 0;
        float damageModifier = 1.0f;
        float rateModifier = 1.0f;
        bool isHero = false;
    };
    // Filled by the towers library; false (and unset) leaves the tower out of the sum.
    struct Hooks {
        static inline bool (*ReadTower)(const MatchLinks::ITower& tower, TowerReading& reading) = nullptr;
    };

    // The sum over the towers x (1 + 0.01 x (towers - 1)); 0 without towers.
    float CalculateLevelDps() const;
    // The scene's measure; 0 without a manager.
    static float GetDps();
    // One tower's damage per second with the player's meta level and run statistics.
    static float TowerDps(const TowerReading& reading);
};
