// Rotations as quaternions (glm::quat, fields x, y, z, w) and the helpers scene code uses:
// Euler angles in degrees (applied z, then x, then y), angle-axis, look rotation and slerp.
// glm's own constructor takes w first; FromXYZW exists so that call sites read in field order.
#pragma once

#include "engine/math/Vector.h"

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <string_view>

namespace engine {

using Quaternion = glm::quat;

inline constexpr Quaternion QuaternionIdentity{1.0f, 0.0f, 0.0f, 0.0f};

constexpr Quaternion FromXYZW(float x, float y, float z, float w) { return Quaternion(w, x, y, z); }

// Rotation by z degrees around forward, then x around right, then y around up.
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
// The Euler angles of a rotation, each in [0, 360).
Vector3 EulerAngles(const Quaternion& rotation);

Quaternion AngleAxis(float degrees, const Vector3& axis);
// The angle in degrees between two rotations (0 to 180).
float Angle(const Quaternion& a, const Quaternion& b);
// The rotation that turns forward (+z) toward forward and up (+y) as close to up as it can;
// the identity for a zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3Up);
// The rotation of something at `from` that faces `target` (LookRotation of the difference);
// the identity when the two points (nearly) coincide.
Quaternion LookAt(const Vector3& from, const Vector3& target, const Vector3& up = Vector3Up);
// The shortest rotation from one direction to another.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
// Along the shorter arc; Slerp clamps t to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
Quaternion Inverse(const Quaternion& rotation);
// The unit quaternion, or the identity for a (nearly) zero one.
Quaternion Normalized(const Quaternion& rotation);

// "(x, y, z, w)", five decimals by default, with a point as decimal separator.
std::string ToString(const Quaternion& rotation, std::string_view format = "F5");

}  // namespace engine
