// GameplayTutorialRunner: a simple tutorial tied to one campaign stage (the in-match lessons).
#pragma once

#include "src/gamedata/Tutorials/SimpleTutorialRunner.h"

class GameplayTutorialRunner : public SimpleTutorialRunner {
public:
    // Due in its own stage while that stage is the selected one and not yet passed; a lesson
    // whose stage lies behind the reached stage is marked done here, as the player is past it.
    bool ShouldRun() override;
    // The campaign stage index the tutorial belongs to; below 0 for any stage.
    virtual int StageId() const = 0;

    // The progress store's stages, read at first use and kept while the runner lives (read
    // again while the kept value is below 0).
    int CurrentReachedStage();
    int CurrentSelectedStage();

private:
    int _currentReachedStage = -1;
    int _currentSelectedStage = -1;
};
