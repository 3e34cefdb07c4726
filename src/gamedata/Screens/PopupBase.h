// PopupBase and its typed forms: popups opened with Show(..., withEffect), which counts the
// quest value "Popup_" + the analytics name, prepares the show and activates the popup.
#pragma once

#include "src/gamedata/Screens/Popup.h"

// A popup opened without settings. Subclasses override Show, use their state and call the base.
class PopupBase : public Popup {
public:
    // Counted on every call; on an open popup only AfterScreenOpen(true) follows.
    virtual void Show(bool withEffect) { _ShowPopup(withEffect); }

protected:
    PopupBase() = default;
    PopupBase(const PopupBase&) = default;
};

// The typed forms: Show takes one to three settings values before withEffect; the values are
// for the subclass. A class and a template cannot share one name, so these carry the suffix "Of".
template <class... Settings>
class PopupBaseOf : public Popup {
    static_assert(sizeof...(Settings) >= 1 && sizeof...(Settings) <= 3,
                  "a popup takes one to three settings values");

public:
    virtual void Show(Settings... /*settings*/, bool withEffect) { _ShowPopup(withEffect); }

protected:
    PopupBaseOf() = default;
    PopupBaseOf(const PopupBaseOf&) = default;
};
