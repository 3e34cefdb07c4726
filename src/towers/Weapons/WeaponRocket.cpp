// The rocket kinds: their shared firing rules, their stats fields and what they write on rockets.
#include "src/towers/Weapons/WeaponRocket.h"

#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterRandom.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/match/Stats/StatsManager.h"
#include "src/towers/Projectiles/RocketBarrageProjectile.h"
#include "src/towers/Projectiles/RocketProjectile.h"

namespace {
// Picks targets for rocket shots, scales burst cooldowns and prepares the rockets. The mortar,
// WeaponRocket and the barrage pass themselves to RocketRules::Fire, which calls back into the
// weapon's FireTowards, and they share one cooldown rule based on _shotCounter. RefreshData fills
// the fields that the GetProjectile overrides later write on each rocket taken. The WeaponRocket
// subclasses vary the pool, the extra values or the way a target is chosen.
constexpr float JitterSize = 0.2f;
}  // namespace

// ---- the shared rules ----

engine::Vector3 RocketRules::Jitter(const engine::Vector3& source) {
    return source + BetterRandom::Range(engine::Vector3(-JitterSize), engine::Vector3(JitterSize));
}

// The focus target goes first, so pick matters only when that target is missing, dead or out of
// range. Range is measured from the base point, while the rocket leaves from the source position.
void RocketRules::Fire(ProjectileWeapon& weapon, Pick pick, bool jitter) {
    const float range = weapon.GetRange();
    const engine::Vector3 base = weapon.GetBasePosition();
    Health* target = nullptr;
    Health* focus = WeaponBase::OverrideTarget();
    // The null test must stay first, since the other two read the focus. The limit is inclusive: a
    // focus exactly at range still counts.
    if (focus && !focus->IsDead() && engine::Distance(base, focus->GetTransform()->Position()) <= range) {
        target = focus;
    } else {
        const auto& enemies = EnemiesManager::GetEnemiesInRange(base, range, true, weapon.IsAiTower());
        if (enemies.empty()) return;  // no shot, no count, no cooldown
        // MostAdvanced takes index 0 and so relies on the enemy list being ordered with the most
        // advanced first. The random draw needs an exclusive upper bound to stay inside the list.
        const std::size_t index =
            pick == Pick::Random ? static_cast<std::size_t>(BetterRandom::Range(0, static_cast<int>(enemies.size()))) : 0;
        EnemyBase* enemy = enemies[index];
        target = enemy ? dynamic_cast<Health*>(enemy->GetHealth()) : nullptr;
        // An enemy without a usable Health ends the call just as an empty list does; no other
        // enemy is tried.
        if (!target) return;
    }
    // The jitter comes after the choice of target, so it shifts the launch point without affecting
    // who is in range.
    const engine::Vector3 source = jitter ? Jitter(weapon.GetSourcePosition()) : weapon.GetSourcePosition();
    weapon.FireTowards(source, target->GetTransform()->Position());
    weapon.PlayFireAudio();
}

float RocketRules::BurstShareFireRate(float fullFireRate, int shotCounter, int shotAmount) {
    // A stats row without shots per burst fires single shots: counting it as one keeps the
    // cooldown finite instead of dividing by 0.
    const int shots = shotAmount > 0 ? shotAmount : 1;
    // With a full cooldown of 3 and a burst of 4, two fired shots cost 3 * 2 / 4 = 1.5 and all
    // four cost 3. A counter of 0 gives 0.
    return fullFireRate * static_cast<float>(shotCounter) / static_cast<float>(shots);
}

// ---- the mortar ----

void WeaponMortar::RefreshData() {
    ProjectileWeapon::RefreshData();
    if (const GamePieceStats* row = _Row()) {
        _blastRadius = row->BlastRadius;
        _arcHeight = row->ArcSize;
        _spread = row->Spread;
    }
}

float WeaponMortar::GetFireRate() const {
    const int counter = _shotCounter;  // read before the extra-shot roll
    return RocketRules::BurstShareFireRate(ProjectileWeapon::GetFireRate(), counter, GetShotAmount());
}

namespace {
// The rocket value set on a rocket; another class keeps what the take gave it.
Projectile* WriteRocket(Projectile* projectile, float blastRadius, float arcHeight, float spread) {
    if (auto* rocket = dynamic_cast<RocketProjectile*>(projectile)) {
        rocket->SetBlastRadius(blastRadius);
        // Spread is a height factor here, not an angle: an arc of 4 with a spread of 0.5 is scaled
        // by 0.5 to 1.5, giving heights from 2 to 6. Each rocket draws its own; a spread of 0 or
        // less keeps the plain height without a draw.
        rocket->SetArcHeight(spread > 0.0f ? arcHeight * BetterRandom::Range(spread, spread + 1.0f) : arcHeight);
    }
    return projectile;
}
}  // namespace

Projectile* WeaponMortar::GetProjectile() {
    // The mortar passes GetDamage to the take, where WeaponRocket passes GetBlastDamage.
    return WriteRocket(_TakePlain(PoolsManager::RocketProjectilePool(), GetDamage()), GetBlastRadius(), _arcHeight,
                       _spread);
}

// ---- WeaponRocket and its subclasses ----

void WeaponRocket::RefreshData() {
    ProjectileWeapon::RefreshData();
    if (const GamePieceStats* row = _Row()) {
        _blastRadius = row->BlastRadius;
        _arcHeight = row->ArcSize;
        _spread = row->Spread;
    }
}

float WeaponRocket::GetFireRate() const {
    // C++ does not fix the order in which arguments are evaluated, so the counter is copied first
    // to make sure it is read before the other two calls.
    const int counter = _shotCounter;
    return RocketRules::BurstShareFireRate(ProjectileWeapon::GetFireRate(), counter, GetShotAmount());
}

