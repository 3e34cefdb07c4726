// How the key-value store copes with bad files, refused writes and a second connection:
// damaged files are moved aside (never deleted), refusals raise StoreError, locks wait or fail.
#include "engine/store/KeyValueStore.h"

#include "tests/engine/store/StoreTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <future>
#include <set>
#include <thread>

namespace {

using engine::KeyValueStore;
using engine::StoreError;
using storetest::RawDb;
using storetest::ReadBytes;
using storetest::WriteBytes;

using namespace std::chrono_literals;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Files in the folder whose name marks them as moved aside.
std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (Contains(entry.path().filename().string(), ".corrupt-")) files.push_back(entry.path());
    // Directory order is unspecified; sorting lets two listings be compared with ==.
    std::sort(files.begin(), files.end());
    return files;
}

void FillStore(const std::filesystem::path& file, int entries) {
    // The store is local and closes on return, so the cases below edit the file's bytes with no
    // connection open on it.
    auto store = KeyValueStore::Open(file);
    for (int i = 0; i < entries; ++i) store->SetString("key." + std::to_string(i), std::string(100, 'v'));
}

struct BadFileCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*make)(const std::filesystem::path& file);
    bool withWal;  // a -wal file lies beside it and has to move along
};

const BadFileCase BadFiles[] = {
    {"not a database", [](const std::filesystem::path& file) { WriteBytes(file, std::string(8192, 'z')); }, false},
    {"truncated header",
     [](const std::filesystem::path& file) {
         FillStore(file, 10);
         // SQLite's file header is 100 bytes long, so 60 bytes leave it incomplete.
         WriteBytes(file, ReadBytes(file).substr(0, 60));
     },
     false},
    {"damaged table page",
     [](const std::filesystem::path& file) {
         FillStore(file, 300);
         auto bytes = ReadBytes(file);
         // Overwrites bytes 4096 to 8191, which is page 2 at SQLite's default page size. The
         // header in page 1 stays intact, so the file still looks like a database. The 300 entries
         // make the file long enough; replace would throw if it ended before offset 4096.
         bytes.replace(4096, 4096, std::string(4096, '\xff'));
         WriteBytes(file, bytes);
     },
     false},
    {"another program's database",
     [](const std::filesystem::path& file) {
         // A sound SQLite file whose table has the store's table name but other columns, so
         // neither the file format nor the name alone gives it away.
         RawDb other(file);
         other.Exec("CREATE TABLE prefs (name TEXT, setting TEXT); INSERT INTO prefs VALUES ('theirs', 'kept')");
     },
     false},
    {"garbage with its WAL",
     [](const std::filesystem::path& file) {
         WriteBytes(file, std::string(4096, 'q'));
         WriteBytes(file.string() + "-wal", std::string(1000, 'w'));
     },
     true},
};

// GoogleTest finds this by argument-dependent lookup and shows the case name instead of the
// struct's raw bytes.
void PrintTo(const BadFileCase& badFile, std::ostream* out) { *out << badFile.name; }

class BadFileTest : public ::testing::TestWithParam<BadFileCase> {
protected:
    testsupport::TempDir _dir;
    // Has to stay below _dir: members are initialised in declaration order and this one uses the
    // folder.
    std::filesystem::path _file = _dir / "profile.db";
};

TEST_P(BadFileTest, ADamagedFileIsMovedAsideWithAWarningAndAFreshStoreStarts) {
    GetParam().make(_file);
    // Both files are read before Open, which puts a fresh store at the same path.
    const std::string original = ReadBytes(_file);
    const std::string originalWal = ReadBytes(_file.string() + "-wal");

    storetest::WarningCapture capture;
    auto store = KeyValueStore::Open(_file);

    const auto aside = store->MovedAsideFile();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(aside.parent_path(), _file.parent_path());
    // EXPECT_TRUE on the comparison keeps a failure from printing thousands of binary bytes, as
    // EXPECT_EQ would.
    EXPECT_TRUE(ReadBytes(aside) == original) << "the bad file must be kept as it was";
    if (GetParam().withWal) {
        EXPECT_TRUE(ReadBytes(aside.string() + "-wal") == originalWal) << "the WAL must move with its database";
        // The fresh store may have a WAL of its own under this name, so the content is compared
        // rather than the file's absence.
        EXPECT_FALSE(ReadBytes(_file.string() + "-wal") == originalWal) << "an old WAL must not meet the fresh file";
    }

    auto warnings = capture.Warnings();
    // ASSERT, because the next lines index warnings[0].
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(Contains(warnings[0], _file.string())) << warnings[0];
    EXPECT_TRUE(Contains(warnings[0], aside.string())) << warnings[0];

    // The fresh store works and keeps its values; the next start finds nothing wrong.
    const auto asideFiles = AsideFiles(_dir.Path());
    EXPECT_TRUE(store->Keys().empty());
    store->SetInt("after", 1);
    // Closes the first connection, so the reopened store has to find the value in the file.
    store.reset();
    auto reopened = KeyValueStore::Open(_file);
    EXPECT_TRUE(reopened->MovedAsideFile().empty());
    EXPECT_EQ(reopened->GetInt("after"), 1);
    EXPECT_EQ(AsideFiles(_dir.Path()), asideFiles);
}

