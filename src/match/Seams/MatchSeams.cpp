// The match's seams and their least behaviour.
#include "src/match/Seams/MatchSeams.h"

#include <utility>

#include "src/gamedata/Balance/StageDataManager.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/services/AnalyticsManager.h"

namespace MatchSeams {
namespace {

Operations& Installed() {
    static Operations operations;
    return operations;
}

}  // namespace

void Install(Operations operations) { Installed() = std::move(operations); }

bool BootControllerExists() {
    const auto& call = Installed().BootControllerExists;
    return call ? call() : false;
}

void MarkNotFirstLoad() {
    if (const auto& call = Installed().MarkNotFirstLoad) call();
}

void StageStartAnalyticsEvent(bool pvp) {
    if (const auto& call = Installed().StageStartAnalyticsEvent) {
        call(pvp);
        return;
    }
    // What the menu does for a match it starts, less the PvP board layout and rival records,
    // which only the menu's matchmaking knows.
    GameplayAnalytics::Initialize(pvp);
    GameplayAnalytics::UpdateBrainParameters(StageDataManager::GetPlayerPowerRating(), 0, 0);
    AnalyticsManager::LevelStarted(GameData::Stage_Selected(), GameplayAnalytics::GenerateExtraParameters(std::nullopt));
}

void HideResultScreens() {
    if (const auto& call = Installed().HideResultScreens) call();
}

void BoardChanged() {
    if (const auto& call = Installed().BoardChanged) call();
}

}  // namespace MatchSeams
