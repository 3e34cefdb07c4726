// Tests of the console providers' output (level to console entry, kept handler, argument
// filling) and of the adapter that routes console entries to a provider.
#include "src/core/ConsoleLogProvider.h"

#include <gtest/gtest.h>

#include "src/core/ConsoleExtendedLogProvider.h"
#include "src/core/Logger.h"
#include "tests/support/FakeClock.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/LogRecorders.h"

namespace {

using testsupport::ConsoleHandlerScope;
using testsupport::RecordingLogHandler;
using testsupport::RecordingLogProvider;

// The recorder is handed to the provider as its handler, so entries come back in call order:
// indexes 0 to 3 from the loop, index 4 from the exception.
TEST(ConsoleLogProvider, EachLevelBecomesItsConsoleEntry) {
    auto handler = std::make_shared<RecordingLogHandler>();
    ConsoleLogProvider provider(handler);
    struct Case {
        LogLevel level;
        engine::ConsoleLevel type;
    };
    // Info and Normal both end as Log, so the console entry alone cannot tell these two levels
    // apart.
    const Case cases[] = {{LogLevel::Info, engine::ConsoleLevel::Log},
                          {LogLevel::Normal, engine::ConsoleLevel::Log},
                          {LogLevel::Warning, engine::ConsoleLevel::Warning},
                          {LogLevel::Error, engine::ConsoleLevel::Error}};
    for (const Case& c : cases) provider.Log(c.level, nullptr, "entry", {});
    // An exception takes no level or format: the entry carries the exception itself, and its
    // message is the exception's own text, "thrown".
    provider.OnException(std::make_exception_ptr(std::runtime_error("thrown")), nullptr);

    auto entries = handler->Entries();
    // The size must stop the test when it is wrong, because the lines below index up to
    // entries[4].
    ASSERT_EQ(entries.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(entries[i].type, cases[i].type) << i;
        EXPECT_EQ(entries[i].message, "entry");
    }
    EXPECT_TRUE(entries[4].exception);
    EXPECT_EQ(entries[4].message, "thrown");
}

TEST(ConsoleLogProvider, ArgumentsAreFilledAndUnfittingFormatsAreWrittenUnfilled) {
    // The group separator in {1:N0} depends on the culture: 12500 gives "12,500" under en-US but
    // "12.500" under de-DE, so the culture is fixed for the test.
    testsupport::CultureScope culture("en-US");
    struct Case {
        const char* format;
        std::vector<engine::FormatArg> args;
        const char* line;
    };
    // A format that cannot be filled comes back whole instead of failing. "broken {0" never closes
    // its brace, and "needs {1}" asks for index 1 while its single argument has index 0.
    const Case cases[] = {
        {"{0} towers, {1:N0} coins", {3, 12500}, "3 towers, 12,500 coins"},
        {"json {\"a\":1}", {}, "json {\"a\":1}"},  // no arguments: braces are plain text
        {"broken {0", {1}, "broken {0"},
        {"needs {1}", {1}, "needs {1}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logconsole::FormatLine(c.format, LogArgs(std::span<const engine::FormatArg>(c.args))), c.line);
    }
}

TEST(ConsoleLogProvider, KeepsTheConsoleHandlerOnlyWhenItIsThePlatformDefault) {
    // This provider must be made before the recorder is installed. The choice of handler is made
    // at construction, so it goes on holding the platform's default after the console's handler
    // has changed.
    ConsoleLogProvider withDefault;
    ASSERT_NE(withDefault.LogHandler(), nullptr);
    EXPECT_TRUE(engine::Console::IsDefaultHandler(*withDefault.LogHandler()));

    auto installed = std::make_shared<RecordingLogHandler>();
    // From here the console's handler is not the default one, so both providers made below keep
    // none.
    ConsoleHandlerScope scope(installed);
    ConsoleLogProvider withoutHandler;
    ConsoleExtendedLogProvider extendedWithout(LogSettings{});
    EXPECT_EQ(withoutHandler.LogHandler(), nullptr);
    EXPECT_EQ(extendedWithout.LogHandler(), nullptr);

    // Without a kept handler the entry goes to the console and its installed handler; the
    // kept default handler writes past the installed one.
    withoutHandler.Log(LogLevel::Warning, nullptr, "through the console", {});
    // The default handler is called directly here, so the installed recorder must not see this
    // entry. That is why the count below is one and not two.
    withDefault.Log(LogLevel::Warning, nullptr, "past the console", {});
    auto entries = installed->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "through the console");
}

// Keeping the default handler must not cut off the console's listeners: the capture still hears
// both entries, the first with its argument already filled, "heard {0}" with 1 as "heard 1".
TEST(ConsoleLogProvider, ConsoleListenersHearEntriesOfTheDefaultHandler) {
    ConsoleLogProvider provider;
    testsupport::LogCapture capture;
    provider.Log(LogLevel::Error, nullptr, "heard {0}", {1});
    provider.OnException(std::make_exception_ptr(std::runtime_error("heard too")), nullptr);
    EXPECT_TRUE(capture.Contains(engine::ConsoleLevel::Error, "heard 1"));
    EXPECT_TRUE(capture.Contains(engine::ConsoleLevel::Exception, "heard too"));
}

class ConsoleLoggerAdapterTest : public ::testing::Test {
protected:
    // The console handler and the registered providers are static and would carry over into the
    // next test. Both names are removed after each test, although a test may have registered only
    // one of them, so RemoveProvider has to accept a name that is not registered.
    void TearDown() override {
        engine::Console::ResetHandler();
        for (const char* name : {"Recorder", "DefaultLogger"}) Logger::RemoveProvider(name);
    }
};

TEST_F(ConsoleLoggerAdapterTest, ConsoleKindsBecomeLevelsOfTheNamedProvider) {
    auto recorder = std::make_shared<RecordingLogProvider>();
    Logger::RegisterProvider("Recorder", recorder);
    auto adapter = std::make_shared<ConsoleLoggerAdapter>("Recorder");
    // From here each console write goes through the adapter, which finds its provider by the name
    // "Recorder".
    ConsoleHandlerScope scope(adapter);

    struct Case {
        engine::ConsoleLevel kind;
        LogLevel level;
    };
    // Assert is passed on as Normal, not as Error. The last row casts 9 to show that a value
    // outside the named kinds also falls to Normal.
    const Case cases[] = {
        {engine::ConsoleLevel::Error, LogLevel::Error},         {engine::ConsoleLevel::Assert, LogLevel::Normal},
        {engine::ConsoleLevel::Warning, LogLevel::Warning},     {engine::ConsoleLevel::Log, LogLevel::Normal},
        {engine::ConsoleLevel::Exception, LogLevel::Error},     {static_cast<engine::ConsoleLevel>(9), LogLevel::Normal},
    };
    for (const Case& c : cases) engine::Console::Write(c.kind, "from the console");
    // This differs from the Exception row above, which is written as plain text: here the
    // exception object itself has to arrive. It is written last so that entries.back() finds it.
    engine::Console::Exception(std::runtime_error("console exception"));

    auto entries = recorder->Entries();
    ASSERT_EQ(entries.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(entries[i].level, cases[i].level) << i;
        EXPECT_EQ(entries[i].format, "from the console");
    }
    ASSERT_TRUE(entries.back().exception);
    // An exception_ptr cannot be looked into directly, so it is rethrown and caught to compare its
    // text.
    try {
        std::rethrow_exception(entries.back().exception);
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()), "console exception");
    }
}

