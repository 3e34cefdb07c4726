// Tests of the player settings: defaults of a fresh installation, the stored forms, the
// change reports to analytics and the mixer refresh of the sound switches.
#include "src/services/SettingsManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "src/core/BetterPrefs.h"
#include "src/core/DesignAssetRegistry.h"
#include "src/services/AnalyticsManager.h"
#include "src/services/Audio/AudioManager.h"
#include "src/services/Audio/AudioManagerTemplate.h"
#include "src/services/Audio/AudioSettings.h"
#include "tests/support/FakeAnalyticsProvider.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempStore.h"

namespace {

// These tests call the static settings functions and check three places a change can reach: the
// preference store, the analytics provider and the audio mixer. The fake provider has to be
// registered before analytics starts, and its record is cleared afterwards, so each test begins
// with an empty list of events. A setter's value is followed from the store to the report and, for
// the sound switches, on to the mixer parameters. Reopening the temporary store checks that values
// can be read back after it has been opened anew.
class SettingsManagerTest : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        Audio::AudioManagerTemplate::Reset();
        // The analytics manager is used through static calls, so a provider registered by an
        // earlier test must go before this one's is added.
        AnalyticsManager::ResetForTests();
        provider = std::make_shared<testsupport::FakeAnalyticsProvider>("fake");
        AnalyticsManager::RegisterProvider(provider);
        AnalyticsManager::Init();
        // Anything recorded during start-up is dropped here, because the tests compare the
        // complete list of lines.
        provider->Clear();
    }
    void TearDown() override {
        AnalyticsManager::ResetForTests();
        HeadlessWorld::TearDown();
    }

    std::shared_ptr<testsupport::FakeAnalyticsProvider> provider;
    // As a member, the store is constructed before SetUp runs and destroyed after TearDown, so it
    // spans the whole life of the test world.
    testsupport::TempStore store;
};

TEST_F(SettingsManagerTest, FreshInstallationHasEverythingOnAndNoUserId) {
    EXPECT_TRUE(SettingsManager::Haptics());
    EXPECT_TRUE(SettingsManager::Sound());
    EXPECT_TRUE(SettingsManager::Sound_Background());
    EXPECT_TRUE(SettingsManager::Sound_SFX());
    EXPECT_EQ(SettingsManager::UserId(), "");
    EXPECT_TRUE(provider->Events().empty()) << "reading reports nothing";
}

TEST_F(SettingsManagerTest, SwitchReadsOnOnlyForAStoredOne) {
    // The value 2 separates "equals one" from "is not zero": a non-zero check would read both
    // switches as on.
    BetterPrefs::SetInt(SettingsManager::KEY_SETTINGS_HAPTICS, 2);
    BetterPrefs::SetInt(AudioSettings::KEY_SETTINGS_AUDIO_BACKGROUND, 2);
    EXPECT_FALSE(SettingsManager::Haptics());
    EXPECT_FALSE(SettingsManager::Sound_Background());
    BetterPrefs::SetInt(SettingsManager::KEY_SETTINGS_HAPTICS, 1);
    EXPECT_TRUE(SettingsManager::Haptics());
}

