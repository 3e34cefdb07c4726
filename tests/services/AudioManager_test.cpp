// Tests of the audio manager and the sound switches: lookup and creation from the template,
// the switches on the mixer, one-shot effects by clip, id and output name, the mute override
// and the background music change over game time.
#include "src/services/Audio/AudioManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Random.h"
#include "src/core/BetterPrefs.h"
#include "src/core/BetterTimer.h"
#include "src/core/DesignAssetRegistry.h"
#include "src/core/ResourceHandler.h"
#include "src/services/Audio/AudioClipMap.h"
#include "src/services/Audio/AudioManagerTemplate.h"
#include "src/services/Audio/AudioSettings.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempAudioClips.h"
#include "tests/support/TempContent.h"
#include "tests/support/TempStore.h"

namespace {

using Audio::AudioManager;
using Audio::AudioManagerTemplate;

// Some expectations below write this level as -80, so they depend on MUTE_VALUE keeping that
// number.
constexpr float Mute = AudioManager::MUTE_VALUE;

// Gives each test a headless world, an empty preference store, temporary clips and an effect map.
// Audio settings, the template factory, the cached map and the game-time factor are all static, so
// they are reset on both sides where a test may change them.
class AudioTest : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::AudioBackend::Set(nullptr);
        DesignAssetRegistry::ResetForTests();
        ResourceHandler<AudioClipMap>::ResetForTests();
        AudioManagerTemplate::Reset();
        BetterTimer::Timescale = 1.0f;
        // Effects last 0.1 s and music 2 s, so a music clip is still playing after the half second
        // or so that the fade tests run before swapping it.
        clips.Write("click_a", 0.1f);
        clips.Write("click_b", 0.1f);
        clips.Write("win", 0.1f);
        clips.Write("menu", 2.0f);
        clips.Write("battle", 2.0f);
        // "click" has two variants to choose from, and "silent" exists but has no clips. "win" is
        // listed twice with different clips, so a test can tell which of the two entries answers a
        // lookup.
        content.WriteAsset("AudioClipMap", "AudioClipMap",
                           R"({"Clips":[{"Name":"click","Clips":["click_a","click_b"]},)"
                           R"({"Name":"win","Clips":["win"]},{"Name":"silent","Clips":[]},)"
                           R"({"Name":"win","Clips":["click_a"]}]})");
    }
    void TearDown() override {
        ResourceHandler<AudioClipMap>::ResetForTests();
        AudioManagerTemplate::Reset();
        BetterTimer::Timescale = 1.0f;
        HeadlessWorld::TearDown();
    }

    // Starts from 1 dB, a level that none of the tests expects, so a parameter that could not be
    // read also fails the comparison that follows.
    static float Level(AudioManager* manager, std::string_view parameter) {
        float decibels = 1.0f;
        EXPECT_TRUE(manager->Mixer()->GetFloat(parameter, decibels)) << parameter;
        return decibels;
    }
    static engine::HeadlessAudioBackend& Backend() { return *engine::AudioBackend::Headless(); }
    // The second output is found by its object name and only exists once a manager has been made
    // from the template. Before that the result is null.
    static engine::AudioSource* AiEffects() {
        auto* object = engine::SceneObject::Find(AudioManagerTemplate::AI_EFFECTS);
        return object ? object->GetComponent<engine::AudioSource>() : nullptr;
    }

    // A manager authored in the scene with its own levels, to tell the defaults from 0 dB.
    static AudioManager* AuthoredManager(float master, float background, float sfx) {
        auto mixer = std::make_shared<engine::AudioMixer>("Authored");
        mixer->AddGroup({"Master", "", "Volume"}, master);
        mixer->AddGroup({"Background", "Master", "Volume_Background"}, background);
        mixer->AddGroup({"SFX", "Master", "Volume_SFX"}, sfx);
        auto* object = engine::SceneObject::Create("authored audio");
        // The object stays inactive while its parts are put together and is activated last, so the
        // manager comes to life with its mixer and music source already in place.
        object->SetActive(false);
        auto* music = object->AddComponent<engine::AudioSource>();
        music->SetLoop(true);
        music->SetOutputGroup("Background", mixer);
        auto* manager = object->AddComponent<AudioManager>();
        manager->SetMixer(mixer);
        manager->SetBackgroundSource(music);
        object->SetActive(true);
        return manager;
    }

    testsupport::TempStore store;
    testsupport::TempContent content;
    testsupport::TempAudioClips clips;
};

