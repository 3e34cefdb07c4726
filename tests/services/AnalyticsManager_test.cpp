// Tests of the analytics hub: initialisation with and without providers, the buffer of early
// events and its replay, OnInit, registration before and after start, the important-only
// filter, per-provider copies, failing providers, the log lines, reports from a second thread and
// providers and handlers that wait for a thread of their own while it reports.
#include "src/services/AnalyticsManager.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/FakeAnalyticsProvider.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using testsupport::FakeAnalyticsProvider;
using Lines = std::vector<std::string>;

// Drives the static hub inside a headless world, whose Step runs main-thread frames. A test needs
// a Step wherever a provider's task ends later than the call that started it, because the hub
// picks up the completion on the main thread.
class AnalyticsManagerTest : public testsupport::HeadlessWorld {
protected:
    // The hub's state outlives a test, so it is reset on both sides. The world is set up before
    // the hub is reset and torn down after it, so both resets happen while the world exists.
    void SetUp() override {
        HeadlessWorld::SetUp();
        AnalyticsManager::ResetForTests();
    }
    void TearDown() override {
        AnalyticsManager::ResetForTests();
        HeadlessWorld::TearDown();
    }

    // The provider's Init task is already complete when it is returned, so a test that uses only
    // these needs no Step to get the hub started.
    static std::shared_ptr<FakeAnalyticsProvider> Immediate(const std::string& key) {
        return std::make_shared<FakeAnalyticsProvider>(key);
    }
    // The provider's Init task stays open until the test calls CompleteInit or FailInit, which
    // lets a test look at the hub while it is still waiting.
    static std::shared_ptr<FakeAnalyticsProvider> Manual(const std::string& key) {
        return std::make_shared<FakeAnalyticsProvider>(key, FakeAnalyticsProvider::InitMode::Manual);
    }
};

// With nobody to wait for, the start must not be put off to a later frame: OnInit has to be raised
// before Init returns. The order vector shows this, as "OnInit" is pushed ahead of "returned".
TEST_F(AnalyticsManagerTest, WithoutProvidersInitCompletesInsideTheCall) {
    std::vector<std::string> order;
    AnalyticsManager::OnInit.Add([&] { order.push_back("OnInit"); });
    AnalyticsManager::Custom("early", {});
    EXPECT_FALSE(AnalyticsManager::IsInitialized());

    AnalyticsManager::Init();
    order.push_back("returned");

    EXPECT_TRUE(AnalyticsManager::IsInitialized());
    EXPECT_EQ(order, (Lines{"OnInit", "returned"}));
    // A provider registered now sees nothing of what was replayed to nobody.
    auto late = Immediate("late");
    AnalyticsManager::RegisterProvider(late);
    AnalyticsManager::LevelStarted(2);
    EXPECT_EQ(late->Lines(), (Lines{"LevelStarted(2)"}));
}

