// The built-in audio manager template.
#include "src/services/Audio/AudioManagerTemplate.h"

#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "src/services/Audio/AudioManager.h"

namespace Audio {
namespace {

// Holds one replaceable factory and uses it to build manager objects on request. The factory is a
// function-local static, created on first use with BuildDefault, so it is ready whenever Clone,
// SetFactory or Reset is called. BuildDefault makes the mixer first, then the outputs routed to
// its groups, and last the manager that refers to both.
AudioManagerTemplate::Factory& CurrentFactory() {
    static AudioManagerTemplate::Factory factory = &AudioManagerTemplate::BuildDefault;
    return factory;
}

engine::AudioSource* AddOutput(engine::SceneObject* parent, std::string_view name, std::string_view group,
                               const std::shared_ptr<engine::AudioMixer>& mixer) {
    auto* child = engine::SceneObject::Create(std::string(name));
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    auto* source = child->AddComponent<engine::AudioSource>();
    source->SetOutputGroup(std::string(group), mixer);
    return source;
}

}  // namespace

engine::SceneObject* AudioManagerTemplate::Clone() {
    auto& factory = CurrentFactory();
    // An empty factory means there is no template, and GetAudioManager then returns null.
    return factory ? factory() : nullptr;
}

// Affects later Clone calls; a manager already built stays as it is.
void AudioManagerTemplate::SetFactory(Factory factory) { CurrentFactory() = std::move(factory); }

void AudioManagerTemplate::Reset() { CurrentFactory() = &AudioManagerTemplate::BuildDefault; }

engine::SceneObject* AudioManagerTemplate::BuildDefault() {
    auto mixer = std::make_shared<engine::AudioMixer>("AudioMixer");
    mixer->AddGroup({"Master", "", std::string(AudioManager::VOLUME_MASTER)}, 0.0f);
    mixer->AddGroup({std::string(GROUP_BACKGROUND), "Master", std::string(AudioManager::VOLUME_BACKGROUND)}, 0.0f);
    mixer->AddGroup({std::string(GROUP_SFX), "Master", std::string(AudioManager::VOLUME_SFX)}, 0.0f);
    // A manager without a mixer of its own picks this one up in OnWake.
    engine::AudioMixer::SetMain(mixer);

    // Built inactive so that the manager reads its mixer levels only once it is wired up.
    auto* root = engine::SceneObject::Create(std::string(RESOURCE_NAME));
    root->SetActive(false);
    auto* background = AddOutput(root, "Background", GROUP_BACKGROUND, mixer);
    // Set once here, because a music change replaces the clip and leaves the loop flag alone.
    background->SetLoop(true);
    auto* effects = AddOutput(root, "Effects", GROUP_SFX, mixer);
    auto* aiEffects = AddOutput(root, AI_EFFECTS, GROUP_SFX, mixer);

    auto* manager = root->AddComponent<AudioManager>();
    manager->SetMixer(mixer);
    manager->SetBackgroundSource(background);
    manager->SetEffectsSource(effects);
    // PlaySfx finds this output by comparing the name exactly, so callers must pass the same text
    // as AI_EFFECTS.
    manager->SetExtraSources({AudioSourceData{std::string(AI_EFFECTS), aiEffects}});
    root->SetActive(true);
    return root;
}

}  // namespace Audio
