// The fixture of the piece, hero, skill, music and flag data tests: the asset types registered,
// a temporary content root, lookups that forget what earlier tests found, and no translations,
// card-pack override or card counts left behind.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "engine/json/Json.h"
#include "src/core/DesignAssetRegistry.h"
#include "src/core/ResourceHandler.h"
#include "src/core/ResourcesHandler.h"
#include "src/gamedata/Design/Meta/BackgroundMusicData.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Design/Meta/CountryIconsData.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Seams/GatchaCardCount.h"
#include "src/gamedata/Design/Meta/GatchaSettings.h"
#include "src/gamedata/Setup/RegisterPieceTypes.h"
#include "src/gamedata/Design/Pieces/SkillData.h"
#include "src/services/TranslationsService.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempContent.h"

namespace testsupport {

class PieceContentTest : public ::testing::Test {
protected:
    PieceContentTest() {
        RegisterPieceSkillAndHeroTypes();
        ForgetLookups();
    }
    ~PieceContentTest() override {
        ForgetLookups();
        TranslationsService::SetProvider(nullptr);
        GatchaSettings::OverrideCardPacksForTests(std::nullopt);
        GatchaCardCount::SetSource({});
    }

    static void ForgetLookups() {
        DesignAssetRegistry::ResetForTests();
        ResourcesHandler<GamePieceData>::ResetForTests();
        ResourcesHandler<CharacterData>::ResetForTests();
        ResourcesHandler<SkillData>::ResetForTests();
        ResourceHandler<GatchaSettings>::ResetForTests();
        ResourceHandler<BackgroundMusicData>::ResetForTests();
        ResourceHandler<CountryIconsData>::ResetForTests();
    }

    // A record read from the "data" object of an asset file, as the loader reads it.
    template <class T>
    static T Read(std::string_view data) {
        return engine::Json::FromJson<T>(data, "data");
    }

    TempContent content;
    CultureScope culture{"en-US"};
};

}  // namespace testsupport
