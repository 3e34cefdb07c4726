// Tests of the breadcrumb trail: entry texts, the caller's file, line and member, the bounded
// trail and its dump, the size rules, the console tracker and concurrent writers.
#include "src/core/Breadcrumbs.h"

#include <regex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/FakeClock.h"

namespace {

// Each test leaves entries through the static functions, then reads the trail back as text and
// compares whole lines or searches them. The dump is newest first, so index 0 is the entry left
// last. The trail belongs to the process and the fixture restores its sizes but not its contents,
// so tests either look only at the first lines or write enough entries to push the older ones out.
// A fake clock holds the time still unless a test advances it, which makes this one stamp valid
// for nearly all expected texts.
constexpr const char* Stamp = "2024-03-05T14:07:09.042";

// Splits the dump at line breaks, giving one element per entry as long as no entry contains a
// break itself. The break that ends the dump adds no empty element.
std::vector<std::string> DumpLines() {
    std::vector<std::string> lines;
    std::istringstream text(Breadcrumbs::Dump());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

// The trail is process-wide: each test starts from the standard sizes and leaves them so.
class BreadcrumbsTest : public ::testing::Test {
protected:
    BreadcrumbsTest() { Restore(); }
    // Ends console tracking here too, so a test that stops early at a failed ASSERT does not leave
    // its subscription to the next one.
    ~BreadcrumbsTest() override {
        Breadcrumbs::UnregisterConsoleLogsTracker();
        Restore();
    }
    // Sets both sizes because changing one can move the other: 100 entries kept, 50 of them
    // dumped.
    static void Restore() {
        Breadcrumbs::SetMaxMemorySize(100);
        Breadcrumbs::SetDumpSize(50);
    }

    // Expected number texts such as "1.5" use the en-US decimal point.
    testsupport::CultureScope culture{"en-US"};
    // The 42 is milliseconds and shows up as ".042" in the stamp.
    testsupport::FakeClock clock{engine::DateTime(2024, 3, 5, 14, 7, 9, 42, engine::DateTimeKind::Utc)};
};

TEST_F(BreadcrumbsTest, EntryTextNamesTimeTypeContentAndExtraData) {
    using Extra = Breadcrumbs::ExtraData;
    struct Case {
        Breadcrumbs::EventData entry;
        const char* text;
    };
    // The entries are built directly, without the trail. Missing and empty extra data print alike,
    // an empty content leaves two spaces after the type, an empty value prints nothing after its
    // "=", and a bool prints as "True".
    const Case cases[] = {
        {{Stamp, Breadcrumbs::EventType::Custom, "Dispatcher CallLater", std::nullopt},
         "[2024-03-05T14:07:09.042] Custom: Dispatcher CallLater (ExtraData: )"},
        {{Stamp, Breadcrumbs::EventType::Step, "", Extra{{"File", std::string("Dispatcher.cpp")},
                                                        {"Line", std::int64_t{42}},
                                                        {"Member", std::string("Enqueue")}}},
         "[2024-03-05T14:07:09.042] Step:  (ExtraData: File=Dispatcher.cpp, Line=42, Member=Enqueue)"},
        {{Stamp, Breadcrumbs::EventType::Log, "shown", Extra{}}, "[2024-03-05T14:07:09.042] Log: shown (ExtraData: )"},
        {{Stamp, Breadcrumbs::EventType::Custom, "values",
          Extra{{"none", std::monostate{}}, {"flag", true}, {"ratio", 1.5}, {"count", std::int64_t{-3}}}},
         "[2024-03-05T14:07:09.042] Custom: values (ExtraData: none=, flag=True, ratio=1.5, count=-3)"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.entry.ToString(), c.text);
}

TEST_F(BreadcrumbsTest, StepEntriesCarryTheCallersFileLineAndMember) {
    // The call must stay on the very next source line, since its number is compared with the one
    // in the entry; anything put between the two breaks the test.
    const int line = __LINE__ + 1;
    Breadcrumbs::Breadcrumb("opened");
    Breadcrumbs::Breadcrumb("kept line", Breadcrumbs::ExtraData{{"Line", std::int64_t{7}}, {"Ad", std::string("x")}});
    // File, line and member given as arguments take the place of the captured ones.
    Breadcrumbs::Breadcrumb("explicit", std::nullopt, "Ads.cpp", 12, "Show");
    Breadcrumbs::Custom("plain");

    auto lines = DumpLines();
    // Entries of earlier tests may follow these four, so the count is only a lower bound.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "[2024-03-05T14:07:09.042] Custom: plain (ExtraData: )");
    EXPECT_EQ(lines[1], "[2024-03-05T14:07:09.042] Step: explicit (ExtraData: File=Ads.cpp, Line=12, Member=Show)");
    // The caller's own "Line" stays; the missing keys follow the caller's pairs.
    EXPECT_EQ(lines[2], "[2024-03-05T14:07:09.042] Step: kept line (ExtraData: Line=7, Ad=x, File=" +
                            std::string(__FILE__) + ", Member=TestBody)");
    EXPECT_EQ(lines[3], "[2024-03-05T14:07:09.042] Step: opened (ExtraData: File=" + std::string(__FILE__) +
                            ", Line=" + std::to_string(line) + ", Member=TestBody)");
}

// Works on signatures as compilers print them, reducing each to the name just before the parameter
// list. Parentheses inside template arguments, as in "std::function<void()>", must not be taken
// for that list. A lambda gives the member that encloses it, template arguments and a "[with ...]"
// tail are dropped, and text without parentheses comes back unchanged.
TEST_F(BreadcrumbsTest, MemberNameIsTheBareFunctionName) {
    struct Case {
        const char* function;
        const char* member;
    };
    const Case cases[] = {
        {"void Dispatcher::ClearQueue()", "ClearQueue"},
        {"static std::optional<engine::Task<TResult> > Dispatcher::Enqueue(std::function<_Res()>) [with TResult = int]",
         "Enqueue"},
        {"std::function<void()> Ads::Callback(int)", "Callback"},
        {"void Dispatcher::Update()::<lambda()>", "Update"},
        {"int main()", "main"},
        {"void Outer::Run<int>(T)", "Run"},
        {"Name", "Name"},
    };
    for (const Case& c : cases) EXPECT_EQ(Breadcrumbs::MemberName(c.function), c.member) << c.function;
}

TEST_F(BreadcrumbsTest, TrailKeepsTheNewestEntriesAndDumpsNewestFirst) {
    // One more than the capacity of 100, which also pushes out whatever earlier tests left.
    for (int i = 1; i <= 101; ++i) Breadcrumbs::Custom("entry " + std::to_string(i));
    // The standard dump size would show just half of the trail; 100 equals the capacity, so the
    // trail itself does not grow.
    Breadcrumbs::SetDumpSize(100);
    auto all = DumpLines();
    ASSERT_EQ(all.size(), 100u);  // the 101st pushed out the 1st
    EXPECT_NE(all.front().find("Custom: entry 101 "), std::string::npos);
    EXPECT_NE(all.back().find("Custom: entry 2 "), std::string::npos);

    Breadcrumbs::SetDumpSize(50);
    auto dumped = DumpLines();
    ASSERT_EQ(dumped.size(), 50u);
    EXPECT_NE(dumped.front().find("entry 101 "), std::string::npos);
    // The 50 newest of entries 2 to 101 are 101 down to 52.
    EXPECT_NE(dumped.back().find("entry 52 "), std::string::npos);
    EXPECT_EQ(Breadcrumbs::Dump().back(), '\n');

    // A trail of three entries dumps all three.
    Breadcrumbs::SetMaxMemorySize(1);
    Breadcrumbs::Custom("a");
    // The trail holds only "a" at this point. A dump size above the capacity of one raises the
    // capacity as well, so "b" and "c" join "a" instead of replacing it.
    Breadcrumbs::SetDumpSize(50);
    Breadcrumbs::Custom("b");
    Breadcrumbs::Custom("c");
    EXPECT_EQ(Breadcrumbs::Dump(),
              "[2024-03-05T14:07:09.042] Custom: c (ExtraData: )\n"
              "[2024-03-05T14:07:09.042] Custom: b (ExtraData: )\n"
              "[2024-03-05T14:07:09.042] Custom: a (ExtraData: )\n");
}

// An entry shows the time it was left at, however long before the dump, and the caller's
// source as it was at the call.
TEST_F(BreadcrumbsTest, EntriesShowTheTimeTheyWereLeftAtNotTheTimeOfTheDump) {
    Breadcrumbs::Custom("first");
    clock.Advance(engine::TimeSpan::FromMilliseconds(1500));
    // As above, the call has to directly follow this line.
    const int line = __LINE__ + 1;
    Breadcrumbs::Breadcrumb();
    // These three minutes must not show in any stamp: the entries keep 09.042 and 09.042 + 1.5 s =
    // 10.542.
    clock.Advance(engine::TimeSpan::FromMinutes(3));

    auto lines = DumpLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[2024-03-05T14:07:10.542] Step:  (ExtraData: File=" + std::string(__FILE__) +
                            ", Line=" + std::to_string(line) + ", Member=TestBody)");
    EXPECT_EQ(lines[1], "[2024-03-05T14:07:09.042] Custom: first (ExtraData: )");
}

// The trail overwrites its oldest entries in place; growing or shrinking it after it wrapped
// keeps the newest entries in their order.
TEST_F(BreadcrumbsTest, AWrappedTrailKeepsItsOrderWhenResized) {
    // 150 entries in 100 places overwrite the first 50, so the trail holds n51 to n150 and its
    // oldest entry is no longer the one stored first when the resize comes.
    for (int i = 1; i <= 150; ++i) Breadcrumbs::Custom("n" + std::to_string(i));
    Breadcrumbs::SetDumpSize(120);  // grows the trail to 120
    for (int i = 151; i <= 180; ++i) Breadcrumbs::Custom("n" + std::to_string(i));
    auto lines = DumpLines();
    ASSERT_EQ(lines.size(), 120u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // After growing, n51 to n180 would be 130 entries for 120 places, so the dump runs from
        // n180 down to n61. The space after the number keeps a search for "n18" from matching
        // "n180".
        EXPECT_NE(lines[i].find("Custom: n" + std::to_string(180 - i) + " "), std::string::npos) << lines[i];
    }
    // Shrinking keeps n178 to n180; the next entry then pushes out n178, which shows that
    // overwriting still takes the oldest first.
    Breadcrumbs::SetMaxMemorySize(3);
    Breadcrumbs::Custom("n181");
    EXPECT_EQ(Breadcrumbs::Dump(),
              "[2024-03-05T14:07:09.042] Custom: n181 (ExtraData: )\n"
              "[2024-03-05T14:07:09.042] Custom: n180 (ExtraData: )\n"
              "[2024-03-05T14:07:09.042] Custom: n179 (ExtraData: )\n");
}

TEST_F(BreadcrumbsTest, SizesFollowEachOtherAndRejectValuesBelowOne) {
    // A dump cannot be larger than the trail, so the trail's size is raised from 100 to 200.
    Breadcrumbs::SetDumpSize(200);
    EXPECT_EQ(Breadcrumbs::MaxMemorySize(), 200);

    for (int i = 1; i <= 30; ++i) Breadcrumbs::Custom("keep " + std::to_string(i));
    // The other direction: shrinking the trail to 10 pulls the dump size down from 200 and keeps
    // the newest ten, 30 to 21.
    Breadcrumbs::SetMaxMemorySize(10);
    EXPECT_EQ(Breadcrumbs::DumpSize(), 10);
    Breadcrumbs::SetDumpSize(10);
    auto lines = DumpLines();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_NE(lines.front().find("keep 30 "), std::string::npos);
    EXPECT_NE(lines.back().find("keep 21 "), std::string::npos);

    // The setter is a plain function pointer, so one table covers both sizes. The param field
    // holds the name of the size, not of the setter.
    struct Case {
        void (*set)(int);
        int value;
        const char* param;
        const char* message;
    };
    const Case cases[] = {
        {&Breadcrumbs::SetMaxMemorySize, 0, "MaxMemorySize", "Max Memory Size must be 1 or higher"},
        {&Breadcrumbs::SetMaxMemorySize, -5, "MaxMemorySize", "Max Memory Size must be 1 or higher"},
        {&Breadcrumbs::SetDumpSize, 0, "DumpSize", "Dump Size must be 1 or higher"},
        {&Breadcrumbs::SetDumpSize, -1, "DumpSize", "Dump Size must be 1 or higher"},
    };
    for (const Case& c : cases) {
        try {
            c.set(c.value);
            // Reached only when the setter did not throw.
            ADD_FAILURE() << c.param << " accepted " << c.value;
        } catch (const Breadcrumbs::ArgumentOutOfRange& error) {
            EXPECT_EQ(error.ParamName(), c.param);
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        // A rejected value must leave both sizes as they were, whichever setter was called.
        EXPECT_EQ(Breadcrumbs::MaxMemorySize(), 10);
        EXPECT_EQ(Breadcrumbs::DumpSize(), 10);
    }
    // The rejected calls have not dropped any entries either.
    EXPECT_EQ(DumpLines().size(), 10u);
}

TEST_F(BreadcrumbsTest, ConsoleTrackerLeavesOneLogEntryPerMessage) {
    Breadcrumbs::RegisterConsoleLogsTracker();
    Breadcrumbs::RegisterConsoleLogsTracker();  // still one subscription
    engine::Console::Warning("low on memory");
    // Joined before tracking ends, so the message from the other thread is certain to be recorded,
    // and as the newest entry.
    std::thread([] { engine::Console::Error("from a callback"); }).join();
    Breadcrumbs::UnregisterConsoleLogsTracker();
    engine::Console::Log("not tracked");

    auto lines = DumpLines();
    ASSERT_GE(lines.size(), 2u);
    // The stack trace varies, so the pattern asks only that it name this source file with a line
    // number and that LogType come after it.
    const std::regex error(R"(\[2024-03-05T14:07:09\.042\] Log: from a callback )"
                           R"(\(ExtraData: Stacktrace=.*Breadcrumbs_test\.cpp:\d+ .*, LogType=Error\))");
    // The match must cover the whole line, so a stack trace containing line breaks would fail
    // here: the dump would have been split inside the entry.
    EXPECT_TRUE(std::regex_match(lines[0], error)) << lines[0];
    EXPECT_NE(lines[1].find("Log: low on memory (ExtraData: Stacktrace="), std::string::npos);
    EXPECT_NE(lines[1].find(", LogType=Warning)"), std::string::npos);
    int lowOnMemory = 0;
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("not tracked"), std::string::npos) << "tracking ended";
        if (line.find("low on memory") != std::string::npos) ++lowOnMemory;
    }
    EXPECT_EQ(lowOnMemory, 1) << "one subscription, one entry";
}

TEST_F(BreadcrumbsTest, ConcurrentWritersNeverGrowTheTrailPastItsCapacity) {
    constexpr int Threads = 8;
    constexpr int PerThread = 400;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        // Dumps over and over while the writers run. The bound of 50 is the dump size, which must
        // hold even for a dump taken between two writes.
        while (!done.load()) {
            auto lines = DumpLines();
            EXPECT_LE(lines.size(), 50u);
        }
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < Threads; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < PerThread; ++i) {
                // Odd numbers go through Custom and even ones through Breadcrumb, so both ways of
                // leaving an entry run against each other.
                if (i % 2) {
                    Breadcrumbs::Custom("w" + std::to_string(t) + ":" + std::to_string(i));
                } else {
                    Breadcrumbs::Breadcrumb("w" + std::to_string(t) + ":" + std::to_string(i));
                }
            }
        });
    }
    for (auto& writer : writers) writer.join();
    // Set only after every writer has finished, so the reader keeps dumping throughout the
    // writing; without it the join below would never return.
    done = true;
    reader.join();

    Breadcrumbs::SetDumpSize(100);
    auto lines = DumpLines();
    // 8 * 400 = 3200 entries went through 100 places, so the trail is full and holds nothing from
    // before this test.
    ASSERT_EQ(lines.size(), 100u);
    // Newest first: each writer's own entries appear in falling order.
    std::vector<int> last(Threads, PerThread);
    // Captures the type, the writer and that writer's entry number, in this order.
    const std::regex entry(R"(\] (Custom|Step): w(\d+):(\d+) \(ExtraData)");
    for (const auto& line : lines) {
        std::smatch match;
        ASSERT_TRUE(std::regex_search(line, match, entry)) << line;
        const int thread = std::stoi(match[2]);
        const int index = std::stoi(match[3]);
        // Starts from 400, one above the highest number, 399. The strict comparison catches a
        // repeated entry as well as a swapped pair; entries of different writers may interleave
        // freely.
        EXPECT_LT(index, last[thread]);
        last[thread] = index;
    }
}

}  // namespace