ProjectilePool* WeaponRocket::_Pool() const { return PoolsManager::RocketProjectilePool(); }

Projectile* WeaponRocket::SetProjectileParameters(Projectile* projectile) const {
    return WriteRocket(projectile, GetBlastRadius(), _arcHeight, _spread);
}

Projectile* WeaponRocket::GetProjectile() {
    // _Pool is virtual, which lets the nuclear kind swap its rockets without touching the set-up.
    return SetProjectileParameters(_TakePlain(_Pool(), GetBlastDamage()));
}

// Bypasses RocketRules::Fire: it neither looks at the focus target nor measures range here, but
// relies on the target already held. Without one there is no shot and no sound.
void WeaponRocket_AirStrike::Fire() {
    const Health* target = CurrentTarget();
    if (!target) return;
    FireTowards(RocketRules::Jitter(GetSourcePosition()), target->GetTransform()->Position());
    PlayFireAudio();
}

ProjectilePool* WeaponRocket_Nuclear::_Pool() const { return PoolsManager::NuclearRocketProjectilePool(); }

void WeaponRocket_Rad::RefreshData() {
    WeaponRocket::RefreshData();
    if (const GamePieceStats* row = _Row()) {
        _tickRate = row->TickRate;
        _tickTime = row->TickTime;
    }
}

ProjectilePool* WeaponRocket_Rad::_Pool() const { return PoolsManager::RadRocketProjectilePool(); }

Projectile* WeaponRocket_Rad::GetProjectile() {
    // The base call already reaches the radiation pool through _Pool and writes radius and arc, so
    // only the tick values and hang time are left to add.
    Projectile* projectile = WeaponRocket::GetProjectile();
    if (auto* rad = dynamic_cast<RocketProjectile_Rad*>(projectile)) {
        rad->SetTickDamage(GetTickDamage());
        rad->SetTickRate(_tickRate);
        rad->SetHangTime(GetHangTime());
        rad->SetTickTime(_tickTime);
    }
    return projectile;
}

Projectile* WeaponRocket_Fireworks::GetProjectile() {
    const int colours = Data ? static_cast<int>(Data->ProjectileColors.size()) : 0;
    // Starting from -1, three colours give 0, 1, 2 and then 0 again. With no colours the modulo is
    // skipped, as it would divide by 0. The counter moves before the take, so a take that yields
    // nothing still uses up a colour.
    _colorCounter = colours > 0 ? (_colorCounter + 1) % colours : 0;
    Projectile* projectile =
        SetProjectileParameters(_TakeColoured(PoolsManager::FireworksProjectilePool(), GetBlastDamage(), _colorCounter));
    auto* fireworks = dynamic_cast<FireworksProjectile*>(projectile);
    // Without design colours the explosion keeps its own.
    if (fireworks && _colorCounter < colours)
        fireworks->SetExplosionColor(Data->ProjectileColors[static_cast<std::size_t>(_colorCounter)]);
    return projectile;
}

Projectile* WeaponRocket_Fireworks_NewYear::GetProjectile() {
    Projectile* projectile = WeaponRocket_Fireworks::GetProjectile();
    // These rockets share the pool of the plain fireworks, so the direction is written on each
    // take.
    if (auto* rocket = dynamic_cast<RocketProjectile*>(projectile)) rocket->OverRideDirection(1);
    return projectile;
}

// ---- the barrage ----

void WeaponRocketBarrage::RefreshData() {
    ProjectileWeapon::RefreshData();
    // Unlike the other rocket kinds, the barrage reads neither arc height nor spread.
    if (const GamePieceStats* row = _Row()) _blastRadius = row->BlastRadius;
}

float WeaponRocketBarrage::GetFireRate() const {
    const int counter = _shotCounter;
    return RocketRules::BurstShareFireRate(ProjectileWeapon::GetFireRate(), counter, GetShotAmount());
}

Projectile* WeaponRocketBarrage::GetProjectile() {
    Projectile* projectile = _TakePlain(PoolsManager::RocketBarrageProjectilePool(), GetDamage());
    if (auto* rocket = dynamic_cast<RocketBarrageProjectile*>(projectile)) rocket->SetBlastRadius(GetBlastRadius());
    return projectile;
}

// The field lists from here on only inherit their base's fields; members such as _arcHeight are
// filled by RefreshData instead.
ENGINE_TEMPLATE_FIELDS(WeaponMortar, fields) { fields.Inherit<ProjectileWeapon>(); }
ENGINE_TEMPLATE_FIELDS(WeaponRocket, fields) { fields.Inherit<ProjectileWeapon>(); }
ENGINE_TEMPLATE_FIELDS(WeaponRocket_AirStrike, fields) { fields.Inherit<WeaponRocket>(); }
ENGINE_TEMPLATE_FIELDS(WeaponRocket_Nuclear, fields) { fields.Inherit<WeaponRocket>(); }
ENGINE_TEMPLATE_FIELDS(WeaponRocket_Rad, fields) { fields.Inherit<WeaponRocket>(); }
ENGINE_TEMPLATE_FIELDS(WeaponRocket_Fireworks, fields) { fields.Inherit<WeaponRocket>(); }
ENGINE_TEMPLATE_FIELDS(WeaponRocket_Fireworks_NewYear, fields) { fields.Inherit<WeaponRocket_Fireworks>(); }
ENGINE_TEMPLATE_FIELDS(WeaponRocketBarrage, fields) { fields.Inherit<ProjectileWeapon>(); }
