// Global xorshift128 generator, seeded from the clock at start.
#include "engine/core/Random.h"

#include <chrono>
#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Every draw here comes from NextUInt, which advances the one state held by Current, so the number
// and order of earlier draws decide each later result. InitState and SetState replace that state,
// and GetState copies it so a sequence can be replayed.
Random::State Seeded(std::uint32_t seed) {
    // Spread the seed over the four words the way a linear congruential step does.
    Random::State state{};
    state.s0 = seed;
    state.s1 = state.s0 * 1812433253u + 1u;
    state.s2 = state.s1 * 1812433253u + 1u;
    state.s3 = state.s2 * 1812433253u + 1u;
    // Xorshift maps an all-zero state to itself, which would make every draw 0.
    if ((state.s0 | state.s1 | state.s2 | state.s3) == 0) state.s3 = 1;
    return state;
}

Random::State& Current() {
    static Random::State state =
        Seeded(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return state;
}

}  // namespace

void Random::InitState(std::uint32_t seed) { Current() = Seeded(seed); }
Random::State Random::GetState() { return Current(); }
void Random::SetState(const State& state) { Current() = state; }

std::uint32_t Random::NextUInt() {
    State& s = Current();
    // Mixes the oldest word into the new one; the other three move down a place.
    std::uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

float Random::Value() {
    // 23 bits over [0, 2^23 - 1] divided by the top value keeps 1 reachable.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Subtracting in 64 bits keeps wide ranges from overflowing int.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // For Range(3, 7) the span is 4, so a draw of 10 gives 3 + 2 = 5.
    return static_cast<int>(static_cast<std::int64_t>(min) + NextUInt() % span);
}

glm::vec2 Random::InsideUnitCircle() {
    float angle = Range(0.0f, 6.28318530718f);
    // Area grows with the radius squared; without the root, points would crowd the centre.
    float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

glm::vec3 Random::OnUnitSphere() {
    // Equal slices of z cover equal sphere area, so uniform z spreads points evenly.
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, 6.28318530718f);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// Volume grows with the cube: a value of 0.125 gives radius 0.5.
glm::vec3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

}  // namespace engine
