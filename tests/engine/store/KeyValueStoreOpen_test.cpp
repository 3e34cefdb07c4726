// Opening a store that is not simply sound: failures that are not damage stop without touching
// anything, a move aside survives a kill at every step, left-over -wal/-shm files are set aside,
// a damaged -wal is reported and kept, and two openers of one damaged file take turns.
#include "engine/store/KeyValueStore.h"

#include "tests/engine/store/FailingReadsVfs.h"
#include "tests/engine/store/StoreTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <thread>

// Puts a store file and its companions into a chosen bad state, opens the store and compares the
// folder's content and the warnings with what should have happened. Files are recognised by their
// bytes, since a move aside changes their names. Cases that need another user or a sudden death
// run in a child process, which reports through its exit code and output. In this process, a step
// hook, a failing file layer and a write-failure switch bring about the rest.
extern char** environ;

namespace {

using engine::KeyValueStore;
using engine::StoreError;
using storetest::ReadBytes;
using storetest::WriteBytes;

using namespace std::chrono_literals;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Every file of the folder by name, with its bytes.
std::map<std::string, std::string> Files(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    // Looks at one level only; a folder is listed by a marker, so one appearing or vanishing still
    // changes the result.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = entry.is_directory() ? "<folder>" : ReadBytes(entry.path());
    return files;
}

// The same by name with size and a hash of the bytes, short enough to show in a failure.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    // The hash is meant for comparing snapshots within one run, not for storing.
    std::map<std::string, std::string> files;
    for (const auto& [name, bytes] : Files(folder))
        files[name] = std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes));
    return files;
}

// Ignores names on purpose: a file set aside counts as kept wherever it ended up.
bool AnyFileHolds(const std::filesystem::path& folder, const std::string& bytes) {
    for (const auto& [name, content] : Files(folder))
        if (content == bytes) return true;
    return false;
}

// A store holding "coins" = 250, closed so that only the main file is left.
void SoundStore(const std::filesystem::path& file) { KeyValueStore::Open(file)->SetInt("coins", 250); }

struct ChildResult {
    int exitCode;  // -1 when killed by a signal
    std::string output;
};

// Runs store_open_child with the arguments and collects its stdout.
ChildResult RunOpenChild(std::vector<std::string> args) {
    std::string program = HEXGUARD_STORE_OPEN_CHILD;
    // By convention the first argument is the program itself.
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must not change until the child has
    // started.
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child writes its stdout into the pipe, then drops both original descriptors.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its writing end, or the read loop below would never see the end of
    // the output.
    close(fds[1]);
    // posix_spawn returns its error directly; the reading end is closed before throwing so that it
    // does not leak.
    if (rc != 0) {
        close(fds[0]);
        throw std::runtime_error("cannot start " + program);
    }
    std::string output;
    char buffer[4096];
    // Reads to the end before waiting: a child blocked on a full pipe would never exit if the
    // order were reversed.
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(got));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code, so -1 keeps it apart from a refused open.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// ---- Failures that are not damage ------------------------------------------------------------

struct NotDamageCase {
    const char* name;
    // Makes the obstacle in a folder holding a sound store "profile.db".
    std::function<void(const std::filesystem::path& file)> make;
    // Null where making the obstacle destroyed the store, so there is nothing to go back to.
    std::function<void(const std::filesystem::path& file)> undo;
    const char* cause;  // part of the message
};

const NotDamageCase FolderCases[] = {
    {"a folder in the place of the file",
     [](const std::filesystem::path& file) {
         // The store file itself gives way to a folder, and the folder inside it makes it
         // non-empty.
         std::filesystem::remove(file);
         std::filesystem::create_directories(file / "inside");
     },
     nullptr, "is a folder, not a file"},
    {"a folder where the -wal should be",
     [](const std::filesystem::path& file) { std::filesystem::create_directories(file.string() + "-wal"); },
     [](const std::filesystem::path& file) { std::filesystem::remove(file.string() + "-wal"); },
     "is a folder, not a file"},
    {"a folder where the -shm should be",
     [](const std::filesystem::path& file) { std::filesystem::create_directories(file.string() + "-shm"); },
     [](const std::filesystem::path& file) { std::filesystem::remove(file.string() + "-shm"); },
     "is a folder, not a file"},
};

