// FeaturesSettings: the feature list asset, one entry per meta feature with its block kind,
// gate and unlock value, and the feature gate that answers whether a feature may be used now.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"

class FeaturesSettings : public engine::Asset {
public:
    enum class BlockType : std::int32_t { None = 0, Hide = 1, Lock = 2 };
    enum class GateType : std::int32_t { Level = 0, Stage = 1, Day = 2 };

    // The feature ids the program asks for; feature buttons carry them.
    static constexpr std::string_view Loadout = "feature.loadout";
    static constexpr std::string_view Characters = "feature.characters";
    static constexpr std::string_view Pass = "feature.pass";
    static constexpr std::string_view QuestsFeature = "feature.quests";
    static constexpr std::string_view Roulette = "feature.roulette";
    static constexpr std::string_view SkillTree = "feature.skilltree";
    static constexpr std::string_view TimeVault = "feature.timevault";
    static constexpr std::string_view Blessings = "feature.blessings";
    static constexpr std::string_view Rewards = "feature.rewards";
    static constexpr std::string_view Pvp = "feature.pvp";
    static constexpr std::string_view Leaderboard = "feature.leaderboard";
    static constexpr std::string_view StagesFeature = "feature.stages";
    static constexpr std::string_view Shop = "feature.shop";
    static constexpr std::array<std::string_view, 13> ProgramFeatureIds{
        Loadout, Characters, Pass, QuestsFeature, Roulette, SkillTree, TimeVault,
        Blessings, Rewards, Pvp, Leaderboard, StagesFeature, Shop};
    static constexpr std::string_view IdPrefix = "feature.";

    struct FeatureSettingsData {
        std::string Id;  // "feature." + name
        std::string Name;  // title when the id has no translation
        std::string Icon;  // sprites, by asset path
        std::string SecondaryIcon;
        FeaturesSettings::BlockType BlockType = FeaturesSettings::BlockType::None;
        FeaturesSettings::GateType GateType = FeaturesSettings::GateType::Level;
        std::int32_t Value = 0;  // a negative value never opens
        bool ShowUnlockScreen = false;
        std::string BlockingFeatureId;  // "" for none
        std::string ABDependency;       // a remote A/B test name, "" for none

        // The effective unlock value: the "UnlockAt" parameter of the ABDependency experiment
        // when it has one that reads as an integer (enabled or not), else Value.
        int GetValue() const;

        bool operator==(const FeatureSettingsData&) const = default;

        ENGINE_JSON_RECORD(FeatureSettingsData, Id, Name, Icon, SecondaryIcon, BlockType, GateType, Value,
                           ShowUnlockScreen, BlockingFeatureId, ABDependency)
    };

    std::vector<FeatureSettingsData> Settings;  // looked up by id in this order

    // The remote parameter that replaces an entry's unlock value.
    static constexpr std::string_view UnlockAtParameter = "UnlockAt";
    // Logged, with the chain of ids, when blocking features lead back to one already asked.
    static constexpr std::string_view BlockingCycleMessage =
        "FeaturesSettings: the blocking features form a cycle ({0}); the feature is not usable";

    // The gate. Nothing is cached: every call reads the asset, the progress store and the
    // remote A/B answers anew, so a feature opens at the first call after its value is reached.

    // The asset through the typed lookup; none when absent.
    static std::shared_ptr<FeaturesSettings> GetFile();
    // A copy of the first entry with exactly that id; the empty record without asset or entry.
    static FeatureSettingsData GetFeatureSettings(std::string_view featureId);
    static bool FeatureExists(std::string_view featureId);
    // False for an id no entry has; otherwise the decision on its entry.
    static bool CanUseFeature(std::string_view featureId);
    static bool CanUseFeature(std::string_view featureId, FeatureSettingsData& featureSettingsData);
    // In order: no block opens; a disabled A/B dependency closes; an open blocking feature
    // closes; then the gate against the shown player level, the current stage or the days
    // since the first login (a negative value never opens). A chain of blocking features
    // that leads back to a feature already asked closes, and is logged.
    static bool CanUseFeature(const FeatureSettingsData& featureSettingsData);

    ENGINE_JSON_RECORD(FeaturesSettings, Settings)
};
