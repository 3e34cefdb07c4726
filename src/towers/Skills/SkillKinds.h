// The eight skill kinds: what each reads at refresh and what it launches when it fires.
#pragma once

#include "src/towers/Skills/SkillBase.h"

// Installs the skills' answer to the mine hero's landing (SkillProjectile's dropper): a skill
// object made as the bar makes one. Done at start-up; whoever replaced it calls it again.
void InstallSkillDropper();

// A coin bomb that raises the coin value of the enemies it hits.
class SkillCoinBag : public SkillBase {
public:
    void SetCoinsMultiplier(float multiplier) { _coinsMultiplier = multiplier; }

protected:
    friend struct engine::TemplateFieldsOf<SkillCoinBag>;
    void _RefreshKind(const SkillData& data, int level) override;
    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override;
    float _coinsMultiplier = 1.0f;
};

// The ground kinds: a bomb, then ground that hurts whoever stands in it for its hang time,
// burning (SkillFireBomb) or a poison pool (SkillPoison).
class SkillGroundBase : public SkillBase {
public:
    float GetTickDamage() const;
    void SetTickDamage(float tickDamage) { _tickDamage = tickDamage; }
    void SetTickRadius(float radius) { _tickRadius = radius; }
    void SetTickRate(float tickRate) { _tickRate = tickRate; }
    void SetHangTime(float hangTime) { _hangTime = hangTime; }
    void SetTickTime(float tickTime) { _tickTime = tickTime; }

protected:
    friend struct engine::TemplateFieldsOf<SkillGroundBase>;
    void _RefreshKind(const SkillData& data, int level) override;
    // The bomb from one pool, the ground (of type Ground) from the other.
    template <class Ground>
    void _FireGround(ProjectilePool* bombs, ProjectilePool* ground, const engine::Vector3& source,
                     const engine::Vector3& target);
    float _tickDamage = 0.0f;
    float _tickRadius = 0.0f;
    float _tickRate = 0.0f;
    float _hangTime = 0.0f;
    float _tickTime = 0.0f;
};

class SkillFireBomb : public SkillGroundBase {
protected:
    friend struct engine::TemplateFieldsOf<SkillFireBomb>;
    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override;
};

class SkillPoison : public SkillGroundBase {
protected:
    friend struct engine::TemplateFieldsOf<SkillPoison>;
    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override;
};

// The stun kinds: a freeze blast (SkillFreeze) or a slowing trap (SkillTrap).
class SkillStunBase : public SkillBase {
public:
    void SetStunTime(float stunTime) { _stunTime = stunTime; }
    void SetStunMod(float stunMod) { _stunMod = stunMod; }

protected:
    friend struct engine::TemplateFieldsOf<SkillStunBase>;
    void _RefreshKind(const SkillData& data, int level) override;
    void _FireStun(ProjectilePool* pool, const engine::Vector3& source, const engine::Vector3& target);
    float _stunTime = 0.0f;
    float _stunMod = 0.0f;
};

class SkillFreeze : public SkillStunBase {
protected:
    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override;
};

class SkillTrap : public SkillStunBase {
protected:
    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override;
};

// The plain blast kinds: a mine (SkillMine) or a nuke (SkillNuke).
class SkillBlastBase : public SkillBase {
protected:
    void _RefreshKind(const SkillData& data, int level) override;
    void _FireBlast(ProjectilePool* pool, const engine::Vector3& source, const engine::Vector3& target);
};

class SkillMine : public SkillBlastBase {
protected:
    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override;
};

class SkillNuke : public SkillBlastBase {
protected:
    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override;
};

// A fan of piercing shots aimed around the target, and a blast effect where it stands. Its
// blast radius is the template's.
class SkillSharpnel : public SkillBase {
public:
    static constexpr float ShotSpeed = 7.0f;
    static constexpr int ShotPiercing = 10;
    static constexpr float EffectArcHeight = 0.1f;

    void SetSpread(float spread, int shotsPerSpread) {
        _spread = spread;
        _numberOfShots = shotsPerSpread;
    }
    // The angle of shot i (1-based) in degrees from the direction to the target.
    static float ShotAngle(int i, float spread, int shots);

protected:
    friend struct engine::TemplateFieldsOf<SkillSharpnel>;
    void _RefreshKind(const SkillData& data, int level) override;
    engine::Vector3 _TargetPoint(const engine::Vector3& source) const override;
    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override;
    float _spread = 360.0f;
    int _numberOfShots = 8;
};
