// SimpleTutorialRunner: a tutorial keyed by its own tutorial id, due while its scene object is
// active and the id is not done.
#pragma once

#include <string>

#include "src/gamedata/Tutorials/TutorialRunner.h"

class SimpleTutorialRunner : public TutorialRunner {
public:
    bool ShouldRun() override;
    // Marks TutorialId done; nothing for an empty id.
    void CompleteTutorial() override;
    virtual std::string TutorialId() const = 0;
};