// Only an absent key or a stored 1 counts as on. Other stored numbers, such as 2 or -1, read as
// off, so this is not a test for non-zero.
TEST_F(AudioTest, SwitchesReadOnlyAStoredOneAsOn) {
    struct Case {
        const char* name;
        bool store;
        int value;
        bool expected;
    };
    const Case cases[] = {{"absent", false, 0, true}, {"one", true, 1, true}, {"zero", true, 0, false},
                          {"two", true, 2, false},    {"minus one", true, -1, false}};
    for (const Case& c : cases) {
        for (std::string_view key : {AudioSettings::KEY_SETTINGS_AUDIO_MASTER, AudioSettings::KEY_SETTINGS_AUDIO_BACKGROUND,
                                     AudioSettings::KEY_SETTINGS_AUDIO_SFX}) {
            // The key is deleted first so that the "absent" case is truly absent and no case sees
            // the value left by the one before.
            BetterPrefs::DeleteKey(key);
            if (c.store) BetterPrefs::SetInt(key, c.value);
        }
        EXPECT_EQ(AudioSettings::MasterAudio(), c.expected) << c.name;
        EXPECT_EQ(AudioSettings::BackgroundAudio(), c.expected) << c.name;
        EXPECT_EQ(AudioSettings::SfxAudio(), c.expected) << c.name;
    }
}

// Each setter stores its own switch but then applies all three from the store, so a change made
// elsewhere takes effect with the next setter call, whichever switch that is.
TEST_F(AudioTest, SetterStoresAndRewritesAllThreeLevels) {
    AudioManager* manager = AudioManager::GetAudioManager();
    ASSERT_NE(manager, nullptr);
    // Written behind the settings' back: only the next refresh applies them.
    BetterPrefs::SetInt(AudioSettings::KEY_SETTINGS_AUDIO_SFX, 0);
    // 7 is neither absent nor 1, so the master switch reads as off at the next refresh.
    BetterPrefs::SetInt(AudioSettings::KEY_SETTINGS_AUDIO_MASTER, 7);
    EXPECT_EQ(Level(manager, "Volume_SFX"), 0.0f);

    // Only the background switch is set here, yet all three levels drop, because the refresh also
    // picks up the two values written directly.
    AudioSettings::SetBackgroundAudio(false);
    EXPECT_EQ(BetterPrefs::GetInt(AudioSettings::KEY_SETTINGS_AUDIO_BACKGROUND, -1), 0);
    EXPECT_EQ(Level(manager, "Volume"), Mute);
    EXPECT_EQ(Level(manager, "Volume_Background"), Mute);
    EXPECT_EQ(Level(manager, "Volume_SFX"), Mute);

    AudioSettings::SetMasterAudio(true);
    AudioSettings::SetSfxAudio(true);
    AudioSettings::SetBackgroundAudio(true);
    EXPECT_EQ(BetterPrefs::GetInt(AudioSettings::KEY_SETTINGS_AUDIO_MASTER, -1), 1);
    EXPECT_EQ(Level(manager, "Volume"), 0.0f);
    EXPECT_EQ(Level(manager, "Volume_Background"), 0.0f);
    EXPECT_EQ(Level(manager, "Volume_SFX"), 0.0f);

    // Reopening the store shows that the setters' values were really written and not just held in
    // memory.
    store.Reopen();
    EXPECT_TRUE(AudioSettings::MasterAudio());
    EXPECT_TRUE(AudioSettings::BackgroundAudio());
}

// The manager is created on first use and shared afterwards, so asking again must return the same
// object and leave one instance in the scene.
TEST_F(AudioTest, ManagerIsCreatedFromTheTemplateOnceAndFoundAgain) {
    AudioManager* manager = AudioManager::GetAudioManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetSceneObject()->Name(), "AudioManager");
    EXPECT_EQ(engine::FindAllOf<AudioManager>().size(), 1u);
    AudioManager::ValidateInstance();
    EXPECT_EQ(AudioManager::GetAudioManager(), manager);
    EXPECT_EQ(engine::FindAllOf<AudioManager>().size(), 1u);

    // The Ref turns false once its object has been destroyed, which a raw pointer could not show.
    // The Step lets the destruction take effect before it is checked.
    engine::Ref<AudioManager> first = manager;
    engine::Destroy(manager->GetSceneObject());
    Step();
    ASSERT_FALSE(first);
    AudioManager* second = AudioManager::GetAudioManager();
    ASSERT_NE(second, nullptr) << "a destroyed manager is made again";
    EXPECT_EQ(engine::FindAllOf<AudioManager>().size(), 1u);
}

