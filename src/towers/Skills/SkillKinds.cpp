// The skill kinds' stats and launches, and the skill drop of the mine hero's landing projectile.
#include "src/towers/Skills/SkillKinds.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/templates/SceneTemplate.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Skills/SkillObject.h"
#include "src/board/Skills/SkillsPlacementSystem.h"
#include "src/gamedata/Design/Pieces/SkillData.h"
#include "src/match/Health/Health.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/match/Pooling/ProjectilePool.h"
#include "src/match/Stats/StatsManager.h"
#include "src/towers/Projectiles/BombProjectile.h"
#include "src/towers/Projectiles/PoisonBombProjectile.h"
#include "src/towers/Projectiles/SkillProjectile.h"

namespace {

// Blast radius and arc height, on a projectile of that class only.
template <class TBlast>
void WriteBlast(Projectile* projectile, float blastRadius, float arcHeight) {
    // The cast gives null for a missing projectile as well as for one of another class, so a
    // launch without a pool or with an unexpected class skips the settings quietly instead of
    // crashing.
    if (auto* blast = dynamic_cast<TBlast*>(projectile)) {
        blast->SetBlastRadius(blastRadius);
        blast->SetArcHeight(arcHeight);
    }
}

// The ground effect of the fire-bomb and poison kinds (a burning area or a poison pool).
template <class TGround>
void WriteGround(Projectile* projectile, float radius, float hangTime, float tickRate, float arcHeight,
                 float tickTime) {
    // As with the blast, a wrong class is not reported: radius, hang time and tick settings would
    // simply stay unwritten. The TGround a caller names therefore has to match what its pool hands
    // out.
    if (auto* ground = dynamic_cast<TGround*>(projectile)) {
        ground->SetBlastRadius(radius);
        ground->SetHangTime(hangTime);
        ground->SetTickRate(tickRate);
        ground->SetArcHeight(arcHeight);
        ground->SetTickTime(tickTime);
    }
}

// The mine hero's landing: a skill object made as the bar makes one, under the side's skills
// parent, with the projectile's damage and blast radius.
void DropSkill(const SkillProjectile::SkillDrop& drop) {
    if (!drop.skill || drop.skill->SkillObject.empty()) return;
    const auto tree = engine::Assets::Load<engine::SceneTemplate>(drop.skill->SkillObject);
    if (!tree) {
        engine::Console::Error("[SkillProjectile] The skill '" + drop.skill->Id + "' names no usable template.");
        return;
    }
    // Stays null when no placement system belongs to the drop's side; the clone is then made
    // without a parent.
    engine::Transform* parent = nullptr;
    for (SkillsPlacementSystem* system : engine::FindAllOf<SkillsPlacementSystem>(true)) {
        if (system->IsAiPlayer() == drop.aiMode) {
            parent = system->GetSkillsParent();
            break;
        }
    }
    engine::SceneObject* root = tree->Clone(parent);
    SkillObject* object = root ? root->ComponentInChildren<SkillObject>(true) : nullptr;
    if (!object) {
        // A template without a SkillObject has already been cloned here, so the clone is destroyed
        // to leave no stray object in the scene.
        if (root) engine::DestroyNow(root);
        return;
    }
    object->GetTransform()->SetPosition(drop.point);
    object->InitSkill(drop.skill, drop.aiMode);
    if (SkillBehaviourLink* behaviour = object->GetSkillBase()) {
        // Written after InitSkill because these replace the skill's own stats with the
        // projectile's. A later data refresh would lose them: each _RefreshKind here sets _damage
        // again, and each but the shrapnel's sets _blastRadius too.
        behaviour->SetDamage(drop.damage);
        behaviour->SetBlastRadius(drop.blastRadius);
    }
}

// The lambda runs while this file's globals are initialised, which installs the dropper without a
// call from elsewhere. The bool only gives that call an initialiser to run in.
const bool dropperInstalled = [] {
    InstallSkillDropper();
    return true;
}();

}  // namespace

void InstallSkillDropper() { SkillProjectile::SetSkillDropper(&DropSkill); }

// ---- coin bag ----

void SkillCoinBag::_RefreshKind(const SkillData& data, int level) {
    _damage = data.GetDamage(level);
    // The design's range serves as the blast radius here. Damage and radius follow the level,
    // while the multiplier and arc height below are the same at every level.
    _blastRadius = data.GetRange(level);
    _coinsMultiplier = data.Stats.CashMultiplier;
    _arcHeight = data.Stats.ArcSize;
}

void SkillCoinBag::FireTowards(const engine::Vector3& source, const engine::Vector3& target) {
    _PlayMuzzle();
    Projectile* bomb = _Launch(PoolsManager::CoinBombProjectilePool(), GetDamage(), source, target);
    if (auto* coins = dynamic_cast<CoinsBombProjectile*>(bomb)) {
        coins->SetBlastRadius(GetSkillBlastRadius());
        coins->SetArcHeight(_arcHeight);
        coins->SetCoinsMultiplier(_coinsMultiplier);
    }
}

// ---- fire bomb and poison ----

