// Tests of the audio sequence: start, loop and end sounds on its own output, outside the
// effects switch.
#include "src/services/Audio/AudioSequence.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/core/SceneObject.h"
#include "src/core/DesignAssetRegistry.h"
#include "src/core/ResourceHandler.h"
#include "src/services/Audio/AudioClipMap.h"
#include "src/services/Audio/AudioSettings.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempAudioClips.h"
#include "tests/support/TempContent.h"
#include "tests/support/TempStore.h"

namespace {

using State = AudioSequence::AudioState;

// Each test builds its sequence with Make and reads results through source, a raw pointer owned by
// the scene object and valid only after Make has run.
class AudioSequenceTest : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::AudioBackend::Set(nullptr);
        DesignAssetRegistry::ResetForTests();
        ResourceHandler<AudioClipMap>::ResetForTests();
        // The lengths set the step counts in the tests: at 60 frames a second the start and stop
        // clips last 6 frames and the loop clip 0.5 s, or 30 frames.
        clips.Write("engine_start", 0.1f);  // 6 frames
        clips.Write("engine_loop", 0.5f);
        clips.Write("engine_stop", 0.1f);
        content.WriteAsset("AudioClipMap", "AudioClipMap",
                           R"({"Clips":[{"Name":"start","Clips":["engine_start"]},)"
                           R"({"Name":"loop","Clips":["engine_loop"]},{"Name":"stop","Clips":["engine_stop"]}]})");
    }
    void TearDown() override {
        // The clip map handler is static state, so it is dropped here too, or the next test could
        // see a map built from this test's temporary content.
        ResourceHandler<AudioClipMap>::ResetForTests();
        HeadlessWorld::TearDown();
    }

    AudioSequence* Make(std::string start, std::string mid, std::string end) {
        auto* object = engine::SceneObject::Create("sequence");
        source = object->AddComponent<engine::AudioSource>();
        return object->AddComponent<AudioSequence>(std::move(start), std::move(mid), std::move(end));
    }
    // An empty string means that the source is silent or has no clip, so one comparison checks
    // both the playback and which clip it is.
    std::string Playing() const { return source->IsPlaying() && source->Clip() ? source->Clip()->Name() : ""; }

    testsupport::TempStore store;
    testsupport::TempContent content;
    testsupport::TempAudioClips clips;
    engine::AudioSource* source = nullptr;
};

TEST_F(AudioSequenceTest, StartLoopAndEnd) {
    AudioSequence* sequence = Make("start", "loop", "stop");
    sequence->StartAudio();
    EXPECT_TRUE(sequence->IsPlaying());
    EXPECT_EQ(sequence->CurrentState(), State::Starting);
    EXPECT_EQ(Playing(), "engine_start");
    EXPECT_FALSE(source->Loop());
    sequence->StartAudio();  // ignored while playing
    EXPECT_EQ(sequence->CurrentState(), State::Starting);

    // Eight frames are about 0.133 s, which passes the end of the 0.1 s start clip with two frames
    // to spare.
    Step(8);
    EXPECT_EQ(sequence->CurrentState(), State::Looping);
    EXPECT_EQ(Playing(), "engine_loop");
    EXPECT_TRUE(source->Loop());
    // Sixty more frames cover the 30-frame loop clip twice, so a clip played only once would have
    // fallen silent by now.
    Step(60);
    EXPECT_EQ(Playing(), "engine_loop") << "the middle sound loops";

    // IsPlaying turns false at the stop request, although the end sound is still audible; only the
    // state tells Stopping from Stopped.
    sequence->StopAudio();
    EXPECT_FALSE(sequence->IsPlaying());
    EXPECT_EQ(sequence->CurrentState(), State::Stopping);
    EXPECT_EQ(Playing(), "engine_stop");
    Step(8);
    EXPECT_EQ(sequence->CurrentState(), State::Stopped);
    EXPECT_EQ(Playing(), "");
}

TEST_F(AudioSequenceTest, MissingPartsAreSkipped) {
    // With no start name the sequence enters Looping inside StartAudio, and with no end name
    // StopAudio reaches Stopped directly, so no frame is stepped here.
    AudioSequence* sequence = Make("", "loop", "");
    sequence->StopAudio();  // nothing while stopped
    EXPECT_EQ(sequence->CurrentState(), State::Stopped);
    sequence->StartAudio();
    EXPECT_EQ(sequence->CurrentState(), State::Looping);
    EXPECT_EQ(Playing(), "engine_loop");
    sequence->StopAudio();
    EXPECT_EQ(sequence->CurrentState(), State::Stopped);
    EXPECT_EQ(Playing(), "");
}

TEST_F(AudioSequenceTest, PlaysWithEffectsSwitchedOff) {
    // The switch is turned off before the sequence exists, so both its creation and its start
    // happen under the disabled setting.
    AudioSettings::SetSfxAudio(false);
    AudioSequence* sequence = Make("start", "loop", "stop");
    sequence->StartAudio();
    EXPECT_EQ(Playing(), "engine_start");
}

}  // namespace
