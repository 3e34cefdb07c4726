// The key-value store across processes: a writer killed at a random moment loses no write it
// acknowledged and leaves a sound file, and several writer processes on one file corrupt nothing.
#include "engine/store/KeyValueStore.h"

#include "tests/engine/store/StoreTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <random>
#include <sstream>
#include <string>

// Starts real writer processes on one store file and checks the file from outside once they are
// dead or done. WriterChild spawns the child, collects the round numbers it prints through a pipe,
// and ends it by Kill or Wait. LastAcknowledged turns that output into the last round the child
// reported, so it is asked after Kill or Wait has read the pipe. ExpectWritten then reads those
// rounds back through a newly opened store.
extern char** environ;

namespace {

using engine::KeyValueStore;
using namespace std::chrono_literals;

// A running store_writer_child whose stdout is read through a pipe.
class WriterChild {
public:
    WriterChild(const std::filesystem::path& file, const std::string& prefix, long rounds) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        // posix_spawn takes writable char pointers, so the arguments are local strings that live
        // until the call has returned.
        std::string program = HEXGUARD_STORE_WRITER_CHILD, path = file.string(), count = std::to_string(rounds);
        char* argv[] = {program.data(), path.data(), const_cast<char*>(prefix.c_str()), count.data(), nullptr};
        int rc = posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its own write end, or read would never report end of file after the
        // child exits.
        close(fds[1]);
        _out = fds[0];
        if (rc != 0) throw std::runtime_error("cannot start " + program);
    }
    ~WriterChild() {
        // Kill and Wait set _pid to -1 after reaping. The check matters because kill with pid -1
        // signals every process the user may signal.
        if (_pid > 0) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
        close(_out);
    }
    WriterChild(const WriterChild&) = delete;
    WriterChild& operator=(const WriterChild&) = delete;

    // Reads what the child printed until the deadline passes or the pipe closes.
    void ReadUntil(std::chrono::steady_clock::time_point deadline) {
        while (true) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left <= 0ms) return;
            pollfd fd{_out, POLLIN, 0};
            // A timeout or an interrupted poll goes back to the deadline check. Less than 1 ms
            // left truncates to 0 there and ends the read.
            if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
            char buffer[4096];
            ssize_t got = read(_out, buffer, sizeof buffer);
            if (got <= 0) return;
            _printed.append(buffer, static_cast<std::size_t>(got));
        }
    }

    // The order matters: SIGKILL gives the child no chance to clean up, the pipe keeps what was
    // printed before it, and the drain normally ends at end of file, long before 10 s.
    void Kill() {
        kill(_pid, SIGKILL);
        ReadUntil(std::chrono::steady_clock::now() + 10s);  // numbers already in the pipe were acknowledged
        waitpid(_pid, nullptr, 0);
        _pid = -1;
    }

    // Returns the child's exit code, or -1 when a signal ended it. Reading first keeps the child
    // from blocking on a full pipe.
    int Wait() {
        ReadUntil(std::chrono::steady_clock::now() + 60s);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The highest number printed on a complete line, -1 when none.
    long LastAcknowledged() const {
        long last = -1;
        // Cuts off a number the kill left half printed: "5\n6\n7" becomes "5\n6\n" and gives 6.
        // Without a newline, rfind returns npos, npos + 1 wraps to 0, and the text is empty.
        std::istringstream lines(_printed.substr(0, _printed.rfind('\n') + 1));
        for (std::string line; std::getline(lines, line);) last = std::stol(line);
        return last;
    }

private:
    pid_t _pid = -1;
    int _out = -1;
    std::string _printed;
};

// Every entry the child acknowledged for rounds 0..last holds the value it wrote.
void ExpectWritten(const KeyValueStore& store, const std::string& prefix, long last) {
    // With last = -1 nothing is checked. Round 3 must hold 3, 0.75 and ChildText(3); the default
    // -1 makes a missing number differ from every expected one.
    for (long i = 0; i <= last; ++i) {
        const std::string n = std::to_string(i);
        ASSERT_EQ(store.GetInt(prefix + "int." + n, -1), i) << prefix << n;
        ASSERT_EQ(store.GetFloat(prefix + "float." + n, -1.0f), static_cast<float>(i) * 0.25f) << prefix << n;
        ASSERT_EQ(store.GetString(prefix + "text." + n), storetest::ChildText(i)) << prefix << n;
    }
    if (last >= 0) {
        // At least, not equal: the child may have stored a further round and died before printing
        // it.
        EXPECT_GE(store.GetInt(prefix + "last", -1), last) << prefix;
    }
}

TEST(KeyValueStoreProcess, AWriterKilledAtARandomMomentKeepsEveryAcknowledgedWrite) {
    testsupport::TempDir dir;
    const auto file = dir / "profile.db";
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMs(30, 400);
    std::vector<long> acknowledged;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto delay = std::chrono::milliseconds(delayMs(random));
        {
            // Each round has its own prefix, so a later child cannot rewrite the entries an
            // earlier one is checked for.
            WriterChild child(file, "r" + std::to_string(round) + ".", -1);
            child.ReadUntil(std::chrono::steady_clock::now() + delay);
            child.Kill();
            acknowledged.push_back(child.LastAcknowledged());
        }
        // Checked before Open, because Open moves a damaged file aside and starts a fresh one in
        // its place.
        ASSERT_EQ(storetest::RawDb(file).IntegrityCheck(), "ok");
        auto store = KeyValueStore::Open(file);
        ASSERT_TRUE(store->MovedAsideFile().empty());
        // Earlier rounds' entries must also survive the later kills.
        for (int earlier = 0; earlier <= round; ++earlier)
            ExpectWritten(*store, "r" + std::to_string(earlier) + ".", acknowledged[static_cast<std::size_t>(earlier)]);
    }
    long total = 0;
    // Rounds count from 0, so last = 4 adds 5 and a child that printed nothing (-1) adds 0.
    for (long last : acknowledged) total += last + 1;
    EXPECT_GT(total, 0) << "the child never got to write; the test proved nothing";
}

// All writers start on a file that does not exist yet, so they also race to create it.
TEST(KeyValueStoreProcess, SeveralWriterProcessesOnOneFileCorruptNothing) {
    testsupport::TempDir dir;
    const auto file = dir / "profile.db";
    constexpr long rounds = 100;
    constexpr int writerCount = 6;
    // WriterChild cannot be copied or moved, so the vector holds pointers. All children are
    // started before the first Wait, which lets them overlap.
    std::vector<std::unique_ptr<WriterChild>> writers;
    for (int w = 0; w < writerCount; ++w)
        writers.push_back(std::make_unique<WriterChild>(file, "w" + std::to_string(w) + ".", rounds));
    for (auto& writer : writers) {
        EXPECT_EQ(writer->Wait(), 0) << "a writer failed; its error is on stderr";
        EXPECT_EQ(writer->LastAcknowledged(), rounds - 1);
    }

    EXPECT_EQ(storetest::RawDb(file).IntegrityCheck(), "ok");
    auto store = KeyValueStore::Open(file);
    EXPECT_TRUE(store->MovedAsideFile().empty());
    for (int w = 0; w < writerCount; ++w) ExpectWritten(*store, "w" + std::to_string(w) + ".", rounds - 1);
    EXPECT_EQ(store->GetInt("shared"), rounds - 1);
    // Three entries per round and one "last" per writer, plus the common "shared": 6 * (3 * 100 +
    // 1) + 1 = 1807.
    EXPECT_EQ(store->Keys().size(), static_cast<std::size_t>(writerCount * (3 * rounds + 1) + 1));
}

}  // namespace
