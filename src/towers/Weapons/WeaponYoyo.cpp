// The yo-yo kinds: what they write on a yo-yo, the list of yo-yos in flight and their recall.
#include "src/towers/Weapons/WeaponYoyo.h"

#include <algorithm>

#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterRandom.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/towers/Projectiles/YoyoProjectile.h"

namespace {
// Yo-yos a tower has in flight at once, reserved so that a throw seldom grows the list.
constexpr std::size_t ExpectedYoyos = 8;
}  // namespace

void WeaponYoyo::RefreshData() {
    ProjectileWeapon::RefreshData();
    // Yo-yos in flight are forgotten, not returned: they finish their flight on their own.
    _yoyoProjectiles.clear();
    _yoyoProjectiles.reserve(ExpectedYoyos);
    if (const GamePieceStats* row = _Row()) {
        _arcHeight = row->ArcSize;
        _rotationSpeed = row->RotationSpeed;
    }
}

ProjectilePool* WeaponYoyo::_Pool() const { return PoolsManager::YoyoProjectilePool(); }

Projectile* WeaponYoyo::GetProjectile() {
    Projectile* projectile = _TakePlain(_Pool(), GetDamage());
    if (auto* yoyo = dynamic_cast<YoyoProjectile*>(projectile)) {
        yoyo->SetupWeapon(this);
        yoyo->SetArcSize(_arcHeight);
        yoyo->SetRotationSpeed(_rotationSpeed);
        _yoyoProjectiles.emplace_back(yoyo);
    }
    return projectile;
}

void WeaponYoyo::RemoveFromPool(YoyoProjectile* projectile) {
    const auto found = std::find_if(_yoyoProjectiles.begin(), _yoyoProjectiles.end(),
                                    [projectile](const engine::Ref<YoyoProjectile>& held) { return held.Get() == projectile; });
    if (found != _yoyoProjectiles.end()) _yoyoProjectiles.erase(found);
}

void WeaponYoyo::OnWeaponPaused() {
    ProjectileWeapon::OnWeaponPaused();
    // Each return takes its yo-yo off the list, so the walk goes over a copy.
    const std::vector<engine::Ref<YoyoProjectile>> flying = _yoyoProjectiles;
    for (const auto& held : flying)
        if (YoyoProjectile* yoyo = held.Get()) yoyo->ReturnToPool();
}

ProjectilePool* WeaponYoyo_Elephant::_Pool() const { return PoolsManager::YoyoElephantProjectilePool(); }
ProjectilePool* WeaponYoyo_Punch::_Pool() const { return PoolsManager::YoyoPunchProjectilePool(); }

Health* WeaponYoyo_RandomTarget::FindTarget() {
    const float range = GetRange();
    if (range <= 0.0f) return nullptr;
    const auto& enemies = EnemiesManager::GetEnemiesInRange(GetBasePosition(), range, true, _isAiTower);
    if (enemies.empty()) return nullptr;
    EnemyBase* pick = enemies[static_cast<std::size_t>(BetterRandom::Range(0, static_cast<int>(enemies.size())))];
    return pick ? dynamic_cast<Health*>(pick->GetHealth()) : nullptr;
}

ENGINE_TEMPLATE_FIELDS(WeaponYoyo, fields) { fields.Inherit<ProjectileWeapon>(); }
ENGINE_TEMPLATE_FIELDS(WeaponYoyo_Elephant, fields) { fields.Inherit<WeaponYoyo>(); }
ENGINE_TEMPLATE_FIELDS(WeaponYoyo_Punch, fields) { fields.Inherit<WeaponYoyo>(); }
ENGINE_TEMPLATE_FIELDS(WeaponYoyo_RandomTarget, fields) { fields.Inherit<WeaponYoyo>(); }
