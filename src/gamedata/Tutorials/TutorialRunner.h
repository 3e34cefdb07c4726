// TutorialRunner: the base of every tutorial, a scene component that holds the steps of one
// tutorial and hands them one at a time to the tutorial overlay.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/services/Tutorials/Instructions.h"
#include "src/services/Tutorials/TutorialManager.h"
#include "src/services/Tutorials/TutorialStep.h"

namespace engine {
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class TutorialRunner : public engine::Component {
public:
    // Whether the runner is due; here, whether its scene object is active in the hierarchy.
    // Not const: some runners record a tutorial as done while being asked.
    virtual bool ShouldRun();
    // Records the tutorial as done.
    virtual void CompleteTutorial() = 0;
    // Called when the runner starts; the step to start at. A subclass may retarget steps here
    // with OverrideInstructions.
    virtual int OnBeforeRun() { return 0; }

    // Shows the step OnBeforeRun gives; a runner without steps reports the fault and does not
    // start (nor is it marked done).
    void Run(Tutorials::TutorialManager* tutorialManager);
    // Shows the step, or completes the tutorial when the step is past the last; completion
    // lets the tutorials manager of the loaded scenes start the next due runner.
    void SkipTo(int step);
    void NextStep() { SkipTo(_currentStep + 1); }
    // A copy of the step's record (the empty record outside the list).
    Tutorials::Instructions GetInstructions(int step) const;
    // Replaces the step's record in memory, to aim a step at a target found at run time.
    void OverrideInstructions(int step, Tutorials::Instructions newInstructions);

    // A runner without steps is an authoring fault: reported once, then skipped by the manager
    // and refused by Run, so that it neither blocks the player nor passes for done.
    bool HasSteps() const;
    bool IsRunning() const { return _isRunning; }
    int CurrentStep() const { return _currentStep; }
    int StepCount() const { return static_cast<int>(_instructions.size()); }

    // Authoring: the steps, in order (a scene lists its step components instead, taken on wake).
    void SetInstructions(std::vector<Tutorials::Instructions> instructions) { _instructions = std::move(instructions); }

    // Authoring: the scene's step components, whose records are taken on wake.
    void SetSteps(std::vector<engine::Ref<Tutorials::TutorialStep>> steps) { _steps = std::move(steps); }

    void OnWake() override;

    static constexpr const char* StepOutsideListMessage = "TutorialRunner: step {0} is outside the list of {1} steps";
    static constexpr const char* NoStepsMessage = "TutorialRunner: '{0}' has no steps and is skipped";

protected:
    TutorialRunner() = default;

private:
    friend struct engine::TemplateFieldsOf<TutorialRunner>;

    void _Complete();

    engine::Ref<Tutorials::TutorialManager> _tutorialManager;
    std::vector<Tutorials::Instructions> _instructions;
    std::vector<engine::Ref<Tutorials::TutorialStep>> _steps;  // the scene's steps, in order
    mutable bool _reportedNoSteps = false;
    bool _isRunning = false;
    int _currentStep = 0;
};
