// Screen: the base of every menu screen and popup: open state, analytics name, close and the
// back key; it reports a screen view whenever its scene object becomes active or inactive.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

// A screen is open exactly while its own scene object is active (its own flag, whatever its
// parents). Subclasses that override OnEnable or OnDisable call the base so that the screen
// views are still reported. Main thread only.
class Screen : public engine::Component {
public:
    // Prefixes of the quest values counted on every Show.
    static constexpr std::string_view QUEST_SCREEN_PREFIX = "Screen_";
    static constexpr std::string_view QUEST_POPUP_PREFIX = "Popup_";

    // The name the screen is reported and counted under; "" reports no screen views.
    virtual std::string AnalyticsScreenName() const { return ""; }
    // Closes; the base deactivates the screen's scene object.
    virtual void Hide();
    // The close button: button click, light haptic, then the virtual Hide.
    virtual void Button_Close();
    // The back key; the base presses the close button.
    virtual void HandleEscape();

    bool IsOpen() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Screen() = default;
    Screen(const Screen&) = default;

    // The body every ScreenBase form shares: count the quest value, then activate.
    void _ShowScreen();
    // The plain deactivation, whatever Hide does in a subclass.
    void _Deactivate();
};
