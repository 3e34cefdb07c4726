// GameplayTutorialRunner: the stage rule on top of the simple one.
#include "src/gamedata/Tutorials/GameplayTutorialRunner.h"

#include "src/gamedata/Progress/GameData.h"

// Adds the stage condition to the simple tutorial's rule, using progress values cached at first
// use.
int GameplayTutorialRunner::CurrentReachedStage() {
    if (_currentReachedStage < 0) _currentReachedStage = GameData::Stage_Current();
    return _currentReachedStage;
}

int GameplayTutorialRunner::CurrentSelectedStage() {
    if (_currentSelectedStage < 0) _currentSelectedStage = GameData::Stage_Selected();
    return _currentSelectedStage;
}

bool GameplayTutorialRunner::ShouldRun() {
    if (!SimpleTutorialRunner::ShouldRun()) return false;
    const int stage = StageId();
    if (stage < 0) return true;
    if (stage >= CurrentReachedStage()) return CurrentSelectedStage() == stage;
    // With reached stage 5, a lesson of stage 3 is marked done here, while one of stage 5 waits
    // until 5 is selected.
    CompleteTutorial();
    return false;
}
