// The preset shapes, the current haptics backend and the headless record.
#include "engine/haptics/Haptics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Console.h"

namespace engine {
namespace {

// The one slot that Current, Set and Headless share, returned by reference so that Set can replace
// the pointer in place. It is built on first use and starts out headless, so there is a backend to
// play through before Set is called.
std::shared_ptr<IHapticsBackend>& Backend() {
    static std::shared_ptr<IHapticsBackend> backend = std::make_shared<HeadlessHapticsBackend>();
    return backend;
}

// Strength, sharpness and length of each preset, tuned after the phone presets they stand for:
// impacts are short taps, notifications longer buzzes, the plain vibration the platform's default.
struct Shape {
    float amplitude;
    float frequency;
    float duration;
};
// HapticShape indexes this table by enum value, so the rows must keep the order of HapticPattern:
// RigidImpact is 7 and reads row 7, counting from 0.
constexpr std::array<Shape, 11> Shapes{{
    {0.35f, 0.50f, 0.010f},  // Selection
    {0.60f, 0.60f, 0.120f},  // Success
    {0.75f, 0.50f, 0.180f},  // Warning
    {0.90f, 0.40f, 0.300f},  // Failure
    {0.30f, 0.60f, 0.020f},  // LightImpact
    {0.55f, 0.50f, 0.030f},  // MediumImpact
    {0.90f, 0.40f, 0.040f},  // HeavyImpact
    {0.75f, 1.00f, 0.020f},  // RigidImpact
    {0.45f, 0.10f, 0.040f},  // SoftImpact
    {0.00f, 0.00f, 0.000f},  // Constant: given by the caller
    {1.00f, 0.50f, 0.400f},  // Vibration
}};

// NaN is tested first because it fails both comparisons in std::clamp and would come back
// unchanged.
float Unit(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

// Prints the event's numbers as given, before any clamping, and for Constant alone, since
// Haptics::Play sends presets with zeros.
std::string Describe(const HapticEvent& event) {
    std::string line(HeadlessHapticsBackend::LogPrefix);
    line += HapticPatternName(event.pattern);
    if (event.pattern == HapticPattern::Constant) {
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, " amplitude %g frequency %g duration %g", event.amplitude,
                      event.frequency, event.duration);
        line += buffer;
    }
    return line;
}

}  // namespace

std::string_view HapticPatternName(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Selection: return "Selection";
        case HapticPattern::Success: return "Success";
        case HapticPattern::Warning: return "Warning";
        case HapticPattern::Failure: return "Failure";
        case HapticPattern::LightImpact: return "LightImpact";
        case HapticPattern::MediumImpact: return "MediumImpact";
        case HapticPattern::HeavyImpact: return "HeavyImpact";
        case HapticPattern::RigidImpact: return "RigidImpact";
        case HapticPattern::SoftImpact: return "SoftImpact";
        case HapticPattern::Constant: return "Constant";
        case HapticPattern::Vibration: return "Vibration";
    }
    return "Unknown";
}

HapticEvent HapticShape(const HapticEvent& event) {
    if (event.pattern == HapticPattern::Constant) {
        // std::max(NaN, 0.0f) would return the NaN, hence the separate test. Long durations are
        // not capped.
        const float duration = std::isnan(event.duration) ? 0.0f : std::max(event.duration, 0.0f);
        return {event.pattern, Unit(event.amplitude), Unit(event.frequency), duration};
    }
    const auto index = static_cast<std::size_t>(event.pattern);
    // A negative enum value wraps to a huge index, so this one comparison catches both ends and
    // yields a silent shape.
    if (index >= Shapes.size()) return {event.pattern, 0.0f, 0.0f, 0.0f};
    const Shape& shape = Shapes[index];
    return {event.pattern, shape.amplitude, shape.frequency, shape.duration};
}

void HeadlessHapticsBackend::Play(const HapticEvent& event) {
    // Dropping the oldest event before adding keeps the record at 1000 or fewer; once it is full,
    // each play shifts the whole vector.
    if (_events.size() >= 1000) _events.erase(_events.begin());
    _events.push_back(event);
    Console::Log(Describe(event));
}

// Counts only events still in the record, so dropped or cleared ones are missing.
std::size_t HeadlessHapticsBackend::Count(HapticPattern pattern) const {
    return static_cast<std::size_t>(
        std::count_if(_events.begin(), _events.end(), [&](const HapticEvent& event) { return event.pattern == pattern; }));
}

// The zeros are placeholders: HapticShape finds a preset by its pattern and ignores them.
void Haptics::Play(HapticPattern pattern) { Current().Play(HapticEvent{pattern, 0.0f, 0.0f, 0.0f}); }

void Haptics::Constant(float amplitude, float frequency, float duration) {
    Current().Play(HapticEvent{HapticPattern::Constant, amplitude, frequency, duration});
}

// The reference does not keep the backend alive, so fetch it again after Set.
IHapticsBackend& Haptics::Current() { return *Backend(); }

void Haptics::Set(std::shared_ptr<IHapticsBackend> backend) {
    // An empty pointer becomes a new headless backend with an empty record, so the slot stays
    // dereferenceable for Current.
    Backend() = backend ? std::move(backend) : std::make_shared<HeadlessHapticsBackend>();
}

HeadlessHapticsBackend* Haptics::Headless() { return dynamic_cast<HeadlessHapticsBackend*>(Backend().get()); }

}  // namespace engine
