// GatchaSettings: the card-pack settings asset (the pack kinds, the level-up costs per rarity,
// the card rewards of matches, the starting coins) and the records it is made of.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"
#include "src/gamedata/Balance/GatchaPairValueFormula.h"
#include "src/gamedata/Design/Pieces/RarityType.h"

// One weighted option of a pack roll: a rarity id and its weight.
struct GatchaPairValue {
    std::string Id;
    float Weight = 0.0f;

    ENGINE_JSON_RECORD(GatchaPairValue, Id, Weight)
};

// Declared for the designers; nothing reads it.
struct GatchaPairValueIntArr {
    std::string Id;
    std::vector<std::int32_t> Value;

    ENGINE_JSON_RECORD(GatchaPairValueIntArr, Id, Value)
};

struct GatchaPackSettings {
    std::string Id;  // e.g. "pack.normal"
    std::int32_t Cost = 0;    // gems
    std::int32_t Amount = 0;  // cards
    std::int32_t Rolls = 0;
    std::vector<GatchaPairValue> Options;

    ENGINE_JSON_RECORD(GatchaPackSettings, Id, Cost, Amount, Rolls, Options)
};

// The card and pack rewards that the result screens and the pack opening read.
struct GatchaStageRewardData {
    struct StagePair {
        std::int32_t Stage = 0;
        std::int32_t Packs = 0;

        ENGINE_JSON_RECORD(StagePair, Stage, Packs)
    };
    struct ResultSettings {
        bool GiveCards = false;
        bool LoadoutOnly = false;
        float RemainingFactor = 0.0f;

        ENGINE_JSON_RECORD(ResultSettings, GiveCards, LoadoutOnly, RemainingFactor)
    };
    struct GameModesSettings {
        ResultSettings Win;
        ResultSettings Lose;

        ENGINE_JSON_RECORD(GameModesSettings, Win, Lose)
    };
    struct RewardSettings {
        GameModesSettings PVE;
        GameModesSettings PVP;

        ENGINE_JSON_RECORD(RewardSettings, PVE, PVP)
    };

    std::vector<StagePair> PackGates;
    RewardSettings Rewards;

    ENGINE_JSON_RECORD(GatchaStageRewardData, PackGates, Rewards)
};

class GatchaSettings : public engine::Asset {
public:
    static constexpr std::string_view TypeName = "GatchaSettings";
    // The asset lives in its own folder, as content/GatchaSettings/GatchaSettings.json.
    static constexpr std::string_view ResourcePath = "GatchaSettings/GatchaSettings";
    static constexpr float RareWeaponFactor = 1.2f;
    static constexpr float EpicWeaponFactor = 1.4f;

    std::vector<std::string> Rewards;  // authored; nothing reads it
    std::vector<GatchaPackSettings> Packs;
    // Entry rarity - 1 for each rarity from Common up.
    std::vector<GatchaPairValueFormula> LevelUp;
    GatchaStageRewardData StageRewardData;
    std::int32_t InitialGold = 0;  // first-login coins while card packs are on

    // The asset; none when it is missing.
    static std::shared_ptr<GatchaSettings> GetFile();
    // The LevelUp entry of a rarity; none below Common or past the list.
    const GatchaPairValueFormula* GetLevelUp(RarityType rarity) const;
    // The tower damage factor of a rarity: 1 while card packs are off; else Rare 1.2, Epic 1.4,
    // any other 1.
    static float GetWeaponFactor(RarityType rarity);

    // Whether card packs are on: the fixed A/B table's "Gatcha" test (off in this build).
    static bool CardPacksOn();
    // The table cannot change, so tests of the card-pack branches switch it here; none puts
    // the table's answer back.
    static void OverrideCardPacksForTests(std::optional<bool> on) { _cardPacksOverride = on; }

private:
    static inline std::optional<bool> _cardPacksOverride;

public:
    ENGINE_JSON_RECORD(GatchaSettings, Rewards, Packs, LevelUp, StageRewardData, InitialGold)
};
