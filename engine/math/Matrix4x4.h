// 4x4 float matrices (glm::mat4, stored by columns: m[c] is column c, m[c][r] its row r) and
// the helpers scene code uses: translation-rotation-scale, column access, point transforms.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <glm/mat4x4.hpp>

namespace engine {

using Matrix4x4 = glm::mat4;

inline const Matrix4x4 Matrix4x4Identity{1.0f};
inline const Matrix4x4 Matrix4x4Zero{0.0f};

// Scales, then rotates, then translates.
Matrix4x4 TRS(const Vector3& translation, const Quaternion& rotation, const Vector3& scale);

inline Vector4 GetColumn(const Matrix4x4& m, int index) { return m[index]; }
inline void SetColumn(Matrix4x4& m, int index, const Vector4& column) { m[index] = column; }
inline Vector4 GetRow(const Matrix4x4& m, int index) { return {m[0][index], m[1][index], m[2][index], m[3][index]}; }
inline void SetRow(Matrix4x4& m, int index, const Vector4& row) {
    m[0][index] = row.x;
    m[1][index] = row.y;
    m[2][index] = row.z;
    m[3][index] = row.w;
}

// A point with the perspective divide, a point of an affine matrix, and a direction (no translation).
Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& point);
Vector3 MultiplyPoint3x4(const Matrix4x4& m, const Vector3& point);
Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& vector);

Matrix4x4 Inverse(const Matrix4x4& m);
Matrix4x4 Transpose(const Matrix4x4& m);

// The parts of a TRS matrix: translation column, column lengths, and the rotation of the
// normalised columns.
Vector3 GetPosition(const Matrix4x4& m);
Vector3 GetLossyScale(const Matrix4x4& m);
Quaternion GetRotation(const Matrix4x4& m);

}  // namespace engine
