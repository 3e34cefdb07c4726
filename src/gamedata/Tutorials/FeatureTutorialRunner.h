// FeatureTutorialRunner: a tutorial keyed by a feature id of the feature gate (the menu
// tutorials), due while the feature is usable and its tutorial not done.
#pragma once

#include <string>

#include "src/gamedata/Tutorials/TutorialRunner.h"

class FeatureTutorialRunner : public TutorialRunner {
public:
    // Its own active state is not consulted: the feature decides.
    bool ShouldRun() override;
    // Marks FeatureId done; nothing for an empty id.
    void CompleteTutorial() override;
    virtual std::string FeatureId() const = 0;
};
