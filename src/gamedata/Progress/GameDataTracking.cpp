// GameData::GameTracking: the tracking counters gathered from and written back to their
// properties, and their JSON and plain texts.
#include <string>

#include "engine/json/Json.h"
#include "src/gamedata/Progress/GameData.h"

namespace {
// Moves the campaign and PVP tracking counters between the separately stored GameData properties
// and one GameTracking value. Load gathers them, the caller may change the copy, and Save writes
// it back. The text methods only read the value they are called on.
std::string Pair(const char* name, int value) { return std::string(name) + ": " + std::to_string(value); }
}  // namespace

std::string GameData::GameTracking::CampaignTracking::ToString() const {
    return Pair("LastStage", LastStage) + ", " + Pair("LastPower", LastPower) + ", " + Pair("Streak", Streak) + ", " +
           Pair("LastGameAds", LastGameAds);
}

std::string GameData::GameTracking::PVPTracking::ToString() const {
    return Pair("WinCount", WinCount) + ", " + Pair("LastPower", LastPower) + ", " + Pair("Streak", Streak);
}

// Returns a detached copy: changing it has no effect on the properties until Save is called.
GameData::GameTracking GameData::GameTracking::Load() {
    GameTracking tracking;
    tracking.Campaign.LastStage = GameTracking_Campaign_LastStage();
    tracking.Campaign.LastPower = GameTracking_Campaign_LastPower();
    tracking.Campaign.Streak = GameTracking_Campaign_Streak();
    tracking.Campaign.LastGameAds = GameTracking_Campaign_LastGameAds();
    tracking.PVP.WinCount = GameTracking_PVP_WinCount();
    tracking.PVP.LastPower = GameTracking_PVP_LastPower();
    tracking.PVP.Streak = GameTracking_PVP_Streak();
    return tracking;
}

// Writes all seven counters, changed or not, so a property set between Load and Save is
// overwritten with the older copy.
void GameData::GameTracking::Save() const {
    SetGameTracking_Campaign_LastStage(Campaign.LastStage);
    SetGameTracking_Campaign_LastPower(Campaign.LastPower);
    SetGameTracking_Campaign_Streak(Campaign.Streak);
    SetGameTracking_Campaign_LastGameAds(Campaign.LastGameAds);
    SetGameTracking_PVP_WinCount(PVP.WinCount);
    SetGameTracking_PVP_LastPower(PVP.LastPower);
    SetGameTracking_PVP_Streak(PVP.Streak);
}

std::string GameData::GameTracking::ToJson() const { return engine::Json::ToJson(*this); }

// Builds on the nested ToString methods, so a counter added to them shows up here too.
std::string GameData::GameTracking::ToString() const {
    return "Campaign: [" + Campaign.ToString() + "], PVP: [" + PVP.ToString() + "]";
}
