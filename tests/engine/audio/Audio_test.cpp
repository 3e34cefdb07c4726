// The audio layer: mixer levels in decibels, outputs that play once or loop, one-shots,
// and clips found by name.
#include <fstream>

#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempDir.h"

namespace {

class Audio : public testsupport::HeadlessWorld {
protected:
    // Backend and main mixer are shared by the whole process. Dropping them after the base setup
    // keeps levels and start counts of one test out of the next.
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::AudioBackend::Set(nullptr);
        engine::AudioMixer::SetMain(nullptr);
    }
    engine::HeadlessAudioBackend& Backend() { return *engine::AudioBackend::Headless(); }
};

TEST_F(Audio, ExposedLevelsInDecibelsDriveTheGroupsBelowThem) {
    auto mixer = engine::AudioMixer::Main();
    // Starts away from the expected 0, so the check shows that GetFloat wrote to it.
    float level = 1.0f;
    EXPECT_TRUE(mixer->GetFloat("Volume_SFX", level));
    EXPECT_FLOAT_EQ(level, 0.0f);
    EXPECT_FALSE(mixer->SetFloat("NoSuchLevel", -3.0f));
    EXPECT_TRUE(mixer->SetFloat("Volume", -6.0f));
    // Levels along the way to the root add up in decibels: -6 and 0 give -6, and 10^(-6/20) is
    // about 0.501.
    EXPECT_NEAR(mixer->EffectiveGain("SFX"), 0.501f, 0.001f);
    EXPECT_TRUE(mixer->SetFloat("Volume_SFX", engine::AudioMixer::MuteDecibels));
    // The mute level counts as exact silence, not as a very small gain.
    EXPECT_FLOAT_EQ(mixer->EffectiveGain("SFX"), 0.0f);
    EXPECT_GT(mixer->EffectiveGain("Background"), 0.0f) << "a sibling group is unaffected";
}

TEST_F(Audio, AnOutputPlaysOnceOrLoopsOnRealTime) {
    auto* source = engine::SceneObject::Create("music")->AddComponent<engine::AudioSource>();
    source->SetOutputGroup("Background");
    source->SetClip(engine::AudioClip::Create("theme", 0.5f));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // 20 frames of 0.02 s make 0.4 s, inside the 0.5 s clip; the six frames after the check bring
    // it to 0.52 s.
    Step(20, 0.02f);
    EXPECT_TRUE(source->IsPlaying());
    Step(6, 0.02f);
    EXPECT_FALSE(source->IsPlaying()) << "a clip that does not loop ends after its length";

    source->SetLoop(true);
    source->Play();
    // Two seconds are four lengths of the clip, so the position must have wrapped to stay below
    // 0.5 s.
    Step(100, 0.02f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_LT(source->PlaybackTime(), 0.5f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // One start for each Play call; passing the loop point does not count as another.
    EXPECT_EQ(Backend().StartCount("theme"), 2u);
}

TEST_F(Audio, OneShotsOverlapAndEndOnTheirOwn) {
    auto* source = engine::SceneObject::Create("sfx")->AddComponent<engine::AudioSource>();
    auto click = engine::AudioClip::Create("click", 0.1f);
    source->PlayOneShot(click);
    source->PlayOneShot(click, 0.5f);
    // A null clip is ignored: the count below stays at two.
    source->PlayOneShot(nullptr);
    EXPECT_EQ(source->ActiveOneShots(), 2u);
    EXPECT_FALSE(source->IsPlaying()) << "one-shots are not the output's main clip";
    // 0.2 s, twice the length of the click, so both have run out without a Stop.
    Step(10, 0.02f);
    EXPECT_EQ(source->ActiveOneShots(), 0u);
    EXPECT_EQ(Backend().StartCount("click"), 2u);
}

TEST_F(Audio, ClipsLoadByNameFromTheClipFolder) {
    testsupport::TempDir folder;
    // A 0.25 s mono 16-bit WAV at 8000 Hz: 4000 bytes of samples.
    {
        std::ofstream out(folder / "beep.wav", std::ios::binary);
        // Both helpers write the host's byte order, which matches the WAV format on little-endian
        // machines.
        auto put32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto put16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        // The RIFF size leaves out its own 8-byte header: 36 further header bytes plus the
        // samples.
        put32(36 + 4000);
        out.write("WAVEfmt ", 8);
        put32(16);
        put16(1);
        put16(1);
        put32(8000);
        // Bytes per second: 8000 samples of 2 bytes. The length follows as 4000 / 16000 = 0.25 s.
        put32(16000);
        put16(2);
        put16(16);
        out.write("data", 4);
        put32(4000);
        std::string samples(4000, '\0');
        out.write(samples.data(), 4000);
    }
    std::ofstream(folder / "broken.wav") << "not a wav";
    engine::AudioClip::SetClipFolder(folder.Path());
    auto clip = engine::AudioClip::Load("beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->Length(), 0.25f);
    EXPECT_EQ(engine::AudioClip::Load("beep"), clip) << "cached";
    EXPECT_EQ(engine::AudioClip::Load("missing"), nullptr);
    EXPECT_EQ(engine::AudioClip::Load("../beep"), nullptr);
    testsupport::LogCapture capture;
    // Unlike a missing clip, a file that exists but cannot be read also logs a warning with its
    // name.
    EXPECT_EQ(engine::AudioClip::Load("broken"), nullptr);
    EXPECT_TRUE(capture.Contains(engine::ConsoleLevel::Warning, "broken.wav"));
    // The clip folder is static and the temporary one is about to be deleted, so the usual folder
    // is put back for later tests.
    engine::AudioClip::SetClipFolder(std::filesystem::path(HEXGUARD_SOURCE_DIR) / "content" / "Audio");
}

}  // namespace
