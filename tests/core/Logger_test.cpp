// Tests of the provider registry: the reserved console provider, registration, removal,
// the default provider and the routing of every call form.
#include "src/core/Logger.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "src/core/ConsoleLogProvider.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/LogRecorders.h"

namespace {

using testsupport::RecordingLogProvider;

// Registers recorders under test names and leaves the registry as it found it.
class LoggerTest : public ::testing::Test {
protected:
    // The registry is static and shared by the whole test process, so a default or a name left
    // behind would leak into the next test. Removing a name that was never registered does
    // nothing, which lets one fixed list serve all tests. A test that registers under a new name
    // must add it to this list.
    void TearDown() override {
        Logger::SetDefaultLogger(Logger::ReservedProviderName);
        for (const char* name : {"Recorder", "Other", "Churn"}) Logger::RemoveProvider(name);
    }

    // Returns the recorder that was handed to the registry. The shared pointer keeps it readable
    // for the test even after the registry has replaced or removed it.
    std::shared_ptr<RecordingLogProvider> Register(const char* name) {
        auto provider = std::make_shared<RecordingLogProvider>();
        Logger::RegisterProvider(name, provider);
        return provider;
    }
};

TEST_F(LoggerTest, FreshRegistryRoutesToTheReservedConsoleProviderUnchanged) {
    Logger::DummyInit();
    EXPECT_EQ(Logger::DefaultLogger(), "Console");
    EXPECT_TRUE(Logger::HasProvider("Console"));

    testsupport::LogCapture capture;
    Logger::LogInfo("plain {0} line");  // a message without arguments is never expanded
    Logger::LogWarning("watch out");
    Logger::LogError("broken");

    auto entries = capture.Entries();
    // Fatal on a mismatch, because the lines below index the entries without further checks.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].type, engine::ConsoleLevel::Log);
    EXPECT_EQ(entries[0].condition, "plain {0} line");
    EXPECT_EQ(entries[1].type, engine::ConsoleLevel::Warning);
    EXPECT_EQ(entries[1].condition, "watch out");
    EXPECT_EQ(entries[2].type, engine::ConsoleLevel::Error);
    EXPECT_EQ(entries[2].condition, "broken");
}

TEST_F(LoggerTest, TheReservedNameCanBeNeitherReplacedNorRemoved) {
    // Both operations must report this same text, so one string serves both halves of the test.
    const std::string expected = "Provider 'Console' is a preserved name, it cannot be changed";
    try {
        Logger::RegisterProvider("Console", std::make_shared<RecordingLogProvider>());
        // FAIL records a fatal failure and returns from the test, so a call that does not throw
        // cannot slip past the catch block unnoticed.
        FAIL() << "registering the reserved name must throw";
    } catch (const PreservedProviderNameException& error) {
        EXPECT_EQ(std::string(error.what()), expected);
        EXPECT_EQ(error.Provider(), "Console");
    }
    try {
        Logger::RemoveProvider("Console");
        FAIL() << "removing the reserved name must throw";
    } catch (const PreservedProviderNameException& error) {
        EXPECT_EQ(std::string(error.what()), expected);
    }

    // The console provider is still the one in place.
    testsupport::LogCapture capture;
    // This call names no provider and so goes to the default, Console. Had the recorder above
    // taken that name, the line would have ended in the recorder and the engine's log capture
    // would stay empty.
    Logger::Log("still here");
    EXPECT_TRUE(capture.Contains(engine::ConsoleLevel::Log, "still here"));
}

TEST_F(LoggerTest, EmptyProviderNameMeansTheDefaultAndUnknownNamesThrow) {
    auto recorder = Register("Recorder");
    // The default is moved away from Console, so that the recorder receives the entry only if the
    // empty name really resolves to the current default.
    Logger::SetDefaultLogger("Recorder");

    Logger::OnEntry("", LogLevel::Warning, nullptr, "to default", {});
    ASSERT_EQ(recorder->Count(), 1u);
    EXPECT_EQ(recorder->Entries()[0].format, "to default");

    try {
        Logger::OnEntry("Nope", LogLevel::Info, nullptr, "lost", {});
        FAIL() << "an unregistered provider must throw";
    } catch (const LogProviderNotFoundException& error) {
        EXPECT_EQ(std::string(error.what()), "Provider 'Nope' could not be found");
        EXPECT_EQ(error.Provider(), "Nope");
    }
    // Exceptions go through the same name check as entries: an unknown provider throws and does
    // not fall back to the default.
    EXPECT_THROW(Logger::OnException("Nope", std::make_exception_ptr(std::runtime_error("x")), nullptr),
                 LogProviderNotFoundException);

    // The name is checked before anything changes. After the throw the default is still Recorder,
    // not Nope and not Console.
    EXPECT_THROW(Logger::SetDefaultLogger("Nope"), LogProviderNotFoundException);
    EXPECT_EQ(Logger::DefaultLogger(), "Recorder");
    // A null provider is refused with a different exception type, and the refused call must not
    // leave an entry under the name.
    EXPECT_THROW(Logger::RegisterProvider("Other", nullptr), std::invalid_argument);
    EXPECT_FALSE(Logger::HasProvider("Other"));
}

TEST_F(LoggerTest, RegisteringUnderAUsedNameReplacesTheFirstProvider) {
    auto first = Register("Recorder");
    auto second = Register("Recorder");
    // The provider is looked up by name at the time of the call, so only the later registration
    // gets the line: 0 entries in the first recorder, 1 in the second.
    Logger::Log("Recorder", "hello", nullptr, {});
    EXPECT_EQ(first->Count(), 0u);
    EXPECT_EQ(second->Count(), 1u);
}

TEST_F(LoggerTest, RemovingTheDefaultProviderMakesConsoleTheDefaultAgain) {
    Register("Recorder");
    Register("Other");
    Logger::SetDefaultLogger("Recorder");

    // Removing a provider that is not the default must leave the default alone; only the removal
    // of Recorder further down switches it back to Console.
    Logger::RemoveProvider("Other");
    EXPECT_EQ(Logger::DefaultLogger(), "Recorder");
    Logger::RemoveProvider("NeverRegistered");  // does nothing
    Logger::RemoveProvider("Recorder");
    EXPECT_FALSE(Logger::HasProvider("Recorder"));
    EXPECT_EQ(Logger::DefaultLogger(), "Console");
}

TEST_F(LoggerTest, EveryCallFormReachesTheProviderWithItsLevelContextAndArguments) {
    auto recorder = Register("Recorder");
    Logger::SetDefaultLogger("Recorder");
    // This fixture does not derive from HeadlessWorld, so the test sets up the engine state for
    // its scene object by itself and resets it again as its last step.
    engine::Runtime::Reset();
    engine::HeadlessRunner runner;  // the context is a real scene object
    const engine::Object* context = engine::SceneObject::Create("Context");

    // The call is a plain function pointer, so the lambdas in the table can capture nothing; the
    // context reaches them as the parameter instead. A false withContext means that the provider
    // must see a null context. The line is the text after the arguments are filled in.
    struct Case {
        const char* name;
        void (*call)(const engine::Object*);
        LogLevel level;
        bool withContext;
        std::string line;
    };
    // The first two rows differ only in the argument list: without one "a {0}" stays as it is,
    // with {1} it becomes "a 1". Further down, "c {0}{1}" with 2 and "y" gives "c 2y", and a bool
    // prints with a capital letter, as "True". Rows that name no provider depend on Recorder being
    // the default.
    const Case cases[] = {
        {"LogInfo(message)", [](const engine::Object*) { Logger::LogInfo("a {0}"); }, LogLevel::Info, false, "a {0}"},
        {"LogInfo(format, args)", [](const engine::Object*) { Logger::LogInfo("a {0}", {1}); }, LogLevel::Info, false,
         "a 1"},
        {"Log(format, context, args)", [](const engine::Object* c) { Logger::Log("b {0}", c, {"x"}); },
         LogLevel::Normal, true, "b x"},
        {"LogWarning(provider, ...)",
         [](const engine::Object* c) { Logger::LogWarning("Recorder", "c {0}{1}", c, {2, "y"}); }, LogLevel::Warning,
         true, "c 2y"},
        {"LogError(format, args)", [](const engine::Object*) { Logger::LogError("d {0}", {true}); }, LogLevel::Error,
         false, "d True"},
        {"OnEntry(level, format, args)", [](const engine::Object*) { Logger::OnEntry(LogLevel::Info, "e", {}); },
         LogLevel::Info, false, "e"},
        {"OnEntry(level, context, ...)",
         [](const engine::Object* c) { Logger::OnEntry(LogLevel::Warning, c, "f", {}); }, LogLevel::Warning, true,
         "f"},
        {"OnEntry(provider, level, ...)",
         [](const engine::Object*) { Logger::OnEntry("Recorder", LogLevel::Error, "g", {}); }, LogLevel::Error,
         false, "g"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is not cleared between rows, so a row is judged by the growth of the count.
        // Exactly one new entry is required before back() is read; otherwise the entry of the
        // previous row could be checked by mistake.
        const std::size_t before = recorder->Count();
        c.call(context);
        ASSERT_EQ(recorder->Count(), before + 1);
        auto entry = recorder->Entries().back();
        EXPECT_EQ(entry.level, c.level);
        EXPECT_EQ(entry.context, c.withContext ? context : nullptr);
        EXPECT_EQ(entry.line, c.line);
    }

    // Two exception_ptr values compare equal when they refer to the same exception object, so the
    // check below proves that the provider got this very exception and not a rebuilt one.
    auto failure = std::make_exception_ptr(std::logic_error("bad"));
    Logger::OnException(failure);
    Logger::OnException(failure, context);
    auto entries = recorder->Entries();
    ASSERT_GE(entries.size(), 2u);
    // The second to last entry comes from the call without a context, the last one from the call
    // with it.
    EXPECT_EQ(entries[entries.size() - 2].exception, failure);
    EXPECT_EQ(entries.back().context, context);
    engine::Runtime::Reset();
}

TEST_F(LoggerTest, RegistrationsOnOtherThreadsDoNotDisturbConcurrentLogCalls) {
    auto recorder = Register("Recorder");
    std::atomic<bool> stop{false};
    // Adds and removes an unrelated name in a tight loop, so that the set of providers keeps
    // changing while the writers look up Recorder in it.
    std::thread churn([&] {
        while (!stop.load()) {
            Logger::RegisterProvider("Churn", std::make_shared<RecordingLogProvider>());
            Logger::RemoveProvider("Churn");
        }
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([] {
            for (int i = 0; i < 500; ++i) Logger::Log("Recorder", "line {0}", nullptr, {i});
        });
    }
    for (auto& writer : writers) writer.join();
    // Set only after all writers have finished, so the registry keeps changing for as long as
    // lines are written. The join must follow before the end of the test, because the thread uses
    // the local flag by reference.
    stop = true;
    churn.join();
    // Four writers with 500 lines each make 2000. A lost line and a doubled line would both change
    // the count.
    EXPECT_EQ(recorder->Count(), 2000u);
}

}  // namespace
