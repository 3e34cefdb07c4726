// Values of the key-value store: typed reads and writes, persistence across reopening,
// exact keys and floats, and profile file names.
#include "engine/store/KeyValueStore.h"

#include "engine/core/App.h"
#include "tests/engine/store/StoreTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <variant>

namespace {

using engine::KeyValueStore;
using engine::StoreError;
using storetest::RawDb;

// Drives the key-value store through a real database file in a temporary folder, then closes and
// reopens that file to see what survived. The table of keys and values goes in through Write and
// is checked by ExpectHolds, first against the live store and then against a newly opened one. A
// raw SQLite connection beside the store counts rows and plants odd ones. A second fixture points
// the application's data folder at a temporary one, since profile paths are built from that global
// setting, and puts the old value back afterwards.
class KeyValueStoreTest : public ::testing::Test {
protected:
    // The caller owns the store. A temporary such as OpenStore()->SetInt(...) lives to the end of
    // its statement and is then destroyed, which the tests use to write and let go in one line.
    std::unique_ptr<KeyValueStore> OpenStore() { return KeyValueStore::Open(_file); }

    testsupport::TempDir _dir;
    // Declared after _dir because members are initialised in declaration order and this path is
    // built from it.
    std::filesystem::path _file = _dir / "prefs.db";
};

using Value = std::variant<std::int32_t, float, std::string>;

// A variant holds one alternative at a time, so one of the three get_if calls yields a pointer and
// one setter runs.
void Write(KeyValueStore& store, const std::string& key, const Value& value) {
    if (auto* i = std::get_if<std::int32_t>(&value)) store.SetInt(key, *i);
    if (auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    if (auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// Checks the value through its own getter and that the two other getters give their defaults.
void ExpectHolds(const KeyValueStore& store, const std::string& key, const Value& value) {
    SCOPED_TRACE("key \"" + key + "\"");
    // A failed ASSERT leaves this helper but not the calling test, so a loop over the table goes
    // on to the next key.
    ASSERT_TRUE(store.HasKey(key));
    if (auto* i = std::get_if<std::int32_t>(&value)) {
        // The default -7 is not stored by any caller of this helper, so a getter that fell back to
        // it cannot pass for one that found the value.
        EXPECT_EQ(store.GetInt(key, -7), *i);
    } else {
        EXPECT_EQ(store.GetInt(key, -7), -7);
    }
    if (auto* f = std::get_if<float>(&value)) {
        // Compares bits because == would fail for a NaN that came back intact and would accept
        // 0.0f in place of -0.0f.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(key, -7.0f)), std::bit_cast<std::uint32_t>(*f));
    } else {
        EXPECT_EQ(store.GetFloat(key, -7.0f), -7.0f);
    }
    if (auto* s = std::get_if<std::string>(&value)) {
        EXPECT_EQ(store.GetString(key, "fallback"), *s);
    } else {
        EXPECT_EQ(store.GetString(key, "fallback"), "fallback");
    }
}

struct Case {
    std::string key;
    Value value;
};

// Keys are exact byte strings and values come back bit for bit, through memory and after reopening.
const std::vector<Case>& Cases() {
    // The keys must stay distinct: the tests expect as many stored keys as there are rows here.
    // Strings with a NUL inside are given their length, since "a\0b" without the 3 would end up as
    // "a".
    static const std::vector<Case> cases = {
        {"Settings::Audio::Master", std::int32_t{1}},
        {"settings::audio::master", std::int32_t{0}},  // keys are case-sensitive
        {"int.min", std::numeric_limits<std::int32_t>::min()},
        {"int.max", std::numeric_limits<std::int32_t>::max()},
        {"float.simple", 1.1f},
        {"float.negativeZero", -0.0f},
        {"float.denormal", std::numeric_limits<float>::denorm_min()},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.infinity", -std::numeric_limits<float>::infinity()},
        {"float.nan", std::numeric_limits<float>::quiet_NaN()},
        {"float.nanPayload", std::bit_cast<float>(std::uint32_t{0x7fa00001})},
        {"text.empty", std::string()},
        {"text.utf8", std::string("Größe 玩家 🛡️")},
        {"text.nul", std::string("a\0b", 3)},
        {"text.quotes", std::string("'); DROP TABLE prefs; --")},
        {"text.large", std::string(1 << 20, 'x')},
        {"", std::string("the empty key")},
        {std::string("a\0b", 3), std::int32_t{3}},
        {"a", std::int32_t{1}},  // a prefix of the key above, not the same key
        {"Spieler::Größe::玩家", 2.5f},
        {std::string(10000, 'k'), std::string("long key")},
    };
    return cases;
}

TEST_F(KeyValueStoreTest, ValuesReadBackExactlyBeforeAndAfterReopening) {
    {
        // The inner scope destroys this store before the file is opened again, so the second round
        // of checks reads values that went through the file.
        auto store = OpenStore();
        // Everything is written before anything is checked; if "a" overwrote "a\0b", the later
        // check of the first key would show it.
        for (const auto& c : Cases()) Write(*store, c.key, c.value);
        for (const auto& c : Cases()) ExpectHolds(*store, c.key, c.value);
        EXPECT_EQ(store->Keys().size(), Cases().size());
    }
    auto store = OpenStore();
    EXPECT_EQ(store->Keys().size(), Cases().size());
    for (const auto& c : Cases()) ExpectHolds(*store, c.key, c.value);
}

TEST_F(KeyValueStoreTest, AbsentKeysGiveTheCallersDefault) {
    auto store = OpenStore();
    store->SetInt("present", 5);
    EXPECT_FALSE(store->HasKey("absent"));
    // Differs from the written key in the case of one letter.
    EXPECT_FALSE(store->HasKey("Present"));
    EXPECT_EQ(store->GetInt("absent", 42), 42);
    EXPECT_EQ(store->GetFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("absent", "none"), "none");
    EXPECT_EQ(store->GetInt("absent"), 0);
    EXPECT_EQ(store->GetString("absent"), "");
}

TEST_F(KeyValueStoreTest, WritingAnotherTypeReplacesTheValue) {
    {
        auto store = OpenStore();
        store->SetInt("key", 1);
        store->SetString("key", "text");
        ExpectHolds(*store, "key", std::string("text"));
        store->SetFloat("key", 0.5f);
        ExpectHolds(*store, "key", 0.5f);
        // One key in the list shows that a change of type replaces the entry instead of adding one
        // beside it.
        EXPECT_EQ(store->Keys(), std::vector<std::string>{"key"});
    }
    ExpectHolds(*OpenStore(), "key", 0.5f);
}

TEST_F(KeyValueStoreTest, EveryWriteIsInTheFileBeforeItReturns) {
    auto store = OpenStore();
    // A second connection sees committed data only, so the counts show that a write was committed
    // when its call returned. With its busy timeout of 0, a lock that kept readers out would make
    // the query throw at once instead of waiting.
    RawDb other(_file);
    auto count = [&] { return other.Column("SELECT count(*) FROM prefs").front(); };
    store->SetString("a", "1");
    store->SetInt("b", 2);
    EXPECT_EQ(count(), "2");
    store->DeleteKey("a");
    EXPECT_EQ(count(), "1");
    store->DeleteAll();
    EXPECT_EQ(count(), "0");
}

TEST_F(KeyValueStoreTest, DeletionsPersist) {
    {
        auto store = OpenStore();
        store->SetInt("keep", 1);
        store->SetString("drop", "x");
        store->SetFloat("drop.float", 1.0f);
        store->DeleteKey("drop");
        // Deleting a key that was not there must neither throw nor disturb the others.
        store->DeleteKey("never.written");
        EXPECT_FALSE(store->HasKey("drop"));
    }
    {
        auto store = OpenStore();
        // The comparison depends on order: "drop.float" comes first although "keep" was written
        // before it. It also shows that deleting "drop" left the longer key alone.
        EXPECT_EQ(store->Keys(), (std::vector<std::string>{"drop.float", "keep"}));
        store->DeleteAll();
        EXPECT_TRUE(store->Keys().empty());
    }
    {
        auto store = OpenStore();
        EXPECT_TRUE(store->Keys().empty());
        store->SetInt("after", 3);  // the store stays usable after clearing
    }
    EXPECT_EQ(OpenStore()->GetInt("after"), 3);
}

TEST_F(KeyValueStoreTest, OpeningCreatesMissingFolders) {
    // Neither folder exists yet, so opening has to create both levels.
    auto file = _dir / "a" / "b" / "prefs.db";
    auto store = KeyValueStore::Open(file);
    EXPECT_EQ(store->File(), file);
    EXPECT_TRUE(store->MovedAsideFile().empty());
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(KeyValueStoreTest, AnUnusableFolderRaisesStoreErrorAndMovesNothing) {
    // A plain file stands where a folder is needed, so the path below it cannot be created.
    storetest::WriteBytes(_dir / "plain-file", "not a folder");
    EXPECT_THROW(KeyValueStore::Open(_dir / "plain-file" / "prefs.db"), StoreError);
    EXPECT_EQ(storetest::ReadBytes(_dir / "plain-file"), "not a folder");
}

TEST_F(KeyValueStoreTest, RowsTheStoreNeverWritesAreSkippedWithAWarningAndKept) {
    // Creates the table with one good row and closes the store again before the raw connection
    // writes.
    OpenStore()->SetInt("good", 1);
    {
        RawDb other(_file);
        other.Exec(
            "INSERT INTO prefs VALUES ('wrong.kind', 9, 1), ('int.as.text', 1, 'seven'), "
            "('int.too.big', 1, 5000000000)");
    }
    // Listening starts before the store opens, so that warnings logged during opening are caught.
    storetest::WarningCapture capture;
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("good"), 1);
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"good"});
    auto warnings = capture.Warnings();
    // One warning for each planted row; the loop below then looks for each key together with the
    // file's path.
    ASSERT_EQ(warnings.size(), 3u);
    for (const char* key : {"wrong.kind", "int.as.text", "int.too.big"}) {
        bool named = false;
        for (const auto& warning : warnings)
            named =
                named || (warning.find(key) != std::string::npos && warning.find(_file.string()) != std::string::npos);
        EXPECT_TRUE(named) << key;
    }
    store->SetInt("wrong.kind", 4);  // a write replaces the odd row
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("wrong.kind"), 4);
    // Four rows: "good", the rewritten "wrong.kind" and the two skipped rows, which stay in the
    // file. 5000000000 is one of those, being above the int32 maximum of 2147483647.
    EXPECT_EQ(RawDb(_file).Column("SELECT count(*) FROM prefs").front(), "4");
}

class KeyValueStoreProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before it is overwritten, because the setting is process-wide and other tests in
        // the same run share it.
        _previous = engine::App::DataFolder();
        engine::App::SetDataFolder(_dir.Path());
    }
    void TearDown() override { engine::App::SetDataFolder(_previous); }

    testsupport::TempDir _dir;
    std::filesystem::path _previous;
};

