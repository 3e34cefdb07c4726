// TutorialRunner: start, advance and completion of a tutorial's steps.
#include "src/gamedata/Tutorials/TutorialRunner.h"

#include <string>

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/text/Text.h"
#include "src/gamedata/Tutorials/TutorialsManager.h"

// Turns the step components into a list of instruction records on wake and then walks through that
// list. Run chooses the first step, and each move goes through SkipTo, which either shows a record
// on the overlay or completes the tutorial and asks the TutorialsManager for the next one. Records
// set before waking win, and the step components are then ignored.
void TutorialRunner::OnWake() {
    if (!_instructions.empty()) return;
    for (const auto& handle : _steps) {
        if (const Tutorials::TutorialStep* step = handle.Get()) _instructions.push_back(step->ToInstructions());
    }
}

bool TutorialRunner::HasSteps() const {
    if (!_instructions.empty()) return true;
    if (!_reportedNoSteps) {
        _reportedNoSteps = true;
        engine::Console::Error(engine::Text::Format(NoStepsMessage, GetSceneObject() ? GetSceneObject()->Name() : std::string()));
    }
    return false;
}

bool TutorialRunner::ShouldRun() { return GetSceneObject() && GetSceneObject()->ActiveInHierarchy(); }

void TutorialRunner::Run(Tutorials::TutorialManager* tutorialManager) {
    if (!HasSteps()) return;
    _tutorialManager = tutorialManager;
    // Asked before anything is shown, so that records a subclass overrides here are already in
    // place for the first step.
    const int step = OnBeforeRun();
    // Set before SkipTo, which may complete the tutorial at once and clear the flag again.
    _isRunning = true;
    SkipTo(step);
}

void TutorialRunner::SkipTo(int step) {
    if (step < 0) {
        // Below the list is a caller's fault; the first step is the nearest sound choice.
        engine::Console::Error(engine::Text::Format(StepOutsideListMessage, step, _instructions.size()));
        step = 0;
    }
    _currentStep = step;
    // With 3 steps, step 2 is the last one shown and step 3 completes.
    if (step >= StepCount()) {
        _Complete();
        return;
    }
    if (Tutorials::TutorialManager* overlay = _tutorialManager.Get()) {
        overlay->RunInstructions(_instructions[static_cast<std::size_t>(step)]);
    }
}

void TutorialRunner::_Complete() {
    // Recorded before the manager looks for the next runner; otherwise this tutorial could still
    // be due and start again.
    CompleteTutorial();
    _isRunning = false;
    if (TutorialsManager* manager = engine::FindAnyOf<TutorialsManager>()) manager->CheckAndRun();
}

Tutorials::Instructions TutorialRunner::GetInstructions(int step) const {
    if (step < 0 || step >= StepCount()) return {};
    return _instructions[static_cast<std::size_t>(step)];
}

void TutorialRunner::OverrideInstructions(int step, Tutorials::Instructions newInstructions) {
    if (step < 0 || step >= StepCount()) {
        engine::Console::Error(engine::Text::Format(StepOutsideListMessage, step, _instructions.size()));
        return;
    }
    _instructions[static_cast<std::size_t>(step)] = std::move(newInstructions);
}

// Every runner's steps, authored as step components of the same template.
ENGINE_TEMPLATE_FIELDS(TutorialRunner, fields) { fields.Add("_steps", &TutorialRunner::_steps); }
