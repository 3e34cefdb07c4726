// The engine's one global pseudo-random generator (xorshift128). The game never seeds it;
// tests do, through InitState, to make draws repeatable.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

class Random {
public:
    struct State {
        std::uint32_t s0, s1, s2, s3;
        bool operator==(const State&) const = default;
    };

    static void InitState(std::uint32_t seed);
    static State GetState();
    static void SetState(const State& state);

    static std::uint32_t NextUInt();
    // [0, 1], both ends included.
    static float Value();
    // [min, max], both ends included; the arguments may come in either order.
    static float Range(float min, float max);
    // [min, max): max excluded; min when max <= min.
    static int Range(int min, int max);
    static glm::vec2 InsideUnitCircle();
    static glm::vec3 InsideUnitSphere();
    static glm::vec3 OnUnitSphere();
};

}  // namespace engine
