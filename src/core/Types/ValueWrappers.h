// The stored records of math values whose own fields cannot be written as they are: integer
// vectors, colours, rectangles, boxes, matrices, planes and rays, each with its fixed tag.
#pragma once

#include <string_view>

#include "engine/json/JsonRecord.h"
#include "engine/math/Bounds.h"
#include "engine/math/IntBounds.h"
#include "engine/math/Color.h"
#include "engine/math/MathJson.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/IntRect.h"
#include "engine/math/Vector.h"
#include "src/core/BetterPrefs.h"

// Each converts from its value with its constructor and back with ToValue(); the default
// record is all zeros, which is what reading a key that holds nothing gives.

struct BetterPrefs::Vector2IntWrapper {
    static constexpr std::string_view StoredTypeName = "Vector2IntWrapper";
    int x = 0;
    int y = 0;

    Vector2IntWrapper() = default;
    explicit Vector2IntWrapper(const engine::Vector2Int& value) : x(value.x), y(value.y) {}
    engine::Vector2Int ToValue() const { return {x, y}; }

    ENGINE_JSON_RECORD(Vector2IntWrapper, x, y)
};

struct BetterPrefs::Vector3IntWrapper {
    static constexpr std::string_view StoredTypeName = "Vector3IntWrapper";
    int x = 0;
    int y = 0;
    int z = 0;

    Vector3IntWrapper() = default;
    explicit Vector3IntWrapper(const engine::Vector3Int& value) : x(value.x), y(value.y), z(value.z) {}
    engine::Vector3Int ToValue() const { return {x, y, z}; }

    ENGINE_JSON_RECORD(Vector3IntWrapper, x, y, z)
};

struct BetterPrefs::ColorWrapper {
    static constexpr std::string_view StoredTypeName = "ColorWrapper";
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    ColorWrapper() = default;
    explicit ColorWrapper(const engine::Color& value) : r(value.r), g(value.g), b(value.b), a(value.a) {}
    engine::Color ToValue() const { return {r, g, b, a}; }

    ENGINE_JSON_RECORD(ColorWrapper, r, g, b, a)
};

// x and y are the minimum corner.
struct BetterPrefs::RectWrapper {
    static constexpr std::string_view StoredTypeName = "RectWrapper";
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    RectWrapper() = default;
    explicit RectWrapper(const engine::Rect& value) : x(value.x), y(value.y), width(value.width), height(value.height) {}
    engine::Rect ToValue() const { return {x, y, width, height}; }

    ENGINE_JSON_RECORD(RectWrapper, x, y, width, height)
};

struct BetterPrefs::RectIntWrapper {
    static constexpr std::string_view StoredTypeName = "RectIntWrapper";
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    RectIntWrapper() = default;
    explicit RectIntWrapper(const engine::IntRect& value)
        : x(value.x), y(value.y), width(value.width), height(value.height) {}
    engine::IntRect ToValue() const { return {x, y, width, height}; }

    ENGINE_JSON_RECORD(RectIntWrapper, x, y, width, height)
};

// Stored as centre and full size; the box itself keeps half the size (its extents).
struct BetterPrefs::BoundsWrapper {
    static constexpr std::string_view StoredTypeName = "BoundsWrapper";
    engine::Vector3 center{};
    engine::Vector3 size{};

    BoundsWrapper() = default;
    explicit BoundsWrapper(const engine::Bounds& value) : center(value.center), size(value.extents * 2.0f) {}
    engine::Bounds ToValue() const { return engine::Bounds(center, size); }

    ENGINE_JSON_RECORD(BoundsWrapper, center, size)
};

// The integer vectors are written as {"x":..,"y":..,"z":..}.
struct BetterPrefs::BoundsIntWrapper {
    static constexpr std::string_view StoredTypeName = "BoundsIntWrapper";
    engine::Vector3Int position{};
    engine::Vector3Int size{};

    BoundsIntWrapper() = default;
    explicit BoundsIntWrapper(const engine::IntBounds& value) : position(value.position), size(value.size) {}
    engine::IntBounds ToValue() const { return engine::IntBounds(position, size); }

    ENGINE_JSON_RECORD(BoundsIntWrapper, position, size)
};

// The four columns, m0 first.
struct BetterPrefs::Matrix4x4Wrapper {
    static constexpr std::string_view StoredTypeName = "Matrix4x4Wrapper";
    engine::Vector4 m0{};
    engine::Vector4 m1{};
    engine::Vector4 m2{};
    engine::Vector4 m3{};

    Matrix4x4Wrapper() = default;
    explicit Matrix4x4Wrapper(const engine::Matrix4x4& value) : m0(value[0]), m1(value[1]), m2(value[2]), m3(value[3]) {}
    engine::Matrix4x4 ToValue() const {
        engine::Matrix4x4 matrix = engine::Matrix4x4Zero;
        engine::SetColumn(matrix, 0, m0);
        engine::SetColumn(matrix, 1, m1);
        engine::SetColumn(matrix, 2, m2);
        engine::SetColumn(matrix, 3, m3);
        return matrix;
    }

    ENGINE_JSON_RECORD(Matrix4x4Wrapper, m0, m1, m2, m3)
};

// Written as they are; read back with the normal normalised (a near-zero normal stays zero).
struct BetterPrefs::PlaneWrapper {
    static constexpr std::string_view StoredTypeName = "PlaneWrapper";
    engine::Vector3 normal{};
    float distance = 0.0f;

    PlaneWrapper() = default;
    explicit PlaneWrapper(const engine::Plane& value) : normal(value.normal), distance(value.distance) {}
    engine::Plane ToValue() const { return engine::Plane(normal, distance); }

    ENGINE_JSON_RECORD(PlaneWrapper, normal, distance)
};

// Written as they are; read back with the direction normalised.
struct BetterPrefs::RayWrapper {
    static constexpr std::string_view StoredTypeName = "RayWrapper";
    engine::Vector3 origin{};
    engine::Vector3 direction{};

    RayWrapper() = default;
    explicit RayWrapper(const engine::Ray& value) : origin(value.origin), direction(value.direction) {}
    engine::Ray ToValue() const { return engine::Ray(origin, direction); }

    ENGINE_JSON_RECORD(RayWrapper, origin, direction)
};

struct BetterPrefs::Ray2DWrapper {
    static constexpr std::string_view StoredTypeName = "Ray2DWrapper";
    engine::Vector2 origin{};
    engine::Vector2 direction{};

    Ray2DWrapper() = default;
    explicit Ray2DWrapper(const engine::Ray2D& value) : origin(value.origin), direction(value.direction) {}
    engine::Ray2D ToValue() const { return engine::Ray2D(origin, direction); }

    ENGINE_JSON_RECORD(Ray2DWrapper, origin, direction)
};
