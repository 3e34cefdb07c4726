// Alignment within a rectangle (text and layout children) and padding on its four sides.
#pragma once

namespace engine {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 for left/top, 0.5 for the centre, 1 for right/bottom; axis 0 is horizontal.
constexpr float AlignmentOnAxis(TextAlign anchor, int axis) {
    int value = static_cast<int>(anchor);
    return static_cast<float>(axis == 0 ? value % 3 : value / 3) * 0.5f;
}

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    constexpr float Horizontal() const { return left + right; }
    constexpr float Vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

}  // namespace engine
