// Quests: the quest-list asset: daily and weekly quests with their star rewards, the fixed
// daily selections and the lifetime achievements, and the set used while the pass runs them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"
#include "src/gamedata/Design/Meta/RewardData.h"

class Quests : public engine::Asset {
public:
    struct QuestSelectionInfo {
        std::vector<std::int32_t> Quests;  // indices into Daily

        ENGINE_JSON_RECORD(QuestSelectionInfo, Quests)
    };

    struct QuestData {
        std::string Id;  // the key of its done mark
        std::string Title;
        std::string Description;
        std::string Icon;  // a sprite, by its asset path
        std::int32_t StarAmount = 0;
        RewardData Reward;
        std::string QuestKey;  // the counter it watches
        std::int32_t TargetAmount = 0;

        ENGINE_JSON_RECORD(QuestData, Id, Title, Description, Icon, StarAmount, Reward, QuestKey, TargetAmount)
    };

    struct QuestStarsData {
        std::int32_t Stars = 0;  // stars needed
        std::vector<RewardData> Rewards;

        ENGINE_JSON_RECORD(QuestStarsData, Stars, Rewards)
    };

    // The path of the second quest set ("" for none). Such a set carries no "AutoLoad"
    // label, so that the lookup by type always finds the main list.
    std::string SeasonPassQuests;
    std::vector<QuestSelectionInfo> DailySelectionInfo;
    std::vector<QuestData> Daily;
    std::vector<QuestStarsData> DailyStars;
    std::vector<QuestData> Weekly;
    std::vector<QuestStarsData> WeeklyStars;
    std::vector<QuestData> Achievements;

    // The asset, or its season-pass set while the pass is on and that set exists.
    static std::shared_ptr<Quests> GetFile();
    // The choice GetFile makes, for a given asset and switch.
    static std::shared_ptr<Quests> SelectVariant(std::shared_ptr<Quests> asset, bool seasonPassOn);

    ENGINE_JSON_RECORD(Quests, SeasonPassQuests, DailySelectionInfo, Daily, DailyStars, Weekly, WeeklyStars, Achievements)
};
