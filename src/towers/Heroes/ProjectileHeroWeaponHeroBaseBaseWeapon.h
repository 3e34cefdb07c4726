// The two weapons of a projectile hero: the base weapon (the piece's ordinary tower) and the
// special weapon (the hero piece's second tower, unlocked by the hero's ultimate perk, on its
// own cooldown shown on the hero's fill, holding the base weapon back while it fires). Both
// take their numbers from the hero's level and the hero run statistics.
#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "engine/render/Particles.h"
#include "src/towers/Weapons/ProjectileWeapon.h"

class CharacterData;
class ProjectilePool;
namespace engine {
class MethodTable;
}  // namespace engine

// What both hero weapons share: the hero's design data, its level and the take of a projectile.
namespace HeroWeapons {

// The design data as a hero's; none when the tower carries another design.
const CharacterData* AsHero(const GamePieceData* data);
// The level the progress store holds for the hero (0 when it holds none): a rival's hero
// fights at the player's own level for it.
int HeroLevel(const GamePieceData& data);
// The first step of a shot: a flash still playing but no longer emitting is stopped and
// cleared, a flash not playing is started.
void PlayMuzzleFlash(engine::ParticleSystem* flash);
// Places a taken projectile at the source, aims it at the target and activates it.
void Launch(Projectile* projectile, const engine::Vector3& source, const engine::Vector3& target);
// The direction turned by that many degrees about the world up axis, at the source's height
// and the target's distance: the aim point of a fanned or scattered shot.
engine::Vector3 TurnedTarget(const engine::Vector3& source, const engine::Vector3& target, float degrees);

}  // namespace HeroWeapons

class ProjectileHeroWeaponHeroBaseBaseWeapon : public ProjectileWeapon {
public:
    ProjectileHeroWeaponHeroBaseBaseWeapon() = default;
    ProjectileHeroWeaponHeroBaseBaseWeapon(const ProjectileHeroWeaponHeroBaseBaseWeapon&) = default;

    float GetRange() const override;
    float GetDamage() const override;
    float GetBlastRadius() const override;
    // The hero cooldown: the first stats row's, divided by the hero cooldown statistic only.
    float GetFireRate() const override;
    float GetProjectileSpeed() const override;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;

    const CharacterData* _Hero() const { return HeroWeapons::AsHero(Data.get()); }
    // The stats row the kinds read: the row of the tower's level.
    virtual const GamePieceStats* _KindRow() const { return _Row(); }
    const GamePieceStats* _FirstRow() const;
    // A plain take with the pierce count of the run upgrades plus extra.
    Projectile* _TakePiercing(ProjectilePool* pool, int extraPierce = 0) const;
};

class ProjectileHeroWeaponHeroBaseSpecialWeapon : public ProjectileWeapon {
public:
    // The delayed call that hands the board back to the base weapon after a burst.
    static constexpr std::string_view FinishedFiringMethod = "_FinishedFiring";
    static constexpr float FinishedFiringDelay = 0.33f;

    ProjectileHeroWeaponHeroBaseSpecialWeapon() = default;
    ProjectileHeroWeaponHeroBaseSpecialWeapon(const ProjectileHeroWeaponHeroBaseSpecialWeapon&) = default;

    static void RegisterMethods(engine::MethodTable& table);

    void Setup(GamePieceObject& piece) override;
    bool CanFire() override;
    float GetRange() const override;
    float GetDamage() const override;
    float GetBlastRadius() const override;
    // The special cooldown, divided by the hero cooldown statistic.
    float GetFireRate() const override;
    float GetProjectileSpeed() const override;
    void TriggerOnFinishedFiring() override;
    // Cooldown and fill; once the cooldown is over the base weapon is held back.
    void AfterUpdate() override;

    bool IsSuperLocked() const { return _superLocked; }
    TowerBase* GetBaseTower() const { return _baseTower.Get(); }

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;
    virtual void _FinishedFiring();

    const CharacterData* _Hero() const { return HeroWeapons::AsHero(Data.get()); }
    // The stats row the kinds read: the special weapon's stats.
    const GamePieceStats* _KindRow() const;
    Projectile* _TakePiercing(ProjectilePool* pool, int extraPierce = 0) const;
    // Size 1, the hero's special colours (the design's first colours for another design).
    Projectile* _TakeSpecialColoured(ProjectilePool* pool, float damage) const;

    bool _superLocked = false;
    engine::Ref<TowerBase> _baseTower;
};
