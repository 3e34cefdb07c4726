// SmoothFillStep: the one easing step that the smooth fill and the smooth slider share.
#pragma once

#include <cmath>
#include <optional>

namespace SmoothFillStep {

// Within this distance a value counts as arrived.
inline constexpr float Tolerance = 0.0001f;

// The value moved by at most maxStep towards the target, never past it; none once arrived.
inline std::optional<float> Next(float value, float target, float maxStep) {
    const float gap = target - value;
    if (std::abs(gap) <= Tolerance) return std::nullopt;
    return std::abs(gap) <= maxStep ? target : value + std::copysign(maxStep, gap);
}

}  // namespace SmoothFillStep