// A manager placed in the scene takes precedence over the template. Its mixer levels at start-up
// become its defaults, and these are what a switch turned back on restores.
TEST_F(AudioTest, ManagerAlreadyInTheScenesIsUsedAndKeepsItsAuthoredLevels) {
    BetterPrefs::SetInt(AudioSettings::KEY_SETTINGS_AUDIO_SFX, 0);
    AudioManager* authored = AuthoredManager(-6.0f, -3.0f, -2.0f);
    EXPECT_EQ(AudioManager::GetAudioManager(), authored);
    EXPECT_EQ(engine::FindAllOf<AudioManager>().size(), 1u);
    EXPECT_EQ(authored->DefaultSound(), -6.0f);
    EXPECT_EQ(authored->DefaultSoundBackground(), -3.0f);
    // The default is the authored -2 dB although the effects switch is already stored as off. Were
    // it read after muting, turning effects on again would restore silence.
    EXPECT_EQ(authored->DefaultSoundSfx(), -2.0f);

    Step();  // its first frame applies the switches
    EXPECT_EQ(Level(authored, "Volume"), -6.0f);
    EXPECT_EQ(Level(authored, "Volume_Background"), -3.0f);
    EXPECT_EQ(Level(authored, "Volume_SFX"), Mute);
    AudioSettings::SetSfxAudio(true);
    EXPECT_EQ(Level(authored, "Volume_SFX"), -2.0f) << "unmuting restores the authored level, not 0 dB";
}

// The music starts with the manager's first frame, not when the clip is set. With auto play off,
// the same set-up stays silent after that frame.
TEST_F(AudioTest, BackgroundStartsOnTheFirstFrameOnlyWithAClip) {
    AudioManager* manager = AudioManager::GetAudioManager();
    manager->BackgroundSource()->SetClip(engine::AudioClip::Load("menu"));
    EXPECT_FALSE(manager->BackgroundSource()->IsPlaying());
    Step();
    EXPECT_TRUE(manager->BackgroundSource()->IsPlaying());

    AudioManager* quiet = AuthoredManager(0.0f, 0.0f, 0.0f);
    quiet->SetAutoPlayBackground(false);
    quiet->BackgroundSource()->SetClip(engine::AudioClip::Load("menu"));
    Step();
    EXPECT_FALSE(quiet->BackgroundSource()->IsPlaying());
}

// With no factory and no manager in the scene, GetAudioManager returns null. Each static call and
// the settings' setter has to cope with that without starting a sound.
TEST_F(AudioTest, WithoutTemplateEveryOperationDoesNothing) {
    AudioManagerTemplate::SetFactory(nullptr);
    EXPECT_EQ(AudioManager::GetAudioManager(), nullptr);
    AudioManager::RefreshSettings();
    AudioManager::PlaySfx("click");
    AudioManager::PlaySfx(engine::AudioClip::Load("win"), "AIEffects");
    AudioManager::ChangeBackground(engine::AudioClip::Load("menu"), -1.0f);
    AudioManager::OverrideMute(true);
    AudioSettings::SetMasterAudio(false);
    Step();
    EXPECT_TRUE(Backend().Events().empty());
}