// Three events are buffered before the start, two more come from the OnInit handler and one
// follows live. The provider therefore holds five events after the replay and six at the end.
TEST_F(AnalyticsManagerTest, EarlyEventsReachAProviderInOrderOnceItsTaskCompletes) {
    auto provider = Manual("A");
    AnalyticsManager::RegisterProvider(provider);
    AnalyticsManager::ScreenView("screen.menu", true, AnalyticsParameters{{"Falkrim_Placement", "Menu"}});
    AnalyticsManager::LevelStarted(4, AnalyticsParameters{{"Mode", "normal"}, {"Stage", 4}});
    AnalyticsManager::Custom("card_shown");
    // The OnInit handler's events go out before the replayed ones.
    AnalyticsManager::OnInit.Add([] {
        AnalyticsManager::SetUserId("user-1");
        AnalyticsManager::GameLoaded();
    });

    AnalyticsManager::Init();
    EXPECT_EQ(provider->InitCalls(), 1);
    // Frames alone must not finish the start. While the provider's task is open the hub stays
    // uninitialised and delivers nothing, however many frames pass.
    Step(3);
    EXPECT_FALSE(AnalyticsManager::IsInitialized());
    EXPECT_TRUE(provider->Events().empty());

    provider->CompleteInit();
    EXPECT_FALSE(AnalyticsManager::IsInitialized());  // the rest runs on the main thread
    Step(1);

    ASSERT_TRUE(AnalyticsManager::IsInitialized());
    EXPECT_EQ(provider->Lines(), (Lines{"SetUserId(user-1)", "GameLoaded()", "ScreenView(screen.menu|True)",
                                        "LevelStarted(4)", "Custom(card_shown)"}));
    const auto events = provider->Events();
    // Indices 0 and 1 belong to the handler's SetUserId and GameLoaded, so the buffered events
    // start at 2. Their parameters must come through the buffer intact, and an event raised
    // without any must arrive with an empty map.
    EXPECT_EQ(events[2].parameters, (AnalyticsParameters{{"Falkrim_Placement", "Menu"}}));
    EXPECT_EQ(events[3].parameters, (AnalyticsParameters{{"Mode", "normal"}, {"Stage", 4}}));
    EXPECT_TRUE(events[4].parameters.empty());

    // The buffer is replayed once; later events go straight through.
    AnalyticsManager::LevelFailed(4, "fail");
    EXPECT_EQ(provider->Lines().back(), "LevelFailed(4|fail)");
    EXPECT_EQ(provider->Events().size(), 6u);
}

// OnInit behaves as a one-time signal: a handler added before the start is stored under an id,
// while one added afterwards runs inside Add itself.
TEST_F(AnalyticsManagerTest, OnInitKeepsHandlersUntilRaisedAndCallsLateOnesAtOnce) {
    int kept = 0;
    int removed = 0;
    AnalyticsManager::OnInit.Add([&] { ++kept; });
    const auto id = AnalyticsManager::OnInit.Add([&] { ++removed; });
    EXPECT_TRUE(AnalyticsManager::OnInit.Remove(id));
    // The id is used up by the first Remove, so a second call with it reports that nothing was
    // found.
    EXPECT_FALSE(AnalyticsManager::OnInit.Remove(id));

    AnalyticsManager::Init();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(removed, 0);

    int late = 0;
    // An id of 0 means the handler was run and not stored, so there is nothing to remove later.
    EXPECT_EQ(AnalyticsManager::OnInit.Add([&] { ++late; }), 0u);  // nothing kept
    EXPECT_EQ(late, 1);
    AnalyticsManager::Init();  // a second start raises nothing again
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(late, 1);
}

// Once the hub has started there is no buffer for a newcomer. Events raised between its
// registration and the frame that appends it go only to the providers already active, and the
// newcomer never gets them.
TEST_F(AnalyticsManagerTest, LateProviderWaitsForItsOwnInitAndMissesEarlierEvents) {
    AnalyticsManager::Init();
    auto first = Immediate("first");
    AnalyticsManager::RegisterProvider(first);
    AnalyticsManager::LevelStarted(1);

    auto late = Manual("late");
    AnalyticsManager::RegisterProvider(late);
    EXPECT_EQ(late->InitCalls(), 1);
    // Level 2 is raised while the late task is open and level 3 after it completes but before a
    // frame has run. Both are lost to the late provider, and only level 4, raised after Step,
    // reaches it.
    AnalyticsManager::LevelStarted(2);  // before its task completes
    late->CompleteInit();
    AnalyticsManager::LevelStarted(3);  // completed, but the append runs on the main thread
    Step(1);
    AnalyticsManager::LevelStarted(4);

    EXPECT_EQ(first->Lines(), (Lines{"LevelStarted(1)", "LevelStarted(2)", "LevelStarted(3)", "LevelStarted(4)"}));
    EXPECT_EQ(late->Lines(), (Lines{"LevelStarted(4)"}));
    // The count includes the late provider once it has been appended.
    EXPECT_EQ(AnalyticsManager::ProviderCount(), 2u);
}

