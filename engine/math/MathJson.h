// JSON field declarations of the engine's vector and quaternion types, so that records can hold
// them: members x, y, z and w in that order ({"x":1.0,"y":0.5,"z":0.0}).
#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

// In glm's namespace, where argument-dependent lookup finds them for engine::Vector3 and the rest.
namespace glm {
ENGINE_JSON_FIELDS(vec2, x, y)
ENGINE_JSON_FIELDS(vec3, x, y, z)
ENGINE_JSON_FIELDS(vec4, x, y, z, w)
ENGINE_JSON_FIELDS(ivec2, x, y)
ENGINE_JSON_FIELDS(ivec3, x, y, z)
ENGINE_JSON_FIELDS(quat, x, y, z, w)
}  // namespace glm

#include "engine/math/Color.h"

namespace engine {
// Colours as {"r":..,"g":..,"b":..,"a":..}, the order of their fields.
ENGINE_JSON_FIELDS(Color, r, g, b, a)
}  // namespace engine