TEST_F(AudioTest, EffectsPlayOnTheChosenOutput) {
    AudioManager* manager = AudioManager::GetAudioManager();
    engine::AudioSource* effects = manager->EffectsSource();
    engine::AudioSource* ai = AiEffects();
    ASSERT_NE(ai, nullptr);
    auto win = engine::AudioClip::Load("win");

    // Holds a call and the number of one-shots it should leave on each of the two outputs.
    struct Case {
        const char* name;
        std::function<void()> play;
        std::size_t onEffects;
        std::size_t onAi;
    };
    // An output name has to match exactly: "aieffects" and an empty name both fall back to the
    // effects output. An id or record without clips, or a null clip, plays nothing at all.
    const Case cases[] = {
        {"clip, no output", [&] { AudioManager::PlaySfx(win); }, 1, 0},
        {"clip, named output", [&] { AudioManager::PlaySfx(win, "AIEffects"); }, 0, 1},
        {"clip, unknown name", [&] { AudioManager::PlaySfx(win, "aieffects"); }, 1, 0},
        {"clip, empty name", [&] { AudioManager::PlaySfx(win, std::string_view{}); }, 1, 0},
        {"clip, given output", [&] { AudioManager::PlaySfx(win, ai); }, 0, 1},
        {"id", [&] { AudioManager::PlaySfx("win"); }, 1, 0},
        {"id, named output", [&] { AudioManager::PlaySfx("win", "AIEffects"); }, 0, 1},
        {"id without clips", [&] { AudioManager::PlaySfx("silent"); }, 0, 0},
        {"unknown id", [&] { AudioManager::PlaySfx("nope"); }, 0, 0},
        {"empty id", [&] { AudioManager::PlaySfx(std::string_view{}); }, 0, 0},
        {"record", [&] { AudioManager::PlaySfx(AudioClipMap::GetAudioData("click"), "AIEffects"); }, 0, 1},
        {"empty record", [&] { AudioManager::PlaySfx(AudioClipData{}); }, 0, 0},
        {"no clip", [&] { AudioManager::PlaySfx(engine::AudioClipPtr{}); }, 0, 0},
    };
    for (const Case& c : cases) {
        // Both outputs are stopped before each case, so the counts belong to that one call and
        // nothing carries over from an earlier case.
        effects->Stop();
        ai->Stop();
        c.play();
        EXPECT_EQ(effects->ActiveOneShots(), c.onEffects) << c.name;
        EXPECT_EQ(ai->ActiveOneShots(), c.onAi) << c.name;
    }
}

// The switch is checked before playing, not just applied as a mixer level. An output named or
// passed in directly gives no way round it, and the backend sees no start.
TEST_F(AudioTest, EffectsOffStartsNothingOnAnyOutput) {
    AudioManager* manager = AudioManager::GetAudioManager();
    AudioSettings::SetSfxAudio(false);
    auto win = engine::AudioClip::Load("win");
    AudioManager::PlaySfx(win);
    AudioManager::PlaySfx(win, "AIEffects");
    AudioManager::PlaySfx(win, AiEffects());
    AudioManager::PlaySfx("click", "AIEffects");
    EXPECT_EQ(manager->EffectsSource()->ActiveOneShots(), 0u);
    EXPECT_EQ(AiEffects()->ActiveOneShots(), 0u);
    EXPECT_EQ(Backend().StartCount("win"), 0u);
}

TEST_F(AudioTest, EffectIdPicksAVariantEachCallAndTheFirstMatchingEntry) {
    AudioManager::ValidateInstance();
    // The manager is made first and the generator is seeded afterwards, so the forty picks are the
    // same on every run.
    engine::Random::InitState(1234);
    for (int i = 0; i < 40; ++i) AudioManager::PlaySfx("click");
    // Each call starts exactly one clip, so the two variants together make 40. The checks below
    // need both to occur but do not fix how they are split.
    EXPECT_EQ(Backend().StartCount("click_a") + Backend().StartCount("click_b"), 40u);
    EXPECT_GT(Backend().StartCount("click_a"), 0u);
    EXPECT_GT(Backend().StartCount("click_b"), 0u);

    // The earlier starts are cleared because click_a is also the clip of the second "win" entry. A
    // count of 0 for it below then proves that this entry was never used.
    Backend().ClearEvents();
    for (int i = 0; i < 5; ++i) AudioManager::PlaySfx("win");
    EXPECT_EQ(Backend().StartCount("win"), 5u) << "the first entry named \"win\" answers, and it has one clip";
    EXPECT_EQ(Backend().StartCount("click_a"), 0u);
}

