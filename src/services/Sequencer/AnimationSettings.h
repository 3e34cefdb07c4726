// AnimationSettings: one object an EasySequencer shows, with its intro; AnimationType names
// the intro, and AnimationSettingsWrapper holds the ordered entries.
#pragma once

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "src/services/Sequencer/EaseType.h"

enum class AnimationType : int { None = 0, Scale = 1, Move = 2, Fade = 3 };

struct AnimationSettings {
    // No object: the sequencer passes over the entry.
    engine::Ref<engine::SceneObject> Target;
    // Qualified, because the field shares the type's name.
    ::AnimationType AnimationType = ::AnimationType::None;
    // Scale: start scale; Move: start offset from the home position; Fade: x start opacity,
    // y end opacity.
    engine::Vector3 Origin{0.0f};
    float AnimationDuration = 0.0f;
    // Added to the sequencer's delay after this entry.
    float ExtraHold = 0.0f;
    EaseType EasingType = EaseType::Linear;
};

struct AnimationSettingsWrapper {
    std::vector<AnimationSettings> Objects;
};