float SkillGroundBase::GetTickDamage() const { return _tickDamage * StatsManager::GetDamageStat(_isAi); }

void SkillGroundBase::_RefreshKind(const SkillData& data, int level) {
    _damage = data.GetDamage(level);
    _tickDamage = data.GetTickDamage(level);
    _blastRadius = data.GetRange(level);
    _tickRadius = data.GetTickRange(level);
    // From here on the values come straight from the stats and don't depend on the level, unlike
    // the two damages and two radii above.
    _arcHeight = data.Stats.ArcSize;
    _tickRate = data.Stats.TickRate;
    _hangTime = data.Stats.HangTime;
    _tickTime = data.Stats.TickTime;
}

// Defined in this file rather than in the header, so only the kinds below can instantiate it; a
// ground kind in another file would fail to link.
template <class Ground>
void SkillGroundBase::_FireGround(ProjectilePool* bombs, ProjectilePool* ground, const engine::Vector3& source,
                                  const engine::Vector3& target) {
    _PlayMuzzle();
    WriteBlast<BombProjectile>(_Launch(bombs, GetDamage(), source, target), GetSkillBlastRadius(), _arcHeight);
    // Bomb and ground leave in the same call with the same source, target and arc height; nothing
    // here makes the ground wait for the bomb. The ground gets _tickRadius as it stands, while the
    // bomb's radius goes through GetSkillBlastRadius.
    WriteGround<Ground>(_Launch(ground, GetTickDamage(), source, target), _tickRadius, _hangTime, _tickRate,
                        _arcHeight, _tickTime);
}

void SkillFireBomb::FireTowards(const engine::Vector3& source, const engine::Vector3& target) {
    _FireGround<TickDamageSkill>(PoolsManager::BombProjectilePool(), PoolsManager::FireBombProjectilePool(), source,
                                 target);
}

void SkillPoison::FireTowards(const engine::Vector3& source, const engine::Vector3& target) {
    _FireGround<PoisonBombProjectile>(PoolsManager::PoisonSkillBombProjectilePool(),
                                      PoolsManager::PoisonSkillProjectilePool(), source, target);
}

// ---- freeze and trap ----

void SkillStunBase::_RefreshKind(const SkillData& data, int level) {
    _damage = data.GetDamage(level);
    _blastRadius = data.GetRange(level);
    _arcHeight = data.Stats.ArcSize;
    _stunTime = data.Stats.StunTime;
    _stunMod = data.Stats.StunModifier;
}

void SkillStunBase::_FireStun(ProjectilePool* pool, const engine::Vector3& source, const engine::Vector3& target) {
    _PlayMuzzle();
    // Stun time and modifier travel with the launch itself, since WriteBlast adds only radius and
    // arc height. Freeze and trap both rely on their pools giving a SlowProjectile.
    WriteBlast<SlowProjectile>(_LaunchStun(pool, GetDamage(), _stunTime, _stunMod, source, target),
                               GetSkillBlastRadius(), _arcHeight);
}

void SkillFreeze::FireTowards(const engine::Vector3& source, const engine::Vector3& target) {
    _FireStun(PoolsManager::FreezeProjectilePool(), source, target);
}

void SkillTrap::FireTowards(const engine::Vector3& source, const engine::Vector3& target) {
    _FireStun(PoolsManager::SlowProjectilePool(), source, target);
}

// ---- mine and nuke ----

void SkillBlastBase::_RefreshKind(const SkillData& data, int level) {
    _damage = data.GetDamage(level);
    _blastRadius = data.GetRange(level);
    _arcHeight = data.Stats.ArcSize;
}

void SkillBlastBase::_FireBlast(ProjectilePool* pool, const engine::Vector3& source, const engine::Vector3& target) {
    _PlayMuzzle();
    WriteBlast<BombProjectile>(_Launch(pool, GetDamage(), source, target), GetSkillBlastRadius(), _arcHeight);
}

void SkillMine::FireTowards(const engine::Vector3& source, const engine::Vector3& target) {
    // The same pool supplies the fire bomb's bomb. Each launch writes radius and arc height anew,
    // so neither kind depends on what the other last set.
    _FireBlast(PoolsManager::BombProjectilePool(), source, target);
}

void SkillNuke::FireTowards(const engine::Vector3& source, const engine::Vector3& target) {
    _FireBlast(PoolsManager::NukeProjectilePool(), source, target);
}

// ---- shrapnel ----

float SkillSharpnel::ShotAngle(int i, float spread, int shots) {
    // Both operands are cast because integer division would give 0 for every shot but the last.
    // With a spread of 360 and 8 shots, shot 1 has share 0.125 and angle -135, shot 4 has angle 0
    // and shot 8 has 180. Counting from 1 leaves out -180, which would repeat the direction of
    // 180.
    const float share = std::clamp(static_cast<float>(i) / static_cast<float>(shots), 0.0f, 1.0f);
    return -spread / 2.0f + spread * share;
}

void SkillSharpnel::_RefreshKind(const SkillData& data, int level) {
    // Blast radius and arc height are not read here; the closing effect uses the radius already
    // held and a fixed arc height.
    _damage = data.GetDamage(level);
    _spread = data.Stats.Spread;
    _numberOfShots = data.Stats.ShotsPerSpread;
}

