// SkillBehaviourLink: what a placed skill object asks of the behaviour on it. The behaviours
// fire projectiles and live in the towers' library, which builds on the board, so they
// implement this besides deriving from engine::Component (found with GetComponent).
#pragma once

#include <memory>

class SkillData;
class SkillObject;

class SkillBehaviourLink {
public:
    virtual ~SkillBehaviourLink() = default;

    virtual void Setup(SkillObject& skillObject) = 0;
    // Stores the data and, with data, reads the stats at the player's gadget level.
    virtual void SetData(std::shared_ptr<SkillData> data) = 0;
    virtual void SetAiMode(bool isAi) = 0;
    // A paused skill neither looks for targets nor fires (the rival's move pauses it).
    virtual void SetPause(bool pause) = 0;
    virtual bool IsPaused() const = 0;
    // The mine hero's landing overwrites these with its own values.
    virtual void SetDamage(float damage) = 0;
    virtual void SetBlastRadius(float blastRadius) = 0;
};
