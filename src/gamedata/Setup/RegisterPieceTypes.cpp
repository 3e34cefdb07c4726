// Registration of the piece, hero, skill, music, flag and card-pack asset types. It lives in a
// function rather than in static initialisers, which a static library may drop.
#include "src/gamedata/Setup/RegisterPieceTypes.h"

#include <string>

#include "engine/assets/AssetTypes.h"
#include "src/gamedata/Design/Meta/BackgroundMusicData.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/ContentCheck/ContentCheck.h"
#include "src/gamedata/ContentCheck/PieceChecks.h"
#include "src/gamedata/Design/Meta/CountryIconsData.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Design/Meta/GatchaSettings.h"
#include "src/gamedata/Design/Pieces/SkillData.h"

void RegisterPieceSkillAndHeroTypes() {
    engine::AssetTypes::Register<GamePieceData>(std::string(GamePieceData::TypeName));
    engine::AssetTypes::Register<CharacterData>(std::string(CharacterData::TypeName));
    engine::AssetTypes::Register<SkillData>(std::string(SkillData::TypeName));
    engine::AssetTypes::Register<BackgroundMusicData>(std::string(BackgroundMusicData::TypeName));
    engine::AssetTypes::Register<CountryIconsData>(std::string(CountryIconsData::TypeName));
    engine::AssetTypes::Register<GatchaSettings>(std::string(GatchaSettings::TypeName));
    ContentCheck::AddCheck(std::string(ContentCheckPieces::CheckName), &ContentCheckPieces::Check);
}
