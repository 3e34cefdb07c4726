// Recording, restoring and the text form of a scene object's saved state.
#include "src/core/Types/ObjectState.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/text/CultureInfo.h"
#include "engine/text/Text.h"

BetterPrefs::ObjectState BetterPrefs::ObjectState::Record(const engine::Ref<engine::SceneObject>& object, bool local) {
    engine::SceneObject* sceneObject = object.Get();
    if (!sceneObject) return Default();
    ObjectState state;
    state.IsOn = sceneObject->ActiveSelf();
    state.TransformState = BetterPrefs::TransformState::Record(sceneObject->GetTransform(), local);
    return state;
}

BetterPrefs::ObjectState BetterPrefs::ObjectState::Default() {
    ObjectState state;
    state.IsOn = true;
    state.TransformState = BetterPrefs::TransformState::Default();
    return state;
}

void BetterPrefs::ObjectState::Restore(const engine::Ref<engine::SceneObject>& object) const {
    engine::SceneObject* sceneObject = object.Get();
    if (!sceneObject) return;
    sceneObject->SetActive(IsOn);
    // Activation runs component callbacks, which may destroy the object at once: look it up again.
    if (engine::SceneObject* still = object.Get()) TransformState.Restore(still->GetTransform());
}

std::string BetterPrefs::ObjectState::ToString() const {
    return engine::Text::Format(engine::CultureInfo::Invariant(), "{0}: {1}, {2}: {3}", "IsOn", IsOn,
                                "TransformState", TransformState.ToString());
}