// A provider's identity is its key, not its object. That holds for registering, where the first
// object with a key stays, and for unregistering, where a different object with the same key
// removes the registered one.
TEST_F(AnalyticsManagerTest, DuplicateKeysAreIgnoredAndUnregisterRemovesByKey) {
    auto original = Immediate("Pellwater");
    auto twin = Immediate("Pellwater");
    AnalyticsManager::RegisterProvider(original);
    AnalyticsManager::RegisterProvider(twin);
    // A null provider is ignored, so the count stays at 1.
    AnalyticsManager::RegisterProvider(nullptr);
    EXPECT_EQ(AnalyticsManager::ProviderCount(), 1u);

    AnalyticsManager::Init();
    AnalyticsManager::RegisterProvider(twin);  // also after start: its Init is never called
    EXPECT_EQ(twin->InitCalls(), 0);
    AnalyticsManager::GameLoaded();
    EXPECT_EQ(original->Lines(), (Lines{"GameLoaded()"}));
    EXPECT_TRUE(twin->Lines().empty());

    // This is a fresh object whose key matches nothing registered, so the call must leave the list
    // as it is.
    AnalyticsManager::UnregisterProvider(Immediate("other"));
    EXPECT_EQ(AnalyticsManager::ProviderCount(), 1u);
    AnalyticsManager::UnregisterProvider(twin);  // same key removes the registered one
    EXPECT_EQ(AnalyticsManager::ProviderCount(), 0u);
    AnalyticsManager::GameLoaded();
    EXPECT_EQ(original->Lines().size(), 1u);
}

// Five kinds are subject to the OnlyImportant filter and fourteen are not. Each case is raised in
// three rounds: buffered with the switch off, raised while buffering with it on, and raised live
// with it on. The provider must end with 3 x 14 = 42 lines.
TEST_F(AnalyticsManagerTest, OnlyImportantDropsTheFiveHighVolumeKindsAlsoAtReplay) {
    // Pairs a call with the line the fake provider records for it. The filtered flag says whether
    // OnlyImportant drops that kind.
    struct Case {
        const char* line;
        std::function<void()> raise;
        bool filtered;
    };
    const std::vector<Case> cases = {
        {"ChangedSettings(Haptics|False)", [] { AnalyticsManager::ChangedSettings("Haptics", "False"); }, true},
        {"ScreenView(popup.shop|False)", [] { AnalyticsManager::ScreenView("popup.shop", false); }, true},
        {"ChallengeCompleted(q1)", [] { AnalyticsManager::ChallengeCompleted("q1"); }, true},
        {"ResourceChanged(currency.coins|-50|shop)",
         [] { AnalyticsManager::ResourceChanged("currency.coins", -50, "shop"); }, true},
        {"ItemChanged(card|1|quest)", [] { AnalyticsManager::ItemChanged("card", 1, "quest"); }, true},
        {"GameLoaded()", [] { AnalyticsManager::GameLoaded(); }, false},
        {"OpenedFromNotification()", [] { AnalyticsManager::OpenedFromNotification(); }, false},
        {"OnNotification(n1)", [] { AnalyticsManager::OnNotification("n1"); }, false},
        {"LevelStarted(3)", [] { AnalyticsManager::LevelStarted(3); }, false},
        {"LevelFailed(3|fail)", [] { AnalyticsManager::LevelFailed(3, "fail"); }, false},
        {"LevelCompleted(3|win)", [] { AnalyticsManager::LevelCompleted(3, "win"); }, false},
        {"StageStarted(3|2)", [] { AnalyticsManager::StageStarted(3, 2); }, false},
        {"StageFailed(3|2|giveup)", [] { AnalyticsManager::StageFailed(3, 2, "giveup"); }, false},
        {"StageCompleted(3|2|win)", [] { AnalyticsManager::StageCompleted(3, 2, "win"); }, false},
        {"RewardedOffered(revive)", [] { AnalyticsManager::RewardedOffered("revive"); }, false},
        {"RewardedTriggered(revive)", [] { AnalyticsManager::RewardedTriggered("revive"); }, false},
        {"RewardedFinished(revive|True)", [] { AnalyticsManager::RewardedFinished("revive", true); }, false},
        {"InterstitialTriggered(card-select)", [] { AnalyticsManager::InterstitialTriggered("card-select"); }, false},
        {"Custom(card_picked)", [] { AnalyticsManager::Custom("card_picked"); }, false},
    };
    auto provider = Manual("A");
    AnalyticsManager::RegisterProvider(provider);

    // Buffered with the switch off, then the switch goes on before the replay.
    for (const Case& c : cases) c.raise();
    // The first round is already in the buffer at this point. Its filtered kinds must still be
    // missing at the end, so the switch has to be checked again at replay and not just when an
    // event is raised.
    AnalyticsManager::OnlyImportant = true;
    // Raised with the switch on while buffering: dropped at once.
    for (const Case& c : cases) c.raise();
    AnalyticsManager::Init();
    provider->CompleteInit();
    Step(1);
    // And once more, live.
    for (const Case& c : cases) c.raise();

    Lines important;
    for (const Case& c : cases) {
        if (!c.filtered) important.push_back(c.line);
    }
    Lines expected;
    // The rounds must come out one after another in raise order, so the expected list is the
    // important lines repeated three times.
    for (int round = 0; round < 3; ++round) expected.insert(expected.end(), important.begin(), important.end());
    EXPECT_EQ(provider->Lines(), expected);

    // With the switch off again the full list must get through live, which shows that the filter
    // follows the current value and leaves no lasting effect. The provider is cleared first so
    // that only this round is compared.
    AnalyticsManager::OnlyImportant = false;
    provider->Clear();
    for (const Case& c : cases) c.raise();
    Lines all;
    for (const Case& c : cases) all.push_back(c.line);
    EXPECT_EQ(provider->Lines(), all);
}

