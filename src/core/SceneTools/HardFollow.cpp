// The late follower.
#include "src/core/SceneTools/HardFollow.h"

// Copies the target's position, rotation or both; without both transforms nothing moves.
void HardFollow::AfterUpdate() {
    if (!_target || !_transform) return;
    if (_followPosition) _transform->SetPosition(_target->Position());
    if (_followRotation) _transform->SetRotation(_target->Rotation());
}
