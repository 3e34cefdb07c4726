// The back key: closing the top listed screen, or the double press that quits.
#include "src/shell/EscapeManager.h"

#include "engine/core/App.h"
#include "engine/ui/Input.h"
#include "src/core/BetterTimer.h"

void EscapeManager::Update() {
    if (!engine::Input::BackKeyDown()) {
        if (_exitTime >= 0.0f) _exitTime -= BetterTimer::DeltaTime();
        return;
    }
    for (const auto& handle : _screens) {
        Screen* screen = handle.Get();
        if (screen && screen->IsOpen()) {
            // An open screen takes the key; it never quits nor opens the quit window.
            screen->HandleEscape();
            return;
        }
    }
    if (_exitDoubleTapTime <= 0.0f) return;
    if (_exitTime > 0.0f) {
        engine::App::Quit();
    } else {
        _exitTime = _exitDoubleTapTime;
    }
}
