// Float and integer vectors (glm types under engine names), their common constants and the
// helpers game code expects: length-safe normalising, distances, angles and text forms.
#pragma once

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;

// Left-handed axes as the scenes use them: x right, y up, z forward.
inline constexpr Vector2 Vector2Zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2One{1.0f, 1.0f};
inline constexpr Vector2 Vector2Up{0.0f, 1.0f};
inline constexpr Vector2 Vector2Right{1.0f, 0.0f};
inline constexpr Vector3 Vector3Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3One{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3Down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3Right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3Left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3Back{0.0f, 0.0f, -1.0f};

// Vectors shorter than this normalise to zero instead of blowing up.
inline constexpr float kNormalizeEpsilon = 0.00001f;

template <int N>
glm::vec<N, float> Normalized(const glm::vec<N, float>& v) {
    const float length = glm::length(v);
    return length > kNormalizeEpsilon ? v / length : glm::vec<N, float>(0.0f);
}

template <int N>
float Magnitude(const glm::vec<N, float>& v) {
    return glm::length(v);
}

template <int N>
float SqrMagnitude(const glm::vec<N, float>& v) {
    return glm::dot(v, v);
}

template <int N>
float Distance(const glm::vec<N, float>& a, const glm::vec<N, float>& b) {
    return glm::length(a - b);
}

// t is clamped to [0, 1].
template <int N>
glm::vec<N, float> Lerp(const glm::vec<N, float>& a, const glm::vec<N, float>& b, float t) {
    t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
    return a + (b - a) * t;
}

template <int N>
glm::vec<N, float> LerpUnclamped(const glm::vec<N, float>& a, const glm::vec<N, float>& b, float t) {
    return a + (b - a) * t;
}

// Unsigned angle in degrees; 0 when either vector is (nearly) zero.
float Angle(const Vector2& from, const Vector2& to);
float Angle(const Vector3& from, const Vector3& to);
// The angle in degrees (-180 to 180) that turns from toward to about the axis: positive when
// the turn is the one AngleAxis makes with a positive angle about that axis (forward to right
// about up is +90). 0 when either vector is (nearly) zero.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
// The turn about the world up axis in the board plane, as fans and spreads use it: positive
// degrees turn forward toward right.
Vector3 TurnAboutUp(const Vector3& direction, float degrees);

// Moves current toward target by at most maxDistanceDelta without overshooting.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);

// "(x, y)" and so on, each component in the given number form ("F2" by default), always with
// a point as decimal separator whatever the device culture.
std::string ToString(const Vector2& v, std::string_view format = "F2");
std::string ToString(const Vector3& v, std::string_view format = "F2");
std::string ToString(const Vector4& v, std::string_view format = "F2");
std::string ToString(const Vector2Int& v);
std::string ToString(const Vector3Int& v);

}  // namespace engine
