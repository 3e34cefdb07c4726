// TutorialStep: the authored step turned into the overlay's record, and its scene fields.
#include "src/services/Tutorials/TutorialStep.h"

#include "engine/templates/TemplateTypes.h"

namespace Tutorials {

// Copies the authored values one by one, so later changes to the component do not reach a record
// already taken. OnSetupDone stays empty, and the manager then skips the call; a caller can still
// set it on the returned record.
Instructions TutorialStep::ToInstructions() const {
    Instructions step;
    step.FocusTarget = FocusTarget;
    step.CoverOn = CoverOn;
    step.CoverMargin = CoverMargin;
    step.CoverEdgeSoftness = CoverEdgeSoftness;
    step.CoverOffset = CoverOffset;
    // The manager passes the negation on as the cover's instant flag, so false here means no fade.
    step.FadeCover = FadeCover;
    step.IndicatorAlign = IndicatorAlign;
    step.IndicatorOffset = IndicatorOffset;
    step.IndicatorMoveToTarget = IndicatorMoveToTarget;
    step.IndicatorFlipX = IndicatorFlipX;
    step.IndicatorFlipY = IndicatorFlipY;
    step.GraphicsMove = GraphicsMove;
    // Copied unconverted: SetMovement reads it as local or world only once cover and pointer have
    // settled.
    step.GraphicsTarget = GraphicsTarget;
    step.GraphicsTargetLocal = GraphicsTargetLocal;
    step.GraphicsPingPong = GraphicsPingPong;
    return step;
}

}  // namespace Tutorials

// A new authored field needs an entry here as well as a line in ToInstructions; without the latter
// its value never reaches the overlay.
ENGINE_TEMPLATE_FIELDS_NAMED(Tutorials::TutorialStep, "TutorialStep", fields) {
    using Tutorials::TutorialStep;
    fields.Add("FocusTarget", &TutorialStep::FocusTarget)
        .Add("CoverOn", &TutorialStep::CoverOn)
        .Add("CoverMargin", &TutorialStep::CoverMargin)
        .Add("CoverEdgeSoftness", &TutorialStep::CoverEdgeSoftness)
        .Add("CoverOffset", &TutorialStep::CoverOffset)
        .Add("FadeCover", &TutorialStep::FadeCover)
        .Add("IndicatorAlign", &TutorialStep::IndicatorAlign)
        .Add("IndicatorOffset", &TutorialStep::IndicatorOffset)
        .Add("IndicatorMoveToTarget", &TutorialStep::IndicatorMoveToTarget)
        .Add("IndicatorFlipX", &TutorialStep::IndicatorFlipX)
        .Add("IndicatorFlipY", &TutorialStep::IndicatorFlipY)
        .Add("GraphicsMove", &TutorialStep::GraphicsMove)
        .Add("GraphicsTarget", &TutorialStep::GraphicsTarget)
        .Add("GraphicsTargetLocal", &TutorialStep::GraphicsTargetLocal)
        .Add("GraphicsPingPong", &TutorialStep::GraphicsPingPong);
}
