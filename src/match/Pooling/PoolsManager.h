// PoolsManager: the per-match registry of pools. It holds the named pools set in the gameplay
// scene, each reachable through a static property of the same name, and builds one enemy pool
// per enemy type on the first request.
#pragma once

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "src/core/PrivateSingleton.h"
#include "src/gamedata/Design/Levels/EnemyType.h"
#include "src/match/Pooling/CoinsEffectPool.h"
#include "src/match/Pooling/EnemiesPool.h"
#include "src/match/Pooling/HexPool.h"
#include "src/match/Pooling/ProjectilePool.h"
#include "src/match/Pooling/SerializedPool.h"
#include "src/match/Pooling/TextEffectPool.h"

// Declared with their objects elsewhere: the merge flashes' pool in the towers' library (its
// return hook stops the flash) and the enemy template map with the enemies.
class MergeEffectPool;
class EnemiesTemplateMap;

// The named pools set in the scene: property name and pool class. One list feeds the fields,
// their template names and the properties, so that a name is written once.
#define HEXGUARD_NAMED_POOLS(X) \
    X(HexPool, HexPool) \
    X(HexBreakEffectPool, HexBreakEffectPool) \
    X(HexBreakBossDeathEffectPool, HexBreakEffectPool) \
    X(HexBreakBossHitEffectPool, HexBreakEffectPool) \
    X(HexBreakInteractableEffectPool, HexBreakEffectPool) \
    X(CoinsEffectPool, CoinsEffectPool) \
    X(TextEffectPool, TextEffectPool) \
    X(SkillsEffectPool, SkillsEffectPool) \
    X(BallProjectilePool, ProjectilePool) \
    X(KunaiProjectilePool, ProjectilePool) \
    X(ExplosiveKunaiProjectilePool, ProjectilePool) \
    X(BasicBallProjectilePool, ProjectilePool) \
    X(HomingBallProjectilePool, ProjectilePool) \
    X(ExplosiveBallProjectilePool, ProjectilePool) \
    X(ScatterProjectilePool, ProjectilePool) \
    X(BigScatterProjectilePool, ProjectilePool) \
    X(ExplosiveScatterProjectilePool, ProjectilePool) \
    X(RicochetExplosiveProjectilePool, ProjectilePool) \
    X(SharpnelSkillProjectilePool, ProjectilePool) \
    X(BombProjectilePool, ProjectilePool) \
    X(BasicBombProjectilePool, ProjectilePool) \
    X(ShurikenProjectilePool, ProjectilePool) \
    X(NukeProjectilePool, ProjectilePool) \
    X(RocketProjectilePool, ProjectilePool) \
    X(FireworksProjectilePool, ProjectilePool) \
    X(NuclearRocketProjectilePool, ProjectilePool) \
    X(RadRocketProjectilePool, ProjectilePool) \
    X(DiscHyperProjectilePool, ProjectilePool) \
    X(DiscDroneProjectilePool, ProjectilePool) \
    X(DiscSustainedProjectilePool, ProjectilePool) \
    X(RocketBarrageProjectilePool, ProjectilePool) \
    X(PoisonBombProjectilePool, ProjectilePool) \
    X(SludgePoisonBombProjectilePool, ProjectilePool) \
    X(GasPoisonBombProjectilePool, ProjectilePool) \
    X(PoisonSkillProjectilePool, ProjectilePool) \
    X(PoisonSkillBombProjectilePool, ProjectilePool) \
    X(FireBombProjectilePool, ProjectilePool) \
    X(CoinBombProjectilePool, ProjectilePool) \
    X(BoomerangProjectilePool, ProjectilePool) \
    X(BoomerangHeroProjectilePool, ProjectilePool) \
    X(SawProjectilePool, ProjectilePool) \
    X(SawBigProjectilePool, ProjectilePool) \
    X(SawSwarmProjectilePool, ProjectilePool) \
    X(SawFrenzyProjectilePool, ProjectilePool) \
    X(ShurikenFumaProjectilePool, ProjectilePool) \
    X(YoyoPunchProjectilePool, ProjectilePool) \
    X(YoyoElephantProjectilePool, ProjectilePool) \
    X(YoyoProjectilePool, ProjectilePool) \
    X(DiscProjectilePool, ProjectilePool) \
    X(BigBoomerangProjectilePool, ProjectilePool) \
    X(SacredBoomerangProjectilePool, ProjectilePool) \
    X(StatusBoomerangProjectilePool, ProjectilePool) \
    X(SlowProjectilePool, ProjectilePool) \
    X(FreezeProjectilePool, ProjectilePool) \
    X(FreezeBombProjectilePool, ProjectilePool) \
    X(ArrowProjectilePool, ProjectilePool) \
    X(BlasterBasicProjectilePool, ProjectilePool) \
    X(BlasterProjectilePool, ProjectilePool) \
    X(BeamBasicProjectilePool, ProjectilePool) \
    X(BeamSpecialProjectilePool, ProjectilePool) \
    X(InfernoBasicProjectilePool, ProjectilePool) \
    X(InfernoSpecialProjectilePool, ProjectilePool) \
    X(MineBasicProjectilePool, ProjectilePool) \
    X(MineSpecialProjectilePool, ProjectilePool) \
    X(CannonProjectilePool, ProjectilePool) \
    X(SpikeProjectilePool, ProjectilePool) \
    X(ExplosionOnSpawnPool, ProjectilePool) \
    X(SawFragmentsSpawnPool, ProjectilePool)

