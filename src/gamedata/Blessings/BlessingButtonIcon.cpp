// BlessingButtonIcon: the switch to the active look.
#include "src/gamedata/Blessings/BlessingButtonIcon.h"

void BlessingButtonIcon::_Refresh() {
    // Blessings never run out, so the button always shows them active.
    constexpr bool on = true;
    if (on == _lastOn) return;
    if (_background) _background->SetSprite(_activeBackground);
    if (_icon) _icon->SetSprite(_activeIcon);
    _lastOn = on;
}