// The greedy provider is registered first, so its edits would show up in the other provider's
// events if both were handed the same map.
TEST_F(AnalyticsManagerTest, EachProviderGetsItsOwnCopyOfTheParameters) {
    auto greedy = Immediate("greedy");
    auto other = Immediate("other");
    // The callback gets the parameters by mutable reference, so it changes whatever map the hub
    // passed to this provider.
    greedy->SetOnEvent([](const std::string&, AnalyticsParameters& copy) {
        copy.erase("Stage");
        copy["added"] = true;
    });
    AnalyticsManager::RegisterProvider(greedy);
    AnalyticsManager::RegisterProvider(other);
    AnalyticsManager::Init();

    const AnalyticsParameters callers{{"Stage", 7}, {"Mode", "pvp"}};
    AnalyticsManager::StageCompleted(7, 0, "win", callers);
    // The second report uses the same caller map, so a change that leaked back to the caller
    // during the first one would show up here too.
    AnalyticsManager::StageCompleted(7, 1, "win", callers);

    EXPECT_EQ(callers, (AnalyticsParameters{{"Stage", 7}, {"Mode", "pvp"}}));
    ASSERT_EQ(other->Events().size(), 2u);
    for (const auto& event : other->Events()) EXPECT_EQ(event.parameters, callers);
}

// A failed task counts as finished for the purpose of waiting: the hub logs it and goes on waiting
// for the rest. After the failure plus one frame it is still uninitialised, and it starts only
// once the healthy provider completes.
TEST_F(AnalyticsManagerTest, AFailedStartupInitIsLoggedAndDoesNotHoldUpTheOthers) {
    testsupport::LogCapture log;
    auto broken = Manual("broken");
    auto healthy = Manual("healthy");
    AnalyticsManager::RegisterProvider(broken);
    AnalyticsManager::RegisterProvider(healthy);
    AnalyticsManager::LevelStarted(1);
    AnalyticsManager::Init();

    broken->FailInit("sdk missing");
    Step(1);
    EXPECT_FALSE(AnalyticsManager::IsInitialized());  // still waits for the healthy one
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Error, "[Analytics] Error on init of provider (broken):\n sdk missing"));

    healthy->CompleteInit();
    Step(1);
    EXPECT_TRUE(AnalyticsManager::IsInitialized());
    EXPECT_EQ(healthy->Lines(), (Lines{"LevelStarted(1)"}));
    // Like a late provider whose init failed, it stays registered.
    EXPECT_EQ(broken->Lines(), (Lines{"LevelStarted(1)"}));
}

