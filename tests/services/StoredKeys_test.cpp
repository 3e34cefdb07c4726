// The store keys the services and the currency storage own, as literal texts: players' saves lie
// under exactly these, so a renamed constant would hide every value saved under the old key.
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "src/core/CurrencyDataProvider.h"
#include "src/services/AdsManager.h"
#include "src/services/Audio/AudioSettings.h"
#include "src/services/Mobile/GameManager.h"
#include "src/services/SettingsManager.h"

namespace {

TEST(StoredKeys, EveryKeyOfTheServicesKeepsItsStoredSpelling) {
    struct Case {
        std::string_view key;
        const char* stored;
    };
    const Case cases[] = {
        {Mobile::GameManager::KEY_LAST_VERSION, "Game::LastVersion"},
        {SettingsManager::KEY_USERID, "UserId"},
        {SettingsManager::KEY_SETTINGS_HAPTICS, "Settings::Haptics"},
        {AudioSettings::KEY_SETTINGS_AUDIO_MASTER, "Settings::Audio::Master"},
        {AudioSettings::KEY_SETTINGS_AUDIO_BACKGROUND, "Settings::Audio::Background"},
        {AudioSettings::KEY_SETTINGS_AUDIO_SFX, "Settings::Audio::SFX"},
        {AdsManager::RV_SKIPS_KEY, "Ads::RvSkips"},
        {DataProvider_BetterPrefs::DictionaryKey, "Currencies"},
        {DataProvider_KeyValueStore::KeyPrefix, "Currencies::"},
    };
    std::set<std::string_view> seen;
    for (const Case& c : cases) {
        EXPECT_EQ(c.key, c.stored);
        EXPECT_TRUE(seen.insert(c.key).second) << "two values would share the key " << c.key;
    }
}

}  // namespace