TEST_F(KeyValueStoreProfileTest, SafeNamesMapToAFileInTheProfilesFolder) {
    EXPECT_EQ(KeyValueStore::ProfilePath(), _dir / "profiles" / "default.db");
    // The last name is exactly as long as allowed; the rejection test uses one character more, so
    // the two pin the limit from both sides.
    const std::string names[] = {"default", "Player_2", "a-b", "Z",
                                 std::string(KeyValueStore::MaxProfileNameLength, 'p')};
    for (const auto& name : names)
        EXPECT_EQ(KeyValueStore::ProfilePath(name), _dir / "profiles" / (name + ".db")) << name;
}

TEST_F(KeyValueStoreProfileTest, NamesThatCouldLeaveTheFolderAreRejected) {
    // The explicit length 5 keeps the NUL and the x after it in the name; without it the string
    // would be the acceptable "nul".
    const std::string names[] = {
        "",
        ".",
        "..",
        "../escape",
        "a/b",
        "/etc/passwd",
        "a\\b",
        "a.b",
        "with space",
        "Größe",
        std::string("nul\0x", 5),
        "new\nline",
        std::string(KeyValueStore::MaxProfileNameLength + 1, 'p'),
    };
    for (const auto& name : names) {
        try {
            // The returned path is not needed: getting past this call at all means that the name
            // was accepted.
            KeyValueStore::ProfilePath(name);
            ADD_FAILURE() << "accepted \"" << name << "\"";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("profile name"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