// The only provider fails, yet OnInit must still be raised. The failure happens inside the call,
// so no frame is needed before the handler has run.
TEST_F(AnalyticsManagerTest, EveryProviderFailingStillCompletesTheStart) {
    testsupport::LogCapture log;
    struct Throwing : FakeAnalyticsProvider {
        Throwing() : FakeAnalyticsProvider("throwing") {}
        // This is an ordinary function and not a coroutine, so the exception leaves the Init call
        // itself and no Task is ever returned. FailInit covers the other route, where the failure
        // arrives through the task.
        engine::Task<> Init() override { throw std::runtime_error("no config"); }
    };
    AnalyticsManager::RegisterProvider(std::make_shared<Throwing>());
    bool ready = false;
    AnalyticsManager::OnInit.Add([&] { ready = true; });
    AnalyticsManager::Init();
    EXPECT_TRUE(ready);
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Error, "Error on init of provider (throwing):\n no config"));
}

// The set of providers being waited for can grow during the start. Completing the first is not
// enough, since the second was initialised on registration and holds up the start as well. Both
// then receive the event that was buffered in the meantime.
TEST_F(AnalyticsManagerTest, ProviderRegisteredWhileInitWaitsIsInitialisedAndWaitedFor) {
    auto first = Manual("first");
    AnalyticsManager::RegisterProvider(first);
    AnalyticsManager::Init();
    auto second = Manual("second");
    AnalyticsManager::RegisterProvider(second);
    EXPECT_EQ(second->InitCalls(), 1);
    AnalyticsManager::Custom("early");

    first->CompleteInit();
    Step(1);
    EXPECT_FALSE(AnalyticsManager::IsInitialized());
    second->CompleteInit();
    Step(1);
    EXPECT_TRUE(AnalyticsManager::IsInitialized());
    EXPECT_EQ(first->Lines(), (Lines{"Custom(early)"}));
    EXPECT_EQ(second->Lines(), (Lines{"Custom(early)"}));
}

// A provider that fails after the start is reported at Log level with ShowLogs switched on, unlike
// a failure at start-up, which is logged as an Error. It is appended all the same and gets the
// next event.
TEST_F(AnalyticsManagerTest, FailedLateInitIsLoggedWithShowLogsAndTheProviderAppendedAnyway) {
    testsupport::LogCapture log;
    AnalyticsManager::ShowLogs = true;
    AnalyticsManager::Init();
    auto late = Manual("late");
    AnalyticsManager::RegisterProvider(late);
    late->FailInit("timeout");
    Step(1);
    AnalyticsManager::GameLoaded();
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Log, "[Analytics] Error on init of new provider:\n timeout"));
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Log, "[Analytics] Provider registered (late)"));
    EXPECT_EQ(late->Lines(), (Lines{"GameLoaded()"}));
}

// The faulty provider is registered first, so the exception is thrown before the healthy one has
// had its turn. The hub has to catch it per provider, log the provider's key and the event's name,
// and carry on.
TEST_F(AnalyticsManagerTest, AThrowingProviderDoesNotStopDeliveryToTheOthers) {
    testsupport::LogCapture log;
    auto faulty = Immediate("faulty");
    auto healthy = Immediate("healthy");
    faulty->SetOnEvent([](const std::string&, AnalyticsParameters&) { throw std::runtime_error("bad event"); });
    AnalyticsManager::RegisterProvider(faulty);
    AnalyticsManager::RegisterProvider(healthy);
    AnalyticsManager::Init();
    AnalyticsManager::RewardedOffered("revive");
    EXPECT_EQ(healthy->Lines(), (Lines{"RewardedOffered(revive)"}));
    EXPECT_TRUE(
        log.Contains(engine::ConsoleLevel::Error, "[Analytics] Error in provider (faulty) on RewardedOffered:\n bad event"));
}

