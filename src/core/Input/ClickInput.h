// ClickInput: the pointer questions of the drag and tap handlers, answered the same way for a
// touch screen and a mouse. The primary pointer is the first touch while the screen is
// touched, else the mouse; down, up and held are the primary button's (which the platform
// also drives from the first touch). Positions are screen pixels from the bottom left.
#pragma once

#include "engine/math/Vector.h"

class ClickInput {
public:
    // Where the primary pointer is; in the frame it went down, where it went down.
    static engine::Vector2 GetClickPosition();
    // Whether the interface's event system has the pointer over an element, or else whether
    // an element takes a touch at GetClickPosition().
    static bool IsOverUI();
    // Whether an interface element takes a touch at the point.
    static bool IsOverUI(const engine::Vector2& position);
    static bool IsDown();     // went down this frame
    static bool IsUp();       // went up this frame
    static bool IsHolding();  // held
};
