// Where the hero weapons take their numbers, the lock of the special weapon and the hand-over
// between special and base weapon.
#include "src/towers/Heroes/ProjectileHeroWeaponHeroBaseBaseWeapon.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Particles.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Pieces/HeroPieceObject.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/match/Pooling/ProjectilePool.h"
#include "src/match/Stats/StatsManager.h"
#include "src/core/BetterTimer.h"
#include "src/towers/Projectiles/Projectile.h"

namespace HeroWeapons {

// The cast yields null both for a null argument and for a design of another kind, so callers can
// pass Data.get() unchecked and need only test the result.
const CharacterData* AsHero(const GamePieceData* data) { return dynamic_cast<const CharacterData*>(data); }

int HeroLevel(const GamePieceData& data) { return GameData::GetCharacterLevel(data.Id); }

// One call either clears or starts, not both: a flash cleared here is started only by a later call
// that finds it no longer playing. A flash that is still emitting is left alone.
void PlayMuzzleFlash(engine::ParticleSystem* flash) {
    if (!flash) return;
    if (flash->IsPlaying() && !flash->IsEmitting()) {
        flash->StopAndClear();
    } else if (!flash->IsPlaying()) {
        flash->Play();
    }
}

// The position has to be set before the target, because a projectile's SetTarget can take its
// start from the transform, as the ballistic arc does. Activation comes last, so the projectile
// does not appear at its previous place. A null projectile is ignored, so a failed take can be
// passed straight in.
void Launch(Projectile* projectile, const engine::Vector3& source, const engine::Vector3& target) {
    if (!projectile) return;
    projectile->GetTransform()->SetPosition(source);
    projectile->SetTarget(target);
    projectile->GetSceneObject()->SetActive(true);
}

// Turning about the up axis leaves the height part of the direction unchanged, and that part is
// then dropped, so the result keeps the target's horizontal distance. Source (0, 1, 0), target (3,
// 5, 0) and 180 degrees: the distance is 5, the direction (0.6, 0.8, 0), and the result (-3, 1,
// 0).
engine::Vector3 TurnedTarget(const engine::Vector3& source, const engine::Vector3& target, float degrees) {
    const float distance = engine::Distance(source, target);
    const engine::Vector3 dir = engine::Normalized(target - source);
    const engine::Vector3 turned = engine::AngleAxis(degrees, engine::Vector3Up) * dir;
    return {source.x + distance * turned.x, source.y, source.z + distance * turned.z};
}

}  // namespace HeroWeapons

namespace {

// Both weapon classes take through here. Damage and speed are asked through the weapon's virtual
// getters, so a kind that overrides them changes its projectiles too. The pierce count is set at
// each take and so does not depend on an earlier use. Returns null without a pool or design, or
// when the pool gives nothing.
Projectile* TakePiercing(const ProjectileWeapon& weapon, ProjectilePool* pool, const GamePieceData* data, bool ai,
                         int extraPierce) {
    if (!pool || !data) return nullptr;
    Projectile* projectile =
        pool->Get(weapon.GetDamage(), weapon.GetProjectileSpeed(), data->Id, data->DamageType, ai);
    if (projectile) projectile->SetPiercingTargets(StatsManager::GetPiercingTargetsStat(ai) + extraPierce);
    return projectile;
}

}  // namespace

// ---- base weapon ----

void ProjectileHeroWeaponHeroBaseBaseWeapon::RefreshData() {
    // The general refresh runs first so that the hero's figures written below are the ones that
    // stand. They depend on two levels: the hero's own and the tower's.
    ProjectileWeapon::RefreshData();
    if (!_Hero()) return;
    const int level = HeroWeapons::HeroLevel(*Data);
    _damage = Data->GetDamage(level, Level);
    _range = Data->GetRange(level, Level);
    _blastDamage = Data->GetBlastDamage(level, Level);
    _tickDamage = Data->GetTickDamage(level, Level);
}

// Fire rate and projectile speed come from this row whatever the tower's level, unlike the damage
// and range set in RefreshData. Null when there is no design or it has no rows.
const ProjectileWeapon::GamePieceStats* ProjectileHeroWeaponHeroBaseBaseWeapon::_FirstRow() const {
    return Data && !Data->Stats.empty() ? &Data->Stats.front() : nullptr;
}

float ProjectileHeroWeaponHeroBaseBaseWeapon::GetRange() const {
    if (!_Hero()) return 0.0f;
    return GetBaseRange() * RangeModifier * StatsManager::GetHeroRangeStat(_isAiTower);
}

float ProjectileHeroWeaponHeroBaseBaseWeapon::GetDamage() const {
    if (!_Hero()) return 0.0f;
    return GetBaseDamage() * DamageModifier * StatsManager::GetHeroDamageStat(_isAiTower);
}

