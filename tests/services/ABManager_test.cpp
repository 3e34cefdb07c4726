// Tests of the A/B facade: answers without a provider and before initialisation, the start-up
// routine's timing, OnInit through the dispatcher, failed and cancelled starts, breadcrumbs,
// the record's text form and value parsers, and the development mocks.
#include "src/services/ABManager.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Routine.h"
#include "engine/json/Json.h"
#include "src/core/Breadcrumbs.h"
#include "src/core/Dispatcher.h"
#include "src/services/AB/MockABData.h"
#include "tests/support/FakeABProvider.h"
#include "tests/support/FakeClock.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using testsupport::FakeABProvider;

// Drives the static A/B facade with a fake provider whose start can succeed at once, wait, fail or
// be cancelled, then checks the records it parses and the mocks it converts. A start runs as a
// routine on a scene component, so it moves on with the world's frames, while OnInit arrives
// through the dispatcher on a later step. The facade keeps its provider, state and subscribers
// between calls, so the fixture resets it around each test. The record and mock tests at the end
// need no world and call the data types directly.
class RoutineHost : public engine::Component {};

// Counts captured entries at Error level whose text contains the fragment. Warnings and plain log
// lines with the same text are left out, so an expected count speaks of errors alone.
int CountLines(const testsupport::LogCapture& log, const std::string& fragment) {
    int count = 0;
    for (const auto& entry : log.Entries()) {
        if (entry.type == engine::ConsoleLevel::Error && entry.condition.find(fragment) != std::string::npos) ++count;
    }
    return count;
}

ABParameters Enabled(ABParameterMap parameters) { return ABParameters{true, std::move(parameters)}; }

class ABManagerTest : public testsupport::HeadlessWorld {
protected:
    // The world comes first because stepping and creating objects depend on it. The dispatcher is
    // brought up before a test can start the manager, since OnInit is raised through it.
    void SetUp() override {
        HeadlessWorld::SetUp();
        ABManager::ResetForTests();
        Step(1);
        Dispatcher::Instance();
        host = engine::SceneObject::Create("boot")->AddComponent<RoutineHost>();
    }
    // Subscribers in these tests capture locals by reference, and the facade is static, so it has
    // to let go of them before the next test runs.
    void TearDown() override {
        ABManager::ResetForTests();
        HeadlessWorld::TearDown();
    }

    // A routine that never has to wait is already done when this returns; otherwise it goes on
    // with the following Step calls.
    engine::RoutineHandle StartInit() { return host->StartRoutine(ABManager::InitRoutine()); }

    testsupport::CultureScope culture{"en-US"};
    RoutineHost* host = nullptr;
};

TEST_F(ABManagerTest, WithoutProviderTheStepEndsAtOnceAndEveryQuestionIsNotReady) {
    testsupport::LogCapture log;
    EXPECT_EQ(ABManager::GetParameters("PVP"), ABParameters{});
    EXPECT_EQ(CountLines(log, "[ABManager] AB Provider is not ready"), 1);

    auto routine = StartInit();
    EXPECT_TRUE(routine.IsDone());
    EXPECT_EQ(CountLines(log, "[ABManager] AB Provider is not set"), 1);
    EXPECT_FALSE(ABManager::IsInitialized());

    EXPECT_EQ(ABManager::GetParameters("PVP"), ABParameters{});
    EXPECT_EQ(ABManager::GetParameters("SeasonPass"), ABParameters{});
    // The total covers the whole test: one question before the start and two after it. The "not
    // set" line does not contain this fragment and is counted separately.
    EXPECT_EQ(CountLines(log, "[ABManager] AB Provider is not ready"), 3);
}

