// TutorialStep: one step of a tutorial as a scene authors it, a component whose fields are the
// step's record; a tutorial runner lists its steps and takes their records when it wakes.
#pragma once

#include "engine/core/Component.h"
#include "src/services/Tutorials/Instructions.h"

namespace engine {
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

namespace Tutorials {

class TutorialStep : public engine::Component {
public:
    // The record the overlay runs (without a set-up callback: scenes author none).
    Instructions ToInstructions() const;

    engine::Ref<engine::RectNode> FocusTarget;
    bool CoverOn = false;
    float CoverMargin = 0.0f;
    float CoverEdgeSoftness = 0.0f;
    engine::Vector3 CoverOffset{0.0f};
    bool FadeCover = false;
    TargetAlign IndicatorAlign = TargetAlign::Center;
    engine::Vector2 IndicatorOffset{0.0f};
    bool IndicatorMoveToTarget = false;
    bool IndicatorFlipX = false;
    bool IndicatorFlipY = false;
    bool GraphicsMove = false;
    engine::Vector3 GraphicsTarget{0.0f};
    bool GraphicsTargetLocal = false;
    bool GraphicsPingPong = false;
};

}  // namespace Tutorials
