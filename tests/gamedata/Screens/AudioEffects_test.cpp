// Tests of the menus' sound facade: the button click with and without its component and clips,
// under the effects switch, and the static facade's forwarding.
#include "src/gamedata/Screens/AudioEffects.h"

#include <gtest/gtest.h>

#include <set>

#include "src/gamedata/Screens/FoundationAudioManager.h"
#include "src/services/Audio/AudioSettings.h"
#include "tests/gamedata/Screens/ScreenWorld.h"

namespace {

// Drives the static button sound against a headless audio backend and judges it by the backend's
// event count. Each test builds an effects output with MakeOutput; the button tests then add
// components that hold the clips. ButtonClip shows the choice of clip by itself, while Button goes
// on to the output.
class AudioEffectsTest : public testsupport::ScreenWorld {
protected:
    void MakeOutput() {
        auto* audio = engine::SceneObject::Create("audio");
        auto* effects = audio->AddComponent<engine::AudioSource>();
        audio->AddComponent<Audio::AudioManager>()->SetEffectsSource(effects);
    }
    // A running total of events, so a silent call shows as an unchanged count, not as 0.
    static std::size_t Voices() { return engine::AudioBackend::Headless()->Events().size(); }
};

TEST_F(AudioEffectsTest, ButtonWithoutComponentOrClipsPlaysNothing) {
    // With an output in place, the silence below can only come from the missing component or
    // clips.
    MakeOutput();
    EXPECT_EQ(AudioEffects::ButtonClip(), nullptr);
    AudioEffects::Button();
    EXPECT_EQ(Voices(), 0u);

    auto* clicks = engine::SceneObject::Create("clicks")->AddComponent<AudioEffects>();
    EXPECT_EQ(AudioEffects::ButtonClip(), nullptr);
    AudioEffects::Button();
    EXPECT_EQ(Voices(), 0u);

    // A destroyed component counts as none.
    clicks->SetButtonClips({engine::AudioClip::Create("click", 0.1f)});
    // The component had a clip when it was destroyed, so the null below is not due to an empty
    // clip list.
    engine::DestroyNow(clicks->GetSceneObject());
    EXPECT_EQ(AudioEffects::ButtonClip(), nullptr);
}

TEST_F(AudioEffectsTest, ButtonPlaysOneOfTheClipsUnderTheEffectsSwitch) {
    MakeOutput();
    auto* clicks = engine::SceneObject::Create("clicks")->AddComponent<AudioEffects>();
    clicks->SetButtonClips({engine::AudioClip::Create("click_a", 0.1f), engine::AudioClip::Create("click_b", 0.1f)});
    std::set<std::string> drawn;
    // With two equally likely clips, 64 draws miss one of them with a chance of 2 x 0.5^64, so the
    // check is not left to luck.
    for (int i = 0; i < 64; ++i) drawn.insert(AudioEffects::ButtonClip()->Name());
    EXPECT_EQ(drawn, (std::set<std::string>{"click_a", "click_b"})) << "every clip, the upper bound excluded";

    AudioEffects::Button();
    ASSERT_EQ(Voices(), 1u);
    AudioSettings::SetSfxAudio(false);
    AudioEffects::Button();
    // Still the one event from before the switch went off.
    EXPECT_EQ(Voices(), 1u);

    // The latest created component is the one used.
    engine::SceneObject::Create("later")->AddComponent<AudioEffects>()->SetButtonClips({engine::AudioClip::Create("pop", 0.1f)});
    EXPECT_EQ(AudioEffects::ButtonClip()->Name(), "pop");
}

TEST_F(AudioEffectsTest, FoundationFacade) {
    EXPECT_EQ(Foundation::AudioManager::AISourceName, "AIEffects");
    MakeOutput();
    Foundation::AudioManager::PlaySfx("");  // no such effect: nothing
    EXPECT_EQ(Voices(), 0u);
}

}  // namespace