TEST(KeyValueStoreOpen, AFolderInThePlaceOfOneOfItsFilesStopsTheOpenAndTouchesNothing) {
    for (const auto& testCase : FolderCases) {
        SCOPED_TRACE(testCase.name);
        testsupport::TempDir dir;
        const auto file = dir / "profile.db";
        SoundStore(file);
        testCase.make(file);
        // Taken after the obstacle is in place, so that any difference later comes from the open.
        const auto before = Snapshot(dir.Path());
        storetest::WarningCapture capture;
        try {
            KeyValueStore::Open(file);
            // Reached only if Open did not throw.
            ADD_FAILURE() << "opened";
        } catch (const StoreError& error) {
            EXPECT_TRUE(Contains(error.what(), file.string())) << error.what();
            EXPECT_TRUE(Contains(error.what(), testCase.cause)) << error.what();
        }
        EXPECT_EQ(Snapshot(dir.Path()), before) << "nothing may be moved, created or changed";
        // A warning would mean the obstacle was handled as damage instead of being refused.
        EXPECT_TRUE(capture.Warnings().empty());
        // With the obstacle gone the same file must open with its old value, which shows that
        // refusing cost nothing.
        if (testCase.undo) {
            testCase.undo(file);
            EXPECT_EQ(KeyValueStore::Open(file)->GetInt("coins"), 250) << "the player's progress is still there";
        }
    }
}

TEST(KeyValueStoreOpen, AnIoErrorReadingTheFileStopsTheOpenAndTouchesNothing) {
    testsupport::TempDir dir;
    const auto file = dir / "profile.db";
    SoundStore(file);
    const auto before = Snapshot(dir.Path());
    storetest::WarningCapture capture;
    {
        // The leading slash limits the failure to the main file. The block ends the layer's life
        // before the store is opened again below, which then reads normally.
        storetest::FailingReadsVfs failingDisk("/profile.db");
        try {
            KeyValueStore::Open(file);
            ADD_FAILURE() << "opened";
        } catch (const StoreError& error) {
            EXPECT_TRUE(Contains(error.what(), file.string())) << error.what();
            // SQLite's own wording for an I/O error, passed through in the message.
            EXPECT_TRUE(Contains(error.what(), "disk I/O error")) << error.what();
        }
    }
    EXPECT_EQ(Snapshot(dir.Path()), before) << "nothing may be moved, created or changed";
    EXPECT_TRUE(capture.Warnings().empty());
    EXPECT_EQ(KeyValueStore::Open(file)->GetInt("coins"), 250);
}

