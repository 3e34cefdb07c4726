// The scalar, vector, rotation and colour draws and the weighted index, over engine::Random.
#include "src/core/BetterRandom.h"

#include <cmath>
#include <numbers>

namespace {

// Maps a finite angle into [0, 360). std::fmod keeps the sign of its input, so -30 needs the added
// turn to become 330, while 725 becomes 5.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // A tiny negative such as -0.000001 plus 360 rounds to exactly 360 in float, which is outside
    // the range, so it becomes 0.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// Hue in turns (0 to 1, wrapping), saturation and value unclamped above 1.
engine::Color HsvToRgb(float hue, float saturation, float value) {
    if (saturation <= 0.0f) return {value, value, value, 1.0f};
    float h = std::fmod(hue, 1.0f);
    if (h < 0.0f) h += 1.0f;
    const float sector = h * 6.0f;
    // The same rounding can make h exactly 1 and sector 6; the remainder brings that back to case
    // 0 with f at 0, the same colour as hue 0.
    const int index = static_cast<int>(std::floor(sector)) % 6;
    const float f = sector - std::floor(sector);
    // Example: hue 0.25 with saturation and value 1 gives sector 1.5, index 1 and f 0.5, so p is
    // 0, q is 0.5 and the result is (0.5, 1, 0).
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - saturation * f);
    const float t = value * (1.0f - saturation * (1.0f - f));
    switch (index) {
        case 0: return {value, t, p, 1.0f};
        case 1: return {q, value, p, 1.0f};
        case 2: return {p, value, t, 1.0f};
        case 3: return {p, q, value, 1.0f};
        case 4: return {t, p, value, 1.0f};
        default: return {value, p, q, 1.0f};
    }
}

}  // namespace

int BetterRandom::Range(int min, int max) { return engine::Random::Range(min, max); }

float BetterRandom::Range(float min, float max) { return engine::Random::Range(min, max); }

engine::Vector2 BetterRandom::Range(const engine::Vector2& min, const engine::Vector2& max) {
    // One statement per draw fixes the order, x before y. Changing it would change what a given
    // seed produces.
    const float x = Range(min.x, max.x);
    const float y = Range(min.y, max.y);
    return {x, y};
}

engine::Vector3 BetterRandom::Range(const engine::Vector3& min, const engine::Vector3& max) {
    const float x = Range(min.x, max.x);
    const float y = Range(min.y, max.y);
    const float z = Range(min.z, max.z);
    return {x, y, z};
}

engine::Vector4 BetterRandom::Range(const engine::Vector4& min, const engine::Vector4& max) {
    const float x = Range(min.x, max.x);
    const float y = Range(min.y, max.y);
    const float z = Range(min.z, max.z);
    const float w = Range(min.w, max.w);
    return {x, y, z, w};
}

engine::Color BetterRandom::Range(const engine::Color& min, const engine::Color& max) {
    const float r = Range(min.r, max.r);
    const float g = Range(min.g, max.g);
    const float b = Range(min.b, max.b);
    const float a = Range(min.a, max.a);
    return {r, g, b, a};
}

engine::Quaternion BetterRandom::Range(const engine::Quaternion& min, const engine::Quaternion& max) {
    // The draw works on separate angles, not along the arc between the two rotations. Each angle
    // is wrapped first, so -10 enters its range as 350.
    const engine::Vector3 from = engine::EulerAngles(min);
    const engine::Vector3 to = engine::EulerAngles(max);
    const float x = Range(Wrap360(from.x), Wrap360(to.x));
    const float y = Range(Wrap360(from.y), Wrap360(to.y));
    const float z = Range(Wrap360(from.z), Wrap360(to.z));
    return engine::Euler(x, y, z);
}

float BetterRandom::Next() { return engine::Random::Value(); }

bool BetterRandom::Bool() { return Next() > 0.5f; }

// With chance 0.25 a draw of 0.25 or less succeeds. The draw never exceeds 1, so a chance of 1
// cannot fail.
bool BetterRandom::Chance(float chance) { return chance >= Range(0.0f, 1.0f); }

