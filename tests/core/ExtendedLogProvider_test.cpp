// Tests of the extended providers: prefix and timestamp in front of each line, the three
// exception formattings, console output of the extended console provider and the settings text.
#include "src/core/ExtendedLogProvider.h"

#include <gtest/gtest.h>

#include "src/core/ConsoleExtendedLogProvider.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LogRecorders.h"

namespace {

using Formatting = LogSettings::ExceptionFormattingType;

// Records what the extended half hands to the writing half.
class WritingProbe : public ExtendedLogProvider {
public:
    using ExtendedLogProvider::ExtendedLogProvider;

    // A record of one call. The flag tells which of the two overrides was called, and fields that
    // call does not supply keep fixed values.
    struct Written {
        bool exception = false;
        LogLevel level = LogLevel::Normal;
        std::string format;
        std::size_t argCount = 0;
        std::exception_ptr error;
    };
    // Kept in call order, which the test of the Logs formatting relies on.
    std::vector<Written> written;

protected:
    void WriteLog(LogLevel logLevel, const engine::Object*, std::string_view format, LogArgs args) override {
        // The format is copied into a string of its own because a string_view does not keep its
        // text alive after the call. Placeholders are stored unfilled.
        written.push_back({false, logLevel, std::string(format), args.Size(), {}});
    }
    void WriteException(std::exception_ptr exception, const engine::Object*) override {
        // The Error level is set by the probe itself and says nothing about the provider. Only the
        // flag and the exception pointer are worth checking here.
        written.push_back({true, LogLevel::Error, {}, 0, std::move(exception)});
    }
};

class ExtendedLogProviderTest : public ::testing::Test {
protected:
    testsupport::CultureScope culture{"en-US"};
    testsupport::FakeClock clock{engine::DateTime(2024, 3, 5, 14, 7, 9, 42, engine::DateTimeKind::Utc)};
};

TEST_F(ExtendedLogProviderTest, PrefixAndTimestampArePutInFrontOfTheFormat) {
    struct Case {
        const char* prefix;
        bool timestamp;
        const char* expected;
    };
    // All four combinations of the two settings. The timestamp goes before the prefix, each is
    // followed by one space, and a part that is off leaves no stray space.
    const Case cases[] = {
        {"", false, "queue {0}"},
        {"[Dispatcher]", false, "[Dispatcher] queue {0}"},
        {"", true, "[2024-03-05T14:07:09.042] queue {0}"},
        {"[Dispatcher]", true, "[2024-03-05T14:07:09.042] [Dispatcher] queue {0}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // A new probe for each case, so the count of one below cannot include lines from an
        // earlier case.
        WritingProbe probe(LogSettings{c.prefix, c.timestamp, Formatting::None});
        probe.Log(LogLevel::Warning, nullptr, "queue {0}", {7});
        ASSERT_EQ(probe.written.size(), 1u);
        EXPECT_EQ(probe.written[0].level, LogLevel::Warning);
        EXPECT_EQ(probe.written[0].format, c.expected);
        EXPECT_EQ(probe.written[0].argCount, 1u);  // filled later by the writer
    }
    WritingProbe plain;  // no settings: no prefix, no timestamp
    plain.Log(LogLevel::Info, nullptr, "as it is", {});
    // at() throws if nothing was written, where [] would read past the end of an empty vector.
    EXPECT_EQ(plain.written.at(0).format, "as it is");
}

TEST_F(ExtendedLogProviderTest, ExceptionFormattingDecidesWhatIsReported) {
    const auto original = std::make_exception_ptr(std::runtime_error("socket closed"));
    const LogSettings settings{"[AdsHandler]", true, Formatting::None};
    const std::string prepared = "[2024-03-05T14:07:09.042] [AdsHandler] socket closed";

    WritingProbe none(settings);
    none.OnException(original, nullptr);
    ASSERT_EQ(none.written.size(), 1u);
    EXPECT_TRUE(none.written[0].exception);
    // Two exception pointers are equal only if they refer to the same exception object. So None
    // passes the original on untouched, and prefix and timestamp are not applied although the
    // settings have them.
    EXPECT_EQ(none.written[0].error, original);

    WritingProbe logs(LogSettings{settings.Prefix, true, Formatting::Logs});
    logs.OnException(original, nullptr);
    ASSERT_EQ(logs.written.size(), 2u);  // reported twice: an error line, then the exception
    EXPECT_FALSE(logs.written[0].exception);
    EXPECT_EQ(logs.written[0].level, LogLevel::Error);
    // The error line carries prefix, timestamp and the exception's own message, already complete
    // and without arguments.
    EXPECT_EQ(logs.written[0].format, prepared);
    EXPECT_EQ(logs.written[0].argCount, 0u);
    // The second report is the original object again, not a wrapper holding the prepared text.
    EXPECT_EQ(logs.written[1].error, original);

    WritingProbe rethrow(LogSettings{settings.Prefix, true, Formatting::ReThrow});
    // In spite of its name, ReThrow lets nothing escape to the caller. It hands a wrapping
    // exception to WriteException instead.
    EXPECT_NO_THROW(rethrow.OnException(original, nullptr));
    ASSERT_EQ(rethrow.written.size(), 1u);
    try {
        // What an exception_ptr holds can only be looked at by throwing it again. Had the original
        // been reported unwrapped, it would end in the last handler and fail the test.
        std::rethrow_exception(rethrow.written[0].error);
    } catch (const ExtendedLogProvider::ReThrownException& wrapped) {
        EXPECT_EQ(std::string(wrapped.what()), prepared);
        // The wrapper changes only the text; the original stays reachable through it.
        EXPECT_EQ(wrapped.InnerException(), original);
    } catch (...) {
        FAIL() << "ReThrow must report the wrapping exception";
    }
}

TEST_F(ExtendedLogProviderTest, ConsoleExtendedProviderWritesFilledLinesToItsHandler) {
    auto handler = std::make_shared<testsupport::RecordingLogHandler>();
    // The handler is shared with the test, which reads back from it what the provider wrote.
    ConsoleExtendedLogProvider provider(LogSettings{"[ABManager]", true, Formatting::ReThrow}, handler);
    EXPECT_EQ(provider.LogHandler(), handler);

    provider.Log(LogLevel::Error, nullptr, "{0} of {1} failed", {3, "five"});
    provider.Log(LogLevel::Info, nullptr, "ready", {});
    provider.OnException(std::make_exception_ptr(std::logic_error("no config")), nullptr);

    auto entries = handler->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].type, engine::ConsoleLevel::Error);
    // Here the placeholders are filled, unlike in the probe: 3 and "five" turn "{0} of {1} failed"
    // into "3 of five failed".
    EXPECT_EQ(entries[0].message, "[2024-03-05T14:07:09.042] [ABManager] 3 of five failed");
    EXPECT_EQ(entries[1].type, engine::ConsoleLevel::Log);
    EXPECT_EQ(entries[1].message, "[2024-03-05T14:07:09.042] [ABManager] ready");
    EXPECT_TRUE(entries[2].exception);
    // The exception's own text is only "no config". The timestamp and prefix come from the wrapper
    // that ReThrow puts around it.
    EXPECT_EQ(entries[2].message, "[2024-03-05T14:07:09.042] [ABManager] no config");
}

TEST_F(ExtendedLogProviderTest, SettingsTextNamesEveryField) {
    // The extra parentheses are needed because the macro would take the commas inside the braces
    // as separators between its arguments.
    EXPECT_EQ((LogSettings{"[Dispatcher]", true, Formatting::ReThrow}.ToString()),
              "Prefix: [Dispatcher], Timestamp: True, ExceptionFormatting: ReThrow");
    EXPECT_EQ(LogSettings{}.ToString(), "Prefix: , Timestamp: False, ExceptionFormatting: None");
    EXPECT_EQ((LogSettings{"p", false, Formatting::Logs}.ToString()),
              "Prefix: p, Timestamp: False, ExceptionFormatting: Logs");
}

}  // namespace
