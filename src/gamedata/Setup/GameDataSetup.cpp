// The registrations each group of design-data types keeps in its own file, called in one place.
#include "src/gamedata/Setup/GameDataSetup.h"

#include "engine/render/Renderers.h"
#include "engine/templates/SceneTemplate.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/RegisterUpgradeTypes.h"
#include "src/gamedata/Setup/RegisterLevelAndMetaTypes.h"
#include "src/gamedata/Setup/RegisterPieceTypes.h"
#include "src/gamedata/Balance/APSData.h"
#include "src/gamedata/Seams/StageEconomyReaders.h"
#include "src/services/AB/MockABData.h"
#include "src/services/Audio/AudioClipMap.h"
#include "src/services/Localization/LocalizationTexts.h"

namespace GameDataSetup {

// Each group function owns the list of its own types, so a new type goes into its group's function
// and only a new group needs a line here.
void RegisterAssetTypes() {
    engine::VectorSprite::RegisterType();
    engine::SceneTemplate::RegisterType();
    AudioClipMap::RegisterType();
    MockABData::RegisterType();
    LocalizationTexts::RegisterType();
    RegisterUpgradeAndParameterTypes();
    RegisterLevelRewardAndRivalTypes();
    RegisterPieceSkillAndHeroTypes();
    RegisterStageEconomyTypes();
}

void InstallHooks() {
    GameData::InstallServiceHooks();
    // This call copies the sources installed at that moment and overrides only the economy
    // readers, so it comes after the call that connects the progress store.
    ConnectStageEconomyReaders();
}

}  // namespace GameDataSetup
