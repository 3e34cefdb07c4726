// Mixer groups and exposed levels.
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Keeps mixer groups in a vector and their exposed levels in a map keyed by parameter name, so
// groups that name the same parameter share one level. EffectiveGain starts at a group, climbs by
// parent name and multiplies the linear gain of each level it meets. Levels are read at call time,
// so a SetFloat shows in the next gain query.
void AudioMixer::AddGroup(Group group, float decibels) {
    // The level is stored first because the next line moves the group's strings away.
    if (!group.volumeParameter.empty()) _levels[group.volumeParameter] = decibels;
    _groups.push_back(std::move(group));
}

bool AudioMixer::HasGroup(std::string_view name) const {
    return std::any_of(_groups.begin(), _groups.end(), [&](const Group& group) { return group.name == name; });
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    auto it = _levels.find(parameter);
    if (it == _levels.end()) return false;
    it->second = decibels;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    auto it = _levels.find(parameter);
    if (it == _levels.end()) return false;
    decibels = it->second;
    return true;
}

float AudioMixer::DecibelsToLinear(float decibels) {
    if (decibels <= MuteDecibels) return 0.0f;
    // 20 dB is a factor of ten: -20 gives 0.1 and 0 gives 1.
    return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::EffectiveGain(std::string_view groupName) const {
    float gain = 1.0f;
    std::string current(groupName);
    for (int depth = 0; depth < 32 && !current.empty(); ++depth) {  // depth bound guards a cycle
        auto it = std::find_if(_groups.begin(), _groups.end(), [&](const Group& group) { return group.name == current; });
        // A parent name that matches no group ends the climb and keeps the gain gathered so far.
        if (it == _groups.end()) break;
        if (!it->volumeParameter.empty()) {
            float decibels = 0.0f;
            GetFloat(it->volumeParameter, decibels);
            gain *= DecibelsToLinear(decibels);
        }
        current = it->parent;
    }
    return gain;
}

namespace {
std::shared_ptr<AudioMixer>& MainMixer() {
    static std::shared_ptr<AudioMixer> mixer;
    return mixer;
}
}  // namespace

std::shared_ptr<AudioMixer> AudioMixer::Main() {
    auto& mixer = MainMixer();
    // Built on first use, and again after SetMain was given null.
    if (!mixer) {
        mixer = std::make_shared<AudioMixer>("Main");
        mixer->AddGroup({"Master", "", "Volume"});
        mixer->AddGroup({"Background", "Master", "Volume_Background"});
        mixer->AddGroup({"SFX", "Master", "Volume_SFX"});
    }
    return mixer;
}

void AudioMixer::SetMain(std::shared_ptr<AudioMixer> mixer) { MainMixer() = std::move(mixer); }

}  // namespace engine
