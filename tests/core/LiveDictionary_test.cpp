// Tests of the live dictionaries: loading once, rewriting the whole stored value after every
// change and never on a read, key order, errors that change nothing, and unreadable stored values.
#include "src/core/LiveDictionary.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/store/ProfileStore.h"
#include "engine/store/StoreError.h"
#include "src/core/BetterPrefsDictionary.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempStore.h"

namespace {

using engine::ProfileStore;
using Counters = BetterPrefs::BetterPrefsDictionary_Int;

// Exercises the live dictionaries by changing them in memory and then comparing the exact text in
// the profile store. The record type here stands for a game's own stored struct; the other tests
// use dictionaries of plain values. Most checks rest on two views of the same data, the object's
// memory and the stored text, and on when the two agree: after each accepted auto-saved change,
// but not while auto-save is off or after a refused write. Reopening the store and building a new
// dictionary shows what was really kept.
struct StageProgressionData {
    // This name becomes part of the record key, as in
    // S<DictionaryWrapper<string,StageProgressionData>>. With another name, values already stored
    // would be looked up under a different key and not found.
    static constexpr std::string_view StoredTypeName = "StageProgressionData";
    int Wave = 0;
    std::vector<bool> Claimed;
    float RewardFactor = 0.0f;
    int Attempts = 0;
    // The stored JSON uses these field names in this order, so renaming a field also changes the
    // stored format.
    ENGINE_JSON_RECORD(StageProgressionData, Wave, Claimed, RewardFactor, Attempts)
};

// A record key is the dictionary's name, a separator and a tag with the key and value types. The
// same name with another value type is therefore a separate record.
constexpr const char* CurrenciesKey = "Currencies|~*~|S<DictionaryWrapper<string,int>>";

class LiveDictionaryTest : public ::testing::Test {
protected:
    // Whether the action wrote the record key: the key is deleted first, and a live collection
    // never reads the store after construction, so only a write brings it back.
    static bool Writes(const std::string& recordKey, const std::function<void()>& action) {
        // Without the delete, a key left by an earlier change would make a plain read look like a
        // write.
        ProfileStore::DeleteKey(recordKey);
        action();
        return ProfileStore::HasKey(recordKey);
    }

    // GoogleTest builds a new fixture object for each test, so this member is constructed anew
    // every time and tests can share key names.
    testsupport::TempStore store;
};

TEST_F(LiveDictionaryTest, ANeverWrittenKeyLoadsEmptyAndStaysUnwritten) {
    Counters currencies("Currencies", true);
    EXPECT_EQ(currencies.Count(), 0);
    EXPECT_EQ(currencies.Key(), "Currencies");
    EXPECT_TRUE(ProfileStore::Store().Keys().empty());
}

TEST_F(LiveDictionaryTest, ChangesReachTheStoreAtOnceAndLoadBackInOrder) {
    {
        Counters currencies("Currencies", true);
        currencies["currency.coins"] = 250;
        currencies.Add("currency.gems", 0);
        EXPECT_EQ(ProfileStore::GetString(CurrenciesKey),
                  R"({"data":[{"Key":"currency.coins","Value":250},{"Key":"currency.gems","Value":0}]})");
    }
    // The first dictionary is out of scope by now, so the content seen below can come only from
    // the stored text.
    store.Reopen();

    Counters currencies("Currencies", true);
    currencies["currency.scrolls"] = 3;
    currencies["currency.coins"] = 100;  // an existing key keeps its place
    std::vector<std::pair<std::string, int>> seen(currencies.begin(), currencies.end());
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{
                        {"currency.coins", 100}, {"currency.gems", 0}, {"currency.scrolls", 3}}));
    EXPECT_EQ(currencies.GetKeys(), (std::vector<std::string>{"currency.coins", "currency.gems", "currency.scrolls"}));
    // Reading into an int matters: the indexer leaves the store alone on a read but writes on an
    // assignment, so what it returns cannot be a plain int reference. The declared type asks for
    // the value itself.
    int coins = currencies["currency.coins"];
    EXPECT_EQ(coins, 100);
}

