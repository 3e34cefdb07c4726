// GameplayGeneralEffects: the feedback sequence that plays when the match scene starts (only
// with the board effects of the A/B table on).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
}

class GameplayGeneralEffects : public engine::Component {
public:
    void Start() override;

    // ---- Scene-set values ----
    // An object with a feedback player (MatchLinks::IFeedback); none: nothing plays.
    engine::Ref<engine::SceneObject> _feedbackStart;
};
