// Creation of the routine runner's hidden object.
#include "src/services/Sequencer/RoutineRunner.h"

#include <string>

#include "engine/core/SceneObject.h"

RoutineRunner* RoutineRunner::Instance() {
    if (RoutineRunner* held = _instance.Get()) return held;
    // Hidden, never saved and kept across scene loads.
    engine::SceneObject* object = engine::SceneObject::CreateHidden(std::string(ObjectName));
    _instance = object->AddComponent<RoutineRunner>();
    return _instance.Get();
}
