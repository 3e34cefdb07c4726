// Tests of the feature gate: lookup by id, the level, stage and day gates, blocking features
// (cycles included), the remote A/B dependency and its unlock value.
#include "src/gamedata/Design/Meta/FeaturesSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/core/DateHelpers.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Setup/RegisterLevelAndMetaTypes.h"
#include "src/services/ABManager.h"
#include "tests/gamedata/GameDataFixture.h"
#include "tests/support/FakeABProvider.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempContent.h"

namespace {

using Block = FeaturesSettings::BlockType;
using Gate = FeaturesSettings::GateType;

// One row of the feature asset in short form. The defaults give a locked feature gated on stage 0,
// which opens at once, so a test spells out only what it is about.
struct Entry {
    Entry(std::string id_, Block block_ = Block::Lock, Gate gate_ = Gate::Stage, int value_ = 0,
          std::string blocking_ = "", std::string ab_ = "")
        : id(std::move(id_)), block(block_), gate(gate_), value(value_), blocking(std::move(blocking_)), ab(std::move(ab_)) {}

    std::string id;
    Block block;
    Gate gate;
    int value;
    std::string blocking;
    std::string ab;

    // Enums are written as their integer values. Strings go in as they are, without escaping, so
    // ids must not contain quotes or backslashes.
    std::string Json() const {
        return R"({"Id":")" + id + R"(","BlockType":)" + std::to_string(static_cast<int>(block)) + R"(,"GateType":)" +
               std::to_string(static_cast<int>(gate)) + R"(,"Value":)" + std::to_string(value) +
               R"(,"BlockingFeatureId":")" + blocking + R"(","ABDependency":")" + ab + R"("})";
    }
};

// Gives every test a clean feature gate. The settings, the asset registry and the A/B facade are
// reached through static functions, so what one test loads or installs would otherwise be seen by
// the next.
class FeaturesSettingsTest : public testsupport::GameDataTest {
protected:
    FeaturesSettingsTest() {
        // The asset types are registered here so that the "FeaturesSettings" type name in a
        // written file can be resolved when it is loaded.
        RegisterLevelRewardAndRivalTypes();
        ResourceHandler<FeaturesSettings>::ResetForTests();
        DesignAssetRegistry::ResetForTests();
        ABManager::ResetForTests();
    }
    ~FeaturesSettingsTest() override {
        // Reset again on the way out, so that later suites in the same process find neither these
        // settings nor a fake provider. The body runs before the members are destroyed, so the
        // temporary content still exists at this point.
        ResourceHandler<FeaturesSettings>::ResetForTests();
        ABManager::ResetForTests();
    }

    // Joins the rows into one asset and keeps their order, which matters because lookup takes the
    // first match.
    void WriteFeatures(const std::vector<Entry>& entries) {
        std::string list;
        for (const Entry& entry : entries) list += (list.empty() ? "" : ",") + entry.Json();
        content.WriteAsset("FeaturesSettings", "FeaturesSettings", R"({"Settings":[)" + list + "]}");
    }

    // An initialised A/B facade answering from the fake provider.
    std::shared_ptr<testsupport::FakeABProvider> InstallAB() {
        // The provider is shared between the facade and the test, so a test can still set
        // experiments after the facade has been initialised.
        auto provider = std::make_shared<testsupport::FakeABProvider>();
        ABManager::SetProvider(provider);
        ABManager::Init();
        return provider;
    }

