// Pointer, touch, key and typed-text input for the frame. The platform backend (or a test)
// feeds it between frames; game code and the interface event system read it during a frame.
//
// A press, release, key stroke, typed text or scroll fed before frame N (or during frame N-1)
// reads as having happened "this frame" during frame N only. Held states and the pointer
// position change at once.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class KeyId {
    Escape,  // the back key on phones
    Return,
    KeypadEnter,
    Backspace,
    Delete,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Home,
    End,
    Space,
};

enum class TouchStage { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};
    TouchStage phase = TouchStage::Began;
};

class Input {
public:
    static constexpr int ButtonCount = 3;  // 0 primary (the first touch drives it too), 1 secondary, 2 middle
    static constexpr int KeyCount = static_cast<int>(KeyId::Space) + 1;

    // Reading, during a frame.
    static Vector2 PointerPosition();  // screen pixels from the bottom left
    static bool PointerPressed(int button);
    static bool PointerHeld(int button);
    static bool PointerReleased(int button);
    // The position at which the button last went down and last came up this frame (a press and
    // a release between two frames each keep their own point).
    static Vector2 MouseDownPosition(int button);
    static Vector2 MouseUpPosition(int button);
    static Vector2 MouseScrollDelta();
    // False on a touch screen without a mouse: the pointer is only there while pressed.
    static bool MousePresent();
    static int TouchCount();
    static Touch TouchAt(int index);  // a default touch for an index out of range
    static bool KeyPressed(KeyId key);
    static bool KeyHeld(KeyId key);
    static bool KeyReleased(KeyId key);
    static bool BackKeyDown() { return KeyPressed(KeyId::Escape); }
    // Text typed this frame, UTF-8; "\b" and line breaks are not in it (they come as keys).
    static const std::string& TypedText();

    // Feeding, by the backend and tests.
    static void SetPointerPosition(const Vector2& position);
    static void SetMouseButton(int button, bool down);
    // Moves the pointer there and presses or releases the primary button.
    static void PointerDown(const Vector2& position);
    static void PointerUp(const Vector2& position);
    static void SetTouches(std::vector<Touch> touches);
    static void SetKey(KeyId key, bool down);
    // A key going down and up before the next frame.
    static void TapKey(KeyId key);
    static void AddTypedText(std::string_view text);
    static void AddScrollDelta(const Vector2& delta);
    static void SetMousePresent(bool present);

    // Nothing held, no touches, pointer at the origin, a mouse present.
    static void Reset();
};

}  // namespace engine
