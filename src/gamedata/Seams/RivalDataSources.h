// RivalDataSources: what the rival and PvP data read from the progress store (GameData) and
// the stage economy (StageDataManager, APSData). Those fill these readers at start-up once they
// exist; until then every reader answers its neutral value (0, false, none), and tests
// install their own.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "src/gamedata/Design/Rivals/PVPData.h"

class CharacterData;
class GamePieceData;

struct RivalDataSources {
    // Progress store.
    std::function<std::optional<PVPData::MultiplayerPlayerStageData>()> Current_MultiplayerData;  // none: no stored rival
    std::function<int()> Multiplayer_Mode;
    std::function<int()> Multiplayer_SessionCount;
    std::function<int()> Multiplayer_Difficulty;
    std::function<std::string()> Character_Current;
    std::function<int(std::string_view characterId)> GetCharacterLevel;
    std::function<int()> GameTracking_PVP_LastPower;
    std::function<int()> GameTracking_PVP_WinCount;
    std::function<int()> Leaderboard_PlayerStars;
    // Stage economy.
    std::function<int()> GetPlayerPowerRating;
    std::function<int(const std::shared_ptr<CharacterData>& hero, int heroLevel, const PVPData::PieceLevels& towers)>
        GetPlayerPowerRatingFor;
    std::function<float(const GamePieceData& weapon, int level)> GetWeaponPowerRating;
    std::function<float(const CharacterData& hero, int level)> GetHeroPowerRating;
    std::function<bool()> HasPVPPower;  // APSData exists with a non-empty PVPPower list
    std::function<float(int winCount)> GetPVPPower;

    // Replaces the readers; an empty function keeps its neutral value.
    static void Install(RivalDataSources sources);
    static const RivalDataSources& Current();
};

// The readers with their neutral values filled in.
namespace RivalData {
std::optional<PVPData::MultiplayerPlayerStageData> StoredRival();
int MultiplayerMode();
int SessionCount();
int MultiplayerDifficulty();
std::string CurrentCharacter();
int CharacterLevel(std::string_view characterId);
int LastPvpPower();
int PvpWinCount();
int PlayerStars();
int PlayerPowerRating();
int PlayerPowerRatingFor(const std::shared_ptr<CharacterData>& hero, int heroLevel, const PVPData::PieceLevels& towers);
float WeaponPowerRating(const GamePieceData& weapon, int level);
float HeroPowerRating(const CharacterData& hero, int level);
bool HasPvpPower();
float PvpPower(int winCount);
}  // namespace RivalData
