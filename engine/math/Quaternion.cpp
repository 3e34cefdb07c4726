// Quaternion helpers over glm.
#include "engine/math/Quaternion.h"

#include "engine/text/NumberFormat.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a value just below 0 can come back as 360 after the addition.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3Up) * AngleAxis(x, Vector3Right) * AngleAxis(z, Vector3Forward);
}

Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Vector3 EulerAngles(const Quaternion& rotation) {
    // For R = Ry(b) Rx(a) Rz(c): R12 = -sin a, R02 / R22 = tan b, R10 / R11 = tan c (row, column).
    const glm::mat3 m = glm::mat3_cast(Normalized(rotation));
    const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.9999999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: y and z turn about the same axis; keep it all in y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unit = Normalized(axis);
    if (unit == Vector3Zero) {
        return QuaternionIdentity;
    }
    return glm::angleAxis(glm::radians(degrees), unit);
}

float Angle(const Quaternion& a, const Quaternion& b) {
    const float dot = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return dot > 1.0f - 1e-6f ? 0.0f : glm::degrees(std::acos(dot) * 2.0f);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 z = Normalized(forward);
    if (z == Vector3Zero) {
        return QuaternionIdentity;
    }
    const Vector3 x = Normalized(glm::cross(up, z));
    if (x == Vector3Zero) {
        // Up is parallel to forward: any up will do, so take the shortest turn.
        return FromToRotation(Vector3Forward, z);
    }
    const Vector3 y = glm::cross(z, x);
    return Normalized(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion LookAt(const Vector3& from, const Vector3& target, const Vector3& up) {
    return LookRotation(target - from, up);
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Normalized(from);
    const Vector3 b = Normalized(to);
    if (a == Vector3Zero || b == Vector3Zero) {
        return QuaternionIdentity;
    }
    return glm::rotation(a, b);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, glm::clamp(t, 0.0f, 1.0f));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, t); }

Quaternion Inverse(const Quaternion& rotation) { return glm::inverse(rotation); }

Quaternion Normalized(const Quaternion& rotation) {
    const float length = glm::length(rotation);
    return length > kNormalizeEpsilon ? rotation / length : QuaternionIdentity;
}

std::string ToString(const Quaternion& rotation, std::string_view format) {
    const CultureInfo& culture = CultureInfo::Invariant();
    return "(" + NumberFormat::Format(rotation.x, format, culture) + ", " +
           NumberFormat::Format(rotation.y, format, culture) + ", " + NumberFormat::Format(rotation.z, format, culture) +
           ", " + NumberFormat::Format(rotation.w, format, culture) + ")";
}

}  // namespace engine
