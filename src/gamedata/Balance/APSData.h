// APSData: the design asset of the attempts-per-stage tables of the PvE difficulty modes and
// the power a player is expected to have after a number of PvP wins.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"

class APSData : public engine::Asset {
public:
    static constexpr std::string_view TypeName = "APSData";
    static constexpr std::string_view FolderName = "APSData";

    // Expected attempts per stage (entry i for stage i) of the PvE difficulty modes 1, 2 and 3;
    // an empty list leaves the mode on the built-in table.
    std::vector<float> LineAPS;
    std::vector<float> GraphAPS;
    std::vector<float> HardAPS;
    // Expected power after n PvP wins at entry n; entry 0 is never read.
    std::vector<float> PVPPower;

    // The first asset of the folder "APSData"; none when there is none.
    static std::shared_ptr<APSData> GetFile();

    // 0 without entries or below one win; past the end the last entry.
    float GetPVPPower(int winCount) const;

    ENGINE_JSON_RECORD(APSData, LineAPS, GraphAPS, HardAPS, PVPPower)
};

// Registers APSData under its type name and adds its content check; start-up and tests call it
// before loading content. Calling it again changes nothing.
void RegisterStageEconomyTypes();
