// The device screen as the interface sees it: size in pixels, safe area and orientation.
// The platform backend sets them; tests set them directly.
#pragma once

#include "engine/math/Rect.h"

namespace engine {

enum class DeviceOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

class Screen {
public:
    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 1920;

    static int Width();
    static int Height();
    // The part of the screen free of notches and rounded corners, in pixels from the bottom left.
    static Rect SafeArea();
    static DeviceOrientation Orientation();
    // Dots per inch; 0 when the platform does not tell.
    static float Dpi();

    // A new size resets the safe area to the whole screen; sizes below 1 pixel become 1.
    static void SetSize(int width, int height);
    static void SetSafeArea(const Rect& area);
    static void SetOrientation(DeviceOrientation orientation);
    static void SetDpi(float dpi);
    // Portrait 1080 x 1920 with the whole screen safe.
    static void Reset();
};

}  // namespace engine