class PoolsManager : public PrivateSingleton<PoolsManager> {
public:
    // The enemy type and the template of one enemy pool.
    using EnemyPoolTemplate = std::pair<EnemyType, PoolTemplate>;

#define HEXGUARD_POOL_PROPERTY(Name, Class) static ::Class* Name();
    HEXGUARD_NAMED_POOLS(HEXGUARD_POOL_PROPERTY)
#undef HEXGUARD_POOL_PROPERTY

    // Every named pool and the merge flashes' sets copies aside for the next stretch of play
    // (ObjectPool::KeepAsideForPeak); for a wave's start.
    static void KeepAsideForPeaks();

    // The merge flashes' pool, of the class the towers' library declares; none when the scene's
    // pool is of another class.
    template <class TPool = ::MergeEffectPool>
    static TPool* MergeEffectPool() {
        PoolsManager* manager = Instance();
        return manager ? dynamic_cast<TPool*>(manager->_MergeEffectPool.Get()) : nullptr;
    }

    // The pool of that enemy type, or none (no manager, or a type the map lacks). The first
    // request builds every pool of the enemy template map at once; while the map cannot be
    // loaded, each request tries again. TMap is the map's class (a parameter so that this
    // library needs no enemy classes): a static GetFile() returning a pointer to the map, whose
    // Data entries have a Type and a GetTemplate() convertible to PoolTemplate.
    template <class TMap = ::EnemiesTemplateMap>
    static EnemiesPool* GetEnemyPool(const EnemyType& type) {
        PoolsManager* manager = Instance();
        if (!manager) return nullptr;
        if (!manager->_enemiesPools) {
            auto map = TMap::GetFile();
            if (map) {
                std::vector<EnemyPoolTemplate> entries;
                entries.reserve(map->Data.size());
                for (const auto& entry : map->Data) entries.emplace_back(entry.Type, PoolTemplate(entry.GetTemplate()));
                manager->_SetupEnemyPools(entries);
            }
        }
        return manager->_FindEnemyPool(type);
    }

private:
    friend struct engine::TemplateFieldsOf<PoolsManager>;

    // One enemy pool per entry, on a scene object named Type_Variation_Pool below the enemy
    // pools' parent; a type listed twice keeps its first pool.
    void _SetupEnemyPools(const std::vector<EnemyPoolTemplate>& entries);
    EnemiesPool* _FindEnemyPool(const EnemyType& type) const;

    engine::Ref<engine::SceneObject> _enemiesPoolsParent;
    std::optional<std::unordered_map<EnemyType, engine::Ref<EnemiesPool>>> _enemiesPools;

#define HEXGUARD_POOL_FIELD(Name, Class) engine::Ref<::Class> _##Name;
    HEXGUARD_NAMED_POOLS(HEXGUARD_POOL_FIELD)
#undef HEXGUARD_POOL_FIELD
    engine::Ref<SerializedPool> _MergeEffectPool;
};