// Names are case-sensitive, so "Win" finds nothing and gives a record with no name and no clips
// rather than an error.
TEST_F(AudioTest, EffectMapLookups) {
    EXPECT_EQ(AudioClipMap::GetAudioData("win").Clips, (std::vector<std::string>{"win"}));
    const AudioClipData& missing = AudioClipMap::GetAudioData("Win");
    EXPECT_TRUE(missing.Name.empty());
    EXPECT_TRUE(missing.Clips.empty());
    EXPECT_EQ(AudioClipMap::GetAudioClip("silent"), nullptr);
    ASSERT_NE(AudioClipMap::GetAudioClip("win"), nullptr);
    EXPECT_EQ(AudioClipMap::GetAudioClip("win")->Name(), "win");
    // "silent" is asked for again after a successful lookup, so a clip left over from the call
    // before would show here.
    EXPECT_EQ(AudioClipMap::GetAudioClip("silent"), nullptr);
}

TEST_F(AudioTest, MissingEffectMapGivesEmptyEntries) {
    content.Remove("AudioClipMap");
    // The loaded map is cached, so removing the file has no effect until the cache is dropped as
    // well.
    ResourceHandler<AudioClipMap>::ResetForTests();
    engine::Assets::SetContentRoot(content.Root());
    EXPECT_EQ(AudioClipMap::GetFile(), nullptr);
    EXPECT_TRUE(AudioClipMap::GetAudioData("win").Clips.empty());
    AudioManager::PlaySfx("win");
    EXPECT_EQ(Backend().StartCount("win"), 0u);
}

// The override is a temporary mute on top of the player's choice. Lifting it goes back to what the
// master switch says: the authored -6 dB when on, or mute when off.
TEST_F(AudioTest, OverrideMuteHonoursTheMasterSwitch) {
    AudioManager* manager = AuthoredManager(-6.0f, 0.0f, 0.0f);
    AudioManager::OverrideMute(true);
    EXPECT_EQ(Level(manager, "Volume"), Mute);
    AudioManager::OverrideMute(false);
    EXPECT_EQ(Level(manager, "Volume"), -6.0f);

    // The value goes straight into the store, so the mixer still stands at -6 dB. The next call
    // must read the switch itself to end up muted.
    BetterPrefs::SetInt(AudioSettings::KEY_SETTINGS_AUDIO_MASTER, 0);
    AudioManager::OverrideMute(false);
    EXPECT_EQ(Level(manager, "Volume"), Mute) << "an ad ending does not unmute a player's muted game";
}

// A positive fade time is not enough for a fade: music must be playing and the background switch
// must be on. Otherwise the clip is swapped inside the call.
TEST_F(AudioTest, BackgroundChangesAtOnceWithoutFadeClipOrMusic) {
    AudioManager* manager = AudioManager::GetAudioManager();
    engine::AudioSource* background = manager->BackgroundSource();
    auto menu = engine::AudioClip::Load("menu");
    auto battle = engine::AudioClip::Load("battle");

    AudioManager::ChangeBackground(menu, 2.0f);  // positive fade, but nothing plays yet
    EXPECT_EQ(background->Clip(), menu);
    EXPECT_TRUE(background->IsPlaying());
    EXPECT_FALSE(manager->IsChangingBackground());

    AudioManager::ChangeBackground(battle, -1.0f);
    EXPECT_EQ(background->Clip(), battle);
    EXPECT_TRUE(background->IsPlaying());

    // The music is playing and the fade is 2 s, but with the switch off a fade could not be heard,
    // so the new clip is set at once.
    AudioSettings::SetBackgroundAudio(false);
    AudioManager::ChangeBackground(menu, 2.0f);
    EXPECT_EQ(background->Clip(), menu);
    EXPECT_FALSE(manager->IsChangingBackground());

    AudioManager::ChangeBackground(nullptr, -1.0f);
    EXPECT_EQ(background->Clip(), menu) << "no clip changes nothing";
}

