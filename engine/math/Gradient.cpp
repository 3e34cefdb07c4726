// Gradient key sorting and evaluation.
#include "engine/math/Gradient.h"

#include <algorithm>

namespace engine {

namespace {

// Samples one channel family (colour or alpha) of sorted keys at a time.
template <typename Key, typename Value, typename Get>
Value Sample(const std::vector<Key>& keys, float time, GradientMode mode, Value fallback, Get get) {
    if (keys.empty()) {
        return fallback;
    }
    if (time <= keys.front().time) {
        return get(keys.front());
    }
    if (time >= keys.back().time) {
        return get(keys.back());
    }
    // The end checks above leave a time after the first key, so the key found has a predecessor to
    // blend from.
    const auto after = std::lower_bound(keys.begin(), keys.end(), time,
                                        [](const Key& key, float t) { return key.time < t; });
    // In Fixed mode with keys at 0, 0.5 and 1, time 0.3 takes the key at 0.5. An exact hit returns
    // its key unblended, the first one if several share that time.
    if (mode == GradientMode::Fixed || after->time == time) {
        return get(*after);
    }
    const Key& before = *(after - 1);
    // before lies strictly earlier than time and after strictly later, so the divisor is above
    // zero. Alpha 1 at 0.5 and 0 at 1 give t = 0.5 and alpha 0.5 at time 0.75.
    const float t = (time - before.time) / (after->time - before.time);
    return get(before) + (get(*after) - get(before)) * t;
}

}  // namespace

Gradient::Gradient()
    : Gradient({{Color::White, 0.0f}, {Color::White, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}}, GradientMode::Blend) {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys, GradientMode mode)
    : _mode(mode) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

// Sample bisects both lists, so each is sorted here; the stable sort keeps keys of equal time in
// the order given.
void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    std::stable_sort(colorKeys.begin(), colorKeys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    // The two lists are sampled independently and may differ in key count and times; both follow
    // the same mode.
    const Vector3 rgb = Sample(_colorKeys, time, _mode, Vector3(1.0f), [](const GradientColorKey& key) {
        return Vector3(key.color.r, key.color.g, key.color.b);
    });
    const float alpha = Sample(_alphaKeys, time, _mode, 1.0f, [](const GradientAlphaKey& key) { return key.alpha; });
    return {rgb.x, rgb.y, rgb.z, alpha};
}

}  // namespace engine
