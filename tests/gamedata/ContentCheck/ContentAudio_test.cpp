// Tests of the sound set against the real content pack: every clip that the effect map and the
// background music name is a WAV file of content/Audio that the game can load and play.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "src/gamedata/Design/Meta/BackgroundMusicData.h"
#include "src/gamedata/ContentCheck/ContentCheck.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/services/Audio/AudioClipMap.h"

namespace {

namespace fs = std::filesystem;

TEST(ContentAudio, EveryNamedClipIsAShippedSound) {
    GameDataSetup::RegisterAssetTypes();
    const fs::path previousRoot = engine::Assets::ContentRoot();
    engine::Assets::SetContentRoot(fs::path(HEXGUARD_SOURCE_DIR) / "content");
    engine::AudioClip::SetClipFolder(fs::path(HEXGUARD_SOURCE_DIR) / "content" / "Audio");
    const ContentPack pack = ContentPack::LoadAll(ContentScope::DesignData);

    std::set<std::string> named;
    const auto maps = pack.OfType<AudioClipMap>();
    ASSERT_EQ(maps.size(), 1u) << "one effect map";
    for (const auto& effect : maps.front()->Clips) {
        EXPECT_FALSE(effect.Clips.empty()) << effect.Name << " has no variant";
        named.insert(effect.Clips.begin(), effect.Clips.end());
    }
    for (const auto& music : pack.OfType<BackgroundMusicData>()) named.insert({music->Menu, music->Gameplay, music->PVP});
    ASSERT_FALSE(named.empty());

    for (const std::string& name : named) {
        SCOPED_TRACE(name);
        auto clip = engine::AudioClip::Load(name);
        ASSERT_NE(clip, nullptr) << "no content/Audio/" << name << ".wav";
        EXPECT_GT(clip->Length(), 0.0f) << "not a readable PCM WAV";
        EXPECT_LT(clip->Length(), 30.0f) << "sounds stay small";
    }
    engine::AudioClip::ClearCache();
    engine::Assets::SetContentRoot(previousRoot);
}

}  // namespace
