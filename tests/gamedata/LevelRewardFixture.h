// The fixture of the level, wave, reward, meta settings and rival data tests: the asset types
// registered, a temporary content root, and lookups that forget what earlier tests found.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "engine/json/Json.h"
#include "src/core/DesignAssetRegistry.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Meta/GeneralSettings.h"
#include "src/gamedata/Design/Meta/IconsData.h"
#include "src/gamedata/Design/Meta/LevelsData.h"
#include "src/gamedata/Design/Meta/PassSettings.h"
#include "src/gamedata/Design/Meta/Quests.h"
#include "src/gamedata/Design/Meta/RedeemRewardData.h"
#include "src/gamedata/Setup/RegisterLevelAndMetaTypes.h"
#include "src/gamedata/Design/Meta/RewardSchedule.h"
#include "src/gamedata/Design/Meta/RouletteSettings.h"
#include "src/gamedata/Design/Meta/SkillTreeSettings.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Design/Meta/TimeVaultSettings.h"
#include "tests/support/TempContent.h"

namespace testsupport {

class LevelRewardTest : public ::testing::Test {
public:
    // Also used by suites that load the real pack.
    static void ForgetLookups() {
        DesignAssetRegistry::ResetForTests();
        ResourceHandler<LevelsData>::ResetForTests();
        ResourceHandler<PassSettings>::ResetForTests();
        ResourceHandler<Quests>::ResetForTests();
        ResourceHandler<Stages>::ResetForTests();
        ResourceHandler<RewardSchedule>::ResetForTests();
        ResourceHandler<RouletteSettings>::ResetForTests();
        ResourceHandler<SkillTreeSettings>::ResetForTests();
        ResourceHandler<TimeVaultSettings>::ResetForTests();
        ResourceHandler<RedeemRewardData>::ResetForTests();
        ResourceHandler<IconsData>::ResetForTests();
        ResourceHandler<GeneralSettings>::ResetForTests();
    }

protected:
    LevelRewardTest() {
        RegisterLevelRewardAndRivalTypes();
        ForgetLookups();
    }
    ~LevelRewardTest() override { ForgetLookups(); }

    // A record read from the "data" object of an asset file, as the loader reads it.
    template <class T>
    static T Read(std::string_view data) {
        return engine::Json::FromJson<T>(data, "data");
    }

    TempContent content;
};

}  // namespace testsupport
