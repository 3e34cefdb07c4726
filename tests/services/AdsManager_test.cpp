// Tests of the game ads manager: skip tokens in the store, requests with and without an ad,
// the cover, mute and after-action order of rewarded and interstitial ads (the ad finishing on
// the platform's thread), pending actions, banners and a manager destroyed mid-ad.
#include "src/services/AdsManager.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/SceneObject.h"
#include "engine/store/ProfileStore.h"
#include "src/core/BetterPrefs.h"
#include "src/core/Dispatcher.h"
#include "src/services/AdsHandler.h"
#include "src/services/AnalyticsManager.h"
#include "src/services/Audio/AudioManager.h"
#include "src/services/Audio/AudioSettings.h"
#include "tests/support/FakeAdsSource.h"
#include "tests/support/FakeAnalyticsProvider.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempStore.h"

namespace {

using testsupport::FakeAdsSource;
using Lines = std::vector<std::string>;

// Plays whole ad flows through the game's ads manager, from a request to the answer given to the
// caller. A request spends a skip token if there is one and otherwise goes through the ads facade
// to the fake source. The facade's events come back at the next Step, where the manager covers the
// screen, mutes the mixer, calls the pending action and restores both. Scene sums up cover and
// sound in one string, so tests can check the state at the moment an action runs. Tokens live in a
// temporary store; the pending action and the subscribers are static and are reset around each
// test.
constexpr float Authored = -6.0f;
constexpr float Muted = Audio::AudioManager::MUTE_VALUE;

class AdsManagerTest : public testsupport::HeadlessWorld {
protected:
    // The order matters: analytics and the facade are ready before the manager exists, and both
    // covers are created before it because its constructor takes them.
    void SetUp() override {
        HeadlessWorld::SetUp();
        AdsManager::ResetForTests();
        AdsHandler::ResetForTests();
        AnalyticsManager::ResetForTests();
        AnalyticsManager::RegisterProvider(analytics);
        AnalyticsManager::Init();
        Step(1);
        Dispatcher::Instance();
        AdsHandler::Init(source);

        mixer = std::make_shared<engine::AudioMixer>("Ads");
        mixer->AddGroup({"Master", "", "Volume"}, Authored);
        auto* audioObject = engine::SceneObject::Create("audio");
        // Kept inactive until the mixer is set, so that the audio manager does not wake without
        // one.
        audioObject->SetActive(false);
        audioObject->AddComponent<Audio::AudioManager>()->SetMixer(mixer);
        audioObject->SetActive(true);

        adCover = engine::SceneObject::Create("AdCover");
        bannerCover = engine::SceneObject::Create("BannerCover");
        managerObject = engine::SceneObject::Create("Ads");
        manager = managerObject->AddComponent<AdsManager>(adCover, bannerCover);
        Step(1);
    }
    // Actions and handlers capture locals of the test, so the static managers are emptied before
    // the world is torn down.
    void TearDown() override {
        AdsManager::ResetForTests();
        AdsHandler::ResetForTests();
        AnalyticsManager::ResetForTests();
        HeadlessWorld::TearDown();
    }

    // The starting value of 1.0 differs from the authored level of -6, so a failed read cannot
    // pass for normal sound.
    float Master() const {
        float decibels = 1.0f;
        EXPECT_TRUE(mixer->GetFloat("Volume", decibels));
        return decibels;
    }
    // What the player sees and hears at a moment of the flow.
    std::string Scene() const {
        // Compares exactly, because muting sets this very constant. A level other than the
        // constant counts as sound.
        return std::string(adCover->ActiveSelf() ? "cover" : "open") + (Master() == Muted ? "+muted" : "+sound");
    }
    // The ad ends on the platform's own thread, as the publisher's completion callback does.
    void FinishOnPlatformThread(const std::function<void()>& finish) { std::thread(finish).join(); }