TEST_F(LiveDictionaryTest, EveryChangeRewritesTheStoredValueAndNoReadDoes) {
    Counters currencies("Currencies", true);
    currencies["a"] = 1;
    struct Case {
        const char* name;
        std::function<void(Counters&)> action;
        bool writes;
    };
    const Case cases[] = {
        {"indexer write of a new key", [](Counters& d) { d["b"] = 2; }, true},
        {"indexer write of the same value", [](Counters& d) { d["a"] = 1; }, true},
        {"Set", [](Counters& d) { d.Set("a", 5); }, true},
        {"Add", [](Counters& d) { d.Add("c", 3); }, true},
        {"Remove", [](Counters& d) { d.Remove("c"); }, true},
        {"indexer read", [](Counters& d) { [[maybe_unused]] int v = d["a"]; }, false},
        {"ContainsKey and HasKey", [](Counters& d) { d.ContainsKey("a"); d.HasKey("zz"); }, false},
        {"TryGetValue", [](Counters& d) { int v; d.TryGetValue("zz", v); }, false},
        {"Count, GetKeys, enumeration", [](Counters& d) { d.Count(); d.GetKeys(); for ([[maybe_unused]] auto& e : d) {} }, false},
        {"Clear", [](Counters& d) { d.Clear(); }, true},
        {"Clear of an empty dictionary", [](Counters& d) { d.Clear(); }, true},
    };
    // The cases share one dictionary and depend on their order: Remove needs the "c" that Add put
    // in, and the second Clear needs the first to have emptied the content.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Writes(CurrenciesKey, [&] { c.action(currencies); }), c.writes);
    }
    EXPECT_EQ(ProfileStore::GetString(CurrenciesKey), R"({"data":[]})");
}

TEST_F(LiveDictionaryTest, RemovingAKeyKeepsTheOrderOfTheOthers) {
    // With auto-save on, initial content is written by the constructor, before any change is made.
    Counters counters("Counters", {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}, true);
    EXPECT_TRUE(counters.Remove("b"));
    EXPECT_EQ(counters.Get("d"), 4);  // later keys are still found after the shift
    counters["b"] = 5;                // a key added again goes to the end
    counters["c"] = 6;
    // Removing b leaves a, c, d. Adding b again puts it last, while the write to c changes the
    // value where it stands: a, c, d, b.
    EXPECT_EQ(ProfileStore::GetString("Counters|~*~|S<DictionaryWrapper<string,int>>"),
              R"({"data":[{"Key":"a","Value":1},{"Key":"c","Value":6},{"Key":"d","Value":4},{"Key":"b","Value":5}]})");
}

TEST_F(LiveDictionaryTest, AutoSaveOffDefersEverythingToSaveOrTurningItOn) {
    Counters currencies("Currencies", false);
    // The last call in this block sets auto-save to off when it is off already, which must not
    // write the two pending entries either.
    EXPECT_FALSE(Writes(CurrenciesKey, [&] {
        currencies["a"] = 1;
        currencies.Add("b", 2);
        currencies.SetAutoSave(false);
    }));
    EXPECT_TRUE(Writes(CurrenciesKey, [&] { currencies.Save(); }));
    // Only the change from off to on writes. Repeating the call with true below finds nothing to
    // switch and leaves the deleted key absent.
    EXPECT_TRUE(Writes(CurrenciesKey, [&] { currencies.SetAutoSave(true); }));
    EXPECT_EQ(ProfileStore::GetString(CurrenciesKey), R"({"data":[{"Key":"a","Value":1},{"Key":"b","Value":2}]})");
    EXPECT_FALSE(Writes(CurrenciesKey, [&] { currencies.SetAutoSave(true); }));
    EXPECT_FALSE(Writes(CurrenciesKey, [&] { currencies.SetAutoSave(false); }));
    // Assigning the field only flips the flag. Code that wants pending changes stored at this
    // moment has to use SetAutoSave or Save.
    EXPECT_FALSE(Writes(CurrenciesKey, [&] { currencies.AutoSave = true; }));
    EXPECT_TRUE(currencies.AutoSave);
}

TEST_F(LiveDictionaryTest, InitialContentReplacesTheStoredValueOnlyWithAutoSave) {
    BetterPrefs::SetDictionary<std::string, int>("Currencies", {{"old", 9}});
    const std::string before = ProfileStore::GetString(CurrenciesKey);

    // The given content wins in memory even though the store holds another value, so this object
    // and the store differ until something saves.
    Counters quiet("Currencies", {{"x", 1}, {"y", 2}}, false);
    EXPECT_EQ(ProfileStore::GetString(CurrenciesKey), before);
    EXPECT_EQ(quiet.GetKeys(), (std::vector<std::string>{"x", "y"}));

    // Replacing is not merging: the stored "old" entry is gone, and only x remains.
    Counters loud("Currencies", {{"x", 1}}, true);
    EXPECT_EQ(ProfileStore::GetString(CurrenciesKey), R"({"data":[{"Key":"x","Value":1}]})");
}

