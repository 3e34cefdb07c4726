// Tests of the ads facade: the state without a source, installation, the three ad flows with
// their analytics on the source's thread and their events on the main thread, banners, the
// handlers a raise calls, log lines and breadcrumbs.
#include "src/services/AdsHandler.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "src/core/Breadcrumbs.h"
#include "src/core/Dispatcher.h"
#include "src/core/Logger.h"
#include "src/services/AnalyticsManager.h"
#include "tests/support/FakeAdsSource.h"
#include "tests/support/FakeAnalyticsProvider.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using testsupport::FakeAdsSource;
using testsupport::FakeAnalyticsProvider;
using Lines = std::vector<std::string>;

// Drives the static ads facade with a fake source and a fake analytics provider. A request goes to
// the source inside the call; the source's callbacks report analytics at once on their own thread,
// while the facade's events are queued and reach the subscribers at the next Step on the main
// thread. Tests therefore look twice, before and after a step. Listen turns events into text
// lines, so that order and arguments compare as one list. Facade and analytics are static and are
// reset around each test.
class AdsHandlerTest : public testsupport::HeadlessWorld {
protected:
    // Analytics gets its provider before Init, so that later events reach it. The thread running
    // SetUp also runs Step, which makes its id the reference for the main thread.
    void SetUp() override {
        HeadlessWorld::SetUp();
        AdsHandler::ResetForTests();
        AnalyticsManager::ResetForTests();
        AnalyticsManager::RegisterProvider(analytics);
        AnalyticsManager::Init();
        Step(1);
        Dispatcher::Instance();
        mainThread = std::this_thread::get_id();
    }
    // The handlers added by Listen capture this fixture, so the facade has to drop them before the
    // fixture is destroyed.
    void TearDown() override {
        AdsHandler::ResetForTests();
        AnalyticsManager::ResetForTests();
        HeadlessWorld::TearDown();
    }

    // Records every facade event with a flag for the main thread.
    void Listen() {
        // Flags are written as True and False by hand, matching the text used in the expected
        // lines.
        AdsHandler::OnAdStarted.Add([this](const std::string& id, bool rewarded) {
            Record("OnAdStarted(" + id + "|" + (rewarded ? "True" : "False") + ")");
        });
        AdsHandler::OnAdEnded.Add([this](const std::string& id) { Record("OnAdEnded(" + id + ")"); });
        AdsHandler::OnRewardVideoCompleted.Add(
            [this](const std::string& id) { Record("OnRewardVideoCompleted(" + id + ")"); });
        AdsHandler::OnRewardVideoFailed.Add([this](const std::string& id, const std::string& error) {
            Record("OnRewardVideoFailed(" + id + "|" + error + ")");
        });
        AdsHandler::OnBannerRequested.Add([this] { Record("OnBannerRequested()"); });
        AdsHandler::OnBannerHidden.Add([this] { Record("OnBannerHidden()"); });
    }
    // The flag is set on the first call from another thread and stays set, so one check at the end
    // covers the events before it.
    void Record(const std::string& line) {
        events.push_back(line);
        if (std::this_thread::get_id() != mainThread) offMainThread = true;
    }
    // The facade and the test share the same source, so the test can finish ads that the facade
    // has requested.
    std::shared_ptr<FakeAdsSource> Install() {
        auto source = std::make_shared<FakeAdsSource>();
        AdsHandler::Init(source);
        return source;
    }

    std::shared_ptr<FakeAnalyticsProvider> analytics = std::make_shared<FakeAnalyticsProvider>("A");
    std::thread::id mainThread;
    Lines events;
    bool offMainThread = false;
};

TEST_F(AdsHandlerTest, WithoutSourceNothingIsAvailableAndRequestsOnlyLeaveBreadcrumbs) {
    Listen();
    EXPECT_FALSE(AdsHandler::WasInitialized());
    EXPECT_FALSE(AdsHandler::IsRewardedVideoAvailable());
    EXPECT_FALSE(AdsHandler::IsInterstitialReady());
    AdsHandler::ShowRewardedVideo("revive");
    AdsHandler::ShowInterstitial("end-level");
    AdsHandler::ShowBanner();
    AdsHandler::HideBanner();
    Step(2);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(analytics->Events().empty());
    const std::string trail = Breadcrumbs::Dump();
    // Looking for "File=" right behind the placement shows that it is the last data item of the
    // entry.
    EXPECT_NE(trail.find("PlacementId=revive, File="), std::string::npos) << trail;
    EXPECT_NE(trail.find("Member=ShowRewardedVideo"), std::string::npos) << trail;
}