INSTANTIATE_TEST_SUITE_P(KeyValueStore, BadFileTest, ::testing::ValuesIn(BadFiles), [](const auto& info) {
    std::string name = info.param.name;
    // GoogleTest allows only letters, digits and underscores in these names: "not a database"
    // becomes "not_a_database". Two case names must not become equal this way.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

TEST(KeyValueStoreRecovery, RepeatedFailuresNeverOverwriteAnEarlierMovedFile) {
    testsupport::TempDir dir;
    auto file = dir / "profile.db";
    std::set<std::filesystem::path> asides;
    for (int i = 0; i < 3; ++i) {
        // Replaces the fresh store the previous turn left behind; that store object was already
        // destroyed at the end of its turn.
        WriteBytes(file, "broken " + std::to_string(i) + std::string(4096, '.'));
        auto store = KeyValueStore::Open(file);
        asides.insert(store->MovedAsideFile());
    }
    // A set drops duplicates, so three entries mean three different paths.
    EXPECT_EQ(asides.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        bool kept = false;
        for (const auto& aside : asides) kept = kept || ReadBytes(aside).starts_with("broken " + std::to_string(i));
        EXPECT_TRUE(kept) << i;
    }
}

class KeyValueStoreRefusalTest : public ::testing::Test {
protected:
    testsupport::TempDir _dir;
    std::filesystem::path _file = _dir / "profile.db";
};

TEST_F(KeyValueStoreRefusalTest, ARefusedWriteRaisesStoreErrorWithSqlitesMessageAndChangesNothing) {
    auto store = KeyValueStore::Open(_file);
    store->SetInt("coins", 10);
    store->SetString("name", "first");
    RawDb other(_file);
    // ABORT undoes the refused statement and hands its text to the caller. There is no update
    // trigger, so setting an existing key is refused only if it goes through an INSERT. Delete
    // triggers fire per row, so DeleteAll needs the two entries stored above.
    other.Exec(
        "CREATE TRIGGER refuse_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'saves are frozen'); END;"
        "CREATE TRIGGER refuse_delete BEFORE DELETE ON prefs BEGIN SELECT RAISE(ABORT, 'saves are frozen'); END;");

    struct Refused {
        const char* name;
        std::function<void()> write;
    };
    const Refused writes[] = {
        {"SetInt", [&] { store->SetInt("coins", 99); }},
        {"SetFloat", [&] { store->SetFloat("coins", 1.5f); }},
        {"SetString", [&] { store->SetString("name", "second"); }},
        {"SetString of a new key", [&] { store->SetString("new", "value"); }},
        {"DeleteKey", [&] { store->DeleteKey("coins"); }},
        {"DeleteAll", [&] { store->DeleteAll(); }},
    };
    for (const auto& refused : writes) {
        SCOPED_TRACE(refused.name);
        try {
            refused.write();
            ADD_FAILURE() << "the write was accepted";
        } catch (const StoreError& error) {
            EXPECT_TRUE(Contains(error.what(), "saves are frozen")) << error.what();
            EXPECT_TRUE(Contains(error.what(), _file.string())) << error.what();
        }
        // Checked after each refusal, so a write that left a mark is reported under its own trace
        // name.
        EXPECT_EQ(store->GetInt("coins"), 10);
        EXPECT_EQ(store->GetString("name"), "first");
        EXPECT_FALSE(store->HasKey("new"));
    }

    other.Exec("DROP TRIGGER refuse_insert; DROP TRIGGER refuse_delete");
    store->SetInt("coins", 11);  // the store recovers once the database accepts writes again
    store.reset();
    auto reopened = KeyValueStore::Open(_file);
    EXPECT_EQ(reopened->GetInt("coins"), 11);
    EXPECT_EQ(reopened->GetString("name"), "first");
    EXPECT_FALSE(reopened->HasKey("new"));
}

TEST_F(KeyValueStoreRefusalTest, AWriteWhileAnotherConnectionHoldsTheLockFailsAfterTheBusyTimeout) {
    auto store = KeyValueStore::Open(_file, 50ms);
    store->SetInt("coins", 10);
    RawDb other(_file);
    // IMMEDIATE takes the write lock at once, and the open transaction holds it until the COMMIT
    // below.
    other.Exec("BEGIN IMMEDIATE; INSERT INTO prefs VALUES ('theirs', 1, 1)");

    auto start = std::chrono::steady_clock::now();
    try {
        store->SetInt("coins", 20);
        ADD_FAILURE() << "the write went through a held lock";
    } catch (const StoreError& error) {
        EXPECT_TRUE(Contains(error.what(), "database is locked")) << error.what();
    }
    // 10 ms below the 50 ms timeout, as slack for timer inaccuracy.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 40ms) << "it has to wait for the lock first";
    // The other transaction is still open here, so reading has to work beside it and give the last
    // stored value.
    EXPECT_EQ(store->GetInt("coins"), 10);

    other.Exec("COMMIT");
    store->SetInt("coins", 20);
    store.reset();
    auto reopened = KeyValueStore::Open(_file);
    EXPECT_EQ(reopened->GetInt("coins"), 20);
    EXPECT_EQ(reopened->GetInt("theirs"), 1);
    EXPECT_EQ(RawDb(_file).IntegrityCheck(), "ok");
}

TEST_F(KeyValueStoreRefusalTest, AWriteWaitsForALockThatIsReleasedWithinTheBusyTimeout) {
    auto store = KeyValueStore::Open(_file, 5000ms);
    // Signals that the lock is held; without it the write could run before the holder thread had
    // begun its transaction.
    std::promise<void> locked;
    std::thread holder([&] {
        RawDb other(_file);
        other.Exec("BEGIN IMMEDIATE");
        locked.set_value();
        std::this_thread::sleep_for(150ms);
        other.Exec("COMMIT");
    });
    locked.get_future().wait();
    auto start = std::chrono::steady_clock::now();
    EXPECT_NO_THROW(store->SetInt("coins", 5));
    auto waited = std::chrono::steady_clock::now() - start;
    // Joined before the remaining checks, since destroying a joinable thread ends the program.
    // EXPECT_NO_THROW catches a failed write, so this line is still reached.
    holder.join();
    // The clock starts after the holder's signal, so part of its 150 ms sleep may be over already;
    // 100 ms leaves room for that.
    EXPECT_GE(waited, 100ms);
    EXPECT_EQ(store->GetInt("coins"), 5);
}

TEST_F(KeyValueStoreRefusalTest, OpeningAFileLockedByAnotherProcessFailsClearlyAndMovesNothing) {
    // The temporary store closes at the end of this statement, before the exclusive lock is
    // requested.
    KeyValueStore::Open(_file)->SetInt("coins", 10);
    {
        RawDb other(_file);
        // In WAL mode BEGIN EXCLUSIVE alone still admits readers; the locking mode keeps them out
        // as well.
        other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO prefs VALUES ('theirs', 1, 1)");
        try {
            KeyValueStore::Open(_file, 50ms);
            ADD_FAILURE() << "opened a file that another connection holds exclusively";
        } catch (const StoreError& error) {
            EXPECT_TRUE(Contains(error.what(), "in use by another process")) << error.what();
            EXPECT_TRUE(Contains(error.what(), _file.string())) << error.what();
        }
        // A locked file must not be taken for a damaged one.
        EXPECT_TRUE(AsideFiles(_dir.Path()).empty());
        // In exclusive locking mode the lock outlasts the COMMIT, so the file becomes free only
        // when the block ends and closes the connection.
        other.Exec("COMMIT");
    }
    auto store = KeyValueStore::Open(_file);
    EXPECT_TRUE(store->MovedAsideFile().empty());
    EXPECT_EQ(store->GetInt("coins"), 10);
    EXPECT_EQ(store->GetInt("theirs"), 1);
}

TEST_F(KeyValueStoreRefusalTest, TwoStoresOnOneFileBothLandTheirWrites) {
    auto first = KeyValueStore::Open(_file);
    auto second = KeyValueStore::Open(_file);
    for (int i = 0; i < 50; ++i) {
        first->SetInt("first." + std::to_string(i), i);
        second->SetInt("second." + std::to_string(i), i);
        first->SetInt("shared", i);
        // Written after first's value in every turn, so the last turn leaves -49.
        second->SetInt("shared", -i);
    }
    first.reset();
    second.reset();
    auto store = KeyValueStore::Open(_file);
    // 50 keys from each store plus the one they share.
    EXPECT_EQ(store->Keys().size(), 101u);
    EXPECT_EQ(store->GetInt("first.49"), 49);
    EXPECT_EQ(store->GetInt("second.49"), 49);
    EXPECT_EQ(store->GetInt("shared"), -49);
    EXPECT_EQ(RawDb(_file).IntegrityCheck(), "ok");
}

}  // namespace
