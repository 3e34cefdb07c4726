// Approximate comparisons of vectors and rotations for the math tests.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <gtest/gtest.h>

namespace engine::testing {

// Gives the math tests comparisons that return an AssertionResult, so a failure prints both
// values. Vectors are compared component by component against an absolute tolerance, and rotations
// by the size of their dot product.
template <int N>
::testing::AssertionResult Near(const glm::vec<N, float>& actual, const glm::vec<N, float>& expected,
                                float tolerance = 1e-5f) {
    for (int i = 0; i < N; ++i) {
        if (std::abs(actual[i] - expected[i]) > tolerance) {
            return ::testing::AssertionFailure() << ToString(actual, "F6") << " is not " << ToString(expected, "F6");
        }
    }
    return ::testing::AssertionSuccess();
}

// q and -q are the same rotation.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float tolerance = 1e-5f) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so its
    // absolute value ignores the sign of q. The default tolerance of 1e-5 lets through a
    // difference of about half a degree.
    if (1.0f - std::abs(glm::dot(actual, expected)) > tolerance) {
        return ::testing::AssertionFailure() << ToString(actual) << " is not " << ToString(expected);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace engine::testing
