// Console log: the replaceable default handler and the notification raised on any thread.
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Console.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Swaps the console's handler for one that counts, and listens to messages from a second thread.
// Ordinary entries and exceptions reach the handler through separate methods, so they are counted
// apart. Handler and listeners belong to the console as a whole, so each test takes its own off
// again.
struct CountingHandler : engine::IConsoleHandler {
    int formats = 0;
    int exceptions = 0;
    engine::ConsoleLevel lastType = engine::ConsoleLevel::Log;
    void OnEntry(engine::ConsoleLevel type, std::string_view, const std::source_location&) override {
        ++formats;
        lastType = type;
    }
    void OnException(const std::exception&, const std::source_location&) override { ++exceptions; }
};

TEST(Console, HandlerCanBeReplacedAndToldApartFromTheDefault) {
    EXPECT_TRUE(engine::Console::IsDefaultHandler(engine::Console::Handler()));
    auto handler = std::make_shared<CountingHandler>();
    engine::Console::SetHandler(handler);
    EXPECT_FALSE(engine::Console::IsDefaultHandler(engine::Console::Handler()));
    engine::Console::Warning("w");
    // An assertion that holds logs nothing, so the warning and the failed assertion alone make the
    // 2 entries counted below.
    engine::Console::Assert(true, "not logged");
    engine::Console::Assert(false, "logged");
    engine::Console::Exception(std::runtime_error("x"));
    EXPECT_EQ(handler->formats, 2);
    EXPECT_EQ(handler->lastType, engine::ConsoleLevel::Assert);
    EXPECT_EQ(handler->exceptions, 1);
    // Without this the counting handler would stay installed for later tests.
    engine::Console::ResetHandler();
    EXPECT_TRUE(engine::Console::IsDefaultHandler(engine::Console::Handler()));
}

TEST(Console, EveryMessageIsNotifiedWithItsCallerOnTheLoggingThread) {
    testsupport::LogCapture capture;
    // Atomic because the listener can run on the worker thread.
    std::atomic<int> fromOtherThread{0};
    auto id = engine::Console::AddThreadedListener([&](const engine::LogMessage& message) {
        if (message.condition == "from worker") ++fromOtherThread;
    });
    // Joining first makes sure the worker's message is logged before "here", which fixes the order
    // of the entries.
    std::thread([] { engine::Console::Error("from worker"); }).join();
    engine::Console::Log("here");
    engine::Console::RemoveThreadedListener(id);
    // The removed listener misses this one, so its count stays 1, while the capture still records
    // it as the third entry.
    engine::Console::Error("from worker");
    EXPECT_EQ(fromOtherThread.load(), 1);
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].type, engine::ConsoleLevel::Log);
    EXPECT_NE(entries[1].stackTrace.find("Console_test.cpp"), std::string::npos) << entries[1].stackTrace;
}

}  // namespace
