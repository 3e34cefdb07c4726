// Matrix building, transforms and decomposition over glm.
#include "engine/math/Matrix4x4.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

namespace engine {

Matrix4x4 TRS(const Vector3& translation, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 m = glm::mat4_cast(Normalized(rotation));
    // Scaling the columns multiplies the scale in on the right, so it acts along the object's own
    // axes before the rotation.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(translation, 1.0f);
    return m;
}

Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& point) {
    const Vector4 result = m * Vector4(point, 1.0f);
    // For a TRS matrix w is 1 and the division changes nothing; it matters for projections.
    return Vector3(result) / result.w;
}

Vector3 MultiplyPoint3x4(const Matrix4x4& m, const Vector3& point) { return Vector3(m * Vector4(point, 1.0f)); }

Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& vector) { return Vector3(m * Vector4(vector, 0.0f)); }

Matrix4x4 Inverse(const Matrix4x4& m) { return glm::inverse(m); }

Matrix4x4 Transpose(const Matrix4x4& m) { return glm::transpose(m); }

Vector3 GetPosition(const Matrix4x4& m) { return Vector3(m[3]); }

// Lengths carry no sign, so a scale of -2 on an axis reads back as 2.
Vector3 GetLossyScale(const Matrix4x4& m) {
    return {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))};
}

Quaternion GetRotation(const Matrix4x4& m) {
    // The scale is divided out first because quat_cast expects a pure rotation; a zero scale loses
    // that axis's direction.
    const glm::mat3 rotation(Normalized(Vector3(m[0])), Normalized(Vector3(m[1])), Normalized(Vector3(m[2])));
    return Normalized(glm::quat_cast(rotation));
}

}  // namespace engine
