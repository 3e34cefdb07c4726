// The steady spinner.
#include "src/core/SceneTools/AutoRotate.h"

#include "engine/core/Clock.h"

void AutoRotate::Update() {
    // The engine's frame time: a spinner in the menus keeps turning whatever the game speed.
    if (_transform) _transform->Rotate(_speed * engine::Clock::DeltaTime(), _space);
}
