// Vector angles, moves and text forms.
#include "engine/math/Vector.h"

#include "engine/text/NumberFormat.h"

#include <cmath>

namespace engine {

namespace {

// Takes the angle from the dot product divided by both lengths, which gives 0 to 180 degrees and
// no direction of turn.
template <int N>
float AngleBetween(const glm::vec<N, float>& from, const glm::vec<N, float>& to) {
    const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    float cosine = glm::dot(from, to) / denominator;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
    cosine = cosine < -1.0f ? -1.0f : cosine > 1.0f ? 1.0f : cosine;
    return glm::degrees(std::acos(cosine));
}

template <typename Vector>
std::string Join(const Vector& v, int count, std::string_view format) {
    std::string text = "(";
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += NumberFormat::Format(v[i], format, CultureInfo::Invariant());
    }
    return text + ")";
}

}  // namespace

float Angle(const Vector2& from, const Vector2& to) { return AngleBetween(from, to); }
float Angle(const Vector3& from, const Vector3& to) { return AngleBetween(from, to); }

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float unsignedAngle = AngleBetween(from, to);
    // Only the sign of the dot product counts, so the axis need not be unit length. Forward cross
    // right is (0, 1, 0), which agrees with up and gives +90. Opposite vectors have a zero cross
    // product and give +180.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -unsignedAngle : unsignedAngle;
}

Vector3 TurnAboutUp(const Vector3& direction, float degrees) {
    // About +y in the left-handed frame: forward (+z) goes to right (+x) for +90.
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // For forward (0, 0, 1) and 90 degrees, c is 0 and s is 1, giving (1, 0, 0). The height y
    // passes through unchanged.
    return {direction.x * c + direction.z * s, direction.y, direction.z * c - direction.x * s};
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float distance = glm::length(toTarget);
    // The zero distance test comes first because the step below divides by it. From 0 to 10, a
    // delta of 3 gives 3 and 12 gives exactly the target, while -3 moves away to -3.
    if (distance == 0.0f || (maxDistanceDelta >= 0.0f && distance <= maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / distance * maxDistanceDelta;
}

std::string ToString(const Vector2& v, std::string_view format) { return Join(v, 2, format); }
std::string ToString(const Vector3& v, std::string_view format) { return Join(v, 3, format); }
std::string ToString(const Vector4& v, std::string_view format) { return Join(v, 4, format); }
std::string ToString(const Vector2Int& v) { return Join(v, 2, ""); }
std::string ToString(const Vector3Int& v) { return Join(v, 3, ""); }

}  // namespace engine
