// An audio mixer: a tree of groups whose volumes come from named exposed levels in decibels
// (-80 mutes). Sources route to a group; the backend reads the effective gain.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer {
public:
    static constexpr float MuteDecibels = -80.0f;

    struct Group {
        std::string name;
        std::string parent;           // "" for the root group
        std::string volumeParameter;  // exposed level driving this group, "" for none
    };

    AudioMixer() = default;
    explicit AudioMixer(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }

    // Adds a group, with its exposed level starting at the given decibels.
    void AddGroup(Group group, float decibels = 0.0f);
    bool HasGroup(std::string_view name) const;

    // False when no exposed level has that name (the value is left untouched).
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;

    // Linear gain of a group including its parents; 1 for an unknown group.
    float EffectiveGain(std::string_view group) const;

    static float DecibelsToLinear(float decibels);

    // The mixer used by sources that name no other: groups "Master" (level "Volume"),
    // "Background" ("Volume_Background") and "SFX" ("Volume_SFX") below it, all at 0 dB.
    static std::shared_ptr<AudioMixer> Main();
    static void SetMain(std::shared_ptr<AudioMixer> mixer);

private:
    std::string _name = "Mixer";
    std::vector<Group> _groups;
    std::map<std::string, float, std::less<>> _levels;
};

}  // namespace engine
