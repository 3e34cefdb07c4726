// The asset-type registrations of the level, wave, reward, meta settings and rival data.
#include "src/gamedata/Setup/RegisterLevelAndMetaTypes.h"

#include <string>
#include <string_view>

#include "engine/assets/AssetTypes.h"
#include "src/core/CurrenciesData.h"
#include "src/gamedata/ContentCheck/ContentCheck.h"
#include "src/gamedata/ContentCheck/LevelAndMetaChecks.h"
#include "src/gamedata/Design/Rivals/AIPersonality.h"
#include "src/gamedata/Blessings/BlessingsSettings.h"
#include "src/gamedata/Blessings/BlessingsSolverData.h"
#include "src/gamedata/Design/Meta/FeaturesSettings.h"
#include "src/gamedata/Design/Meta/GeneralSettings.h"
#include "src/gamedata/Design/Meta/IconsData.h"
#include "src/gamedata/Design/Meta/LeaderboardLeaguesData.h"
#include "src/gamedata/Design/Levels/EnemiesTemplateMap.h"
#include "src/gamedata/Design/Levels/InteractableTemplateMap.h"
#include "src/gamedata/Design/Levels/LevelData.h"
#include "src/gamedata/Design/Meta/LevelsData.h"
#include "src/gamedata/Design/Rivals/PVPData.h"
#include "src/gamedata/Design/Meta/PassSettings.h"
#include "src/gamedata/Design/Meta/Quests.h"
#include "src/gamedata/Design/Meta/RedeemRewardData.h"
#include "src/gamedata/Design/Meta/RewardSchedule.h"
#include "src/gamedata/Design/Meta/RouletteSettings.h"
#include "src/gamedata/Design/Meta/SkillTreeSettings.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Design/Meta/TimeVaultSettings.h"

namespace {
// The name under which this group's content check is added; it stays the same on a repeated call.
constexpr std::string_view ContentCheckName = "levels, rewards and rivals";
}  // namespace

// Registers the types first and then hands over one content check that covers them. The check is
// only stored here: it needs a pack and a report, which it is given when it runs.
void RegisterLevelRewardAndRivalTypes() {
    using engine::AssetTypes;
    // The names are spelled out as text, so renaming a class does not change its registered name;
    // the two have to be changed together to keep the rule that a type goes by its class name.
    AssetTypes::Register<LevelData>("LevelData");
    AssetTypes::Register<LevelsData>("LevelsData");
    AssetTypes::Register<PassSettings>("PassSettings");
    AssetTypes::Register<Quests>("Quests");
    AssetTypes::Register<Stages>("Stages");
    AssetTypes::Register<EnemiesTemplateMap>("EnemiesTemplateMap");
    AssetTypes::Register<InteractableTemplateMap>("InteractableTemplateMap");
    AssetTypes::Register<RewardSchedule>("RewardSchedule");
    AssetTypes::Register<RouletteSettings>("RouletteSettings");
    AssetTypes::Register<SkillTreeSettings>("SkillTreeSettings");
    AssetTypes::Register<TimeVaultSettings>("TimeVaultSettings");
    AssetTypes::Register<RedeemRewardData>("RedeemRewardData");
    AssetTypes::Register<IconsData>("IconsData");
    AssetTypes::Register<GeneralSettings>("GeneralSettings");
    AssetTypes::Register<FeaturesSettings>("FeaturesSettings");
    AssetTypes::Register<PVPData>("PVPData");
    AssetTypes::Register<AIPersonality>("AIPersonality");
    AssetTypes::Register<LeaderboardLeaguesData>("LeaderboardLeaguesData");
    // The blessing types take the name from their own TypeName constant, so the name is kept in
    // one place, with the class.
    AssetTypes::Register<BlessingsSettings>(std::string(BlessingsSettings::TypeName));
    AssetTypes::Register<BlessingsSolverData>(std::string(BlessingsSolverData::TypeName));
    // The currency list is a core type whose own static registration a linker may drop; the
    // rewards of this data name its ids.
    AssetTypes::Register<CurrenciesData>("CurrenciesData");

    ContentCheck::AddCheck(std::string(ContentCheckName), [](const ContentPack& pack, ContentReport& report) {
        // Collected once from the whole pack and passed to all four checks, so that they judge
        // references against the same set of ids.
        const ContentIds ids = ContentIds::From(pack);
        // The four checks write to the same report and none of them decides whether the next one
        // runs, so a single pass can show findings from every area.
        CheckLevelContent(pack, ids, report);
        CheckMetaContent(pack, ids, report);
        CheckRivalContent(pack, ids, report);
        CheckBlessingContent(pack, ids, report);
    });
}
