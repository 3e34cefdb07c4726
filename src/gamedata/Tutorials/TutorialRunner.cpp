// TutorialRunner: start, advance and completion of a tutorial's steps.
#include "src/gamedata/Tutorials/TutorialRunner.h"

#include <string>

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Text.h"
#include "src/gamedata/Tutorials/TutorialsManager.h"

bool TutorialRunner::ShouldRun() { return GetSceneObject() && GetSceneObject()->ActiveInHierarchy(); }

void TutorialRunner::Run(Tutorials::TutorialManager* tutorialManager) {
    if (_instructions.empty()) {
        _Complete();
        return;
    }
    _tutorialManager = tutorialManager;
    const int step = OnBeforeRun();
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
    if (step >= StepCount()) {
        _Complete();
        return;
    }
    if (Tutorials::TutorialManager* overlay = _tutorialManager.Get()) {
        overlay->RunInstructions(_instructions[static_cast<std::size_t>(step)]);
    }
}

void TutorialRunner::_Complete() {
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