// Permissions bind only an unprivileged user: as root the child drops to "nobody" first.
class KeyValueStorePermissionTest : public ::testing::Test {
protected:
    void SetUp() override {
        SoundStore(_file);
        // The cases set the owner's permission bits, so under root the folder and file are given
        // to the user the child is to run as.
        if (geteuid() == 0) {
            for (const auto& path : {_dir.Path(), _file}) ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
        }
    }
    // Runs after a failed case too. The folder comes first, because a file cannot be reached
    // through a folder without search permission, and the temporary folder must be removable
    // afterwards.
    void TearDown() override {
        std::filesystem::permissions(_dir.Path(), std::filesystem::perms::owner_all);
        std::filesystem::permissions(_file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }

    testsupport::TempDir _dir;
    // Built from _dir, so it has to be declared after it.
    std::filesystem::path _file = _dir / "profile.db";
};

// Each round sets the permissions, lets the child try to write the key "written", and then
// restores them to look from this process: the value is still there and the key is not.
TEST_F(KeyValueStorePermissionTest, AFileOrFolderThatCannotBeWrittenStopsTheOpenAndTouchesNothing) {
    using std::filesystem::perms;
    struct Case {
        const char* name;
        perms file;
        perms folder;
        const char* cause;
    };
    const Case cases[] = {
        {"file without any permission", perms::none, perms::owner_all, "Permission denied"},
        {"read-only file", perms::owner_read, perms::owner_all, "Permission denied"},
        {"read-only folder", perms::owner_read | perms::owner_write, perms::owner_read | perms::owner_exec,
         "Permission denied"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::filesystem::permissions(_file, testCase.file);
        std::filesystem::permissions(_dir.Path(), testCase.folder);
        const auto before = Snapshot(_dir.Path());

        auto result = RunOpenChild({"--unprivileged", _file.string(), "written"});
        EXPECT_EQ(result.exitCode, 1) << result.output;
        EXPECT_TRUE(Contains(result.output, _file.string())) << result.output;
        EXPECT_TRUE(Contains(result.output, testCase.cause)) << result.output;
        EXPECT_EQ(Snapshot(_dir.Path()), before) << "nothing may be moved, created or changed";

        // Folder before file again, for the same reason as in TearDown.
        std::filesystem::permissions(_dir.Path(), perms::owner_all);
        std::filesystem::permissions(_file, perms::owner_read | perms::owner_write);
        auto store = KeyValueStore::Open(_file);
        EXPECT_EQ(store->GetInt("coins"), 250);
        EXPECT_FALSE(store->HasKey("written"));
    }
    // The same child opens and writes once the file is the user's to write.
    EXPECT_EQ(RunOpenChild({"--unprivileged", _file.string(), "written"}).exitCode, 0);
    // Shows that the refusals above came from the permissions: the same child with the same
    // arguments writes once they allow it.
    EXPECT_EQ(KeyValueStore::Open(_file)->GetInt("written"), 1);
}

// ---- Moving aside, killed at every step ----------------------------------------------------

TEST(KeyValueStoreOpen, AMoveAsideKilledAtAnyStepLosesNoFileAndTheNextOpenFinishesIt) {
    // The three contents differ, so a file can be traced by its bytes after a rename. The main one
    // does not begin like a SQLite database and so counts as damaged.
    const std::string mainBytes = "damaged " + std::string(4096, 'm');
    const std::string walBytes = "committed writes " + std::string(5000, 'w');
    const std::string shmBytes = std::string(32768, 's');
    int step = 1;
    // There is no fixed number of steps: each round kills the child one step later, in a new
    // folder, until a child gets through.
    for (;; ++step) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        testsupport::TempDir dir;
        const auto file = dir / "profile.db";
        WriteBytes(file, mainBytes);
        WriteBytes(file.string() + "-wal", walBytes);
        WriteBytes(file.string() + "-shm", shmBytes);

        auto result = RunOpenChild({"--kill-at-step", std::to_string(step), file.string()});
        // The -shm is SQLite's scratch index, rebuilt at will; the other two hold the player's data.
        for (const auto& bytes : {mainBytes, walBytes})
            ASSERT_TRUE(AnyFileHolds(dir.Path(), bytes)) << "a file was lost by the kill";

        // This open, in the test's own process, finds whatever the kill left behind and has to
        // finish the move.
        auto store = KeyValueStore::Open(file);
        store->SetInt("fresh", 1);
        EXPECT_TRUE(AnyFileHolds(dir.Path(), mainBytes));
        EXPECT_TRUE(AnyFileHolds(dir.Path(), walBytes)) << "the -wal with committed data was lost";
        EXPECT_FALSE(ReadBytes(file) == mainBytes);
        // SQLite pairs a -wal with its database by name, so an old one left here would sit beside
        // a store it does not belong to.
        EXPECT_FALSE(ReadBytes(file.string() + "-wal") == walBytes) << "an old -wal met the fresh store";
        // Closed first, so that the third open meets a store at rest and any warning comes from
        // left-overs.
        store.reset();
        storetest::WarningCapture capture;
        EXPECT_EQ(KeyValueStore::Open(file)->GetInt("fresh"), 1);
        EXPECT_TRUE(capture.Warnings().empty()) << "the third open must find everything in order";
        // Leaves after the checks, so the undisturbed run is verified like the killed ones.
        if (result.exitCode == 0) break;  // the child got through every step
        // Any exit code but 0 here means the child failed by itself instead of being killed.
        ASSERT_EQ(result.exitCode, -1) << result.output;
    }
    // One logging step, three links and three unlinks make seven kills, so the eighth child is the
    // earliest that can finish.
    EXPECT_GE(step, 8) << "logging, three links and three unlinks are each a point to be killed at";
}

// Only the companions exist here. Creating a database under that name could make SQLite discard
// them, so they have to be moved before the fresh file is made.
TEST(KeyValueStoreOpen, FilesLeftWithoutTheirStoreFileAreSetAsideBeforeAFreshStoreStarts) {
    testsupport::TempDir dir;
    const auto file = dir / "profile.db";
    const std::string walBytes = "committed writes " + std::string(5000, 'w');
    WriteBytes(file.string() + "-wal", walBytes);
    WriteBytes(file.string() + "-journal", "journal");

    storetest::WarningCapture capture;
    auto store = KeyValueStore::Open(file);
    EXPECT_TRUE(store->Keys().empty());
    store->SetInt("fresh", 1);

    auto warnings = capture.Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(Contains(warnings[0], "is missing")) << warnings[0];
    EXPECT_TRUE(Contains(warnings[0], "profile.db-wal")) << warnings[0];
    bool kept = false;
    for (const auto& [name, bytes] : Files(dir.Path())) {
        if (bytes != walBytes) continue;
        kept = true;
        EXPECT_TRUE(name.starts_with("profile.orphan-") && name.ends_with(".db-wal")) << name;
        // The warning names the common stem: a file "profile.orphan-X.db-wal" less its last four
        // characters is "profile.orphan-X.db".
        EXPECT_TRUE(Contains(warnings[0], name.substr(0, name.size() - 4))) << warnings[0];
    }
    EXPECT_TRUE(kept) << "SQLite deleted the -wal when it created the fresh file";
    EXPECT_TRUE(AnyFileHolds(dir.Path(), "journal"));
}

// ---- A damaged -wal ------------------------------------------------------------------------

class KeyValueStoreWalTest : public ::testing::Test {
protected:
    static constexpr int Writes = 10;

