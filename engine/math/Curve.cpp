// Hermite evaluation, key editing and tangent smoothing of Curve.
#include "engine/math/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Keys at the same time give a flat 0 instead of a division by zero; SetKeys lets such keys in, so
// SmoothTangents can meet them.
float Slope(const Keyframe& from, const Keyframe& to) {
    const float dt = to.time - from.time;
    return dt != 0.0f ? (to.value - from.value) / dt : 0.0f;
}

}  // namespace

Curve::Curve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

// Evaluate and _Insert search _keys by bisection, so this order has to hold for as long as the
// keys are stored.
void Curve::SetKeys(std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(), ByTime);
    _keys = std::move(keys);
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    return Curve{Keyframe(t0, v0, 0.0f, 0.0f), Keyframe(t1, v1, 0.0f, 0.0f)};
}

// With both tangents equal to the chord's slope the cubic collapses to a line: Linear(0, 0, 2, 4)
// has slope 2, and at time 1 the terms 0.5 + 2 - 0.5 give 2.
Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve{Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)};
}

Curve Curve::Constant(float t0, float t1, float value) { return Linear(t0, value, t1, value); }

float Curve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    if (time <= _keys.front().time) {
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    // The segment whose right key is the first one after time.
    const auto right = std::upper_bound(_keys.begin(), _keys.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& k0 = *(right - 1);
    const Keyframe& k1 = *right;
    const float dt = k1.time - k0.time;
    // An infinite tangent on either side makes the step. This comes before the arithmetic because
    // infinity times a zero weight would be NaN. At k1's own time the search already picks k1 as
    // the left key, so the jump falls exactly there.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) {
        return k0.value;  // a stepped segment
    }
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1 over the segment, hence the
    // factor dt.
    return h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt;
}

int Curve::_Insert(const Keyframe& key) {
    const auto position = std::lower_bound(_keys.begin(), _keys.end(), key, ByTime);
    if (position != _keys.end() && position->time == key.time) {
        return -1;
    }
    // The index is taken first because insert can invalidate position. With keys at 0, 1 and 2, a
    // key at 1.5 gets index 2.
    const auto index = position - _keys.begin();
    _keys.insert(position, key);
    return static_cast<int>(index);
}

int Curve::AddKey(const Keyframe& key) { return _Insert(key); }

int Curve::AddKey(float time, float value) {
    const int index = _Insert(Keyframe(time, value));
    if (index >= 0) {
        // Only the new key is smoothed; its neighbours keep their tangents, and a refused key (-1)
        // changes nothing.
        SmoothTangents(index, 0.0f);
    }
    return index;
}

int Curve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= Length()) {
        return -1;
    }
    // Copied before the erase, since key may refer to an element of _keys itself.
    Keyframe moved = key;
    const float oldTime = _keys[static_cast<std::size_t>(index)].time;
    // Erased before the time check so that the key can't clash with itself when only its value
    // changes. With keys at 0, 1 and 2, moving index 0 to 1.5 returns 1, while moving it to 2
    // leaves it at time 0.
    _keys.erase(_keys.begin() + index);
    const bool taken = std::any_of(_keys.begin(), _keys.end(), [&](const Keyframe& k) { return k.time == moved.time; });
    if (taken) {
        moved.time = oldTime;
    }
    return _Insert(moved);
}

void Curve::RemoveKey(int index) {
    if (index >= 0 && index < Length()) {
        _keys.erase(_keys.begin() + index);
    }
}

void Curve::SmoothTangents(int index, float weight) {
    if (index < 0 || index >= Length()) {
        return;
    }
    Keyframe& key = _keys[static_cast<std::size_t>(index)];
    const bool hasPrevious = index > 0;
    const bool hasNext = index + 1 < Length();
    float slope = 0.0f;
    if (hasPrevious && hasNext) {
        const Keyframe& previous = _keys[static_cast<std::size_t>(index - 1)];
        const Keyframe& next = _keys[static_cast<std::size_t>(index + 1)];
        const float average = 0.5f * (Slope(previous, key) + Slope(key, next));
        const float chord = Slope(previous, next);
        // For keys (0, 0), (1, 2) and (3, 2) the slopes are 2 and 0: weight 0 gives 1, weight 1
        // gives the chord 2/3.
        slope = average + std::clamp(weight, 0.0f, 1.0f) * (chord - average);
    } else if (hasPrevious) {
        slope = Slope(_keys[static_cast<std::size_t>(index - 1)], key);
    } else if (hasNext) {
        slope = Slope(key, _keys[static_cast<std::size_t>(index + 1)]);
    }
    key.inTangent = slope;
    key.outTangent = slope;
}

}  // namespace engine
