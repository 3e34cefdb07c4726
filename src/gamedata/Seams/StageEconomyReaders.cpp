// The rival data's stage-economy readers, pointed at StageDataManager and APSData.
#include "src/gamedata/Seams/StageEconomyReaders.h"

#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Seams/RivalDataSources.h"
#include "src/gamedata/Balance/StageDataManager.h"
#include "src/gamedata/Balance/APSData.h"

// Builds on the rival data sources already installed: it copies the current set, replaces six of
// its readers with captureless lambdas over StageDataManager and APSData, and installs the copy.
// Each lambda does its lookup when it is called, so the ratings follow the data loaded at that
// moment and nothing is read while connecting.
void ConnectStageEconomyReaders() {
    RivalDataSources sources = RivalDataSources::Current();
    sources.GetPlayerPowerRating = [] { return StageDataManager::GetPlayerPowerRating(); };
    sources.GetPlayerPowerRatingFor = [](const std::shared_ptr<CharacterData>& hero, int heroLevel,
                                         const PVPData::PieceLevels& towers) {
        return StageDataManager::GetPlayerPowerRating(hero, heroLevel, towers);
    };
    sources.GetWeaponPowerRating = [](const GamePieceData& weapon, int level) {
        return StageDataManager::GetWeaponPowerRating(&weapon, level);
    };
    sources.GetHeroPowerRating = [](const CharacterData& hero, int level) {
        return StageDataManager::GetHeroPowerRating(&hero, level);
    };
    sources.HasPVPPower = [] {
        const auto data = APSData::GetFile();
        return data && !data->PVPPower.empty();
    };
    sources.GetPVPPower = [](int winCount) {
        const auto data = APSData::GetFile();
        // Without the balance file the power is 0, and HasPVPPower answers false for the same
        // case.
        return data ? data->GetPVPPower(winCount) : 0.0f;
    };
    RivalDataSources::Install(std::move(sources));
}