    // The main file and the -wal as a kill would leave them after Writes single-key commits.
    void SetUp() override {
        const auto live = _liveDir / "profile.db";
        KeyValueStore::Open(live)->SetInt("base", 1);  // closed: folded into the main file
        auto store = KeyValueStore::Open(live);
        for (int i = 0; i < Writes; ++i) store->SetInt("key." + std::to_string(i), i);
        // Read while the store is still open: closing the last connection folds the -wal into the
        // main file and removes it.
        _main = ReadBytes(live);
        _wal = ReadBytes(live.string() + "-wal");
        // The -wal has a 32-byte header and at least one 4096-byte page per commit, so ten commits
        // exceed 40992 bytes. Fewer would mean that a checkpoint had already emptied it.
        ASSERT_GT(_wal.size(), 32u + static_cast<std::size_t>(Writes) * 4096) << "expected a frame per commit";
    }

    // Writes the pair into a second folder without a -shm, so the open has to rebuild the index
    // from the -wal, as after a kill.
    void Place(const std::string& wal) {
        WriteBytes(_file, _main);
        WriteBytes(_file.string() + "-wal", wal);
    }

    testsupport::TempDir _liveDir;
    testsupport::TempDir _dir;
    std::filesystem::path _file = _dir / "profile.db";
    std::string _main;
    std::string _wal;
};

TEST_F(KeyValueStoreWalTest, ASoundWalIsRecoveredWithoutAWarningOrACopy) {
    Place(_wal);
    storetest::WarningCapture capture;
    auto store = KeyValueStore::Open(_file);
    EXPECT_TRUE(capture.Warnings().empty());
    EXPECT_TRUE(store->KeptWalCopy().empty());
    // The last key was only in the -wal, so finding it proves that the -wal was replayed.
    EXPECT_EQ(store->GetInt("key." + std::to_string(Writes - 1), -1), Writes - 1);
    for (const auto& [name, bytes] : Snapshot(_dir.Path()))
        EXPECT_TRUE(name.starts_with("profile.db")) << "left a file behind: " << name;
}

TEST_F(KeyValueStoreWalTest, AWalWhoseCommittedWritesRecoveryDropsIsReportedAndKept) {
    // Damage the page of the third frame: recovery keeps the first two commits only.
    std::string damaged = _wal;
    // A frame is a 24-byte header and one page.
    const std::size_t frameSize = 24 + 4096;
    // Two frames are skipped: 32 + 2 * 4120 + 24 + 100 = 8396, a byte inside the third page. The
    // xor is sure to change it, and the checksums run on from frame to frame, so nothing from
    // there on is accepted.
    damaged[32 + 2 * frameSize + 24 + 100] ^= 0x5a;
    Place(damaged);

    storetest::WarningCapture capture;
    auto store = KeyValueStore::Open(_file);
    // key.0 and key.1 are the first two commits; key.2 sits in the damaged frame.
    EXPECT_EQ(store->GetInt("key.1", -1), 1);
    EXPECT_FALSE(store->HasKey("key.2")) << "the case no longer shows a dropped write";

    const auto copy = store->KeptWalCopy();
    ASSERT_FALSE(copy.empty());
    // The copy has to be taken before SQLite opens the file, since recovery and later writes
    // change the -wal.
    EXPECT_TRUE(ReadBytes(copy) == damaged) << "the copy must be the -wal as it was before the open";
    auto warnings = capture.Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(Contains(warnings[0], _file.string())) << warnings[0];
    EXPECT_TRUE(Contains(warnings[0], copy.string())) << warnings[0];
    EXPECT_TRUE(Contains(warnings[0], "frame 3 of")) << warnings[0];
    // Ten commits less the two recovered.
    EXPECT_TRUE(Contains(warnings[0], "8 committed")) << warnings[0];
}

TEST_F(KeyValueStoreWalTest, ATornLastFrameIsAnUnacknowledgedWriteAndNoLoss) {
    std::string torn = _wal;
    // Ten bytes before the end lies in the page of the last frame, so just the final commit fails
    // its checksum.
    torn[torn.size() - 10] ^= 0x5a;
    Place(torn);
    storetest::WarningCapture capture;
    auto store = KeyValueStore::Open(_file);
    EXPECT_TRUE(capture.Warnings().empty());
    EXPECT_TRUE(store->KeptWalCopy().empty());
    // The ninth commit, key.8, is still recovered.
    EXPECT_EQ(store->GetInt("key." + std::to_string(Writes - 2), -1), Writes - 2);
}

// ---- Two openers of one damaged file -------------------------------------------------------

std::promise<void>* pausedInMove = nullptr;
// Per thread, so the hook holds up the first opener and lets the second pass.
thread_local bool pauseInMove = false;

void PauseInMove(std::string_view step) {
    // The hook is called with the name of every step; the pause belongs right after the move is
    // logged, before the files move.
    if (!pauseInMove || step != "move aside: logged") return;
    // Cleared at once, because a promise can be fulfilled only once.
    pauseInMove = false;
    pausedInMove->set_value();
    std::this_thread::sleep_for(300ms);  // the other opener runs meanwhile, unless it must wait
}

TEST(KeyValueStoreOpen, TwoOpenersOfOneDamagedFileNeverMoveEachOthersFreshStoreAside) {
    testsupport::TempDir dir;
    const auto file = dir / "profile.db";
    // Two pages of the letter z, which is no database.
    WriteBytes(file, std::string(8192, 'z'));
    std::promise<void> paused;
    pausedInMove = &paused;
    KeyValueStore::SetStepHookForTests(PauseInMove);

    std::string errors[2];
    // Errors are caught here because an exception leaving a thread ends the process. Each thread
    // writes its own slot, so no lock is needed.
    auto openAndWrite = [&](int which, const char* key) {
        try {
            KeyValueStore::Open(file)->SetInt(key, 1);
        } catch (const std::exception& error) {
            errors[which] = error.what();
        }
    };
    std::thread first([&] {
        pauseInMove = true;
        openAndWrite(0, "first");
    });
    // The second opener starts only when the first is known to be in the middle of its move;
    // without this wait the two might not overlap.
    paused.get_future().wait();
    std::thread second([&] { openAndWrite(1, "second"); });
    first.join();
    second.join();
    // The hook uses a promise local to this test, so it is removed, after both threads have ended,
    // before that goes out of scope.
    KeyValueStore::SetStepHookForTests(nullptr);
    EXPECT_EQ(errors[0], "");
    EXPECT_EQ(errors[1], "");

    auto store = KeyValueStore::Open(file);
    EXPECT_EQ(store->GetInt("first"), 1);
    EXPECT_EQ(store->GetInt("second"), 1) << "the first opener moved the second one's fresh store aside";
    std::size_t asides = 0;
    for (const auto& [name, bytes] : Snapshot(dir.Path()))
        asides += Contains(name, ".corrupt-") && name.ends_with(".db");
    // One damaged file gives one file set aside; a second would be the fresh store of the other
    // opener.
    EXPECT_EQ(asides, 1u);
}

// ---- The write-refusal hook ----------------------------------------------------------------

TEST(KeyValueStoreOpen, TheTestHookRefusesEveryWriteLikeTheDatabaseWouldAndChangesNothing) {
    testsupport::TempDir dir;
    const auto file = dir / "profile.db";
    auto store = KeyValueStore::Open(file);
    store->SetInt("coins", 10);
    store->SetWriteFailureForTests("disk I/O error");
    // Overwriting in the same and in another type, adding a new key, deleting one and deleting
    // all: each way of changing the store must be refused.
    const std::vector<std::function<void()>> writes = {
        [&] { store->SetInt("coins", 11); },
        [&] { store->SetFloat("coins", 1.0f); },
        [&] { store->SetString("name", "x"); },
        [&] { store->DeleteKey("coins"); },
        [&] { store->DeleteAll(); },
    };
    for (const auto& write : writes) {
        try {
            write();
            ADD_FAILURE() << "accepted";
        } catch (const StoreError& error) {
            EXPECT_TRUE(Contains(error.what(), "disk I/O error")) << error.what();
            EXPECT_TRUE(Contains(error.what(), file.string())) << error.what();
        }
        // Checked after each attempt, so a write that throws but still changes the value is tied
        // to its call.
        EXPECT_EQ(store->GetInt("coins"), 10);
        EXPECT_FALSE(store->HasKey("name"));
    }
    store->SetWriteFailureForTests(std::nullopt);
    store->SetInt("coins", 12);
    // Closed and opened again, so the value is read from the file and not from the open store.
    store.reset();
    EXPECT_EQ(KeyValueStore::Open(file)->GetInt("coins"), 12);
}

}  // namespace