    testsupport::TempContent content;
};

TEST_F(FeaturesSettingsTest, LookupFindsTheFirstEntryWithExactlyThatId) {
    // Two rows share an id but differ in block, gate and value. Getting Hide and 4 proves that the
    // first row wins, not the last.
    WriteFeatures({{"feature.pass", Block::Hide, Gate::Level, 4}, {"feature.pass", Block::Lock, Gate::Stage, 9},
                   {"feature.Quests", Block::None}});

    const auto pass = FeaturesSettings::GetFeatureSettings("feature.pass");
    EXPECT_EQ(pass.BlockType, Block::Hide);
    EXPECT_EQ(pass.Value, 4);
    EXPECT_TRUE(FeaturesSettings::FeatureExists("feature.pass"));

    // Ordinal comparison: the case differs, so there is no such feature.
    for (const char* unknown : {"feature.quests", "feature.none", ""}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(FeaturesSettings::GetFeatureSettings(unknown), FeaturesSettings::FeatureSettingsData{});
        EXPECT_FALSE(FeaturesSettings::FeatureExists(unknown));
        FeaturesSettings::FeatureSettingsData found;
        // The out parameter starts dirty to prove that a failed lookup overwrites it with an empty
        // record, so a caller never sees data left from an earlier call.
        found.Id = "stale";
        EXPECT_FALSE(FeaturesSettings::CanUseFeature(unknown, found));
        EXPECT_EQ(found, FeaturesSettings::FeatureSettingsData{});
    }

    FeaturesSettings::FeatureSettingsData found;
    // The gate asks for level 4 and the shown level is exactly 4, so the comparison includes the
    // limit itself.
    GameData::SetPlayer_Level_UI(4);
    EXPECT_TRUE(FeaturesSettings::CanUseFeature("feature.pass", found));
    EXPECT_EQ(found, pass);
}

TEST_F(FeaturesSettingsTest, WithoutTheAssetNoFeatureExistsOrOpens) {
    EXPECT_EQ(FeaturesSettings::GetFile(), nullptr);
    EXPECT_FALSE(FeaturesSettings::FeatureExists("feature.loadout"));
    EXPECT_FALSE(FeaturesSettings::CanUseFeature("feature.loadout"));
}

TEST_F(FeaturesSettingsTest, GatesCompareTheShownLevelTheCurrentStageAndTheDaysSinceFirstLogin) {
    // "feature.never" and "feature.free" both have stage value -1. A negative value keeps a locked
    // feature shut at every stage, while block type None opens it before the gate is looked at.
    WriteFeatures({{"feature.level", Block::Lock, Gate::Level, 3}, {"feature.stage0", Block::Hide, Gate::Stage, 0},
                   {"feature.never", Block::Lock, Gate::Stage, -1}, {"feature.day", Block::Lock, Gate::Day, 2},
                   {"feature.free", Block::None, Gate::Stage, -1, "", "OffExperiment"}});

    // A fresh store defaults the first login to 101 years back: the day gate is open at once.
    EXPECT_TRUE(FeaturesSettings::CanUseFeature("feature.day"));
    EXPECT_TRUE(FeaturesSettings::CanUseFeature("feature.stage0"));
    EXPECT_TRUE(FeaturesSettings::CanUseFeature("feature.free"));  // no block: value and experiment unread

    struct Case {
        const char* what;
        int shownLevel, realLevel, stage;
        engine::TimeSpan sinceFirstLogin;
        bool level, never, day;
    };
    const auto hours = [](int h) { return engine::TimeSpan::FromHours(h); };
    // The level gate needs 3 and reads the shown level, so shown 2 with real 3 stays closed. The
    // day gate needs 2 full days: 47 hours count as 1 and 48 hours as 2. Stage 1000 still does not
    // open "feature.never", so its -1 is not an ordinary low limit.
    const Case cases[] = {
        {"real level ahead of the shown one", 2, 3, 0, hours(47), false, false, false},
        {"shown level reached", 3, 3, 1000, hours(48), true, false, true},
        {"well past", 9, 9, 5, hours(24 * 30), true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameData::SetPlayer_Level_UI(c.shownLevel);
        GameData::SetPlayer_Level(c.realLevel);
        GameData::SetStage_Current(c.stage);
        // The first login is set relative to the current time, so the cases depend only on the
        // elapsed span and not on a calendar date.
        GameData::SetFirstLogin(DateHelpers::Now() - c.sinceFirstLogin);
        EXPECT_EQ(FeaturesSettings::CanUseFeature("feature.level"), c.level);
        EXPECT_EQ(FeaturesSettings::CanUseFeature("feature.never"), c.never);
        EXPECT_EQ(FeaturesSettings::CanUseFeature("feature.day"), c.day);
        EXPECT_TRUE(FeaturesSettings::CanUseFeature("feature.stage0"));
    }

    // Nothing is cached: the day gate opens at the first call once 48 hours have passed.
    GameData::SetFirstLogin(DateHelpers::Now() - hours(48) + engine::TimeSpan::FromSeconds(1));
    // The first login now lies 47 hours, 59 minutes and 59 seconds back, one second short of the
    // second day. Advancing the clock by that second opens the gate with no reload in between.
    EXPECT_FALSE(FeaturesSettings::CanUseFeature("feature.day"));
    clock.Advance(engine::TimeSpan::FromSeconds(1));
    EXPECT_TRUE(FeaturesSettings::CanUseFeature("feature.day"));
}

TEST_F(FeaturesSettingsTest, AGateKindOutsideTheEnumerationOpens) {
    FeaturesSettings::FeatureSettingsData data;
    data.Id = "feature.odd";
    data.BlockType = Block::Lock;
    data.GateType = static_cast<Gate>(7);
    data.Value = 1000;
    // This overload takes the record itself, so no asset has to be written. A gate value of 7
    // matches no known kind, and the feature opens despite its value of 1000.
    EXPECT_TRUE(FeaturesSettings::CanUseFeature(data));
}

TEST_F(FeaturesSettingsTest, AFeatureOpensOnlyWhileItsBlockingFeatureIsClosed) {
    WriteFeatures({{"feature.a", Block::Lock, Gate::Stage, 0, "feature.b"},
                   {"feature.b", Block::Lock, Gate::Stage, 3},
                   {"feature.self", Block::Lock, Gate::Stage, 1, "feature.self"},
                   {"feature.orphan", Block::Lock, Gate::Stage, 0, "feature.gone"}});

    GameData::SetStage_Current(2);
    // At stage 2 "feature.b" is closed because it needs 3, so it does not block "feature.a", whose
    // own gate is met.
    EXPECT_TRUE(FeaturesSettings::CanUseFeature("feature.a"));
    EXPECT_FALSE(FeaturesSettings::CanUseFeature("feature.b"));
    EXPECT_TRUE(FeaturesSettings::CanUseFeature("feature.self"));  // blocking itself is ignored
    EXPECT_TRUE(FeaturesSettings::CanUseFeature("feature.orphan"));  // an unknown blocker never opens

    GameData::SetStage_Current(3);
    // Reaching stage 3 opens "feature.b" and thereby closes "feature.a", although the gate of
    // "feature.a" is still met. A blocked feature can therefore close again as the player
    // advances.
    EXPECT_FALSE(FeaturesSettings::CanUseFeature("feature.a"));
    EXPECT_TRUE(FeaturesSettings::CanUseFeature("feature.b"));
}

TEST_F(FeaturesSettingsTest, ACycleOfBlockingFeaturesIsNotUsableAndLogged) {
    // The blockers run a to b to c and back to a, with d leading in from outside. All gates are at
    // stage 0, so only the cycle can be what keeps a feature closed.
    WriteFeatures({{"feature.a", Block::Lock, Gate::Stage, 0, "feature.b"},
                   {"feature.b", Block::Lock, Gate::Stage, 0, "feature.c"},
                   {"feature.c", Block::Lock, Gate::Stage, 0, "feature.a"},
                   {"feature.d", Block::Lock, Gate::Stage, 0, "feature.a"},
                   {"feature.open", Block::None, Gate::Stage, 0, "feature.a"}});

    // The capture has to exist before the first call, since it is the logged error that is
    // checked.
    testsupport::LogCapture log;
    EXPECT_FALSE(FeaturesSettings::CanUseFeature("feature.a"));
    // The chain begins with the feature that was asked for and ends at the first id met twice, so
    // the message shows the whole loop.
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Error,
                             "the blocking features form a cycle (feature.a -> feature.b -> feature.c -> feature.a)"));
    EXPECT_FALSE(FeaturesSettings::CanUseFeature("feature.b"));
    // A feature that leads into the cycle is caught as well; one that never asks its blocker is not.
    EXPECT_FALSE(FeaturesSettings::CanUseFeature("feature.d"));
    // Here the repeated id is "feature.a" and not the one asked for. Comparing only with the
    // starting feature would miss this cycle and never finish.
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Error, "(feature.d -> feature.a -> feature.b -> feature.c -> feature.a)"));
    // Its blocker is part of the cycle, but block type None answers before any blocker is looked
    // at.
    EXPECT_TRUE(FeaturesSettings::CanUseFeature("feature.open"));
}