engine::Vector3 SkillSharpnel::_TargetPoint(const engine::Vector3& source) const {
    const Health* target = CurrentTarget();
    // Without a target the strike point is the source itself, which gives FireTowards an offset of
    // zero length.
    return target ? target->GetTransform()->Position() : source;
}

void SkillSharpnel::FireTowards(const engine::Vector3& source, const engine::Vector3& target) {
    _PlayMuzzle();
    const engine::Vector3 offset = target - source;
    const float length = engine::Magnitude(offset);
    // Guards the division: with source and target at one point the direction becomes zero, and
    // each shot is then aimed at the source instead of at NaN coordinates.
    const engine::Vector3 d = length > 0.00001f ? offset / length : engine::Vector3(0.0f);
    for (int i = 1; i <= _numberOfShots; ++i) {
        const float angle = ShotAngle(i, _spread, _numberOfShots);
        const engine::Vector3 r = engine::AngleAxis(angle, engine::Vector3Up) * d;
        // Turning about the up axis and scaling by the length keeps the aim points on a circle
        // around the source, at the source's height. From (0, 1, 0) to a target at (4, 1, 0), the
        // shot at 180 degrees aims at (-4, 1, 0).
        const engine::Vector3 aim(source.x + length * r.x, source.y, source.z + length * r.z);
        // Every shot carries the full damage, not a share of it, so raising the shot count raises
        // the total the fan can deal.
        if (Projectile* shot = _Launch(PoolsManager::ScatterProjectilePool(), GetDamage(), source, aim, ShotSpeed)) {
            shot->SetPiercingTargets(ShotPiercing);
        }
    }
    // The effect is taken from its pool directly with zero damage, so the damage comes from the
    // shots alone. Pool and data may both be missing: no pool means no effect, no data means
    // DamageType::None.
    Projectile* effect = PoolsManager::SharpnelSkillProjectilePool()
                             ? PoolsManager::SharpnelSkillProjectilePool()->Get(
                                   0.0f, ProjectileSpeed, _SourceId(), _data ? _data->DamageType : DamageType::None,
                                   _isAi)
                             : nullptr;
    if (effect) {
        WriteBlast<BombProjectile>(effect, GetSkillBlastRadius(), EffectArcHeight);
        effect->GetTransform()->SetPosition(source);
        effect->SetTarget(target);
        // Activated last, when radius, position and target are already in place.
        effect->GetSceneObject()->SetActive(true);
    }
}

ENGINE_TEMPLATE_FIELDS(SkillCoinBag, fields) {
    fields.Inherit<SkillBase>().Add("_coinsMultiplier", &SkillCoinBag::_coinsMultiplier);
}
ENGINE_TEMPLATE_FIELDS(SkillGroundBase, fields) {
    // _tickRadius is missing from this list on purpose: each ground kind adds it under its own
    // template name.
    fields.Inherit<SkillBase>()
        .Add("_tickDamage", &SkillGroundBase::_tickDamage)
        .Add("_tickRate", &SkillGroundBase::_tickRate)
        .Add("_hangTime", &SkillGroundBase::_hangTime)
        .Add("_tickTime", &SkillGroundBase::_tickTime);
}
// The two kinds' templates name the ground's radius apart.
ENGINE_TEMPLATE_FIELDS(SkillFireBomb, fields) {
    // The member is named through SkillFireBomb because a friend of the derived class may form a
    // pointer to a protected base member only that way.
    fields.Inherit<SkillGroundBase>().Add("_tickBlastRadius", &SkillFireBomb::_tickRadius);
}
ENGINE_TEMPLATE_FIELDS(SkillPoison, fields) {
    fields.Inherit<SkillGroundBase>().Add("_tickRadius", &SkillPoison::_tickRadius);
}
ENGINE_TEMPLATE_FIELDS(SkillStunBase, fields) {
    fields.Inherit<SkillBase>().Add("_stunTime", &SkillStunBase::_stunTime).Add("_stunMod", &SkillStunBase::_stunMod);
}
// From here to the nuke the kinds only inherit fields, so their classes declare no friend. Adding
// a protected field to one needs that declaration as well.
ENGINE_TEMPLATE_FIELDS(SkillFreeze, fields) { fields.Inherit<SkillStunBase>(); }
ENGINE_TEMPLATE_FIELDS(SkillTrap, fields) { fields.Inherit<SkillStunBase>(); }
ENGINE_TEMPLATE_FIELDS(SkillBlastBase, fields) { fields.Inherit<SkillBase>(); }
ENGINE_TEMPLATE_FIELDS(SkillMine, fields) { fields.Inherit<SkillBlastBase>(); }
ENGINE_TEMPLATE_FIELDS(SkillNuke, fields) { fields.Inherit<SkillBlastBase>(); }
ENGINE_TEMPLATE_FIELDS(SkillSharpnel, fields) {
    fields.Inherit<SkillBase>()
        .Add("_spread", &SkillSharpnel::_spread)
        .Add("_numberOfShots", &SkillSharpnel::_numberOfShots);
}
