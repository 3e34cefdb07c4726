// APSData: its lookup, the PvP power reader, its registration and its content check.
#include "src/gamedata/Balance/APSData.h"

#include <algorithm>
#include <string>

#include "engine/assets/AssetTypes.h"
#include "src/core/ResourcesHandler.h"
#include "src/gamedata/ContentCheck/ContentCheck.h"

namespace {

constexpr std::string_view ContentCheckName = "attempts per stage";

// The field name is passed along so that a finding names the list and the position of the bad
// entry. The loop goes on after a finding, so one run reports every negative entry.
void CheckList(const APSData& data, std::string_view field, const std::vector<float>& list, ContentReport& report) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A negative figure would take coins away from the ratings that rivals and ranges use.
        if (list[i] < 0.0f) report.Add(data, ContentReport::Index(field, i), "must not be negative");
    }
}

void CheckAPSData(const ContentPack& pack, ContentReport& report) {
    for (const auto& data : pack.OfType<APSData>()) {
        CheckList(*data, "LineAPS", data->LineAPS, report);
        CheckList(*data, "GraphAPS", data->GraphAPS, report);
        CheckList(*data, "HardAPS", data->HardAPS, report);
        CheckList(*data, "PVPPower", data->PVPPower, report);
    }
}

}  // namespace

// Null when the folder holds no asset, so callers must test the result. With several assets only
// the first counts.
std::shared_ptr<APSData> APSData::GetFile() {
    const auto& items = ResourcesHandler<APSData>::GetItems(FolderName);
    return items.empty() ? nullptr : items.front();
}

float APSData::GetPVPPower(int winCount) const {
    if (PVPPower.empty() || winCount < 1) return 0.0f;
    // The guard above has ruled out an empty list, whose size minus 1 would wrap round, and
    // negative counts, which the cast would make huge. With entries 0, 10, 25 one win gives 10,
    // two give 25 and seven are clamped to index 2, again 25. A list of one entry gives that entry
    // for every count from 1.
    return PVPPower[std::min<std::size_t>(static_cast<std::size_t>(winCount), PVPPower.size() - 1)];
}

void RegisterStageEconomyTypes() {
    engine::AssetTypes::Register<APSData>(std::string(APSData::TypeName));
    ContentCheck::AddCheck(std::string(ContentCheckName), &CheckAPSData);
}
