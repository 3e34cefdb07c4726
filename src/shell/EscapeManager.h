// EscapeManager: turns the platform back key into the close of the first open listed screen,
// or, with none open, into quitting when the key is pressed twice quickly.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/gamedata/Screens/Screen.h"

// A component of the menu scene. The screens are listed in priority order (scene data): the
// first open one receives the back key. Main thread only.
class EscapeManager : public engine::Component {
public:
    const std::vector<engine::Ref<Screen>>& GetScreens() const { return _screens; }

    // Authoring.
    void SetScreens(std::vector<engine::Ref<Screen>> screens) { _screens = std::move(screens); }
    float ExitDoubleTapTime() const { return _exitDoubleTapTime; }
    // 0 or less disables quitting.
    void SetExitDoubleTapTime(float seconds) { _exitDoubleTapTime = seconds; }
    // Time left in the quit window; negative while none is open.
    float ExitTime() const { return _exitTime; }

    void Update() override;

private:
    std::vector<engine::Ref<Screen>> _screens;
    float _exitDoubleTapTime = 0.2f;
    float _exitTime = -1.0f;
};
