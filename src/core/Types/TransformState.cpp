// Recording, restoring and the text form of a scene node's saved placement.
#include "src/core/Types/TransformState.h"

#include "engine/core/Transform.h"
#include "engine/text/CultureInfo.h"
#include "engine/text/Text.h"

// Reads all three values in the same space and stores which one it was, since Restore picks its
// branch from that flag.
BetterPrefs::TransformState BetterPrefs::TransformState::Record(const engine::Ref<engine::Transform>& node, bool local) {
    engine::Transform* transform = node.Get();
    if (!transform) return Default();
    TransformState state;
    if (local) {
        state.Position = transform->LocalPosition();
        state.Rotation = transform->LocalRotation();
        state.Scale = transform->LocalScale();
    } else {
        state.Position = transform->Position();
        state.Rotation = transform->Rotation();
        state.Scale = transform->LossyScale();
    }
    state.IsStateLocal = local;
    return state;
}

BetterPrefs::TransformState BetterPrefs::TransformState::Default() {
    TransformState state;
    state.Position = engine::Vector3Zero;
    state.Rotation = engine::QuaternionIdentity;
    state.Scale = engine::Vector3One;
    // Marked as world values, so restoring it puts a node at the world origin even under a moved
    // parent.
    state.IsStateLocal = false;
    return state;
}

// Position and rotation can be set directly in either space; a world scale has to be converted to
// a local one through the parent.
void BetterPrefs::TransformState::Restore(const engine::Ref<engine::Transform>& node) const {
    engine::Transform* transform = node.Get();
    if (!transform) return;
    if (IsStateLocal) {
        transform->SetLocalPosition(Position);
        transform->SetLocalRotation(Rotation);
        transform->SetLocalScale(Scale);
        return;
    }
    transform->SetPosition(Position);
    transform->SetRotation(Rotation);
    engine::Transform* parent = transform->Parent();
    // Without a parent, local and world scale are the same, so no conversion is needed.
    if (!parent) {
        transform->SetLocalScale(Scale);
        return;
    }
    // Under a parent scaled to 0 on an axis no local scale reaches the stored one; dividing
    // would put an infinite or undefined scale on the node, so that axis keeps its own.
    engine::Vector3 parentScale = parent->LossyScale();
    // Starts from the node's present scale, so an axis skipped below keeps its value.
    engine::Vector3 localScale = transform->LocalScale();
    for (int axis = 0; axis < 3; ++axis) {
        // A stored scale of 3 under a parent scale of 2 gives 1.5, which the parent brings back to
        // 3.
        if (parentScale[axis] != 0.0f) localScale[axis] = Scale[axis] / parentScale[axis];
    }
    transform->SetLocalScale(localScale);
}

// Values are rounded to two decimals, rotation to five, so the text does not hold the exact state.
std::string BetterPrefs::TransformState::ToString() const {
    return engine::Text::Format(engine::CultureInfo::Invariant(), "{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}", "Position",
                                engine::ToString(Position, "F2"), "Rotation", engine::ToString(Rotation, "F5"), "Scale",
                                engine::ToString(Scale, "F2"), "IsStateLocal", IsStateLocal);
}
