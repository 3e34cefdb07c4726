// BlessingsSettings: the design asset listing the blessings, permanent boosts that each add a
// value, growing with the blessing's level, to one modifier of the player parameters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"

class BlessingsSettings : public engine::Asset {
public:
    static constexpr std::string_view TypeName = "BlessingsSettings";

    struct BlessingData {
        // The placeholder of Description that the item replaces with the blessing's value.
        static constexpr std::string_view ValuePlaceholder = "[Value]";

        std::string Id;           // the key, and the translation key of the title
        std::string Title;        // title when the id has no translation
        std::string Description;  // holds ValuePlaceholder
        std::string Icon;         // sprite path; "" shows the icon of the blessing's modifier
        float BaseValue = 0.0f;
        float Growth = 0.0f;
        std::int32_t MaxLevel = 0;  // below 0: no top level

        // BaseValue plus BaseValue x Growth per level, the level clamped to 0..MaxLevel (no upper
        // bound without a top level); a negative level counts as level 0.
        float GetValue(int level) const;

        bool operator==(const BlessingData&) const = default;
        ENGINE_JSON_RECORD(BlessingData, Id, Title, Description, Icon, BaseValue, Growth, MaxLevel)
    };

    std::int32_t RunsPerLevel = 0;  // progress target shown for a blessing without a top level
    float RunTime = 0.0f;           // seconds; shown on each item in whole minutes
    std::vector<BlessingData> Blessings;  // in display order

    // The one asset, looked up once and cached; none when missing.
    static std::shared_ptr<BlessingsSettings> GetFile();

    // The first blessing with exactly that id; none when there is none.
    const BlessingData* FindBlessing(std::string_view blessingId) const;

    ENGINE_JSON_RECORD(BlessingsSettings, RunsPerLevel, RunTime, Blessings)
};
