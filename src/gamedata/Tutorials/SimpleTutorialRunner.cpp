// SimpleTutorialRunner: the active state and the completed-tutorials table.
#include "src/gamedata/Tutorials/SimpleTutorialRunner.h"

#include "src/gamedata/Progress/GameData.h"

// Requires an active scene object, a non-empty id and no true entry in the finished-tutorials
// table; completion writes that entry, so the tutorial is not due again.
bool SimpleTutorialRunner::ShouldRun() {
    if (!TutorialRunner::ShouldRun()) return false;
    const std::string id = TutorialId();
    if (id.empty()) return false;
    bool done = false;
    return !GameData::GetTutorialsDone().TryGetValue(id, done) || !done;
}

void SimpleTutorialRunner::CompleteTutorial() {
    const std::string id = TutorialId();
    if (!id.empty()) GameData::GetTutorialsDone().Set(id, true);
}
