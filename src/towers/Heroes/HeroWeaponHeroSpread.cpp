// The spread hero's V formation and its takes.
#include "src/towers/Heroes/HeroWeaponHeroSpread.h"

#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/towers/Projectiles/ExplodingBallProjectile.h"

namespace HeroWeapons {

// Integer division pairs the projectiles into ranks behind the point. For n = 5, i = 4 gives (4 -
// 2) / 2 + 1 = 2, so {+2, 2}, and i = 5 gives {-2, 2}. For n = 4, i = 3 gives (3 - 1) / 2 + 0.5 =
// 1.5, so {+1.5, 1.5}: an even count has no centre shot.
VSlot SpreadSlot(int i, int n) {
    if (n % 2 == 0) {
        const float setback = static_cast<float>((i - 1) / 2) + 0.5f;
        return {i % 2 == 1 ? setback : -setback, setback};
    }
    if (i == 1) return {0.0f, 0.0f};
    const auto step = static_cast<float>((i - 2) / 2 + 1);
    return {i % 2 == 0 ? step : -step, step};
}

}  // namespace HeroWeapons

namespace {

// Shots of fewer than two projectiles or without a spacing fly as a plain projectile shot, so
// that the burst still counts them.
template <class TWeapon, class TLaunch>
bool FireV(TWeapon& weapon, int n, float spacing, const engine::Transform* barrel, const engine::Vector3& side,
           const engine::Vector3& source, const engine::Vector3& target, TLaunch launch) {
    if (spacing <= 0.0f || n <= 1) return false;
    // Without a barrel the setback vanishes and the projectiles fly side by side.
    const engine::Vector3 back = barrel ? engine::Normalized(barrel->Up()) : engine::Vector3(0.0f);
    for (int i = 1; i <= n; ++i) {
        const HeroWeapons::VSlot slot = HeroWeapons::SpreadSlot(i, n);
        // Source and target get the same shift, which keeps the paths parallel. With n = 3 and
        // spacing 0.5, projectile 2 moves 0.5 along side and 0.5 against the barrel's Up.
        const engine::Vector3 shift = side * (slot.sideways * spacing) - back * (slot.setback * spacing);
        launch(weapon.GetSourcePosition() + shift, target + shift);
    }
    (void)source;
    return true;
}

}  // namespace

// The parent's refresh runs first, so the row's values written here are the ones that stay.
// Without a row the parent's values remain.
void HeroWeaponHeroSpread_BaseWeapon::RefreshData() {
    ProjectileHeroWeaponHeroBaseBaseWeapon::RefreshData();
    if (const GamePieceStats* row = _FirstRow()) {
        SetShotsPerVolley(row->ShotsPerSpread);
        _shotAmount = row->ShotsAmount;
    }
}

Projectile* HeroWeaponHeroSpread_BaseWeapon::GetProjectile() {
    return _TakeColoured(PoolsManager::BasicBallProjectilePool(), GetDamage());
}

void HeroWeaponHeroSpread_BaseWeapon::FireTowards(const engine::Vector3& source, const engine::Vector3& target) {
    auto launch = [this](const engine::Vector3& from, const engine::Vector3& to) {
        // Takes a projectile inside the lambda, so every slot of the V gets its own.
        HeroWeapons::Launch(GetProjectile(), from, to);
    };
    HeroWeapons::PlayMuzzleFlash(_muzzleEffect.Get());
    if (!FireV(*this, _numberOfShots, _batchOffset, _barrel.Get(), _SideAxis(), source, target, launch)) {
        launch(source, target);
    }
    // Counted once for the whole V: a burst of _shotAmount shots means that many formations, not
    // that many projectiles.
    _CountShot();
    TriggerFireEvent();
}

void HeroWeaponHeroSpread_SpecialWeapon::RefreshData() {
    ProjectileHeroWeaponHeroBaseSpecialWeapon::RefreshData();
    if (const GamePieceStats* row = _KindRow()) {
        _blastRadius = row->BlastRadius;
        SetShotsPerVolley(row->ShotsPerSpread);
    }
}

Projectile* HeroWeaponHeroSpread_SpecialWeapon::GetProjectile() {
    Projectile* projectile = _TakeSpecialColoured(PoolsManager::ExplosiveBallProjectilePool(), GetDamage());
    // The cast also lets a null or a different projectile type through unchanged. Blast values are
    // written at each take, so a pooled ball does not keep those of an earlier shot.
    if (auto* ball = dynamic_cast<ExplodingBallProjectile*>(projectile)) {
        ball->SetBlastRadius(GetBlastRadius());
        ball->SetBlastDamage(GetBlastDamage());
    }
    return projectile;
}

void HeroWeaponHeroSpread_SpecialWeapon::FireTowards(const engine::Vector3& source, const engine::Vector3& target) {
    auto launch = [this](const engine::Vector3& from, const engine::Vector3& to) {
        HeroWeapons::Launch(GetProjectile(), from, to);
    };
    HeroWeapons::PlayMuzzleFlash(_muzzleEffect.Get());
    // False means that FireV launched nothing, so the single shot here never adds to a formation.
    if (!FireV(*this, _numberOfShots, _batchOffset, _barrel.Get(), _SideAxis(), source, target, launch)) {
        launch(source, target);
    }
    _CountShot();
    TriggerFireEvent();
}

ENGINE_TEMPLATE_FIELDS(HeroWeaponHeroSpread_BaseWeapon, fields) {
    fields.Inherit<ProjectileHeroWeaponHeroBaseBaseWeapon>();
}
ENGINE_TEMPLATE_FIELDS(HeroWeaponHeroSpread_SpecialWeapon, fields) {
    fields.Inherit<ProjectileHeroWeaponHeroBaseSpecialWeapon>();
}