// The tower blast-radius upgrade also widens hero blasts.
float ProjectileHeroWeaponHeroBaseBaseWeapon::GetBlastRadius() const {
    return ProjectileWeapon::GetBlastRadius() * DamageModifier * StatsManager::GetHeroBlastRadiusStat(_isAiTower);
}

float ProjectileHeroWeaponHeroBaseBaseWeapon::GetFireRate() const {
    const GamePieceStats* row = _FirstRow();
    if (!_Hero() || !row) return 0.0f;
    // Dividing means that a higher statistic shortens the cooldown: a rate of 10 with a statistic
    // of 1.25 gives 8.
    return row->FireRate / StatsManager::GetHeroCooldownStat(_isAiTower);
}

float ProjectileHeroWeaponHeroBaseBaseWeapon::GetProjectileSpeed() const {
    const GamePieceStats* row = _FirstRow();
    if (!_Hero() || !row) return 0.0f;
    return row->ProjectileSpeed * StatsManager::GetHeroBulletSpeedStat(_isAiTower);
}

Projectile* ProjectileHeroWeaponHeroBaseBaseWeapon::_TakePiercing(ProjectilePool* pool, int extraPierce) const {
    return TakePiercing(*this, pool, Data.get(), _isAiTower, extraPierce);
}

Projectile* ProjectileHeroWeaponHeroBaseBaseWeapon::GetProjectile() {
    return _TakePiercing(PoolsManager::BallProjectilePool());
}

// ---- special weapon ----

void ProjectileHeroWeaponHeroBaseSpecialWeapon::RegisterMethods(engine::MethodTable& table) {
    // CallLater finds the method by this name, so both sides use the same constant. An
    // unregistered name would leave the base weapon held after a burst.
    table.Add(std::string(FinishedFiringMethod), &ProjectileHeroWeaponHeroBaseSpecialWeapon::_FinishedFiring);
}

void ProjectileHeroWeaponHeroBaseSpecialWeapon::Setup(GamePieceObject& piece) {
    // Taken before the base set-up, so that a refresh run during it would already have the hero's
    // fill.
    if (auto* hero = dynamic_cast<HeroPieceObject*>(&piece)) _fireRateImage = hero->GetHeroFireRateFillImage();
    TowerBase::Setup(piece);
    // The first special comes one full cooldown after set-up, its fill rising from empty.
    _shotTimer += GetFireRate();
    // Stays null when the piece's tower is no TowerBase; the hold and the release both test for
    // that.
    _baseTower = dynamic_cast<TowerBase*>(piece.GetTower());
    _currentFireRate = _shotTimer;
}

const ProjectileWeapon::GamePieceStats* ProjectileHeroWeaponHeroBaseSpecialWeapon::_KindRow() const {
    const CharacterData* hero = _Hero();
    return hero ? &hero->SpecialWeaponStats : nullptr;
}

void ProjectileHeroWeaponHeroBaseSpecialWeapon::RefreshData() {
    ProjectileWeapon::RefreshData();
    const CharacterData* hero = _Hero();
    // Another design has no ultimate to wait for, so the lock is off and the range comes from its
    // first row. Damage, cooldown and projectile speed still read as 0 through their getters.
    if (!hero) {
        _superLocked = false;
        if (Data && !Data->Stats.empty()) _range = Data->Stats.front().Range;
        return;
    }
    const int level = HeroWeapons::HeroLevel(*Data);
    const GamePieceStats& special = hero->SpecialWeaponStats;
    // Reaching the unlock level is enough: with an unlock level of 5, level 4 is locked and level
    // 5 is not.
    _superLocked = level < hero->Ultimate._UnlockLevel;
    _damage = hero->GetSpecialDamage(level);
    _blastDamage = hero->GetSpecialBlastDamage(level);
    _tickDamage = hero->GetSpecialTickDamage(level);
    _range = hero->GetSpecialRange(level);
    // Stored without the hero cooldown statistic, which GetFireRate applies when asked.
    SetFireRate(special.FireRate);
    _shotAmount = special.ShotsAmount;
    SetShotRate(special.ShotsRate);
    _projectileSpeed = special.ProjectileSpeed;
    // AfterUpdate returns early while locked, so a visible fill would just stand still.
    if (_superLocked) ToggleCooldownDisplay(false);
}

bool ProjectileHeroWeaponHeroBaseSpecialWeapon::CanFire() {
    if (_superLocked) return false;
    return ProjectileWeapon::CanFire();
}

// Has no hero test, unlike the getters below, because RefreshData gives a range to other designs
// as well.
float ProjectileHeroWeaponHeroBaseSpecialWeapon::GetRange() const {
    return GetBaseRange() * RangeModifier * StatsManager::GetHeroRangeStat(_isAiTower);
}