TEST_F(AdsHandlerTest, InitInstallsTheSourceItsCallbacksAndTheLogProvider) {
    // Taken away first, so that the check below can be met only by Init registering it again.
    Logger::RemoveProvider(AdsHandler::LogProviderName);
    auto source = std::make_shared<FakeAdsSource>();
    // The source is told to start but does not become ready. The facade must have subscribed all
    // the same, or it would miss callbacks from a slow start.
    source->initializeOnInit = false;
    AdsHandler::Init(source);
    EXPECT_TRUE(Logger::HasProvider(AdsHandler::LogProviderName));
    EXPECT_EQ(source->initCalls, 1);
    EXPECT_TRUE(source->HasSubscribers());
    // Availability needs an initialised source.
    EXPECT_FALSE(AdsHandler::IsRewardedVideoAvailable());
    source->initializeOnInit = true;
    // The source is started directly, without a second AdsHandler::Init. The facade's answers
    // change with it, so it reads the source's state when asked instead of keeping a copy.
    source->Init();
    EXPECT_TRUE(AdsHandler::WasInitialized());
    EXPECT_TRUE(AdsHandler::IsRewardedVideoAvailable());
    source->interstitialReady = false;
    EXPECT_FALSE(AdsHandler::IsInterstitialReady());

    // A second source replaces the first, whose callbacks the facade leaves.
    auto second = Install();
    // If the first source kept its subscribers, an ad ending there would still raise events after
    // the replacement.
    EXPECT_FALSE(source->HasSubscribers());
    EXPECT_TRUE(second->HasSubscribers());
    EXPECT_NE(Breadcrumbs::Dump().find("Handler=FakeAdsSource"), std::string::npos);
}

TEST_F(AdsHandlerTest, AWatchedRewardedAdReportsOnTheSourceThreadAndRaisesOnTheMainThread) {
    auto source = Install();
    Listen();
    std::thread::id adThread;
    // The whole ad, start included, reported from the platform's thread.
    std::thread platform([&] {
        adThread = std::this_thread::get_id();
        // The start is raised by hand here, because a show request would raise it on the thread
        // that makes the call.
        source->RaiseStarted("revive", true);
        source->FinishRewarded("revive", true);
    });
    // Joining before the checks guarantees that the other thread's writes, adThread among them,
    // are finished and visible here.
    platform.join();

    const auto reported = analytics->Events();
    ASSERT_EQ(analytics->Lines(), (Lines{"RewardedTriggered(revive)", "RewardedFinished(revive|True)"}));
    // The reports were made on the platform's thread and did not wait for the main loop, and they
    // carry no extra parameters.
    for (const auto& event : reported) {
        EXPECT_EQ(event.thread, adThread);
        EXPECT_TRUE(event.parameters.empty());
    }
    EXPECT_TRUE(events.empty());  // nothing before the main loop runs

    Step(1);
    // Three events queued from one thread arrive in a single step and in the order they were
    // raised, with the reward before the end.
    EXPECT_EQ(events, (Lines{"OnAdStarted(revive|True)", "OnRewardVideoCompleted(revive)", "OnAdEnded(revive)"}));
    EXPECT_FALSE(offMainThread);
}

TEST_F(AdsHandlerTest, AdFlowsRaiseTheirEventsInOrder) {
    struct Case {
        const char* name;
        bool rewarded;
        bool watched;
        Lines analytics;
        Lines events;
    };
    // A rewarded ad makes two analytics entries, an interstitial only its trigger. An unwatched ad
    // fails with "user canceled", and OnAdEnded closes all three flows, so code that must run
    // after an ad can rely on it.
    const Case cases[] = {
        {"watched", true, true,
         {"RewardedTriggered(end-level)", "RewardedFinished(end-level|True)"},
         {"OnAdStarted(end-level|True)", "OnRewardVideoCompleted(end-level)", "OnAdEnded(end-level)"}},
        {"not watched", true, false,
         {"RewardedTriggered(end-level)", "RewardedFinished(end-level|False)"},
         {"OnAdStarted(end-level|True)", "OnRewardVideoFailed(end-level|user canceled)", "OnAdEnded(end-level)"}},
        {"interstitial", false, false,
         {"InterstitialTriggered(end-level)"},
         {"OnAdStarted(end-level|False)", "OnAdEnded(end-level)"}},
    };
    auto source = Install();
    Listen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one source and one set of listeners, so the records are emptied between
        // them. The source's own request list is left to grow and is checked after the loop.
        analytics->Clear();
        events.clear();
        if (c.rewarded) {
            AdsHandler::ShowRewardedVideo("end-level");
            // The publisher's source raises the start inside the call; the handler waits.
            EXPECT_EQ(analytics->Lines(), (Lines{c.analytics.front()}));
            EXPECT_TRUE(events.empty());
            // Finishing adds the second analytics entry at once; the queued events still need the
            // step below.
            source->FinishRewarded("end-level", c.watched);
        } else {
            AdsHandler::ShowInterstitial("end-level");
            source->FinishInterstitial("end-level");
        }
        EXPECT_EQ(analytics->Lines(), c.analytics);
        Step(1);
        EXPECT_EQ(events, c.events);
    }
    EXPECT_EQ(source->Requests(), (Lines{"ShowRewardedVideo(end-level)", "ShowRewardedVideo(end-level)",
                                         "ShowInterstitial(end-level)"}));
}

