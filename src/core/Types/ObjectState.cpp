// Recording, restoring and the text form of a scene object's saved state.
#include "src/core/Types/ObjectState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/CultureInfo.h"
#include "engine/text/Text.h"

BetterPrefs::ObjectState BetterPrefs::ObjectState::Record(const engine::Ref<engine::GameObject>& object, bool local) {
    engine::GameObject* gameObject = object.Get();
    if (!gameObject) return Default();
    ObjectState state;
    state.IsOn = gameObject->ActiveSelf();
    state.TransformState = BetterPrefs::TransformState::Record(gameObject->GetTransform(), local);
    return state;
}

BetterPrefs::ObjectState BetterPrefs::ObjectState::Default() {
    ObjectState state;
    state.IsOn = true;
    state.TransformState = BetterPrefs::TransformState::Default();
    return state;
}

void BetterPrefs::ObjectState::Restore(const engine::Ref<engine::GameObject>& object) const {
    engine::GameObject* gameObject = object.Get();
    if (!gameObject) return;
    gameObject->SetActive(IsOn);
    // Activation runs component callbacks, which may destroy the object at once: look it up again.
    if (engine::GameObject* still = object.Get()) TransformState.Restore(still->GetTransform());
}

std::string BetterPrefs::ObjectState::ToString() const {
    return engine::Text::Format(engine::CultureInfo::Invariant(), "{0}: {1}, {2}: {3}", "IsOn", IsOn,
                                "TransformState", TransformState.ToString());
}
