// SkillProjectile: thrown on an arc, it drops a skill object (a mine) where it lands, with its
// own damage and blast radius, and goes back to its pool.
#pragma once

#include <memory>

#include "src/towers/Projectiles/BallisticProjectile.h"

class SkillData;
namespace engine {
class SpriteRenderer;
}

class SkillProjectile : public BallisticProjectile {
public:
    // What the landing asks the skills to place. The skill objects and their placement belong
    // to the skills, which install the dropper; without one the landing places nothing.
    struct SkillDrop {
        std::shared_ptr<SkillData> skill;
        bool aiMode = false;
        engine::Vector3 point{0.0f};
        float damage = 0.0f;
        float blastRadius = 0.0f;
    };
    using SkillDropper = void (*)(const SkillDrop& drop);
    static void SetSkillDropper(SkillDropper dropper);

    SkillProjectile() = default;
    SkillProjectile(const SkillProjectile&) = default;

    void HitTarget() override;
    void SetSkill(std::shared_ptr<SkillData> skill) { _mineToSpawn = std::move(skill); }

protected:
    friend struct engine::TemplateFieldsOf<SkillProjectile>;

    // Shows the skill's picture instead of sizing an effect.
    void _PrepareLanding() override;
    bool _ReturnsWithEffect() const override { return false; }

    std::shared_ptr<SkillData> _mineToSpawn;
    engine::Ref<engine::SpriteRenderer> _skillIcon;
};