TEST_F(AdsHandlerTest, BannerRequestsAreForwardedAndRaisedOnALaterPass) {
    auto source = Install();
    Listen();
    AdsHandler::ShowBanner();
    AdsHandler::HideBanner();
    EXPECT_TRUE(events.empty());
    Step(1);
    // The requests reached the source inside the calls, but both events waited for the step and
    // kept their order.
    EXPECT_EQ(events, (Lines{"OnBannerRequested()", "OnBannerHidden()"}));
    EXPECT_EQ(source->Requests(), (Lines{"ShowBanner()", "HideBanner()"}));
    EXPECT_TRUE(analytics->Events().empty());
}

TEST_F(AdsHandlerTest, ARaiseCallsTheHandlersSubscribedWhenTheCallbackCame) {
    auto source = Install();
    Lines calls;
    const auto leaving = AdsHandler::OnAdEnded.Add([&](const std::string&) { calls.push_back("leaving"); });
    // The end is reported while "leaving" is the only subscriber. That list is the one the queued
    // raise will use, whatever is added or removed before the step.
    source->FinishInterstitial("card-select");
    AdsHandler::OnAdEnded.Remove(leaving);
    AdsHandler::OnAdEnded.Add([&](const std::string&) { calls.push_back("joining"); });
    Step(1);
    // The removed handler still runs and the new one is not called. A handler must therefore
    // expect one more call after it has been removed.
    EXPECT_EQ(calls, (Lines{"leaving"}));
    source->FinishInterstitial("card-select");
    Step(1);
    // The second end was reported after the change, so it reaches "joining" alone.
    EXPECT_EQ(calls, (Lines{"leaving", "joining"}));
}

TEST_F(AdsHandlerTest, LogsEnabledWritesAnInfoLinePerOperationAndCallback) {
    auto source = Install();
    AdsHandler::LogsEnabled = true;
    testsupport::LogCapture log;
    AdsHandler::ShowRewardedVideo("revive");
    source->FinishRewarded("revive", false);
    AdsHandler::ShowInterstitial("restart-level");
    source->FinishInterstitial("restart-level");
    AdsHandler::ShowBanner();
    AdsHandler::HideBanner();
    // Raised with no request before it, to get the completed line for a watched ad.
    source->RaiseStarted("x", true);
    source->FinishRewarded("x", true);
    const char* expected[] = {
        "[AdsHandler] ShowRewardedVideo: PlacementId: revive",
        "[AdsHandler] AdStarted: PlacementId: revive, IsRewarded: True",
        "[AdsHandler] RewardVideoFailed: PlacementId: revive, Error: user canceled",
        "[AdsHandler] AdEnded: PlacementId: revive",
        "[AdsHandler] ShowInterstitial: PlacementId: restart-level",
        "[AdsHandler] AdStarted: PlacementId: restart-level, IsRewarded: False",
        "[AdsHandler] AdEnded: PlacementId: restart-level",
        "[AdsHandler] ShowBanner",
        "[AdsHandler] HideBanner",
        "[AdsHandler] RewardVideoCompleted: PlacementId: x",
    };
    // Looks for the lines one by one and says nothing about their order.
    for (const char* line : expected) EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Log, line)) << line;

    AdsHandler::LogsEnabled = false;
    testsupport::LogCapture quiet;
    // The fake raises the start inside this call, so the empty log covers the callback's line as
    // well as the request's.
    AdsHandler::ShowRewardedVideo("revive");
    EXPECT_TRUE(quiet.Entries().empty());
}

TEST_F(AdsHandlerTest, CallbacksLeaveBreadcrumbsWithTheirData) {
    auto source = Install();
    AdsHandler::ShowRewardedVideo("free-tower");
    source->FinishRewarded("free-tower", false);
    const std::string trail = Breadcrumbs::Dump();
    // The fragments come from the callbacks, not from the request: the start with its rewarded
    // flag, the failure with its error text, and the end.
    for (const char* expected : {"PlacementId=free-tower, IsRewarded=True", "Member=_OnAdStarted",
                                 "PlacementId=free-tower, Error=user canceled", "Member=_OnRewardVideoFailed",
                                 "Member=_OnAdEnded"}) {
        EXPECT_NE(trail.find(expected), std::string::npos) << expected << "\n" << trail;
    }
}

}  // namespace
