// The fixture of the blessings and meta-bonus tests: a fresh store and content root, the
// design-data types registered, lookups that forget what earlier tests found, a headless
// world for the interface parts, and writers of the few assets these tests need.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "src/core/DesignAssetRegistry.h"
#include "src/core/ResourceHandler.h"
#include "src/core/ResourcesHandler.h"
#include "src/gamedata/Blessings/BlessingItemUI.h"
#include "src/gamedata/Blessings/BlessingsSettings.h"
#include "src/gamedata/Blessings/BlessingsSolverData.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Design/Meta/FeaturesSettings.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Design/Meta/GeneralSettings.h"
#include "src/gamedata/Balance/PlayerParametersData.h"
#include "src/gamedata/Setup/RegisterUpgradeTypes.h"
#include "src/gamedata/Setup/RegisterLevelAndMetaTypes.h"
#include "src/gamedata/Setup/RegisterPieceTypes.h"
#include "src/gamedata/Design/Meta/SkillTreeSettings.h"
#include "src/gamedata/Balance/SolverData.h"
#include "src/services/AnalyticsManager.h"
#include "src/services/TranslationsService.h"
#include "tests/support/FakeClock.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempContent.h"
#include "tests/support/TempStore.h"

namespace testsupport {

// Gives a test its own store, clock, content folder and culture, and clears the static state of
// the game data, analytics and asset lookups before and after it. The writers turn plain arguments
// into JSON assets in that folder, which the lookups then load by type. A test writes its assets
// first and reads them afterwards, since nothing is written by default. Text is put into the JSON
// as it stands, so ids, titles and descriptions must not contain quotes or backslashes.
class MetaBonusTest : public HeadlessWorld {
protected:
    // The members below are already built when this body runs, so the game data is reset with the
    // temporary store in place. Registering the types here lets a test body load assets at once.
    MetaBonusTest() {
        GameData::ResetForTests();
        AnalyticsManager::ResetForTests();
        RegisterUpgradeAndParameterTypes();
        RegisterLevelRewardAndRivalTypes();
        RegisterPieceSkillAndHeroTypes();
        Forget();
    }
    ~MetaBonusTest() override {
        // The scene goes first, while the store and the content it may touch still exist.
        runner.reset();
        engine::Runtime::Reset();
        AnalyticsManager::ResetForTests();
        Forget();
        TranslationsService::SetProvider(nullptr);
        BlessingItemUI::SetMainMenuFlagsRefresher({});
        GameData::ResetForTests();
    }

    // Covers the asset types these tests look up, including those without a writer here. An asset
    // type added to the tests needs its own line, or a result found in one test could carry over
    // into the next.
    static void Forget() {
        DesignAssetRegistry::ResetForTests();
        ResourceHandler<BlessingsSettings>::ResetForTests();
        ResourceHandler<BlessingsSolverData>::ResetForTests();
        ResourceHandler<PlayerParametersData>::ResetForTests();
        ResourceHandler<SolverData>::ResetForTests();
        ResourceHandler<FeaturesSettings>::ResetForTests();
        ResourceHandler<SkillTreeSettings>::ResetForTests();
        ResourceHandler<GeneralSettings>::ResetForTests();
        ResourcesHandler<CharacterData>::ResetForTests();
    }

    // The three meta features, each usable or never usable.
    void WriteFeatures(bool characters, bool skillTree, bool blessings) {
        // Builds one settings entry. An open feature gets block type 0 and value 0; a closed one
        // gets block type 2 and value -1, both with gate type 0.
        const auto entry = [](std::string_view id, bool open) {
            // No block always opens; a negative unlock value never does.
            return R"({"Id":")" + std::string(id) + R"(","BlockType":)" + (open ? "0" : "2") +
                   R"(,"GateType":0,"Value":)" + (open ? "0" : "-1") + "}";
        };
        // A closed feature is written out like an open one, so a test sees it refused by its own
        // entry and not because the entry is absent.
        content.WriteAsset("FeaturesSettings", "FeaturesSettings",
                           R"({"Settings":[)" + entry(FeaturesSettings::Characters, characters) + "," +
                               entry(FeaturesSettings::SkillTree, skillTree) + "," +
                               entry(FeaturesSettings::Blessings, blessings) + "]}");
    }