TEST_F(LiveDictionaryTest, FailedOperationsChangeNothingAndWriteNothing) {
    Counters currencies("Currencies", true);
    currencies["a"] = 1;
    const std::string stored = ProfileStore::GetString(CurrenciesKey);

    try {
        // Unlike std::map, the indexer does not insert a default value when a missing key is read.
        [[maybe_unused]] int v = currencies["missing"];
        ADD_FAILURE() << "no error";
    } catch (const BetterPrefs::KeyNotFoundError& error) {
        EXPECT_STREQ(error.what(), "Key 'missing' not found in dictionary.");
    }
    EXPECT_FALSE(Writes(CurrenciesKey, [&] {
        // Removing a missing key is an error here, whereas Remove on a live list returns false for
        // a missing element.
        EXPECT_THROW(currencies.Remove("missing"), BetterPrefs::KeyNotFoundError);
        EXPECT_THROW(currencies.Add("a", 2), std::invalid_argument);
    }));
    EXPECT_EQ(currencies.Count(), 1);
    EXPECT_EQ(currencies.Get("a"), 1);
    int value = -1;
    EXPECT_FALSE(currencies.TryGetValue("missing", value));
    // A failed lookup overwrites the output with 0, so a caller cannot put its own default in the
    // variable beforehand and expect it to survive.
    EXPECT_EQ(value, 0);
}

TEST_F(LiveDictionaryTest, ReadsComeFromMemoryNotFromTheStore) {
    Counters currencies("Currencies", true);
    currencies["coins"] = 5;
    auto keys = currencies.GetKeys();
    BetterPrefs::SetDictionary<std::string, int>("Currencies", {{"other", 1}});

    // A value written underneath is not seen, and the next change replaces it.
    EXPECT_FALSE(currencies.HasKey("other"));
    // The write carries the whole content from memory, so "other" is lost. Two live dictionaries
    // on one key would overwrite each other in the same way.
    currencies["gems"] = 1;
    EXPECT_EQ(ProfileStore::GetString(CurrenciesKey),
              R"({"data":[{"Key":"coins","Value":5},{"Key":"gems","Value":1}]})");
    EXPECT_EQ(keys, std::vector<std::string>{"coins"});  // the earlier copy of the keys
}

TEST_F(LiveDictionaryTest, ARecordReadIsACopyUntilWrittenBack) {
    using Stages = BetterPrefs::BetterPrefsDictionary_Struct<StageProgressionData>;
    const char* recordKey = "Game::Stage::Data|~*~|S<DictionaryWrapper<string,StageProgressionData>>";
    Stages stages("Game::Stage::Data", true);
    stages["stages.1"] = StageProgressionData{4, {true}, 1.5f, 2};
    const std::string stored = ProfileStore::GetString(recordKey);
    EXPECT_EQ(stored, R"({"data":[{"Key":"stages.1","Value":{"Wave":4,"Claimed":[true],"RewardFactor":1.5,"Attempts":2}}]})");

    // Changing a field of this copy reaches neither the dictionary nor the store. The changed
    // record has to be assigned back under its key, as is done further down.
    StageProgressionData progress = stages["stages.1"];
    progress.Attempts = 3;
    EXPECT_EQ(ProfileStore::GetString(recordKey), stored);
    EXPECT_EQ(stages.Get("stages.1").Attempts, 2);

    stages["stages.1"] = progress;
    store.Reopen();
    Stages reloaded("Game::Stage::Data", true);
    EXPECT_EQ(reloaded.Get("stages.1").Attempts, 3);
    EXPECT_TRUE(reloaded.HasKey("stages.1"));
}

TEST_F(LiveDictionaryTest, TheOtherConcreteFormsStoreUnderTheirOwnTags) {
    BetterPrefs::BetterPrefsDictionary_Boolean flags("Flags", true);
    flags["tutorial.done"] = true;
    BetterPrefs::BetterPrefsDictionary_Float floats("Floats", true);
    floats["speed"] = 0.1f;
    BetterPrefs::BetterPrefsDictionary_String texts("Texts", true);
    // Text that looks like a date must come back character for character, as a plain string.
    texts["blessing"] = "12/31/2024 11:59:59.000 PM";
    store.Reopen();

    EXPECT_EQ(ProfileStore::GetString("Flags|~*~|S<DictionaryWrapper<string,bool>>"),
              R"({"data":[{"Key":"tutorial.done","Value":true}]})");
    EXPECT_EQ(ProfileStore::GetString("Floats|~*~|S<DictionaryWrapper<string,float>>"),
              R"({"data":[{"Key":"speed","Value":0.1}]})");
    // The float is stored as 0.1 and compared exactly, so the short text must read back as the
    // very same float.
    EXPECT_EQ(BetterPrefs::BetterPrefsDictionary_Float("Floats", true).Get("speed"), 0.1f);
    EXPECT_EQ(BetterPrefs::BetterPrefsDictionary_String("Texts", true).Get("blessing"), "12/31/2024 11:59:59.000 PM");
}