// The fade time is split in two: the first half goes from the current level down to mute, then the
// clip is swapped, and the second half goes up to the authored level. Progress is counted in game
// time, so BetterTimer::Timescale shortens or stretches it.
TEST_F(AudioTest, BackgroundFadesDownSwapsAndFadesUpOnGameTime) {
    AudioManager* manager = AuthoredManager(0.0f, -20.0f, 0.0f);
    engine::AudioSource* background = manager->BackgroundSource();
    auto menu = engine::AudioClip::Load("menu");
    auto battle = engine::AudioClip::Load("battle");
    AudioManager::ChangeBackground(menu, -1.0f);
    // The first frame applies the switches, which sets the starting level of -20 dB that the sums
    // below are based on.
    Step();
    ASSERT_EQ(Level(manager, "Volume_Background"), -20.0f);

    // Speed factor 2: each 1/60 s frame adds 1/30 s of game time; half = 0.5 s = 15 frames.
    BetterTimer::Timescale = 2.0f;
    AudioManager::ChangeBackground(battle, 1.0f);
    EXPECT_TRUE(manager->IsChangingBackground());
    EXPECT_EQ(background->Clip(), menu);
    Step(5);  // f = 1/3
    // Five frames are 5/30 s out of 0.5 s, a third of the way. From -20 to -80 is -60 dB, so the
    // level is -20 - 20 = -40 dB.
    EXPECT_NEAR(Level(manager, "Volume_Background"), -20.0f + (-60.0f) / 3.0f, 1e-3f);
    EXPECT_EQ(background->Clip(), menu);
    Step(10);  // f = 1: down, swapped
    EXPECT_EQ(background->Clip(), battle);
    EXPECT_TRUE(background->IsPlaying());
    EXPECT_EQ(Level(manager, "Volume_Background"), Mute);
    Step(6);  // f = 0.4 of the way up to the authored level
    // Six frames are 0.2 s out of 0.5 s, so the level has climbed 24 of the 60 dB and stands at
    // -56.
    EXPECT_NEAR(Level(manager, "Volume_Background"), -80.0f + 60.0f * 0.4f, 1e-3f);
    // Nine frames are left of the upward half. Twenty go well past the end, so the level must stop
    // at the authored -20 dB and not overshoot.
    Step(20);
    EXPECT_EQ(Level(manager, "Volume_Background"), -20.0f);
    EXPECT_FALSE(manager->IsChangingBackground());
}

// A change made during a fade replaces it and does not wait for it. The new fade starts from the
// level reached so far, so there is no jump in volume, and the clip of the abandoned change is
// never swapped in.
TEST_F(AudioTest, NewChangeStopsTheRunningOneAndStartsFromItsLevel) {
    AudioManager* manager = AuthoredManager(0.0f, 0.0f, 0.0f);
    engine::AudioSource* background = manager->BackgroundSource();
    auto menu = engine::AudioClip::Load("menu");
    AudioManager::ChangeBackground(menu, -1.0f);
    // Half a second of playback is built up first, so that the later check for a restart has
    // something to tell apart from simply carrying on.
    Step(30);
    EXPECT_GT(background->PlaybackTime(), 0.4f);

    AudioManager::ChangeBackground(engine::AudioClip::Load("battle"), 1.0f);  // half 0.5 s = 30 frames
    Step(15);
    const float halfway = Level(manager, "Volume_Background");
    EXPECT_NEAR(halfway, -40.0f, 1e-3f);

    // The same clip again: fades down from where the first change left the level, then restarts.
    AudioManager::ChangeBackground(menu, 1.0f);
    Step(15);
    // The second fade starts at -40 dB and has a full half of its own to reach -80. After 15 of
    // its 30 frames it is at -40 - 20 = -60 dB.
    EXPECT_NEAR(Level(manager, "Volume_Background"), halfway + (-80.0f - halfway) * 0.5f, 1e-3f);
    Step(15);
    EXPECT_EQ(background->Clip(), menu);
    // The limit leaves room for about one frame of 1/60 s after the swap. The clip had been
    // playing for longer than that, so it must have been started anew.
    EXPECT_LT(background->PlaybackTime(), 0.02f) << "the clip restarts from its beginning";
    Step(40);
    EXPECT_EQ(Level(manager, "Volume_Background"), 0.0f);
}

// Once the output no longer plays there is nothing to fade out. The swap comes within two frames
// here, though 27 of the downward half's 30 frames were still to go.
TEST_F(AudioTest, FadeDownEndsEarlyWhenTheMusicStops) {
    AudioManager* manager = AuthoredManager(0.0f, 0.0f, 0.0f);
    engine::AudioSource* background = manager->BackgroundSource();
    AudioManager::ChangeBackground(engine::AudioClip::Load("menu"), -1.0f);
    Step();
    AudioManager::ChangeBackground(engine::AudioClip::Load("battle"), 1.0f);
    Step(3);
    background->Stop();
    Step(2);
    EXPECT_EQ(background->Clip()->Name(), "battle") << "swapped once the output stopped playing";
    EXPECT_TRUE(background->IsPlaying());
}

}  // namespace