    // Declared first, so it is created before the other members and destroyed after them.
    testsupport::TempStore store;
    std::shared_ptr<testsupport::FakeAnalyticsProvider> analytics =
        std::make_shared<testsupport::FakeAnalyticsProvider>("A");
    std::shared_ptr<FakeAdsSource> source = std::make_shared<FakeAdsSource>();
    std::shared_ptr<engine::AudioMixer> mixer;
    engine::SceneObject* adCover = nullptr;
    engine::SceneObject* bannerCover = nullptr;
    engine::SceneObject* managerObject = nullptr;
    AdsManager* manager = nullptr;
};

TEST_F(AdsManagerTest, CreationHidesBothCoversAndDestructionLeavesTheFacade) {
    EXPECT_FALSE(adCover->ActiveSelf());
    EXPECT_FALSE(bannerCover->ActiveSelf());
    EXPECT_FALSE(AdsHandler::OnAdStarted.Empty());
    EXPECT_FALSE(AdsHandler::OnBannerHidden.Empty());
    // Destruction is completed by the following step; the check then covers all six events, since
    // a forgotten one would keep calling into a dead manager.
    engine::Destroy(managerObject);
    Step(1);
    for (bool empty : {AdsHandler::OnAdStarted.Empty(), AdsHandler::OnAdEnded.Empty(),
                       AdsHandler::OnRewardVideoCompleted.Empty(), AdsHandler::OnRewardVideoFailed.Empty(),
                       AdsHandler::OnBannerRequested.Empty(), AdsHandler::OnBannerHidden.Empty()}) {
        EXPECT_TRUE(empty);
    }
}

TEST_F(AdsManagerTest, SkipTokensStayInTheStoreAndNeverGoBelowZero) {
    EXPECT_EQ(AdsManager::RvSkips(), 0);
    std::vector<int> raised;
    AdsManager::OnRvSkipsChanged().Add([&](int count) { raised.push_back(count); });
    EXPECT_TRUE(raised.empty());  // subscribing calls nothing

    AdsManager::SetRvSkips(-5);
    AdsManager::SetRvSkips(3);
    AdsManager::SetRvSkips(3);
    // -5 is stored and reported as 0, and setting 3 twice reports twice: the event tells of a
    // write, not of a change.
    EXPECT_EQ(raised, (std::vector<int>{0, 3, 3}));
    EXPECT_EQ(engine::ProfileStore::GetInt("Ads::RvSkips", -1), 3);  // a plain integer under its key

    // Reading after a reopen shows that the count was written to the store.
    store.Reopen();
    EXPECT_EQ(AdsManager::RvSkips(), 3);
    // A value written below 0 by something else still reads as none left.
    engine::ProfileStore::SetInt("Ads::RvSkips", -3);
    EXPECT_EQ(AdsManager::RvSkips(), 0);
    bool called = false;
    source->rewardedAvailable = false;
    // With no ad available, a token is the one way to succeed. The refusal shows that a stored -3
    // is not taken for a token.
    EXPECT_FALSE(AdsManager::ShowRewarded("revive", [&](bool) { called = true; }));
    EXPECT_FALSE(called);
}

TEST_F(AdsManagerTest, ATokenIsSpentInsteadOfAnAdInsideTheCall) {
    AdsManager::SetRvSkips(2);
    Lines order;
    AdsManager::OnRvSkipsChanged().Add([&](int count) { order.push_back("changed " + std::to_string(count)); });

    const bool taken = AdsManager::ShowRewarded("revive", [&](bool watched) {
        order.push_back(std::string("after ") + (watched ? "true" : "false"));
    });

    EXPECT_TRUE(taken);
    // The count is lowered and announced before the answer, so an action that reads the tokens
    // sees 1 and not 2. Both happen before the call returns.
    EXPECT_EQ(order, (Lines{"changed 1", "after true"}));
    EXPECT_EQ(AdsManager::RvSkips(), 1);
    Step(2);
    EXPECT_TRUE(source->Requests().empty());
    EXPECT_TRUE(analytics->Events().empty());
    EXPECT_EQ(Scene(), "open+sound");
    // A token is spent also when nobody waits for the answer.
    EXPECT_TRUE(AdsManager::ShowRewarded("double-speed", nullptr));
    // The last token goes from 1 to 0 although the action is null.
    EXPECT_EQ(AdsManager::RvSkips(), 0);
}

TEST_F(AdsManagerTest, WithoutTokensAndWithoutAnAdTheRequestIsRefused) {
    source->rewardedAvailable = false;
    source->interstitialReady = false;
    bool called = false;
    // False means that the action will not be called, now or later, so the caller has to go on by
    // itself.
    EXPECT_FALSE(AdsManager::ShowRewarded("revive", [&](bool) { called = true; }));
    EXPECT_FALSE(AdsManager::ShowInterstitial("end-level", [&] { called = true; }));
    EXPECT_FALSE(AdsManager::IsRewardedVideoAvailable());
    EXPECT_FALSE(AdsManager::IsInterstitialReady());
    Step(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(source->Requests().empty());
}

TEST_F(AdsManagerTest, ARewardedAdCoversAndMutesAndAnswersBeforeTheCoverLifts) {
    // Both outcomes run on the same manager, so the second pass also shows that the first left
    // nothing pending.
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "not watched");
        Lines seen;
        EXPECT_TRUE(AdsManager::ShowRewarded("revive", [&](bool result) {
            seen.push_back(std::string(result ? "true" : "false") + " " + Scene());
        }));
        EXPECT_EQ(source->Requests().back(), "ShowRewardedVideo(revive)");
        EXPECT_EQ(Scene(), "open+sound");  // the handlers run on the main loop, not inside the call

        Step(1);
        EXPECT_EQ(Scene(), "cover+muted");
        // Finishing on the other thread only queues the events; the answer waits for the main
        // loop, where scene objects may be touched.
        FinishOnPlatformThread([&] { source->FinishRewarded("revive", watched); });
        EXPECT_TRUE(seen.empty());

        Step(1);
        // The answer comes with the completed or failed event, while the screen is still covered.
        // The end event follows in the same step and lifts cover and mute, so changes made by the
        // action are not seen half done.
        EXPECT_EQ(seen, (Lines{std::string(watched ? "true" : "false") + " cover+muted"}));
        EXPECT_EQ(Scene(), "open+sound");
        Step(2);
        EXPECT_EQ(seen.size(), 1u);  // answered once
    }
}