TEST_F(SettingsManagerTest, EverySetterStoresThenReports) {
    struct Case {
        // The name used in the report, which is separate from the store key: "Sound" goes with the
        // audio master key.
        const char* setting;
        std::string_view key;
        std::function<void(bool)> set;
        std::function<bool()> get;
    };
    const Case cases[] = {
        {"Haptics", SettingsManager::KEY_SETTINGS_HAPTICS, SettingsManager::SetHaptics, SettingsManager::Haptics},
        {"Sound", AudioSettings::KEY_SETTINGS_AUDIO_MASTER, SettingsManager::SetSound, SettingsManager::Sound},
        {"Sound::Background", AudioSettings::KEY_SETTINGS_AUDIO_BACKGROUND, SettingsManager::SetSound_Background,
         SettingsManager::Sound_Background},
        {"Sound::Sfx", AudioSettings::KEY_SETTINGS_AUDIO_SFX, SettingsManager::SetSound_SFX, SettingsManager::Sound_SFX},
    };
    for (const Case& c : cases) {
        provider->Clear();
        // The report goes out after the store: the provider sees the new value stored.
        std::string storedAtReport;
        provider->SetOnEvent([&](const std::string&, AnalyticsParameters&) {
            // The fallback of -1 tells a missing key from a stored 0, so "0" proves that the write
            // came before the event.
            storedAtReport = std::to_string(BetterPrefs::GetInt(c.key, -1));
        });
        c.set(false);
        EXPECT_EQ(BetterPrefs::GetInt(c.key, -1), 0) << c.setting;
        EXPECT_EQ(storedAtReport, "0") << c.setting;
        EXPECT_FALSE(c.get()) << c.setting;
        c.set(true);
        c.set(true);  // the same value is stored and reported again
        EXPECT_EQ(BetterPrefs::GetInt(c.key, -1), 1) << c.setting;
        EXPECT_TRUE(c.get()) << c.setting;
        const std::string name = c.setting;
        EXPECT_EQ(provider->Lines(), (std::vector<std::string>{"ChangedSettings(" + name + "|False)",
                                                               "ChangedSettings(" + name + "|True)",
                                                               "ChangedSettings(" + name + "|True)"}));
        // The handler holds a reference to storedAtReport, which ends with this pass, so it must
        // be removed before another event can call it.
        provider->SetOnEvent(nullptr);
    }
    store.Reopen();
    EXPECT_TRUE(SettingsManager::Haptics());
    EXPECT_TRUE(SettingsManager::Sound_SFX());
}

TEST_F(SettingsManagerTest, SoundSetterRefreshesTheMixerEvenForTheSameValue) {
    Audio::AudioManager* manager = Audio::AudioManager::GetAudioManager();
    ASSERT_NE(manager, nullptr);
    manager->Mixer()->SetFloat("Volume_Background", -33.0f);  // a stale level
    SettingsManager::SetSound_Background(true);
    // Starts at a value that is not expected, so a GetFloat that wrote nothing could not pass as
    // 0.
    float level = 1.0f;
    manager->Mixer()->GetFloat("Volume_Background", level);
    EXPECT_EQ(level, 0.0f);
    EXPECT_EQ(provider->Lines(), (std::vector<std::string>{"ChangedSettings(Sound::Background|True)"}));

    // The master switch acts on its own mixer parameter, "Volume", and not on the background one.
    SettingsManager::SetSound(false);
    manager->Mixer()->GetFloat("Volume", level);
    EXPECT_EQ(level, Audio::AudioManager::MUTE_VALUE);
}

TEST_F(SettingsManagerTest, UserIdIsStoredAndNotReported) {
    SettingsManager::SetUserId("player-one");
    EXPECT_EQ(SettingsManager::UserId(), "player-one");
    EXPECT_TRUE(provider->Events().empty());
    store.Reopen();
    EXPECT_EQ(SettingsManager::UserId(), "player-one");
}

TEST_F(SettingsManagerTest, ReportsWaitForAnalyticsToStart) {
    // Removes the provider from SetUp, so that the only one registered is the late one, whose
    // start the test completes by hand.
    AnalyticsManager::ResetForTests();
    auto late = std::make_shared<testsupport::FakeAnalyticsProvider>("late", testsupport::FakeAnalyticsProvider::InitMode::Manual);
    AnalyticsManager::RegisterProvider(late);
    AnalyticsManager::Init();
    SettingsManager::SetHaptics(false);
    SettingsManager::SetSound(true);
    EXPECT_FALSE(SettingsManager::Haptics()) << "stored at once";
    EXPECT_TRUE(late->Events().empty());
    late->CompleteInit();
    // The held reports are checked after one frame, and they must arrive in the order of the
    // setter calls.
    Step();
    EXPECT_EQ(late->Lines(), (std::vector<std::string>{"ChangedSettings(Haptics|False)", "ChangedSettings(Sound|True)"}));
}

}  // namespace