// An event raised by a provider on the delivering thread is passed on at once and not put at the
// end of the buffer. StageStarted therefore lands between the two buffered events, ahead of
// Custom(later), which was raised before it.
TEST_F(AnalyticsManagerTest, AnEventRaisedDuringTheReplayGoesAheadOfTheRestOfTheBuffer) {
    auto provider = Manual("A");
    provider->SetOnEvent([](const std::string& name, AnalyticsParameters&) {
        // The name check keeps this from recursing: the StageStarted raised here calls the handler
        // again, and there it does nothing.
        if (name == "LevelStarted") AnalyticsManager::StageStarted(1, 0);
    });
    AnalyticsManager::RegisterProvider(provider);
    AnalyticsManager::LevelStarted(1);
    AnalyticsManager::Custom("later");
    AnalyticsManager::Init();
    provider->CompleteInit();
    Step(1);
    EXPECT_EQ(provider->Lines(), (Lines{"LevelStarted(1)", "StageStarted(1|0)", "Custom(later)"}));
}

// The wording of each console line is fixed here for all nineteen event kinds. It does not always
// follow the method name: ScreenView is logged as OpenScreen.
TEST_F(AnalyticsManagerTest, ShowLogsWritesOneConsoleLinePerDeliveredEvent) {
    struct Case {
        std::function<void()> raise;
        const char* line;
    };
    const std::vector<Case> cases = {
        {[] { AnalyticsManager::GameLoaded(); }, "GameLoaded Event fired"},
        {[] { AnalyticsManager::OpenedFromNotification(); }, "OpenedFromNotification Event fired"},
        {[] { AnalyticsManager::OnNotification("n7"); }, "OnNotification Event fired (n7)"},
        {[] { AnalyticsManager::ChangedSettings("Sound", "True"); }, "ChangedSettings Event fired (Sound: True)"},
        {[] { AnalyticsManager::ScreenView("screen.deck", false); }, "OpenScreen Event fired (screen.deck: False)"},
        {[] { AnalyticsManager::LevelStarted(12); }, "LevelStarted Event fired (12)"},
        {[] { AnalyticsManager::LevelFailed(12, "fail"); }, "LevelFailed Event fired (12: fail)"},
        {[] { AnalyticsManager::LevelCompleted(12, "win"); }, "LevelCompleted Event fired (12: win)"},
        {[] { AnalyticsManager::StageStarted(12, 3); }, "StageStarted Event fired (12, 3)"},
        {[] { AnalyticsManager::StageFailed(12, 3, "giveup"); }, "StageFailed Event fired (12, 3: giveup)"},
        {[] { AnalyticsManager::StageCompleted(12, 3, "win"); }, "StageCompleted Event fired (12, 3: win)"},
        {[] { AnalyticsManager::ChallengeCompleted("q9"); }, "ChallengeCompleted Event fired (q9)"},
        {[] { AnalyticsManager::ResourceChanged("currency.gems", -20, "shop"); },
         "ResourceChanged Event fired (currency.gems | -20 | shop)"},
        {[] { AnalyticsManager::ItemChanged("card", 2, "roulette"); }, "ItemChanged Event fired (card | 2 | roulette)"},
        {[] { AnalyticsManager::RewardedOffered("revive"); }, "RewardedOffered Event fired (revive)"},
        {[] { AnalyticsManager::RewardedTriggered("revive"); }, "RewardedTriggered Event fired (revive)"},
        {[] { AnalyticsManager::RewardedFinished("revive", false); }, "RewardedFinished Event fired (revive | False)"},
        {[] { AnalyticsManager::InterstitialTriggered("end-level"); }, "InterstitialTriggered Event fired (end-level)"},
        {[] { AnalyticsManager::Custom("card_shown"); }, "Custom Event fired (card_shown)"},
    };
    auto provider = Immediate("A");
    AnalyticsManager::RegisterProvider(provider);
    AnalyticsManager::Init();

    AnalyticsManager::ShowLogs = true;
    for (const Case& c : cases) {
        // A new capture for each case means it holds only that call's output. Exactly one entry is
        // expected, and the assertion stops the test before an empty list is indexed.
        testsupport::LogCapture log;
        c.raise();
        ASSERT_EQ(log.Entries().size(), 1u) << c.line;
        EXPECT_EQ(log.Entries()[0].condition, std::string("[Analytics] ") + c.line);
        EXPECT_EQ(log.Entries()[0].type, engine::ConsoleLevel::Log);
    }
    {
        testsupport::LogCapture log;
        // SetUserId writes no line even with ShowLogs on, so the single entry must be the one for
        // the removed provider.
        AnalyticsManager::SetUserId("u");
        AnalyticsManager::UnregisterProvider(provider);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].condition, "[Analytics] Provider removed (A)");
    }
    AnalyticsManager::ShowLogs = false;
    testsupport::LogCapture quiet;
    AnalyticsManager::GameLoaded();
    AnalyticsManager::RegisterProvider(Immediate("B"));
    EXPECT_TRUE(quiet.Entries().empty());
}

