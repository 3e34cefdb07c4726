// TutorialManager: running a step and completing its set-up once cover and pointer settle.
#include "src/services/Tutorials/TutorialManager.h"

#include "engine/templates/TemplateTypes.h"

#include <utility>

namespace Tutorials {

void TutorialManager::RunInstructions(Instructions instructions) {
    _currentInstructions = std::move(instructions);
    const Instructions& step = _currentInstructions;
    engine::RectNode* target = step.FocusTarget.Get();
    if (CoverImage* cover = _coverImage.Get()) {
        if (step.CoverOn) {
            cover->SetCover(target, step.CoverMargin, step.CoverOffset, step.CoverEdgeSoftness, true);
            cover->CoverFadeIn(!step.FadeCover);
        } else {
            cover->CoverFadeOut(!step.FadeCover);
        }
    }
    if (Indicator* indicator = _indicator.Get()) {
        indicator->SetIndicator(target, step.IndicatorAlign, step.IndicatorOffset, !step.IndicatorMoveToTarget);
        indicator->SetIndicatorFlip(step.IndicatorFlipX, step.IndicatorFlipY);
    }
    if (IndicatorGraphics* graphics = _indicatorGraphics.Get()) graphics->StopMovement();
    _isRunning = true;
}

void TutorialManager::TurnOff(bool fade) {
    if (CoverImage* cover = _coverImage.Get()) cover->CoverFadeOut(fade);
    if (IndicatorGraphics* graphics = _indicatorGraphics.Get()) {
        graphics->SetVisibility(false);
        graphics->StopMovement();
    }
    _isRunning = false;
}

bool TutorialManager::IsRunning() const {
    const CoverImage* cover = _coverImage.Get();
    const Indicator* indicator = _indicator.Get();
    const IndicatorGraphics* graphics = _indicatorGraphics.Get();
    return _isRunning || (indicator && indicator->IsMoving()) || (cover && cover->IsOn()) ||
           (graphics && graphics->IsOn());
}

void TutorialManager::Update() {
    if (!_isRunning) return;
    const CoverImage* cover = _coverImage.Get();
    const Indicator* indicator = _indicator.Get();
    if ((cover && cover->IsFading()) || (indicator && indicator->IsMoving())) return;
    const Instructions& step = _currentInstructions;
    if (IndicatorGraphics* graphics = _indicatorGraphics.Get()) {
        if (step.GraphicsMove) graphics->SetMovement(step.GraphicsTarget, step.GraphicsTargetLocal, step.GraphicsPingPong);
        graphics->SetVisibility(true);
    }
    // Cleared before the callback, which may well run the next step; and the callback is
    // called from a copy, as that next step replaces the record that holds it.
    _isRunning = false;
    if (auto onSetupDone = step.OnSetupDone) onSetupDone();
}

}  // namespace Tutorials

// The overlay's three parts, each found in the same template.
ENGINE_TEMPLATE_FIELDS_NAMED(Tutorials::TutorialManager, "TutorialManager", fields) {
    using Tutorials::TutorialManager;
    fields.Add("_coverImage", &TutorialManager::_coverImage)
        .Add("_indicator", &TutorialManager::_indicator)
        .Add("_indicatorGraphics", &TutorialManager::_indicatorGraphics);
}