TEST_F(FeaturesSettingsTest, TheABDependencyMustBeEnabledAndItsUnlockAtReplacesTheValue) {
    // All three rows carry the value 10, so any other threshold seen below must come from an
    // experiment's UnlockAt.
    WriteFeatures({{"feature.pvp", Block::Lock, Gate::Stage, 10, "", "PVP"},
                   {"feature.pass", Block::Lock, Gate::Stage, 10, "", "SeasonPass"},
                   {"feature.shop", Block::Lock, Gate::Stage, 10, "", "Shop"}});

    // Without a provider every experiment reads as not enabled.
    GameData::SetStage_Current(50);
    // Stage 50 is well past 10, so the missing experiment alone keeps the feature closed.
    EXPECT_FALSE(FeaturesSettings::CanUseFeature("feature.pvp"));

    auto provider = InstallAB();
    // UnlockAt may arrive as text or as a number. The text "5" is read as 5, text that is no
    // number leaves the row's own value in force, and the Shop entry uses a plain integer.
    provider->Set("PVP", {true, ABParameterMap{{"UnlockAt", std::string("5")}}});
    provider->Set("SeasonPass", {true, ABParameterMap{{"UnlockAt", std::string("soon")}}});  // keeps 10
    provider->Set("Shop", {false, ABParameterMap{{"UnlockAt", 2}}});

    struct Case {
        int stage;
        bool pvp, pass;
    };
    // Stage 4 is below both limits, stage 5 reaches only the replaced one of "feature.pvp", and
    // stage 10 reaches the kept 10 of "feature.pass" too. "feature.shop" has its UnlockAt of 2
    // behind it in every case and stays closed because its experiment is off.
    for (const Case& c : {Case{4, false, false}, Case{5, true, false}, Case{10, true, true}}) {
        GameData::SetStage_Current(c.stage);
        EXPECT_EQ(FeaturesSettings::CanUseFeature("feature.pvp"), c.pvp) << c.stage;
        EXPECT_EQ(FeaturesSettings::CanUseFeature("feature.pass"), c.pass) << c.stage;
        EXPECT_FALSE(FeaturesSettings::CanUseFeature("feature.shop")) << c.stage;  // not enabled
    }

    // GetValue gives the threshold after the experiment has been applied, here 5, while the row in
    // the asset says 10.
    EXPECT_EQ(FeaturesSettings::GetFeatureSettings("feature.pvp").GetValue(), 5);
    EXPECT_EQ(FeaturesSettings::GetFeatureSettings("feature.pass").GetValue(), 10);
    // The value is taken whether or not the experiment is enabled.
    EXPECT_EQ(FeaturesSettings::GetFeatureSettings("feature.shop").GetValue(), 2);
}

}  // namespace
