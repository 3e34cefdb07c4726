// Console log: the replaceable default handler and the notification raised on any thread.
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Runs a counting log handler in place of the default, then checks that a listener hears a worker
// thread until it is removed. Formatted messages and exceptions arrive by different methods and
// keep separate counts. The handler is shared by all callers of Debug, so it has to be put back at
// the end.
struct CountingHandler : engine::ILogHandler {
    int formats = 0;
    int exceptions = 0;
    engine::LogType lastType = engine::LogType::Log;
    void LogFormat(engine::LogType type, std::string_view, const std::source_location&) override {
        ++formats;
        lastType = type;
    }
    void LogException(const std::exception&, const std::source_location&) override { ++exceptions; }
};

TEST(Console, HandlerCanBeReplacedAndToldApartFromTheDefault) {
    EXPECT_TRUE(engine::Debug::IsDefaultHandler(engine::Debug::Handler()));
    auto handler = std::make_shared<CountingHandler>();
    engine::Debug::SetHandler(handler);
    EXPECT_FALSE(engine::Debug::IsDefaultHandler(engine::Debug::Handler()));
    engine::Debug::LogWarning("w");
    engine::Debug::Assert(true, "not logged");
    engine::Debug::Assert(false, "logged");
    engine::Debug::LogException(std::runtime_error("x"));
    // The warning gives 1 and the failed assertion 2; the assertion that holds and the exception
    // add nothing here.
    EXPECT_EQ(handler->formats, 2);
    EXPECT_EQ(handler->lastType, engine::LogType::Assert);
    EXPECT_EQ(handler->exceptions, 1);
    // Later tests would otherwise log into this test's handler.
    engine::Debug::ResetHandler();
    EXPECT_TRUE(engine::Debug::IsDefaultHandler(engine::Debug::Handler()));
}

TEST(Console, EveryMessageIsNotifiedWithItsCallerOnTheLoggingThread) {
    testsupport::LogCapture capture;
    // The callback may run on the worker, so the counter must bear access from two threads.
    std::atomic<int> fromOtherThread{0};
    auto id = engine::Debug::AddMessageReceivedThreaded([&](const engine::LogMessage& message) {
        if (message.condition == "from worker") ++fromOtherThread;
    });
    // The join puts the worker's message first, so "here" is reliably entry 1.
    std::thread([] { engine::Debug::LogError("from worker"); }).join();
    engine::Debug::Log("here");
    // The callback refers to a local counter, so it must be gone before the test returns. The next
    // error then leaves the count at 1 but still reaches the capture, giving 3 entries.
    engine::Debug::RemoveMessageReceivedThreaded(id);
    engine::Debug::LogError("from worker");
    EXPECT_EQ(fromOtherThread.load(), 1);
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].type, engine::LogType::Log);
    // The text must name the file that made the call, not one inside the logger.
    EXPECT_NE(entries[1].stackTrace.find("Debug_test.cpp"), std::string::npos) << entries[1].stackTrace;
}

}  // namespace
