// BetterPrefs::TransformState: the saved placement of a scene node (position, rotation, scale)
// as local or world values, its recording and restoring, and its text form.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/MathJson.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "src/core/BetterPrefs.h"

// The zero record (what reading a key that holds nothing gives) has a zero rotation and a
// zero scale; Default() is the neutral placement.
struct BetterPrefs::TransformState {
    static constexpr std::string_view StoredTypeName = "TransformState";

    engine::Vector3 Position{};
    engine::Quaternion Rotation = engine::FromXYZW(0.0f, 0.0f, 0.0f, 0.0f);
    engine::Vector3 Scale{};
    bool IsStateLocal = false;

    ENGINE_JSON_RECORD(TransformState, Position, Rotation, Scale, IsStateLocal)

    // The node's local values with local true, else its world values (scale: the overall
    // scale of the node and its parents). An absent node gives Default().
    static TransformState Record(const engine::Ref<engine::Transform>& node, bool local);
    // Position (0, 0, 0), rotation (0, 0, 0, 1), scale (1, 1, 1), world values.
    static TransformState Default();

    // Nothing for an absent node. World values set the world position and rotation, and a
    // local scale that gives Scale under the parent's world scale.
    void Restore(const engine::Ref<engine::Transform>& node) const;

    // "Position: (0.00, 0.00, 0.00), Rotation: (0.00000, 0.00000, 0.00000, 1.00000), ..."
    // with a point as decimal separator in every culture.
    std::string ToString() const;
};
