// The registrations each group of design-data types keeps in its own file, called in one place.
#include "src/gamedata/GameDataSetup.h"

#include "engine/render/Renderers.h"
#include "src/gamedata/GameData.h"
#include "src/gamedata/RegisterGameDataTypesA.h"
#include "src/gamedata/RegisterGameDataTypesB.h"
#include "src/gamedata/RegisterGameDataTypesC.h"
#include "src/gamedata/StageDataManagerAPSData.h"
#include "src/gamedata/StageDataManagerHooks.h"
#include "src/services/AB/MockABData.h"
#include "src/services/Audio/AudioClipMap.h"

namespace GameDataSetup {

void RegisterAssetTypes() {
    engine::VectorSprite::RegisterType();
    AudioClipMap::RegisterType();
    MockABData::RegisterType();
    RegisterUpgradeAndParameterTypes();
    RegisterLevelRewardAndRivalTypes();
    RegisterPieceSkillAndHeroTypes();
    RegisterStageEconomyTypes();
}

void InstallHooks() {
    GameData::InstallServiceHooks();
    ConnectStageEconomyReaders();
}

}  // namespace GameDataSetup
