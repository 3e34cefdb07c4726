// Keyframe curves: keys of time, value and in/out slopes joined by cubic Hermite segments,
// holding the end values outside the keys. Used for ease curves and design-data curves.
#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope per unit of time arriving at the key
    float outTangent = 0.0f;  // slope leaving it; an infinite one holds the value until the next key

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}

    bool operator==(const Keyframe&) const = default;
};

class Curve {
public:
    Curve() = default;
    // The keys are sorted by time; keys of equal time keep their order.
    explicit Curve(std::vector<Keyframe> keys);
    Curve(std::initializer_list<Keyframe> keys) : Curve(std::vector<Keyframe>(keys)) {}

    // From (t0, v0) to (t1, v1) with flat ends, or as a straight line.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);
    static Curve Linear(float t0, float v0, float t1, float v1);
    static Curve Constant(float t0, float t1, float value);

    // 0 without keys, the key's value with one, the first or last value outside the keys.
    float Evaluate(float time) const;

    // Adds a key and returns its index, or -1 when a key already sits at that time. The
    // (time, value) form gives the new key the smoothed slope of its neighbours.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    // Replaces the key at index and returns where it now sits after sorting; when another key
    // already sits at the new time, the replaced key keeps its old time. -1 for a bad index.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);

    // Sets both slopes of a key to one smoothed slope, a mean of the slopes of the segments that
    // meet there: weight 0 gives their plain average, weight 1 the average weighted by segment
    // length (the slope from the previous to the next key); weight is clamped to [0, 1]. An end
    // key takes the slope of its one segment, a lone key a flat slope.
    void SmoothTangents(int index, float weight);

    const std::vector<Keyframe>& Keys() const { return _keys; }
    void SetKeys(std::vector<Keyframe> keys);
    int Length() const { return static_cast<int>(_keys.size()); }
    const Keyframe& operator[](int index) const { return _keys.at(static_cast<std::size_t>(index)); }

    // 0 for a curve without keys.
    float FirstKeyTime() const { return _keys.empty() ? 0.0f : _keys.front().time; }
    float LastKeyTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

    bool operator==(const Curve&) const = default;

private:
    int _Insert(const Keyframe& key);

    std::vector<Keyframe> _keys;
};

}  // namespace engine