// The main thread and a second thread report at the same time, across the change from buffering to
// live delivery. No event may be lost, no two may be inside the provider at once, and the main
// thread's events must keep their order.
TEST_F(AnalyticsManagerTest, ReportsFromASecondThreadAreSafeAndNeverOverlapInAProvider) {
    auto provider = Immediate("A");
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    provider->SetOnEvent([&](const std::string&, AnalyticsParameters&) {
        // fetch_add returns the previous count, so anything but 0 means another delivery had not
        // yet left. The yield widens the window in which a second thread could get in.
        if (inside.fetch_add(1) != 0) overlapped = true;
        std::this_thread::yield();
        inside.fetch_sub(1);
    });
    AnalyticsManager::RegisterProvider(provider);
    constexpr int PerThread = 2000;
    std::atomic<bool> go{false};
    // The ad thread starts reporting while the hub is still buffering.
    std::thread adThread([&] {
        while (!go) std::this_thread::yield();
        for (int i = 0; i < PerThread; ++i) AnalyticsManager::RewardedTriggered("revive");
    });
    // The second thread spins until this flag is set, so its reports start at about the same
    // moment as the main thread's first loop.
    go = true;
    // Half of the 2000 main-thread events, levels 0 to 999, are raised before Init and the other
    // half, again 0 to 999, after it.
    for (int i = 0; i < PerThread / 2; ++i) AnalyticsManager::LevelStarted(i);
    AnalyticsManager::Init();
    for (int i = 0; i < PerThread / 2; ++i) AnalyticsManager::LevelStarted(i);
    // The join must come before the provider's events are read, since the second thread could
    // still be reporting until then.
    adThread.join();

    EXPECT_FALSE(overlapped);
    int levels = 0;
    int rewarded = 0;
    // Starting at -1 lets the first level, 0, also count as the direct successor of the last one.
    int lastLevel = -1;
    bool levelsInOrder = true;
    for (const auto& event : provider->Events()) {
        if (event.name == "LevelStarted") {
            const int level = std::stoi(event.args);
            // Each half counts up from 0; the main thread's own events keep their order.
            if (level != 0 && level != lastLevel + 1) levelsInOrder = false;
            lastLevel = level;
            ++levels;
        } else if (event.name == "RewardedTriggered") {
            ++rewarded;
        }
    }
    // The totals show that nothing was dropped or delivered twice: 2000 events from each thread.
    EXPECT_EQ(levels, PerThread);
    EXPECT_EQ(rewarded, PerThread);
    EXPECT_TRUE(levelsInOrder);
}

// Starts the work on a thread of its own and waits for it, as a provider waits for its back end;
// false when it did not end in time because the hub held a lock the thread needed. The thread
// is joined by the caller, once the hub has let go.
bool WaitForOwnThread(std::vector<std::thread>& threads, std::function<void()> work) {
    // The promise is shared because this function may give up after five seconds while the thread
    // is still running. The thread's own copy keeps the promise alive until set_value has been
    // called.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    threads.emplace_back([work = std::move(work), done] {
        work();
        done->set_value();
    });
    // A time limit turns a deadlock into a false result, so the test can fail with a message
    // instead of hanging. The future comes from a promise and not from std::async, so destroying
    // it after a timeout does not block.
    return finished.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
}

// Collects the threads a test starts and joins them when the test ends. Destroying a std::thread
// that is still joinable ends the program, so the join has to happen even when an assertion leaves
// the test early.
struct OwnThreads {
    std::vector<std::thread> threads;
    ~OwnThreads() {
        for (auto& thread : threads) thread.join();
    }
};

