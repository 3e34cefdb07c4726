// Instructions and TargetAlign: one tutorial step as the overlay runs it.
#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectNode.h"

namespace Tutorials {

// Which point of the focus target the pointer goes to.
enum class TargetAlign : int { Center = 0, TopLeft = 1, TopRight = 2, BottomLeft = 3, BottomRight = 4 };

struct Instructions {
    engine::Ref<engine::RectNode> FocusTarget;  // the cut-out and the pointer follow it
    bool CoverOn = false;                            // false takes the cover away
    float CoverMargin = 0.0f;                        // pixels beyond the target on every side
    float CoverEdgeSoftness = 0.0f;
    engine::Vector3 CoverOffset{0.0f};               // world units
    bool FadeCover = false;                          // false: at once
    TargetAlign IndicatorAlign = TargetAlign::Center;
    engine::Vector2 IndicatorOffset{0.0f};           // world units
    bool IndicatorMoveToTarget = false;              // false: jump
    bool IndicatorFlipX = false;
    bool IndicatorFlipY = false;
    bool GraphicsMove = false;                       // move the graphics once the step is set up
    engine::Vector3 GraphicsTarget{0.0f};
    bool GraphicsTargetLocal = false;                // false: GraphicsTarget is a world point
    bool GraphicsPingPong = false;
    std::function<void()> OnSetupDone;               // optional
};

}  // namespace Tutorials
