// The platform haptics package: the nine preset patterns, a constant pattern and the device's
// plain vibration, played through a replaceable backend. The headless backend keeps a record
// of what was played (tests read it) and logs each pattern.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

enum class HapticPattern {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    Constant,   // amplitude, frequency and duration as given
    Vibration,  // the device's plain vibration
};

std::string_view HapticPatternName(HapticPattern pattern);

struct HapticEvent {
    HapticPattern pattern = HapticPattern::Selection;
    float amplitude = 0.0f;  // 0 to 1
    float frequency = 0.0f;  // 0 to 1, the sharpness
    float duration = 0.0f;   // seconds

    bool operator==(const HapticEvent&) const = default;
};

// The shape a device plays for a pattern: a preset's own, the constant's given values (amplitude
// and frequency clamped to [0, 1], a negative or undefined duration as 0), or the plain vibration.
HapticEvent HapticShape(const HapticEvent& event);

class IHapticsBackend {
public:
    virtual ~IHapticsBackend() = default;
    virtual void Play(const HapticEvent& event) = 0;
};

class HeadlessHapticsBackend final : public IHapticsBackend {
public:
    // The console line of each pattern played, at the plain (debug) level.
    static constexpr std::string_view LogPrefix = "[Haptics] ";

    void Play(const HapticEvent& event) override;

    const std::vector<HapticEvent>& Events() const { return _events; }
    void ClearEvents() { _events.clear(); }
    std::size_t Count(HapticPattern pattern) const;

private:
    std::vector<HapticEvent> _events;  // the newest 1000
};

// Main thread only, like the rest of the game's feedback.
class Haptics {
public:
    static void Selection() { Play(HapticPattern::Selection); }
    static void Success() { Play(HapticPattern::Success); }
    static void Warning() { Play(HapticPattern::Warning); }
    static void Failure() { Play(HapticPattern::Failure); }
    static void LightImpact() { Play(HapticPattern::LightImpact); }
    static void MediumImpact() { Play(HapticPattern::MediumImpact); }
    static void HeavyImpact() { Play(HapticPattern::HeavyImpact); }
    static void RigidImpact() { Play(HapticPattern::RigidImpact); }
    static void SoftImpact() { Play(HapticPattern::SoftImpact); }
    static void Constant(float amplitude, float frequency, float duration);
    static void Vibrate() { Play(HapticPattern::Vibration); }
    static void Play(HapticPattern pattern);

    static IHapticsBackend& Current();
    static void Set(std::shared_ptr<IHapticsBackend> backend);  // none restores a headless one
    // The headless backend when it is the current one, else none.
    static HeadlessHapticsBackend* Headless();
};

}  // namespace engine
