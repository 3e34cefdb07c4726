// 4x4 matrices: column storage, translation-rotation-scale and its decomposition.
#include "engine/math/Matrix4x4.h"
#include "tests/engine/math/MathTestSupport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Checks the matrix helpers against column storage, against the same transform worked out with
// vectors and a quaternion, and against a projective row. The second test builds a matrix from
// position, rotation and scale, applies it to a point and then takes the three parts back out.
TEST(Matrix4x4, IsStoredAndAccessedByColumns) {
    Matrix4x4 m = Matrix4x4Zero;
    SetColumn(m, 0, Vector4(1, 2, 3, 4));
    EXPECT_EQ(m[0][0], 1);
    EXPECT_EQ(m[0][1], 2);  // column 0, row 1
    EXPECT_EQ(GetColumn(m, 0), Vector4(1, 2, 3, 4));
    EXPECT_EQ(GetRow(m, 1), Vector4(2, 0, 0, 0));
    SetRow(m, 3, Vector4(9, 8, 7, 6));
    // Writing row 3 changes the last entry of all four columns, so column 2, zero until now, ends
    // in 7.
    EXPECT_EQ(GetColumn(m, 2), Vector4(0, 0, 0, 7));
    EXPECT_EQ(Transpose(m)[1], GetRow(m, 1));
}

TEST(Matrix4x4, TRSScalesThenRotatesThenTranslatesAndDecomposesBack) {
    const Vector3 position(1, 2, 3);
    const Quaternion rotation = Euler(10, 50, -30);
    const Vector3 scale(2, 3, 0.5f);
    const Matrix4x4 m = TRS(position, rotation, scale);

    const Vector3 point(1, -1, 2);
    // The scale is applied first: (2, 3, 0.5) * (1, -1, 2) = (2, -3, 1), which is then rotated and
    // moved. Another order would give a different point because the scale is not uniform.
    EXPECT_TRUE(testing::Near(MultiplyPoint3x4(m, point), position + rotation * (scale * point), 1e-5f));
    EXPECT_TRUE(testing::Near(MultiplyPoint(m, point), MultiplyPoint3x4(m, point), 1e-5f));
    // A vector is a direction, so the translation is left out.
    EXPECT_TRUE(testing::Near(MultiplyVector(m, point), rotation * (scale * point), 1e-5f));

    EXPECT_TRUE(testing::Near(GetPosition(m), position));
    EXPECT_TRUE(testing::Near(GetLossyScale(m), scale, 1e-5f));
    EXPECT_TRUE(testing::SameRotation(GetRotation(m), rotation));
    EXPECT_TRUE(testing::Near(MultiplyPoint3x4(Inverse(m), MultiplyPoint3x4(m, point)), point, 1e-4f));
    EXPECT_EQ(TRS(Vector3Zero, QuaternionIdentity, Vector3One), Matrix4x4Identity);
}

TEST(Matrix4x4, MultiplyPointDividesByTheProjectedW) {
    Matrix4x4 m = Matrix4x4Identity;
    SetRow(m, 3, Vector4(0, 0, 1, 0));  // w = z
    // Here w = z = 2, so (2, 4, 2) is divided down to (1, 2, 1); the 3x4 form ignores the last row
    // and leaves the point alone.
    EXPECT_TRUE(testing::Near(MultiplyPoint(m, Vector3(2, 4, 2)), Vector3(1, 2, 1)));
    EXPECT_TRUE(testing::Near(MultiplyPoint3x4(m, Vector3(2, 4, 2)), Vector3(2, 4, 2)));
}

}  // namespace
}  // namespace engine