TEST_F(AdsManagerTest, AnInterstitialCallsItsActionAfterSoundAndCoverAreBack) {
    Lines seen;
    EXPECT_TRUE(AdsManager::ShowInterstitial("card-select", [&] { seen.push_back(Scene()); }));
    Step(1);
    EXPECT_EQ(Scene(), "cover+muted");
    FinishOnPlatformThread([&] { source->FinishInterstitial("card-select"); });
    Step(1);
    // Unlike a rewarded ad, an interstitial has no result event, so its action hangs on the end of
    // the ad and runs when the scene is already restored.
    EXPECT_EQ(seen, (Lines{"open+sound"}));
    EXPECT_EQ(analytics->Lines(), (Lines{"InterstitialTriggered(card-select)"}));
}

TEST_F(AdsManagerTest, AnAdEndingDoesNotUnmuteAGameWhoseMasterSoundIsOff) {
    BetterPrefs::SetInt(AudioSettings::KEY_SETTINGS_AUDIO_MASTER, 0);
    // The stored setting takes effect on the mixer with this refresh, so the game is muted before
    // the ad begins.
    Audio::AudioManager::RefreshSettings();
    EXPECT_EQ(Master(), Muted);
    EXPECT_TRUE(AdsManager::ShowInterstitial("end-level", nullptr));
    Step(1);
    source->FinishInterstitial("end-level");
    Step(1);
    // The end of the ad must go back to what the settings ask for, not simply to the authored
    // level. The cover lifts all the same.
    EXPECT_EQ(Master(), Muted);
    EXPECT_FALSE(adCover->ActiveSelf());
}

TEST_F(AdsManagerTest, ASecondRequestReplacesThePendingAction) {
    Lines answers;
    EXPECT_TRUE(AdsManager::ShowRewarded("revive", [&](bool) { answers.push_back("first"); }));
    // There is one place for a pending rewarded action. This request is accepted and takes it
    // over, so the first caller gets no answer at all.
    EXPECT_TRUE(AdsManager::ShowRewarded("free-tower", [&](bool) { answers.push_back("second"); }));
    // A refused request leaves the pending one as it was.
    source->rewardedAvailable = false;
    EXPECT_FALSE(AdsManager::ShowRewarded("levelup", [&](bool) { answers.push_back("refused"); }));
    // The placement is not compared: the outcome of any rewarded ad answers the pending request.
    source->FinishRewarded("revive", true);
    Step(1);
    EXPECT_EQ(answers, (Lines{"second"}));
}