TEST_F(ConsoleLoggerAdapterTest, AdoptedProviderIsRegisteredAsDefaultLogger) {
    auto first = std::make_shared<RecordingLogProvider>();
    auto second = std::make_shared<RecordingLogProvider>();
    // Making an adapter from a provider registers that provider under "DefaultLogger", and the
    // adapter then goes by the name. The second adapter therefore takes the name over for both.
    ConsoleLoggerAdapter adapterOne(first);
    ConsoleLoggerAdapter adapterTwo(second);  // replaces the earlier one
    EXPECT_EQ(adapterTwo.Provider(), "DefaultLogger");
    EXPECT_EQ(ConsoleLoggerAdapter().Provider(), "");

    // The entry is sent through the first adapter on purpose. It looks up "DefaultLogger" and
    // reaches the second provider, so the first one's count stays 0.
    adapterOne.OnEntry(engine::ConsoleLevel::Warning, nullptr, "n={0}", {4});
    ASSERT_EQ(second->Count(), 1u);
    EXPECT_EQ(first->Count(), 0u);
    // The recorder's line is the filled text: "n={0}" with 4 gives "n=4".
    EXPECT_EQ(second->Entries()[0].line, "n=4");
    EXPECT_EQ(second->Entries()[0].level, LogLevel::Warning);
}

TEST_F(ConsoleLoggerAdapterTest, RoutingBackToTheConsoleEndsInsteadOfLooping) {
    // The default provider of a fresh run kept the platform's handler, and a provider made
    // while the adapter is installed has none: either way a console entry must end.
    Logger::RegisterProvider("Recorder", std::make_shared<ConsoleLogProvider>());
    ConsoleHandlerScope scope(std::make_shared<ConsoleLoggerAdapter>("Recorder"));
    // The adapter is now the console's handler, so this provider keeps none and writes to the
    // console, which hands the entry back to the adapter. That round trip has to be cut.
    // Registering under the same name replaces the provider made before the scope.
    Logger::RegisterProvider("Recorder", std::make_shared<ConsoleLogProvider>());
    testsupport::LogCapture capture;
    engine::Console::Warning("once around");
    // The exception path makes the same round trip, and returning from this call is what shows
    // that it ends.
    engine::Console::Exception(std::runtime_error("once around too"));
    EXPECT_TRUE(capture.Contains(engine::ConsoleLevel::Warning, "once around"));

    // An adapter naming a provider that does not exist keeps the entry instead of throwing.
    ConsoleHandlerScope missing(std::make_shared<ConsoleLoggerAdapter>("Missing"));
    EXPECT_NO_THROW(engine::Console::Error("kept"));
}

}  // namespace