// Reports of the waited-for thread are sent after the event being delivered, in their order.
TEST_F(AnalyticsManagerTest, AProviderMayWaitForItsOwnThreadWhileThatThreadReports) {
    OwnThreads own;
    auto waiting = Immediate("waiting");
    auto other = Immediate("other");
    bool finished = false;
    waiting->SetOnEvent([&](const std::string& name, AnalyticsParameters&) {
        // The thread list doubles as a once-only guard. The first Custom event starts the thread,
        // and the events that thread reports pass through this handler without starting another.
        if (name != "Custom" || !own.threads.empty()) return;
        finished = WaitForOwnThread(own.threads, [] {
            AnalyticsManager::LevelStarted(7);
            AnalyticsManager::SetUserId("from the thread");
            AnalyticsManager::LevelStarted(8);
        });
    });
    AnalyticsManager::RegisterProvider(waiting);
    AnalyticsManager::RegisterProvider(other);
    AnalyticsManager::Init();

    // The provider blocks inside this delivery until its thread has made three reports. That can
    // only work if the hub holds no lock the thread needs while it calls a provider, and if
    // reporting from the thread queues the event without waiting for its delivery.
    AnalyticsManager::Custom("trigger");
    EXPECT_TRUE(finished) << "the provider's thread could not report while the provider waited for it";
    const Lines expected{"Custom(trigger)", "LevelStarted(7)", "SetUserId(from the thread)", "LevelStarted(8)"};
    EXPECT_EQ(waiting->Lines(), expected);
    // The other provider must see the trigger before the thread's reports, although these were
    // raised before the trigger reached it. An event is finished for all providers before the next
    // one starts.
    EXPECT_EQ(other->Lines(), expected);
    // The reports were raised on another thread but are delivered on the one already busy
    // delivering, which is the test's own.
    for (const auto& event : other->Events()) EXPECT_EQ(event.thread, std::this_thread::get_id());
}

// Start-up's set-up runs in an OnInit handler and a provider's Init may wait for its thread too.
TEST_F(AnalyticsManagerTest, AHandlerOrAProviderInitMayWaitForAThreadThatUsesTheHub) {
    // Runs a callback inside Init before handing over to the fake's usual Init, so a test can
    // block at exactly that point of the start.
    struct WaitingInit : FakeAnalyticsProvider {
        using FakeAnalyticsProvider::FakeAnalyticsProvider;
        std::function<void()> beforeInit;
        engine::Task<> Init() override {
            if (beforeInit) beforeInit();
            return FakeAnalyticsProvider::Init();
        }
    };
    OwnThreads own;
    auto provider = std::make_shared<WaitingInit>("waiting");
    bool initFinished = false;
    provider->beforeInit = [&] {
        // ProviderCount is called from the other thread while the hub is inside the provider's
        // Init, so the provider list must not be locked for the length of that call.
        initFinished = WaitForOwnThread(own.threads, [] { (void)AnalyticsManager::ProviderCount(); });
    };
    AnalyticsManager::RegisterProvider(provider);
    bool handlerFinished = false;
    // The handler waits for its thread before it reports anything itself. The thread's event is
    // thus raised before "from the handler", yet it is delivered last, because only reports made
    // on the delivering thread skip the queue.
    AnalyticsManager::OnInit.Add([&] {
        handlerFinished = WaitForOwnThread(own.threads, [] {
            (void)AnalyticsManager::IsInitialized();
            AnalyticsManager::Custom("from the handler's thread");
        });
        AnalyticsManager::Custom("from the handler");
    });
    AnalyticsManager::Custom("early");

    AnalyticsManager::Init();
    EXPECT_TRUE(initFinished);
    EXPECT_TRUE(handlerFinished);
    // The handler's own event first, then the buffer, then what the other thread reported.
    EXPECT_EQ(provider->Lines(),
              (Lines{"Custom(from the handler)", "Custom(early)", "Custom(from the handler's thread)"}));
}

}  // namespace