TEST_F(ABManagerTest, AProviderReadyAtOnceEndsTheStepWithoutYieldingAndRaisesOnInitLater) {
    auto provider = std::make_shared<FakeABProvider>();
    provider->Set("PVP", Enabled({{"UnlockAt", 3}}));
    ABManager::SetProvider(provider);
    int early = 0;
    ABManager::OnInit.Add([&] { ++early; });
    int removed = 0;
    // The token from Add goes straight to Remove, so this handler is gone before the start and
    // must stay at 0.
    ABManager::OnInit.Remove(ABManager::OnInit.Add([&] { ++removed; }));

    auto routine = StartInit();
    EXPECT_TRUE(routine.IsDone());
    EXPECT_TRUE(ABManager::IsInitialized());
    EXPECT_EQ(early, 0);  // not inside the routine
    Step(1);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(removed, 0);
    Step(2);
    EXPECT_EQ(early, 1);

    int late = 0;
    // A handler added after the raise is called inside Add and gets token 0, so late subscribers
    // do not miss the event.
    EXPECT_EQ(ABManager::OnInit.Add([&] { ++late; }), 0u);
    EXPECT_EQ(late, 1);

    testsupport::LogCapture log;
    EXPECT_EQ(ABManager::GetParameters("PVP"), Enabled({{"UnlockAt", 3}}));
    EXPECT_EQ(ABManager::GetParameters("Unknown"), ABParameters{});  // the provider's own answer
    // Both names reached the provider, in the order asked. The empty log shows that a name it does
    // not know is no error.
    EXPECT_EQ(provider->Asked(), (std::vector<std::string>{"PVP", "Unknown"}));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ABManagerTest, TheStepWaitsFrameByFrameUntilTheProviderIsReady) {
    // In manual mode the start stays pending until the test completes, fails or cancels it.
    auto provider = std::make_shared<FakeABProvider>(FakeABProvider::InitMode::Manual);
    provider->Set("Inters", Enabled({{"LevelWin", true}}));
    ABManager::SetProvider(provider);
    auto routine = StartInit();
    Step(5);
    EXPECT_FALSE(routine.IsDone());
    EXPECT_EQ(provider->InitCalls(), 1);
    EXPECT_EQ(ABManager::GetParameters("Inters"), ABParameters{});
    // The provider already holds a value for this name, yet the facade answers by itself and does
    // not ask it before the start is complete.
    EXPECT_TRUE(provider->Asked().empty());

    provider->CompleteInit();
    Step(1);  // the continuation runs on the main thread; the routine sees it the same frame
    EXPECT_TRUE(ABManager::IsInitialized());
    EXPECT_TRUE(routine.IsDone());
    EXPECT_EQ(ABManager::GetParameters("Inters"), Enabled({{"LevelWin", true}}));
}

TEST_F(ABManagerTest, AFailedOrCancelledStartEndsTheStepAndLeavesEveryTestOff) {
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "failed");
        // The first pass leaves a failed start and its subscriber behind in the static facade, so
        // the second pass needs a reset of its own.
        ABManager::ResetForTests();
        testsupport::LogCapture log;
        auto provider = std::make_shared<FakeABProvider>(FakeABProvider::InitMode::Manual);
        provider->Set("PVP", Enabled({}));
        ABManager::SetProvider(provider);
        int raised = 0;
        ABManager::OnInit.Add([&] { ++raised; });

        // The task is kept to tell a cancelled start from a faulted one; the routine ends the same
        // way in both cases.
        const engine::Task<> task = ABManager::InitAsync();
        auto routine = StartInit();  // a second start asks the provider again; the task is shared
        if (cancel) {
            provider->CancelInit();
        } else {
            provider->FailInit("Could not find GetItemOrDefault method");
        }
        Step(3);

        EXPECT_TRUE(routine.IsDone());
        EXPECT_FALSE(ABManager::IsInitialized());
        EXPECT_EQ(raised, 0);
        EXPECT_EQ(ABManager::GetParameters("PVP"), ABParameters{});
        if (cancel) {
            EXPECT_TRUE(task.IsCanceled());
        } else {
            ASSERT_TRUE(task.IsFaulted());
            // Reading the result throws the stored failure again, here with the provider's type of
            // exception.
            EXPECT_THROW(task.Result(), std::runtime_error);
            // Two error lines, because the direct InitAsync call and the routine each went through
            // the failing start.
            EXPECT_EQ(CountLines(log, "[ABManager] AB Provider failed to initialise: Could not find GetItemOrDefault "
                                      "method"),
                      2);
        }
    }
}

TEST_F(ABManagerTest, AProviderInstalledAfterTheStartIsAskedWithoutInitialisation) {
    ABManager::SetProvider(std::make_shared<FakeABProvider>());
    StartInit();
    // The second provider is in manual mode and is never completed, so it could not become ready
    // by itself. It is still asked, because the facade stays initialised from the first one.
    auto second = std::make_shared<FakeABProvider>(FakeABProvider::InitMode::Manual);
    second->Set("Blessings", Enabled({{"FirstFree", false}}));
    ABManager::SetProvider(second);
    EXPECT_EQ(ABManager::GetParameters("Blessings"), Enabled({{"FirstFree", false}}));
    EXPECT_EQ(second->InitCalls(), 0);
}

TEST_F(ABManagerTest, OperationsLeaveBreadcrumbsWithTheirMemberAndData) {
    ABManager::SetProvider(std::make_shared<FakeABProvider>());
    StartInit();
    ABManager::GetParameters("PVP");
    const std::string trail = Breadcrumbs::Dump();
    // The test calls StartInit alone, so finding both InitRoutine and InitAsync shows that the
    // routine goes through the task version. Presence is checked, not order.
    for (const char* expected : {"Provider=FakeABProvider", "Member=SetProvider", "Member=InitRoutine",
                                 "Member=InitAsync", "Name=PVP", "Member=GetParameters"}) {
        EXPECT_NE(trail.find(expected), std::string::npos) << expected << "\n" << trail;
    }
}

