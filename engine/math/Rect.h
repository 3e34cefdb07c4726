// Float rectangles: x and y are the minimum corner, then width and height.
#pragma once

#include "engine/math/Vector.h"

#include <string>

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float left, float bottom, float w, float h) : x(left), y(bottom), width(w), height(h) {}
    constexpr Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    Vector2 Min() const { return {XMin(), YMin()}; }
    Vector2 Max() const { return {XMax(), YMax()}; }
    Vector2 Position() const { return {x, y}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Half-open: the minimum edges belong to the rectangle, the maximum edges do not. With
    // allowInverse a negative width or height counts as spanning the other way.
    bool Contains(const Vector2& point, bool allowInverse = false) const;
    // True when the interiors share some area; touching edges do not overlap.
    bool Overlaps(const Rect& other, bool allowInverse = false) const;

    bool operator==(const Rect&) const = default;
};

// "(x:0.00, y:0.00, width:0.00, height:0.00)", point-decimal.
std::string ToString(const Rect& rect);

}  // namespace engine
