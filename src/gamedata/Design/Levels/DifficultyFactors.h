// DifficultyFactors: a level's enemy health factor per difficulty class.
#pragma once

#include "engine/json/JsonRecord.h"
#include "src/gamedata/Design/Levels/EnemyDifficulty.h"

struct DifficultyFactors {
    float VeryEasy = 1.0f;
    float Easy = 1.0f;
    float Normal = 1.0f;
    float Hard = 1.0f;
    float Extreme = 1.0f;
    float Boss = 1.0f;

    // The entry of that class; none for a value outside the enumeration (callers pick their
    // own fallback, which differs between the level and the enemy group).
    const float* Find(EnemyDifficulty difficulty) const {
        switch (difficulty) {
            case EnemyDifficulty::VeryEasy: return &VeryEasy;
            case EnemyDifficulty::Easy: return &Easy;
            case EnemyDifficulty::Normal: return &Normal;
            case EnemyDifficulty::Hard: return &Hard;
            case EnemyDifficulty::Extreme: return &Extreme;
            case EnemyDifficulty::Boss: return &Boss;
        }
        return nullptr;
    }

    bool operator==(const DifficultyFactors&) const = default;

    ENGINE_JSON_RECORD(DifficultyFactors, VeryEasy, Easy, Normal, Hard, Extreme, Boss)
};