TEST_F(LiveDictionaryTest, AnUnreadableStoredValueStartsEmptyAndIsKeptAside) {
    struct Case {
        const char* name;
        const char* text;
    };
    // The three texts fail at different stages: the first is cut off, the second is valid JSON
    // with a string where an int belongs, and the third has the right shape but repeats a key. A
    // repeated key makes the whole value unreadable; neither entry wins.
    const Case cases[] = {
        {"not JSON", R"({"data":[{"Key":"coins","Val)"},
        {"wrong value kind", R"({"data":[{"Key":"coins","Value":"many"}]})"},
        {"a key stored twice", R"({"data":[{"Key":"a","Value":1},{"Key":"a","Value":2}]})"},
    };
    const std::string keptKey = std::string(CurrenciesKey) + ".unreadable";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileStore::DeleteKey(keptKey);  // each case as the first damage; repeats are tested below
        ProfileStore::SetString(CurrenciesKey, c.text);
        testsupport::LogCapture log;

        Counters currencies("Currencies", true);
        EXPECT_EQ(currencies.Count(), 0);
        EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Error, keptKey));
        EXPECT_EQ(ProfileStore::GetString(CurrenciesKey), c.text);  // loading still writes nothing there
        EXPECT_EQ(ProfileStore::GetString(keptKey), c.text);

        // The first change replaces the damaged text under the record key, so from here on the
        // copy set aside is the one that still holds it.
        currencies["coins"] = 1;
        EXPECT_EQ(ProfileStore::GetString(keptKey), c.text);
        EXPECT_EQ(ProfileStore::GetString(CurrenciesKey), R"({"data":[{"Key":"coins","Value":1}]})");
    }
}

TEST_F(LiveDictionaryTest, EachDamageOfOneKeyKeepsItsOwnCopyAndTheErrorSaysWhere) {
    const std::string firstKey = std::string(CurrenciesKey) + ".unreadable";
    const std::vector<std::string> texts = {R"({"data":[{"Key":"coins","Val)", R"({"data":[{"Key":"gems"},)", "]"};
    // The first copy has no number and later ones count from 2, so an existing copy is not
    // overwritten.
    const std::vector<std::string> keptKeys = {firstKey, firstKey + ".2", firstKey + ".3"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE("damage " + std::to_string(i + 1));
        ProfileStore::SetString(CurrenciesKey, texts[i]);
        testsupport::LogCapture log;
        Counters currencies("Currencies", true);
        currencies["coins"] = static_cast<int>(i);  // the first write replaces the damaged text
        EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Error, "kept under '" + keptKeys[i] + "'"));
        // Earlier copies are checked again in each round: after the third damage, all three texts
        // must still be there.
        for (std::size_t kept = 0; kept <= i; ++kept) EXPECT_EQ(ProfileStore::GetString(keptKeys[kept]), texts[kept]);
        if (i > 0) {
            EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Error, "earlier unreadable text"));
        }
    }
}

TEST_F(LiveDictionaryTest, ARefusedWriteReachesTheCallerAndLeavesTheChangeInMemoryOnlyUntilTheNextWrite) {
    Counters currencies("Currencies", true);
    currencies["coins"] = 5;
    {
        testsupport::RefusedWrites refused;
        EXPECT_THROW(currencies["coins"] = 9, engine::StoreError);
        // The entry is in memory despite the error, so repeating this Add would fail as a
        // duplicate key. A caller that wants to try again should call Save, which writes the whole
        // content.
        EXPECT_THROW(currencies.Add("gems", 1), engine::StoreError);
        EXPECT_THROW(currencies.Save(), engine::StoreError);
    }
    // The content changed first and then the write failed: memory and store now differ.
    EXPECT_EQ(currencies.Get("coins"), 9);
    EXPECT_EQ(currencies.Get("gems"), 1);
    EXPECT_EQ(ProfileStore::GetString(CurrenciesKey), R"({"data":[{"Key":"coins","Value":5}]})");
    // A dictionary built from the store sees the one entry that was accepted, while the older
    // object keeps its two in memory.
    store.Reopen();
    EXPECT_EQ(Counters("Currencies", true).Count(), 1);

    // The next accepted write stores the whole content, the refused changes with it.
    currencies["stars"] = 2;
    EXPECT_EQ(ProfileStore::GetString(CurrenciesKey),
              R"({"data":[{"Key":"coins","Value":9},{"Key":"gems","Value":1},{"Key":"stars","Value":2}]})");
}

}  // namespace
