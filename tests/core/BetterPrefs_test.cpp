// Tests of the persistence facade: store keys and suffixes, booleans, records, arrays, lists and
// dictionaries in their stored JSON forms, read back after the store is reopened.
#include "src/core/BetterPrefs.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/json/JsonError.h"
#include "engine/store/ProfileStore.h"
#include "engine/store/StoreError.h"
#include "tests/support/TempStore.h"

namespace {

using engine::ProfileStore;

// The record's JSON holds a mode as its number, so Loop is written as 1 and Normal as 0.
// Renumbering these would change both the expected texts below and what they read back as.
enum class Mode { Normal = 0, Loop = 1 };

// The shape of the pending stage result, to pin its stored text.
struct PendingStageCompletedData {
    // This name becomes the tag inside S<...> in the store key. PendingKey spells it out by hand,
    // so the two have to change together.
    static constexpr std::string_view StoredTypeName = "PendingStageCompletedData";
    bool IsWaiting = false;
    bool FirstClear = false;
    int Stage = 0;
    int Wave = 0;
    float RewardFactor = 0.0f;
    Mode StageMode = Mode::Normal;
    // The order of the names here is the order of the members in the stored text, which the tests
    // compare character by character.
    ENGINE_JSON_RECORD(PendingStageCompletedData, IsWaiting, FirstClear, Stage, Wave, RewardFactor, StageMode)
};

// Serves as the value type of a dictionary, to show a record nested in another stored form. The
// vector of booleans covers a list inside a record, and the defaulted equality lets a test compare
// whole dictionaries in one step.
struct StageProgressionData {
    static constexpr std::string_view StoredTypeName = "StageProgressionData";
    int Wave = 0;
    std::vector<bool> Claimed;
    float RewardFactor = 0.0f;
    int Attempts = 0;
    ENGINE_JSON_RECORD(StageProgressionData, Wave, Claimed, RewardFactor, Attempts)
    bool operator==(const StageProgressionData&) const = default;
};

// The store key is the caller's key, the separator |~*~| and S<tag>. With it a test can go past
// the facade and read or plant the raw text through ProfileStore.
constexpr const char* PendingKey = "Game::Stage::Pending|~*~|S<PendingStageCompletedData>";

class BetterPrefsTest : public ::testing::Test {
protected:
    // Constructed anew for each test, as the fixture is. Tests call Reopen between writing and
    // reading so that a value has to come back from the store itself.
    testsupport::TempStore store;
};

// Strings, integers and floats get no suffix. The defaults passed to the reads differ from the
// stored values, so a read that fell back to its default would show up as a failure.
TEST_F(BetterPrefsTest, PlainValuesLieUnderTheCallersKeyAndSurviveAReopen) {
    BetterPrefs::SetString("Player::Name", "Ada");
    BetterPrefs::SetInt("Player::Level", -7);
    BetterPrefs::SetFloat("Player::Speed", 0.1f);
    store.Reopen();

    // Reads through ProfileStore with the caller's bare key, which proves that the facade added
    // nothing to it.
    EXPECT_EQ(ProfileStore::GetString("Player::Name"), "Ada");
    EXPECT_EQ(BetterPrefs::GetString("Player::Name", "x"), "Ada");
    EXPECT_EQ(BetterPrefs::GetInt("Player::Level", 3), -7);
    // 0.1f has no exact binary form, yet the comparison is exact: the float must return as the
    // same value, not merely a close one.
    EXPECT_EQ(BetterPrefs::GetFloat("Player::Speed", 3.0f), 0.1f);
    EXPECT_TRUE(BetterPrefs::HasKey("Player::Level"));

    EXPECT_EQ(BetterPrefs::GetString("Absent", "fallback"), "fallback");
    EXPECT_EQ(BetterPrefs::GetInt("Absent", 42), 42);
    EXPECT_EQ(BetterPrefs::GetFloat("Absent", 2.5f), 2.5f);
    // Checked after three reads of the same key with defaults, so it also shows that a read does
    // not store the default it returns.
    EXPECT_FALSE(BetterPrefs::HasKey("Absent"));
}

TEST_F(BetterPrefsTest, BooleansAreTheIntegersOneAndZeroUnderTheBooleanKey) {
    BetterPrefs::SetBool("Game::Pass::Chest::Claimed", true);
    BetterPrefs::SetBool("Game::Off", false);
    store.Reopen();

    // The default of -1 is neither 0 nor 1, so a missing key cannot pass for a stored false.
    EXPECT_EQ(ProfileStore::GetInt("Game::Pass::Chest::Claimed|~*~|B", -1), 1);
    EXPECT_EQ(ProfileStore::GetInt("Game::Off|~*~|B", -1), 0);
    EXPECT_FALSE(ProfileStore::HasKey("Game::Pass::Chest::Claimed"));
    EXPECT_TRUE(BetterPrefs::HasBool("Game::Pass::Chest::Claimed"));
    EXPECT_TRUE(BetterPrefs::GetBool("Game::Pass::Chest::Claimed", false));
    EXPECT_FALSE(BetterPrefs::GetBool("Game::Off", true));
}

// The default counts only when the key is absent. Once an integer is there, only 1 gives true: a
// stored 2 with a default of true still reads as false.
TEST_F(BetterPrefsTest, OnlyAStoredOneReadsAsTrue) {
    struct Case {
        const char* name;
        bool stored;
        int storedInt;
        bool defaultValue;
        bool expected;
    };
    // Each stored case has a default opposite to the expected result, so returning the default by
    // mistake would fail. For the absent cases storedInt is not used.
    const Case cases[] = {
        {"absent, default true", false, 0, true, true},
        {"absent, default false", false, 0, false, false},
        {"stored 1", true, 1, false, true},
        {"stored 0", true, 0, true, false},
        {"stored 2", true, 2, true, false},
        {"stored -1", true, -1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, so that the cases do not depend on their order.
        ProfileStore::DeleteKey("Flag|~*~|B");
        if (c.stored) ProfileStore::SetInt("Flag|~*~|B", c.storedInt);
        EXPECT_EQ(BetterPrefs::GetBool("Flag", c.defaultValue), c.expected);
        // Presence is a matter of the key alone: a stored 0, 2 or -1 reads as false but still
        // counts as present.
        EXPECT_EQ(BetterPrefs::HasBool("Flag"), c.stored);
    }
}

// Each kind of value has its own suffix, so four writes under one caller's key give four store
// entries and none replaces another.
TEST_F(BetterPrefsTest, OneCallersKeyHoldsPlainBooleanAndRecordValuesSideBySide) {
    BetterPrefs::SetString("Shared", "text");
    BetterPrefs::SetBool("Shared", true);
    BetterPrefs::SetStruct("Shared", PendingStageCompletedData{true, false, 4, 12, 1.5f, Mode::Normal});
    BetterPrefs::SetList<int>("Shared", {1, 2});

    // Listed in sorted order, as Keys() returns them: the bare key comes first because it is a
    // prefix of the others, then B, then the S tags by name.
    std::vector<std::string> expectedKeys = {"Shared", "Shared|~*~|B", "Shared|~*~|S<ArrayWrapper<int>>",
                                             "Shared|~*~|S<PendingStageCompletedData>"};
    EXPECT_EQ(ProfileStore::Store().Keys(), expectedKeys);

    // Deleting the caller's key removes only the plain value; the facade cannot delete the others.
    BetterPrefs::DeleteKey("Shared");
    store.Reopen();
    EXPECT_FALSE(BetterPrefs::HasKey("Shared"));
    EXPECT_EQ(BetterPrefs::GetString("Shared", "gone"), "gone");
    EXPECT_TRUE(BetterPrefs::GetBool("Shared", false));
    EXPECT_EQ(BetterPrefs::GetStruct<PendingStageCompletedData>("Shared").Wave, 12);
    EXPECT_EQ(BetterPrefs::GetList<int>("Shared"), (std::vector<int>{1, 2}));
}

TEST_F(BetterPrefsTest, ARecordIsStoredAsCompactJsonInDeclarationOrder) {
    // 1.5 is exact in binary, so its text is short and can be pinned. StageMode ends the text as
    // the number 0, not as a name.
    BetterPrefs::SetStruct("Game::Stage::Pending", PendingStageCompletedData{true, false, 4, 12, 1.5f, Mode::Normal});
    EXPECT_EQ(ProfileStore::GetString(PendingKey),
              R"({"IsWaiting":true,"FirstClear":false,"Stage":4,"Wave":12,"RewardFactor":1.5,"StageMode":0})");
    EXPECT_TRUE(BetterPrefs::HasStruct<PendingStageCompletedData>("Game::Stage::Pending"));

    // Floats come back as the same 32-bit value, enumerations as their value.
    BetterPrefs::SetStruct("Game::Stage::Pending",
                           PendingStageCompletedData{false, true, -3, 0, 0.1f, Mode::Loop});
    store.Reopen();
    // The second write went to the same key, so these values also show that it replaced the first
    // record whole.
    auto read = BetterPrefs::GetStruct<PendingStageCompletedData>("Game::Stage::Pending");
    EXPECT_FALSE(read.IsWaiting);
    EXPECT_TRUE(read.FirstClear);
    EXPECT_EQ(read.Stage, -3);
    EXPECT_EQ(read.RewardFactor, 0.1f);
    EXPECT_EQ(read.StageMode, Mode::Loop);
}

// Unlike lists and dictionaries, which read as nullopt when absent, a record read by its static
// type gives the members' defaults. A caller who must tell absent from zero has to ask HasStruct.
TEST_F(BetterPrefsTest, AnAbsentOrEmptyRecordReadsAsTheZeroRecord) {
    auto absent = BetterPrefs::GetStruct<PendingStageCompletedData>("Game::Stage::Pending");
    EXPECT_FALSE(absent.IsWaiting);
    EXPECT_EQ(absent.Stage, 0);
    EXPECT_EQ(absent.StageMode, Mode::Normal);
    EXPECT_FALSE(BetterPrefs::HasStruct<PendingStageCompletedData>("Game::Stage::Pending"));

    // An empty text counts as present for the test, and as nothing for the read.
    ProfileStore::SetString(PendingKey, "");
    EXPECT_TRUE(BetterPrefs::HasStruct<PendingStageCompletedData>("Game::Stage::Pending"));
    EXPECT_EQ(BetterPrefs::GetStruct<PendingStageCompletedData>("Game::Stage::Pending").Wave, 0);
    // The list is looked up under the tag ArrayWrapper<int>, so the empty text planted under the
    // record's tag does not reach it.
    EXPECT_EQ(BetterPrefs::GetList<int>("Game::Stage::Pending"), std::nullopt);
}

// The tags are part of the stored keys, so changing one would leave values stored earlier under a
// key that is no longer read. Empty containers suffice here, because writing one still creates its
// entry.
TEST_F(BetterPrefsTest, EachStoredTypeHasItsFixedTag) {
    BetterPrefs::SetList<int>("K", {});
    BetterPrefs::SetList<std::string>("K", {});
    BetterPrefs::SetDictionary<std::string, bool>("K", {});
    BetterPrefs::SetDictionary<std::string, int>("K", {});
    BetterPrefs::SetDictionary<std::string, float>("K", {});
    BetterPrefs::SetDictionary<std::string, std::string>("K", {});
    BetterPrefs::SetDictionary<std::string, StageProgressionData>("K", {});
    BetterPrefs::SetStruct("K", PendingStageCompletedData{});

    // The sort is by character code, where capitals precede small letters: the tag with
    // StageProgressionData therefore stands before the one with bool.
    std::vector<std::string> expectedKeys = {
        "K|~*~|S<ArrayWrapper<int>>",
        "K|~*~|S<ArrayWrapper<string>>",
        "K|~*~|S<DictionaryWrapper<string,StageProgressionData>>",
        "K|~*~|S<DictionaryWrapper<string,bool>>",
        "K|~*~|S<DictionaryWrapper<string,float>>",
        "K|~*~|S<DictionaryWrapper<string,int>>",
        "K|~*~|S<DictionaryWrapper<string,string>>",
        "K|~*~|S<PendingStageCompletedData>",
    };
    EXPECT_EQ(ProfileStore::Store().Keys(), expectedKeys);  // Keys() is sorted
}

// Both forms use the ArrayWrapper tag, so what SetList writes GetArray can read, and the other way
// round. An absent key gives nullopt.
TEST_F(BetterPrefsTest, ArraysAndListsShareOneStoredForm) {
    EXPECT_EQ(BetterPrefs::GetList<std::string>("Game::Loadout"), std::nullopt);
    EXPECT_EQ(BetterPrefs::GetArray<std::string>("Game::Loadout"), std::nullopt);
    EXPECT_FALSE(BetterPrefs::HasList<std::string>("Game::Loadout"));

    BetterPrefs::SetList<std::string>("Game::Loadout", {"tower.fire", "tower.ice"});
    EXPECT_EQ(ProfileStore::GetString("Game::Loadout|~*~|S<ArrayWrapper<string>>"), R"({"data":["tower.fire","tower.ice"]})");
    store.Reopen();
    auto asArray = BetterPrefs::GetArray<std::string>("Game::Loadout");
    ASSERT_TRUE(asArray.has_value());
    EXPECT_EQ(*asArray, (std::vector<std::string>{"tower.fire", "tower.ice"}));
    EXPECT_TRUE(BetterPrefs::HasArray<std::string>("Game::Loadout"));

    BetterPrefs::SetArray<int>("Game::Quests", {5, 3, 9});
    EXPECT_EQ(BetterPrefs::GetList<int>("Game::Quests"), (std::vector<int>{5, 3, 9}));

    // Writing an empty list replaces the three numbers with an empty data array rather than
    // removing the key. The read then gives a present but empty vector, which differs from the
    // nullopt of a key that was not written.
    BetterPrefs::SetList<int>("Game::Quests", {});
    EXPECT_EQ(ProfileStore::GetString("Game::Quests|~*~|S<ArrayWrapper<int>>"), R"({"data":[]})");
    EXPECT_EQ(BetterPrefs::GetArray<int>("Game::Quests"), std::vector<int>{});
}

TEST_F(BetterPrefsTest, ADictionaryKeepsTheOrderItWasWrittenIn) {
    BetterPrefs::Dictionary<std::string, int> counters;
    // The keys go in as b, a, c, an order that neither sorting nor reversing would produce, so the
    // stored text can only match if the insertion order is kept.
    counters.Add("b", 2);
    counters.Add("a", 1);
    counters.Add("c", 3);
    BetterPrefs::SetDictionary("Counters", counters);
    EXPECT_EQ(ProfileStore::GetString("Counters|~*~|S<DictionaryWrapper<string,int>>"),
              R"({"data":[{"Key":"b","Value":2},{"Key":"a","Value":1},{"Key":"c","Value":3}]})");
    store.Reopen();

    auto read = BetterPrefs::GetDictionary<std::string, int>("Counters");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Keys(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(*read->Find("c"), 3);
    // The extra parentheses are needed because the comma between the template arguments would
    // otherwise split the macro's argument in two.
    EXPECT_TRUE((BetterPrefs::HasDictionary<std::string, int>("Counters")));

    EXPECT_EQ((BetterPrefs::GetDictionary<std::string, int>("Never")), std::nullopt);
    BetterPrefs::SetDictionary("Empty", BetterPrefs::Dictionary<std::string, int>{});
    EXPECT_EQ(ProfileStore::GetString("Empty|~*~|S<DictionaryWrapper<string,int>>"), R"({"data":[]})");
    // An empty dictionary comes back as a present value with a count of 0, while the key "Never"
    // above gives nullopt.
    EXPECT_EQ((BetterPrefs::GetDictionary<std::string, int>("Empty")->Count()), 0);
}

TEST_F(BetterPrefsTest, RecordValuesInsideADictionaryAreNestedObjects) {
    // The inner braces fill the record in declaration order: Wave 7, Claimed true and false,
    // RewardFactor 1.25, Attempts 3.
    BetterPrefs::Dictionary<std::string, StageProgressionData> stages{{"stages.1", {7, {true, false}, 1.25f, 3}}};
    BetterPrefs::SetDictionary("Game::Stage::Data", stages);
    EXPECT_EQ(ProfileStore::GetString("Game::Stage::Data|~*~|S<DictionaryWrapper<string,StageProgressionData>>"),
              R"({"data":[{"Key":"stages.1","Value":{"Wave":7,"Claimed":[true,false],"RewardFactor":1.25,"Attempts":3}}]})");
    store.Reopen();
    EXPECT_EQ((BetterPrefs::GetDictionary<std::string, StageProgressionData>("Game::Stage::Data")), stages);
}

// Here the type is passed as a value and the record travels in a std::any. Key and text must equal
// those of the template calls, so that either way can read what the other wrote.
TEST_F(BetterPrefsTest, RunTimeTypedRecordsUseTheSameKeyAsTheTypedOnes) {
    const auto& type = BetterPrefs::StoredType::Of<PendingStageCompletedData>();
    EXPECT_EQ(type.Tag(), "PendingStageCompletedData");
    // Where the typed read gives a zero record for an absent key, this one gives an empty
    // std::any.
    EXPECT_FALSE(BetterPrefs::GetStruct("Game::Stage::Pending", type).has_value());
    EXPECT_FALSE(BetterPrefs::HasStruct("Game::Stage::Pending", type));

    // StageMode is left out of the braces and takes its default Normal, hence the 0 at the end of
    // the text. The whole float 2 is written as 2.0.
    BetterPrefs::SetStruct("Game::Stage::Pending", std::any(PendingStageCompletedData{true, true, 2, 5, 2.0f}), type);
    EXPECT_EQ(ProfileStore::GetString(PendingKey),
              R"({"IsWaiting":true,"FirstClear":true,"Stage":2,"Wave":5,"RewardFactor":2.0,"StageMode":0})");
    EXPECT_TRUE(BetterPrefs::HasStruct("Game::Stage::Pending", type));
    std::any read = BetterPrefs::GetStruct("Game::Stage::Pending", type);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(std::any_cast<PendingStageCompletedData>(read).Wave, 5);

    // A record of another type is refused before anything is written.
    EXPECT_THROW(BetterPrefs::SetStruct("Game::Stage::Pending", std::any(42), type), std::invalid_argument);
    EXPECT_EQ(BetterPrefs::GetStruct<PendingStageCompletedData>("Game::Stage::Pending").Wave, 5);
}

// A failed read has to name the full store key, suffix included, and leave the text in place, so
// that a damaged value is neither hidden behind defaults nor overwritten.
TEST_F(BetterPrefsTest, UnreadableTextsFailNamingTheStoreKeyAndChangeNothing) {
    struct Case {
        const char* name;
        const char* text;
    };
    // One text for each stage of failure: the first breaks off inside a literal, the second is
    // valid JSON with text where Stage needs a number, the third is valid JSON with an array at
    // the top.
    const Case cases[] = {
        {"not JSON", "{\"IsWaiting\":tru"},
        {"wrong member kind", R"({"IsWaiting":true,"Stage":"four"})"},
        {"not an object", "[1,2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileStore::SetString(PendingKey, c.text);
        try {
            BetterPrefs::GetStruct<PendingStageCompletedData>("Game::Stage::Pending");
            // Reached only if the read returns. Without it a read that quietly gave a default
            // record would pass.
            ADD_FAILURE() << "no error";
        } catch (const engine::JsonError& error) {
            EXPECT_NE(std::string(error.what()).find(PendingKey), std::string::npos) << error.what();
        }
        // The read by run-time type must refuse the same text with the same kind of error.
        EXPECT_THROW(BetterPrefs::GetStruct("Game::Stage::Pending", BetterPrefs::StoredType::Of<PendingStageCompletedData>()),
                     engine::JsonError);
        EXPECT_EQ(ProfileStore::GetString(PendingKey), c.text);
    }

    // Nested past the reader's limit: refused with the store key and the path, before anything recurses.
    const std::string deep = R"({"IsWaiting":true,"Stage":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    ProfileStore::SetString(PendingKey, deep);
    try {
        BetterPrefs::GetStruct<PendingStageCompletedData>("Game::Stage::Pending");
        ADD_FAILURE() << "no error";
    } catch (const engine::JsonError& error) {
        // Compares the whole message, including the path shortened in the middle, so 256 levels do
        // not produce a message of that length.
        EXPECT_EQ(std::string(error.what()), "stored value '" + std::string(PendingKey) +
                                                 "' cannot be read: invalid JSON at offset 282: nested deeper than 256 "
                                                 "levels at 'Stage[0][0][0][0][0][0][0]...[0][0]'");
    }
    EXPECT_EQ(ProfileStore::GetString(PendingKey), deep);

    // Valid JSON with the right member kinds, but the key "a" occurs twice. This is reported as
    // std::invalid_argument instead of a JsonError, and neither entry silently wins.
    const char* twice = R"({"data":[{"Key":"a","Value":1},{"Key":"a","Value":2}]})";
    ProfileStore::SetString("Counters|~*~|S<DictionaryWrapper<string,int>>", twice);
    try {
        BetterPrefs::GetDictionary<std::string, int>("Counters");
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("Counters|~*~|S<DictionaryWrapper<string,int>>"), std::string::npos);
    }
    EXPECT_EQ(ProfileStore::GetString("Counters|~*~|S<DictionaryWrapper<string,int>>"), twice);
}

TEST_F(BetterPrefsTest, AWriteTheStoreRefusesReachesTheCallerWithTheStoresErrorAndStoresNothing) {
    // Values stored while writes still succeed. The refused calls below try to change each of
    // them, so a write that slipped through would be visible at the end.
    BetterPrefs::SetInt("Player::Level", 4);
    BetterPrefs::SetBool("Game::Pass::Chest::Claimed", false);
    BetterPrefs::SetList<std::string>("Game::Weapons::Loadout", {"tower.fire"});
    // Kept in a local that outlives the cases, since the lambda for the run-time type captures it
    // by reference.
    const auto type = BetterPrefs::StoredType::Of<PendingStageCompletedData>();
    struct Case {
        const char* name;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"SetString", [] { BetterPrefs::SetString("Player::Name", "Ada"); }},
        {"SetInt", [] { BetterPrefs::SetInt("Player::Level", 5); }},
        {"SetFloat", [] { BetterPrefs::SetFloat("Player::Speed", 0.5f); }},
        {"SetBool", [] { BetterPrefs::SetBool("Game::Pass::Chest::Claimed", true); }},
        {"SetStruct",
         [] {
             BetterPrefs::SetStruct("Game::Stage::Pending",
                                    PendingStageCompletedData{true, false, 4, 12, 1.5f, Mode::Normal});
         }},
        {"SetStruct of a run-time type",
         [&] { BetterPrefs::SetStruct("Game::Stage::Pending", std::any(PendingStageCompletedData{}), type); }},
        {"SetList", [] { BetterPrefs::SetList<std::string>("Game::Weapons::Loadout", {"tower.ice"}); }},
        {"SetDictionary", [] { BetterPrefs::SetDictionary<std::string, int>("Currencies", {}); }},
        {"DeleteKey", [] { BetterPrefs::DeleteKey("Player::Level"); }},
    };
    {
        // The inner block limits the refusal to the loop: the object is destroyed before the store
        // is reopened and read.
        testsupport::RefusedWrites refused("database or disk is full");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            try {
                c.write();
                ADD_FAILURE() << "the refusal did not reach the caller";
            } catch (const engine::StoreError& error) {
                EXPECT_NE(std::string(error.what()).find("database or disk is full"), std::string::npos)
                    << error.what();
            }
        }
    }
    store.Reopen();
    EXPECT_FALSE(BetterPrefs::HasKey("Player::Name"));
    // Still 4, so neither the SetInt to 5 nor the DeleteKey took effect.
    EXPECT_EQ(BetterPrefs::GetInt("Player::Level", 0), 4);
    EXPECT_FALSE(BetterPrefs::HasKey("Player::Speed"));
    // With a default of true, a false can only come from the stored 0, which shows that the entry
    // survived and was not turned into 1.
    EXPECT_FALSE(BetterPrefs::GetBool("Game::Pass::Chest::Claimed", true));
    EXPECT_FALSE(BetterPrefs::HasStruct<PendingStageCompletedData>("Game::Stage::Pending"));
    EXPECT_EQ(BetterPrefs::GetList<std::string>("Game::Weapons::Loadout"), (std::vector<std::string>{"tower.fire"}));
    EXPECT_FALSE((BetterPrefs::HasDictionary<std::string, int>("Currencies")));
}

}  // namespace
