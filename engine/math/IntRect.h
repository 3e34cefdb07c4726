// Integer rectangles: x and y are the corner, then width and height; a negative size spans
// the other way, so the minimum and maximum are taken over both corners.
#pragma once

#include "engine/math/Vector.h"

#include <algorithm>

namespace engine {

struct IntRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr IntRect() = default;
    constexpr IntRect(int left, int bottom, int w, int h) : x(left), y(bottom), width(w), height(h) {}
    constexpr IntRect(const Vector2Int& position, const Vector2Int& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    constexpr int XMin() const { return std::min(x, x + width); }
    constexpr int YMin() const { return std::min(y, y + height); }
    constexpr int XMax() const { return std::max(x, x + width); }
    constexpr int YMax() const { return std::max(y, y + height); }
    Vector2Int Min() const { return {XMin(), YMin()}; }
    Vector2Int Max() const { return {XMax(), YMax()}; }
    Vector2Int Position() const { return {x, y}; }
    Vector2Int Size() const { return {width, height}; }
    Vector2 Center() const { return {static_cast<float>(x) + width * 0.5f, static_cast<float>(y) + height * 0.5f}; }

    // Half-open: a 2 x 2 rectangle at (0, 0) holds the cells (0..1, 0..1).
    constexpr bool Contains(const Vector2Int& point) const {
        return point.x >= XMin() && point.x < XMax() && point.y >= YMin() && point.y < YMax();
    }
    constexpr bool Overlaps(const IntRect& other) const {
        return other.XMin() < XMax() && other.XMax() > XMin() && other.YMin() < YMax() && other.YMax() > YMin();
    }

    bool operator==(const IntRect&) const = default;
};

}  // namespace engine
