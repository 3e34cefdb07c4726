// What a renderer needs to draw the interface: one item per quad, in draw order (later items
// on top), with screen corners, colour (opacity groups applied), picture and fill, or a run
// of text. The string views point into the elements and stay valid until the interface
// changes, so a renderer uses the list in the frame it was collected.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include <glm/mat4x4.hpp>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class Material;
class IScreenProjector;

enum class ImageMode { Simple, Sliced, Tiled, Filled };
// Fill origins: Horizontal Left 0, Right 1; Vertical Bottom 0, Top 1; Radial90 BottomLeft 0,
// TopLeft 1, TopRight 2, BottomRight 3; Radial180 Bottom 0, Left 1, Top 2, Right 3;
// Radial360 Bottom 0, Right 1, Top 2, Left 3.
enum class FillKind { Horizontal, Vertical, Radial90, Radial180, Radial360 };

enum class UIDrawKind {
    Image,       // a picture (or a plain colour when the sprite is empty)
    Text,        // a run of text in one style
    TextSprite,  // a picture inline in a text
    Quad,        // custom geometry of an element
};

struct UIDrawItem {
    UIDrawKind kind = UIDrawKind::Image;
    std::uint32_t objectId = 0;  // instance id of the element's object
    // Screen pixels from the bottom left: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> corners{};
    Rect bounds;                      // the screen box around the corners
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};  // the part of the picture this quad shows
    Color color = Color::White;       // element colour x tint x opacity groups
    std::string_view sprite;
    const Material* material = nullptr;

    ImageMode imageType = ImageMode::Simple;
    FillKind fillMethod = FillKind::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;

    std::string_view text;
    std::string_view font;
    float fontSize = 0.0f;   // in screen pixels
    float monospace = 0.0f;  // fixed advance per character in screen pixels; 0 = the font's own
    bool bold = false;
    bool italic = false;

    bool clipped = false;  // draw only inside clipRect (scroll views' masks)
    Rect clipRect;
    int sortingOrder = 0;  // of the canvas it belongs to
};

// The state a graphic is drawn in, handed down the tree while the list is collected.
struct UIDrawContext {
    const IScreenProjector* camera = nullptr;  // none for an overlay
    float alpha = 1.0f;                        // opacity groups above
    bool clipped = false;
    Rect clipRect;
    int sortingOrder = 0;
    float pixelsPerUnit = 1.0f;  // canvas scale: screen pixels per canvas unit
    // The element's local-to-world matrix when the walk of the tree has it; none: computed.
    const glm::mat4* toWorld = nullptr;

    Vector2 ToScreen(const Vector3& world) const;
};

}  // namespace engine