TEST_F(AdsManagerTest, ARequestMadeFromAnAfterActionStaysPending) {
    Lines answers;
    EXPECT_TRUE(AdsManager::ShowRewarded("revive", [&](bool) {
        answers.push_back("first");
        // The manager has to clear its pending action before calling it. Clearing it afterwards
        // would erase the request made here, and "chained" would never be answered.
        AdsManager::ShowRewarded("revive", [&](bool) { answers.push_back("chained"); });
    }));
    source->FinishRewarded("revive", true);
    Step(1);
    source->FinishRewarded("revive", true);
    Step(1);
    EXPECT_EQ(answers, (Lines{"first", "chained"}));
}

TEST_F(AdsManagerTest, TheBannerCoverHidesWhenTheBannerIsHidden) {
    // Creation hid the cover, so the test shows it by hand. Requesting a banner leaves it alone;
    // the hidden event is what takes it away.
    bannerCover->SetActive(true);
    AdsManager::ShowBanner();
    Step(1);
    EXPECT_TRUE(bannerCover->ActiveSelf());
    AdsManager::HideBanner();
    Step(1);
    EXPECT_FALSE(bannerCover->ActiveSelf());
    EXPECT_EQ(source->Requests(), (Lines{"ShowBanner()", "HideBanner()"}));
}

TEST_F(AdsManagerTest, AManagerDestroyedWhileItsEventsWaitIsSkipped) {
    bool called = false;
    EXPECT_TRUE(AdsManager::ShowRewarded("revive", [&](bool) { called = true; }));
    source->FinishRewarded("revive", true);  // every raise taken while the manager lived
    // Destroyed at once, with the raises still queued and aimed at handlers taken earlier.
    // Unsubscribing cannot stop those, so they have to notice that the manager is gone.
    engine::DestroyNow(managerObject);
    Step(1);
    EXPECT_FALSE(called);
    // The start event was skipped too, so the sound was never muted and nothing is left to
    // restore.
    EXPECT_EQ(Master(), Authored);
}

TEST_F(AdsManagerTest, ATokenThatCannotBeSpentIsNotGrantedAndTheRequestGoesOnWithoutIt) {
    AdsManager::SetRvSkips(2);
    std::vector<int> raised;
    AdsManager::OnRvSkipsChanged().Add([&](int count) { raised.push_back(count); });
    Lines answers;
    testsupport::LogCapture log;
    {
        // While this object lives, writes to the store fail; reads still find the two tokens.
        testsupport::RefusedWrites refused;
        source->rewardedAvailable = false;
        // A token exists but lowering the count cannot be saved. Granting it anyway would let the
        // same token be spent again, so the request falls through to the ad, and there is none.
        EXPECT_FALSE(
            AdsManager::ShowRewarded("revive", [&](bool watched) { answers.push_back(watched ? "granted" : "no"); }));
        // A refused write raises no change event either, so listeners do not show a count of 7
        // that the store does not hold.
        AdsManager::SetRvSkips(7);
        source->rewardedAvailable = true;
        // Accepted because of the ad, not the token; its answer stays open, since the test never
        // finishes that ad.
        EXPECT_TRUE(
            AdsManager::ShowRewarded("revive", [&](bool watched) { answers.push_back(watched ? "granted" : "no"); }));
    }
    EXPECT_TRUE(answers.empty()) << "nothing may be granted before the ad has played";
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(source->Requests().size(), 1u) << "the second request falls back to a real ad";
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Error, std::string(AdsManager::RvSkipsWriteFailedMessage)));
    store.Reopen();
    // Still 2 after the reopen: neither the failed spending nor the refused 7 left a trace.
    EXPECT_EQ(AdsManager::RvSkips(), 2);
}

}  // namespace