    // Attribute and modifier ids; a modifier's icon is "icon/" + its id.
    void WriteParameters(const std::vector<std::string>& attributes, const std::vector<std::string>& modifiers) {
        // The JSON grows piece by piece and is closed in the final call. Attributes a and b
        // without modifiers give {"PrimaryAttributes":[{"Id":"a"},{"Id":"b"}],"Modifiers":[]}, so
        // empty lists remain valid.
        std::string data = R"({"PrimaryAttributes":[)";
        // The inner parentheses build a std::string first; without them the comma and the raw
        // literal would be two character pointers, which cannot be added.
        for (std::size_t i = 0; i < attributes.size(); ++i) data += (i ? "," : "") + (R"({"Id":")" + attributes[i] + R"("})");
        data += R"(],"Modifiers":[)";
        for (std::size_t i = 0; i < modifiers.size(); ++i)
            data += (i ? "," : "") + (R"({"Id":")" + modifiers[i] + R"(","Icon":"icon/)" + modifiers[i] + R"("})");
        content.WriteAsset("PlayerParametersData", "PlayerParametersData", data + "]}");
    }

    // blessings: the JSON objects of the list.
    void WriteBlessings(const std::vector<std::string>& blessings, int runsPerLevel = 5, float runTime = 1800.0f) {
        // Entries are joined in the order given and repeated ids are kept, which the first-match
        // tests depend on. The entries are usually made with Blessing below.
        std::string list;
        for (const std::string& blessing : blessings) list += (list.empty() ? "" : ",") + blessing;
        content.WriteAsset("BlessingsSettings", "BlessingsSettings",
                           R"({"RunsPerLevel":)" + std::to_string(runsPerLevel) + R"(,"RunTime":)" +
                               std::to_string(runTime) + R"(,"Blessings":[)" + list + "]}");
    }

    // (blessing id, modifier id) pairs, in order.
    void WriteBlessingSolver(const std::vector<std::pair<std::string, std::string>>& entries) {
        // Order and repeats are preserved here as well, because the first entry of a blessing
        // decides its modifier.
        std::string list;
        for (const auto& [blessing, modifier] : entries)
            list += (list.empty() ? "" : ",") + (R"({"BlessingId":")" + blessing + R"(","ModifierId":")" + modifier + R"("})");
        content.WriteAsset("BlessingsSolverData", "BlessingsSolverData", R"({"Solvers":[)" + list + "]}");
    }

    // Returns the JSON text of one entry for WriteBlessings, not a BlessingData object. Floats are
    // written with six decimals, so 2.5 becomes 2.500000 and finer differences are lost.
    static std::string Blessing(const std::string& id, float baseValue, float growth, int maxLevel,
                                const std::string& description = "[Value]", const std::string& icon = "",
                                const std::string& title = "") {
        return R"({"Id":")" + id + R"(","Title":")" + title + R"(","Description":")" + description + R"(","Icon":")" +
               icon + R"(","BaseValue":)" + std::to_string(baseValue) + R"(,"Growth":)" + std::to_string(growth) +
               R"(,"MaxLevel":)" + std::to_string(maxLevel) + "}";
    }

    // Members are destroyed in reverse order after the destructor body, so the store, declared
    // first, outlives the clock, the content and the culture.
    TempStore store;
    // A fixed local time, down to the millisecond, gives time-based results the same starting
    // point in each run.
    FakeClock clock{engine::DateTime(2024, 3, 15, 14, 30, 45, 123, engine::DateTimeKind::Local)};
    TempContent content;
    CultureScope culture{"en-US"};
};

}  // namespace testsupport
