// BetterPrefs::ObjectState: a scene object's own active flag with its node's placement.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/json/JsonRecord.h"
#include "src/core/Types/TransformState.h"

// The zero record (nothing stored) is off with the zero placement; Default() is on with the
// neutral placement.
struct BetterPrefs::ObjectState {
    static constexpr std::string_view StoredTypeName = "ObjectState";

    bool IsOn = false;
    BetterPrefs::TransformState TransformState{};

    ENGINE_JSON_RECORD(ObjectState, IsOn, TransformState)

    // The object's own active flag (not its parents') and its node's placement; an absent
    // object gives Default().
    static ObjectState Record(const engine::Ref<engine::SceneObject>& object, bool local);
    static ObjectState Default();

    // Sets the object's own active flag, then restores its node; nothing for an absent object.
    void Restore(const engine::Ref<engine::SceneObject>& object) const;

    // "IsOn: True, TransformState: Position: (...), ..."
    std::string ToString() const;
};
