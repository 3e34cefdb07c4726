// CoverImage: the stand-in for an interface image that the transition cover drives until the
// interface toolkit exists: a colour, an enabled flag and the rectangle's offsets.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

struct CoverImage {
    engine::Color color{0.0f, 0.0f, 0.0f, 1.0f};
    bool enabled = false;
    // Offsets of the rectangle's lower-left and upper-right corners from its anchors, in pixels.
    engine::Vector2 offsetMin{0.0f, 0.0f};
    engine::Vector2 offsetMax{0.0f, 0.0f};
};