TEST(ABParametersTest, TextFormListsTheFlagAndEveryEntry) {
    testsupport::CultureScope culture{"en-US"};
    struct Case {
        ABParameters record;
        const char* text;
    };
    // Entries come out sorted by name, not in the order given: Mode, Factor, Label, On becomes
    // Factor, Label, Mode, On. A default record and one with an explicit empty map print alike.
    const Case cases[] = {
        {Enabled({{"UnlockAt", 3}}), "IsEnabled: True, Parameters: UnlockAt: 3"},
        {ABParameters{}, "IsEnabled: False, Parameters: "},
        {ABParameters{false, ABParameterMap{}}, "IsEnabled: False, Parameters: "},
        {Enabled({{"Mode", 2}, {"Factor", 1.5f}, {"Label", std::string("x")}, {"On", false}}),
         "IsEnabled: True, Parameters: Factor: 1.5, Label: x, Mode: 2, On: False"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.record.ToString(), c.text);
}

TEST(ABParametersTest, ValueParsersAcceptOnlyWholeValues) {
    EXPECT_EQ(ABParameters::ParseBool("true"), true);
    EXPECT_EQ(ABParameters::ParseBool(" FALSE "), false);
    EXPECT_EQ(ABParameters::ParseBool("1"), std::nullopt);
    EXPECT_EQ(ABParameters::ParseBool("yes"), std::nullopt);
    EXPECT_EQ(ABParameters::ParseInt("4"), 4);
    // Spaces around a number and a single leading sign are accepted; a fraction, an empty text or
    // two signs give no value.
    EXPECT_EQ(ABParameters::ParseInt(" -12 "), -12);
    EXPECT_EQ(ABParameters::ParseInt("+7"), 7);
    EXPECT_EQ(ABParameters::ParseInt("3.5"), std::nullopt);
    // One above the largest 32-bit int, 2147483647: the parser gives no value instead of wrapping.
    EXPECT_EQ(ABParameters::ParseInt("2147483648"), std::nullopt);
    EXPECT_EQ(ABParameters::ParseInt(""), std::nullopt);
    EXPECT_EQ(ABParameters::ParseInt("+-1"), std::nullopt);
    EXPECT_EQ(ABParameters::ParseFloat("1.5"), 1.5f);
    EXPECT_EQ(ABParameters::ParseFloat("600"), 600.0f);
    // The decimal separator is a point. A comma is refused, not read as a separator for thousands,
    // which would give 15.
    EXPECT_EQ(ABParameters::ParseFloat("1,5"), std::nullopt);
    EXPECT_EQ(ABParameters::ParseFloat("inf"), std::nullopt);
}

TEST(MockABDataTest, ParametersConvertByTheirTypeAndBadValuesAreErrors) {
    using Type = MockABData::MockABParameterType;
    struct Case {
        Type type;
        const char* text;
        std::optional<ABValue> value;  // none: an error
    };
    // The declared type decides, not the look of the text: "3.5" is an error as Int and valid as
    // String. The value 9 lies outside the types used here and reaches the path for an unknown
    // type.
    const Case cases[] = {
        {Type::Bool, "true", ABValue(true)},     {Type::Bool, "False", ABValue(false)},
        {Type::Int, "3", ABValue(3)},            {Type::Int, "3.5", std::nullopt},
        {Type::Float, "0.8", ABValue(0.8f)},     {Type::Float, "fast", std::nullopt},
        {Type::String, "3.5", ABValue(std::string("3.5"))}, {static_cast<Type>(9), "1", std::nullopt},
    };
    for (const Case& c : cases) {
        const MockABData::MockABParameter parameter{"P", c.type, c.text};
        if (c.value) {
            EXPECT_EQ(parameter.GetValue(), *c.value) << c.text;
        } else {
            EXPECT_THROW(parameter.GetValue(), std::invalid_argument) << c.text;
        }
    }
}

TEST(MockABDataTest, EnabledMocksReadFromTheAssetConvertToRecords) {
    const auto data = engine::Json::FromJson<MockABData>(R"({"MockData":[
        {"Name":"PVP","EnableMock":true,"ABParameters":{"IsEnabled":true,
            "Parameters":[{"Name":"UnlockAt","Type":1,"Value":"3"}]}},
        {"Name":"Gatcha","EnableMock":false,"ABParameters":{"IsEnabled":true,"Parameters":[]}},
        {"Name":"SkipIt","EnableMock":true,"ABParameters":{"IsEnabled":false,"Parameters":[]}}]})");
    const auto mocks = data.GetAllMocks();
    // EnableMock decides whether an entry is returned, so Gatcha drops out. SkipIt stays although
    // its record says IsEnabled false, since a mock may also force a test off.
    ASSERT_EQ(mocks.size(), 2u);
    EXPECT_EQ(mocks.at("PVP"), Enabled({{"UnlockAt", 3}}));
    EXPECT_EQ(mocks.at("SkipIt"), (ABParameters{false, ABParameterMap{}}));

    MockABData twice = data;
    twice.MockData.push_back(data.MockData.front());
    // PVP is now listed twice with its mock on. That is an error, so neither entry silently wins
    // over the other.
    EXPECT_THROW(twice.GetAllMocks(), std::invalid_argument);
}

}  // namespace
