// GameplayQuestsUpdater: the per-match quest counters, committed to the saved quest progress
// at the end of each wave and at the end of the match.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

class GameplayQuestsUpdater : public engine::Component {
public:
    // The counter keys the match raises.
    static constexpr std::string_view CompleteWave = "CompleteWave";
    static constexpr std::string_view WinPvpMatch = "WinPvpMatch";
    static constexpr std::string_view CashEarned = "CashEarned";
    static constexpr std::string_view CashSpent = "CashSpent";
    static constexpr std::string_view EnemyEliminated = "EnemyEliminated";
    static constexpr std::string_view BossEliminated = "BossEliminated";
    static constexpr std::string_view EnemyKilledByPrefix = "EnemyKilledBy-";
    static constexpr std::string_view DamageByPrefix = "DamageBy-";
    static constexpr std::string_view MergedTower = "MergedTower";
    static constexpr std::string_view MergedTowerPrefix = "MergedTower-";
    static constexpr std::string_view MergedTowerLevelPrefix = "MergedTowerLevel";
    static constexpr std::string_view MaxedTower = "MaxedTower";
    static constexpr std::string_view RefundTower = "RefundTower";
    static constexpr std::string_view RefundTowerPrefix = "RefundTower-";
    static constexpr std::string_view PlaceTower = "PlaceTower";
    static constexpr std::string_view PlaceTowerPrefix = "PlaceTower-";
    static constexpr std::string_view UsedSkill = "UsedSkill";

    // Empties the counters (match set-up, and after each commit).
    void PrepareValues();
    void AddQuestValue(std::string_view key, int value);
    // Adds every counter to the saved quests, then empties them.
    void UpdateQuests();

    // The counters in the order their keys first appeared.
    const std::vector<std::pair<std::string, int>>& Values() const { return _questValues; }

private:
    // Few keys per match, so a short list in first-seen order keeps commits in a defined order.
    std::vector<std::pair<std::string, int>> _questValues;
};
