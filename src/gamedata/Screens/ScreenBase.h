// ScreenBase and its typed forms: screens opened with Show, which counts the quest value
// "Screen_" + the analytics name and activates the screen's scene object.
#pragma once

#include "src/gamedata/Screens/Screen.h"

// A screen opened without settings. Subclasses override Show, use their state and call the base.
class ScreenBase : public Screen {
public:
    // Counted on every call, also when the screen is open already.
    virtual void Show() { _ShowScreen(); }

protected:
    ScreenBase() = default;
    ScreenBase(const ScreenBase&) = default;
};

// The typed forms: Show takes one or three settings values, which are for the subclass. A
// class and a template cannot share one name, so the typed forms carry the suffix "Of".
template <class... Settings>
class ScreenBaseOf : public Screen {
    static_assert(sizeof...(Settings) == 1 || sizeof...(Settings) == 3,
                  "a screen takes one or three settings values");

public:
    virtual void Show(Settings... /*settings*/) { _ShowScreen(); }

protected:
    ScreenBaseOf() = default;
    ScreenBaseOf(const ScreenBaseOf&) = default;
};
