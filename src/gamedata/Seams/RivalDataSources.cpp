// RivalDataSources: the installed readers and their neutral answers.
#include "src/gamedata/Seams/RivalDataSources.h"

#include "src/core/SeamCheck.h"

namespace {

// Keeps one program-wide set of reader functions and answers the rival and PvP queries through it.
// Each RivalData function passes its reader from that set to Ask, with a name for the report and a
// neutral value, so callers get an answer even before Install has run. Install swaps the whole set
// at once, so a reader left empty in the new set loses its former function.
RivalDataSources& Installed() {
    static RivalDataSources sources;
    return sources;
}

// Result is deduced from neutral alone, so the type of the neutral value decides what the reader's
// answer is converted to.
template <class Result, class Function, class... Args>
Result Ask(std::string_view name, const Function& function, Result neutral, Args&&... args) {
    if (!function) {
        SeamCheck::Unfilled(std::string("RivalDataSources::") + std::string(name));
        return neutral;
    }
    return function(std::forward<Args>(args)...);
}

}  // namespace

void RivalDataSources::Install(RivalDataSources sources) { Installed() = std::move(sources); }

const RivalDataSources& RivalDataSources::Current() { return Installed(); }

namespace RivalData {

// An empty optional is the neutral value, so callers cannot tell an unfilled reader from a player
// without a stored rival.
std::optional<PVPData::MultiplayerPlayerStageData> StoredRival() {
    return Ask("Current_MultiplayerData", Installed().Current_MultiplayerData, std::optional<PVPData::MultiplayerPlayerStageData>{});
}
int MultiplayerMode() { return Ask("Multiplayer_Mode", Installed().Multiplayer_Mode, 0); }
int SessionCount() { return Ask("Multiplayer_SessionCount", Installed().Multiplayer_SessionCount, 0); }
int MultiplayerDifficulty() { return Ask("Multiplayer_Difficulty", Installed().Multiplayer_Difficulty, 0); }
std::string CurrentCharacter() { return Ask("Character_Current", Installed().Character_Current, std::string()); }
int CharacterLevel(std::string_view characterId) { return Ask("GetCharacterLevel", Installed().GetCharacterLevel, 0, characterId); }
int LastPvpPower() { return Ask("GameTracking_PVP_LastPower", Installed().GameTracking_PVP_LastPower, 0); }
int PvpWinCount() { return Ask("GameTracking_PVP_WinCount", Installed().GameTracking_PVP_WinCount, 0); }
int PlayerStars() { return Ask("Leaderboard_PlayerStars", Installed().Leaderboard_PlayerStars, 0); }
int PlayerPowerRating() { return Ask("GetPlayerPowerRating", Installed().GetPlayerPowerRating, 0); }
int PlayerPowerRatingFor(const std::shared_ptr<CharacterData>& hero, int heroLevel, const PVPData::PieceLevels& towers) {
    return Ask("GetPlayerPowerRatingFor", Installed().GetPlayerPowerRatingFor, 0, hero, heroLevel, towers);
}
// The neutral value has to be 0.0f: a plain 0 would make Ask return int and cut a rating of 2.7 to
// 2.
float WeaponPowerRating(const GamePieceData& weapon, int level) {
    return Ask("GetWeaponPowerRating", Installed().GetWeaponPowerRating, 0.0f, weapon, level);
}
float HeroPowerRating(const CharacterData& hero, int level) {
    return Ask("GetHeroPowerRating", Installed().GetHeroPowerRating, 0.0f, hero, level);
}
bool HasPvpPower() { return Ask("HasPVPPower", Installed().HasPVPPower, false); }
float PvpPower(int winCount) { return Ask("GetPVPPower", Installed().GetPVPPower, 0.0f, winCount); }

}  // namespace RivalData
