// FeatureTutorialRunner: the feature gate and the completed-tutorials table.
#include "src/gamedata/Tutorials/FeatureTutorialRunner.h"

#include "src/gamedata/Design/Meta/FeaturesSettings.h"
#include "src/gamedata/Progress/GameData.h"

// Decides whether a menu tutorial is due from the feature gate and the shared table of finished
// tutorials, and writes that table on completion. A missing entry and a stored false both count as
// not done.
bool FeatureTutorialRunner::ShouldRun() {
    const std::string id = FeatureId();
    if (id.empty() || !FeaturesSettings::CanUseFeature(id)) return false;
    bool done = false;
    return !GameData::GetTutorialsDone().TryGetValue(id, done) || !done;
}

void FeatureTutorialRunner::CompleteTutorial() {
    const std::string id = FeatureId();
    if (!id.empty()) GameData::GetTutorialsDone().Set(id, true);
}