float ProjectileHeroWeaponHeroBaseSpecialWeapon::GetDamage() const {
    if (!_Hero()) return 0.0f;
    return GetBaseDamage() * DamageModifier * StatsManager::GetHeroDamageStat(_isAiTower);
}

float ProjectileHeroWeaponHeroBaseSpecialWeapon::GetBlastRadius() const {
    return ProjectileWeapon::GetBlastRadius() * DamageModifier * StatsManager::GetHeroBlastRadiusStat(_isAiTower);
}

float ProjectileHeroWeaponHeroBaseSpecialWeapon::GetFireRate() const {
    const CharacterData* hero = _Hero();
    if (!hero) return 0.0f;
    return hero->SpecialWeaponStats.FireRate / StatsManager::GetHeroCooldownStat(_isAiTower);
}

float ProjectileHeroWeaponHeroBaseSpecialWeapon::GetProjectileSpeed() const {
    const CharacterData* hero = _Hero();
    if (!hero) return 0.0f;
    return hero->SpecialWeaponStats.ProjectileSpeed * StatsManager::GetHeroBulletSpeedStat(_isAiTower);
}

Projectile* ProjectileHeroWeaponHeroBaseSpecialWeapon::_TakePiercing(ProjectilePool* pool, int extraPierce) const {
    return TakePiercing(*this, pool, Data.get(), _isAiTower, extraPierce);
}

// The caller supplies the damage, so a kind can deal something other than GetDamage. No pierce
// count is set here, unlike in _TakePiercing. White remains for any colour list that is empty.
Projectile* ProjectileHeroWeaponHeroBaseSpecialWeapon::_TakeSpecialColoured(ProjectilePool* pool, float damage) const {
    if (!pool || !Data) return nullptr;
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color trail = color;
    if (const CharacterData* hero = _Hero()) {
        color = hero->SpecialProjectileColor;
        trail = hero->SpecialTrailColor;
    } else {
        if (!Data->ProjectileColors.empty()) color = Data->ProjectileColors.front();
        if (!Data->TrailColors.empty()) trail = Data->TrailColors.front();
    }
    return pool->Get(damage, GetProjectileSpeed(), engine::Vector3(1.0f), color, trail, Data->Id, Data->DamageType,
                     _isAiTower);
}

Projectile* ProjectileHeroWeaponHeroBaseSpecialWeapon::GetProjectile() {
    return _TakePiercing(PoolsManager::BallProjectilePool());
}

void ProjectileHeroWeaponHeroBaseSpecialWeapon::AfterUpdate() {
    // Returning here freezes both timers, so a pause or a halted level costs no cooldown progress.
    if (_superLocked || !LevelManager::IsPlaying() || _isPaused) return;
    // The burst delay runs out before the cooldown moves at all. A timer counts as over only below
    // 0, so one at exactly 0 takes one more frame.
    if (_delayShotTimer >= 0.0f) {
        _delayShotTimer -= BetterTimer::DeltaTime();
        return;
    }
    if (_shotTimer >= 0.0f) {
        _shotTimer -= BetterTimer::DeltaTime();
        // With a cooldown of 8 and 2 left the fill shows 1 - 2 / 8 = 0.75. A cooldown of 0 shows
        // full instead of dividing by it.
        _ShowFill(_currentFireRate > 0.0f ? 1.0f - _shotTimer / _currentFireRate : 1.0f);
        // The hold starts in the frame the cooldown runs out: with an enemy in reach the burst
        // starts in the next frame, and a hold left to a later frame would never come.
        if (_shotTimer >= 0.0f) return;
    }
    // Checked in each frame after the cooldown, so a base weapon released by something else in the
    // meantime is held again.
    if (TowerBase* base = _baseTower.Get(); base && !base->IsPaused()) {
        // Held back even with no enemy in reach, until the special burst is done.
        base->SetPause(true);
    }
}

void ProjectileHeroWeaponHeroBaseSpecialWeapon::TriggerOnFinishedFiring() {
    CallLater(FinishedFiringMethod, FinishedFiringDelay);
}

// A release that falls due while the board holds the whole piece (a drag) leaves the base
// weapon to the board, which releases both towers together.
void ProjectileHeroWeaponHeroBaseSpecialWeapon::_FinishedFiring() {
    if (_isPaused) return;
    if (TowerBase* base = _baseTower.Get()) base->SetPause(false);
}

// Neither weapon has template fields of its own; a new one that templates should set must be added
// here.
ENGINE_TEMPLATE_FIELDS(ProjectileHeroWeaponHeroBaseBaseWeapon, fields) { fields.Inherit<ProjectileWeapon>(); }
ENGINE_TEMPLATE_FIELDS(ProjectileHeroWeaponHeroBaseSpecialWeapon, fields) { fields.Inherit<ProjectileWeapon>(); }
