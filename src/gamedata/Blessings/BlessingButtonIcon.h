// BlessingButtonIcon: the main menu's blessings button art, switched to its active look since
// the blessings are always active.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

class BlessingButtonIcon : public engine::Component {
public:
    BlessingButtonIcon() = default;
    BlessingButtonIcon(const BlessingButtonIcon&) = default;

    // At the first frame and each frame after: the active look once the state changes.
    void Start() override { _Refresh(); }
    void Update() override { _Refresh(); }

    // Authoring: the two images and the sprites of their active look.
    void SetBackground(engine::Image* image) { _background = image; }
    void SetIcon(engine::Image* image) { _icon = image; }
    void SetActiveBackground(std::string sprite) { _activeBackground = std::move(sprite); }
    void SetActiveIcon(std::string sprite) { _activeIcon = std::move(sprite); }

private:
    void _Refresh();

    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Image> _icon;
    std::string _activeBackground;
    std::string _activeIcon;
    bool _lastOn = false;
};