engine::Quaternion BetterRandom::Rotation() {
    // Uniform over all rotations: three uniform numbers mapped onto the unit 4-sphere.
    constexpr float Tau = 2.0f * std::numbers::pi_v<float>;
    // u1 splits the unit length between two pairs of components: 0.25 gives a of about 0.866 and b
    // of 0.5, whose squares sum to 1. Normalized then only removes rounding error.
    const float u1 = engine::Random::Value();
    const float u2 = engine::Random::Value();
    const float u3 = engine::Random::Value();
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    return engine::Normalized(engine::FromXYZW(a * std::sin(Tau * u2), a * std::cos(Tau * u2), b * std::sin(Tau * u3),
                                               b * std::cos(Tau * u3)));
}

engine::Vector2 BetterRandom::InsideCircle(float radius) { return engine::Random::InsideUnitCircle() * radius; }

engine::Vector3 BetterRandom::InsideSphere(float radius) { return engine::Random::InsideUnitSphere() * radius; }

engine::Vector3 BetterRandom::OnSphere(float radius) { return engine::Random::OnUnitSphere() * radius; }

engine::Color BetterRandom::Color() { return Color(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f); }

engine::Color BetterRandom::Color(float hueMin, float hueMax) {
    return Color(hueMin, hueMax, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f);
}

engine::Color BetterRandom::Color(float hueMin, float hueMax, float saturationMin, float saturationMax) {
    return Color(hueMin, hueMax, saturationMin, saturationMax, 0.0f, 1.0f, 1.0f, 1.0f);
}

engine::Color BetterRandom::Color(float hueMin, float hueMax, float saturationMin, float saturationMax,
                                  float valueMin, float valueMax) {
    return Color(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, 1.0f, 1.0f);
}

engine::Color BetterRandom::Color(float hueMin, float hueMax, float saturationMin, float saturationMax,
                                  float valueMin, float valueMax, float alphaMin, float alphaMax) {
    // Hue may run past 1, since HsvToRgb wraps it: a range of 0.9 to 1.1 crosses red without a
    // break. The conversion sets alpha to 1, so the drawn alpha must be written after it.
    const float hue = Range(hueMin, hueMax);
    const float saturation = Range(saturationMin, saturationMax);
    const float value = Range(valueMin, valueMax);
    engine::Color color = HsvToRgb(hue, saturation, value);
    color.a = Range(alphaMin, alphaMax);
    return color;
}

// A negative seed wraps modulo 2^32, so -1 becomes 4294967295.
void BetterRandom::SetSeed(int seed) { engine::Random::InitState(static_cast<std::uint32_t>(seed)); }

int BetterRandom::Weights(std::span<const float> weights) {
    float total = 0.0f;
    for (float weight : weights) total += weight;
    // Walks the weights, taking each off r until r falls inside one. With weights 1, 3, 2 and r at
    // 4.5, r drops to 3.5, then 0.5, which is below 2, so index 2 is returned. The strict
    // comparison keeps a zero weight from matching when r is 0.
    float r = Range(0.0f, total);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (r < weights[i]) return static_cast<int>(i);
        r -= weights[i];
    }
    return 0;
}

std::vector<int> BetterRandom::RandomIndices(int arrayLength, int count, bool allowDuplicates) {
    std::vector<int> result;
    if (arrayLength <= 0 || count <= 0) return result;
    if (allowDuplicates) {
        result.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) result.push_back(Range(0, arrayLength));
        return result;
    }
    result.reserve(static_cast<std::size_t>(arrayLength));
    for (int i = 0; i < arrayLength; ++i) result.push_back(i);
    // Asking for 10 of 4 returns 0, 1, 2, 3 in that order, without a draw.
    if (count >= arrayLength) return result;
    // The whole list is shuffled before the cut, so the kept entries are distinct and the work
    // grows with arrayLength, not count.
    ShuffleArray(result);
    result.resize(static_cast<std::size_t>(count));
    return result;
}
