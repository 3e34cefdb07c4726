// TutorialsManager: placed above its tutorial runners, it decides which one is due and starts
// it, or turns the overlay off when none is.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/services/Tutorials/TutorialManager.h"

class TutorialRunner;

class TutorialsManager : public engine::Component {
public:
    // Runs the first due runner in list order; with none due, TurnOff(true) on the overlay.
    void CheckAndRun();
    // Whether any runner is due (asking stops at the first that is).
    bool ShouldRun();
    bool IsRunning() const;

    Tutorials::TutorialManager* GetTutorialManager() const { return _tutorialManager.Get(); }
    const std::vector<engine::Ref<TutorialRunner>>& Runners() const { return _tutorialRunners; }

    // The overlay and the runners are taken once, before the first frame or at the first
    // use, whichever comes first; the scene's objects are all active by then.
    void Start() override { _Collect(); }

private:
    void _Collect();

    engine::Ref<Tutorials::TutorialManager> _tutorialManager;
    std::vector<engine::Ref<TutorialRunner>> _tutorialRunners;
    bool _collected = false;
};
