// The cluster hero's bombs, scatter and the special's hopping target.
#include "src/towers/Heroes/HeroWeaponHeroCluster.h"

#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterRandom.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/towers/Projectiles/BombProjectile.h"

// Arms both cluster weapons with bombs from one pool and scatters their shots around the target
// point. RefreshData caches blast radius, arc and spread; FireTowards moves the target with the
// spread and leaves the rest to the common firing code, and GetProjectile puts the blast values on
// each bomb. The special also replaces the target search with a random draw.
void HeroWeaponHeroCluster_BaseWeapon::RefreshData() {
    ProjectileHeroWeaponHeroBaseBaseWeapon::RefreshData();
    if (const GamePieceStats* row = _KindRow()) {
        _blastRadius = row->BlastRadius;
        _arcHeight = row->ArcSize;
        _spread = row->Spread;
    }
}

Projectile* HeroWeaponHeroCluster_BaseWeapon::GetProjectile() {
    // The blast damage travels as the projectile's own damage; radius and arc are added to the
    // bomb afterwards.
    return BombProjectile::WithBlast(_TakePlain(PoolsManager::BombProjectilePool(), GetBlastDamage()), GetBlastRadius(), _arcHeight);
}

void HeroWeaponHeroCluster_BaseWeapon::FireTowards(const engine::Vector3& source, const engine::Vector3& target) {
    ProjectileWeapon::FireTowards(source, _RandomTargetOffset(target, _spread));
}

void HeroWeaponHeroCluster_SpecialWeapon::RefreshData() {
    ProjectileHeroWeaponHeroBaseSpecialWeapon::RefreshData();
    if (const GamePieceStats* row = _KindRow()) {
        _blastRadius = row->BlastRadius;
        _arcHeight = row->ArcSize;
        _spread = row->Spread;
    }
}

Projectile* HeroWeaponHeroCluster_SpecialWeapon::GetProjectile() {
    return BombProjectile::WithBlast(_TakePlain(PoolsManager::BombProjectilePool(), GetBlastDamage()), GetBlastRadius(), _arcHeight);
}

void HeroWeaponHeroCluster_SpecialWeapon::FireTowards(const engine::Vector3& source, const engine::Vector3& target) {
    ProjectileWeapon::FireTowards(source, _RandomTargetOffset(target, _spread));
}

Health* HeroWeaponHeroCluster_SpecialWeapon::FindTarget() {
    const float range = GetRange();
    if (range <= 0.0f) return nullptr;
    const auto& enemies = EnemiesManager::GetEnemiesInRange(GetBasePosition(), range, true, _isAiTower);
    // An empty list has to leave here, since the draw below would have no valid index.
    if (enemies.empty()) return nullptr;
    // The index relies on the integer Range leaving out its upper bound: with 3 enemies it may
    // only give 0, 1 or 2.
    EnemyBase* enemy = enemies[static_cast<std::size_t>(BetterRandom::Range(0, static_cast<int>(enemies.size())))];
    // An empty slot, or health that is not a Health, counts as no target.
    return enemy ? dynamic_cast<Health*>(enemy->GetHealth()) : nullptr;
}

ENGINE_TEMPLATE_FIELDS(HeroWeaponHeroCluster_BaseWeapon, fields) {
    fields.Inherit<ProjectileHeroWeaponHeroBaseBaseWeapon>();
}
ENGINE_TEMPLATE_FIELDS(HeroWeaponHeroCluster_SpecialWeapon, fields) {
    fields.Inherit<ProjectileHeroWeaponHeroBaseSpecialWeapon>();
}
