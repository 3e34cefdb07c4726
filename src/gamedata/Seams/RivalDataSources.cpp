// RivalDataSources: the installed readers and their neutral answers.
#include "src/gamedata/Seams/RivalDataSources.h"

namespace {

RivalDataSources& Installed() {
    static RivalDataSources sources;
    return sources;
}

template <class Result, class Function, class... Args>
Result Ask(const Function& function, Result neutral, Args&&... args) {
    return function ? function(std::forward<Args>(args)...) : neutral;
}

}  // namespace

void RivalDataSources::Install(RivalDataSources sources) { Installed() = std::move(sources); }

const RivalDataSources& RivalDataSources::Current() { return Installed(); }

namespace RivalData {

std::optional<PVPData::MultiplayerPlayerStageData> StoredRival() {
    return Ask(Installed().Current_MultiplayerData, std::optional<PVPData::MultiplayerPlayerStageData>{});
}
int MultiplayerMode() { return Ask(Installed().Multiplayer_Mode, 0); }
int SessionCount() { return Ask(Installed().Multiplayer_SessionCount, 0); }
int MultiplayerDifficulty() { return Ask(Installed().Multiplayer_Difficulty, 0); }
std::string CurrentCharacter() { return Ask(Installed().Character_Current, std::string()); }
int CharacterLevel(std::string_view characterId) { return Ask(Installed().GetCharacterLevel, 0, characterId); }
int LastPvpPower() { return Ask(Installed().GameTracking_PVP_LastPower, 0); }
int PvpWinCount() { return Ask(Installed().GameTracking_PVP_WinCount, 0); }
int PlayerStars() { return Ask(Installed().Leaderboard_PlayerStars, 0); }
int PlayerPowerRating() { return Ask(Installed().GetPlayerPowerRating, 0); }
int PlayerPowerRatingFor(const std::shared_ptr<CharacterData>& hero, int heroLevel, const PVPData::PieceLevels& towers) {
    return Ask(Installed().GetPlayerPowerRatingFor, 0, hero, heroLevel, towers);
}
float WeaponPowerRating(const GamePieceData& weapon, int level) {
    return Ask(Installed().GetWeaponPowerRating, 0.0f, weapon, level);
}
float HeroPowerRating(const CharacterData& hero, int level) {
    return Ask(Installed().GetHeroPowerRating, 0.0f, hero, level);
}
bool HasPvpPower() { return Ask(Installed().HasPVPPower, false); }
float PvpPower(int winCount) { return Ask(Installed().GetPVPPower, 0.0f, winCount); }

}  // namespace RivalData
