// PoolsManager: the named pools' properties and the enemy pools built per enemy type.
#include "src/match/Pooling/PoolsManager.h"

#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/Logger.h"

namespace {
// Gives callers their pools: the static properties read references held by the manager and return
// null without one, while enemy pools are made at run time. GetEnemyPool hands the template
// entries to _SetupEnemyPools, then looks the type up through _FindEnemyPool. Both work on one
// optional map, whose presence marks the building as done.
constexpr const char* EnemyPoolSuffix = "_Pool";
}

// The leading :: is needed because a property can share its name with its class: inside
// PoolsManager, HexPool names the function and hides the type.
#define HEXGUARD_POOL_PROPERTY(Name, Class)                 \
    ::Class* PoolsManager::Name() {                          \
        PoolsManager* manager = Instance();                  \
        return manager ? manager->_##Name.Get() : nullptr;   \
    }
HEXGUARD_NAMED_POOLS(HEXGUARD_POOL_PROPERTY)
#undef HEXGUARD_POOL_PROPERTY

void PoolsManager::KeepAsideForPeaks() {
    // Only a manager already in use: asking for one would make it the one in use.
    if (!HasInstance()) return;
    PoolsManager* manager = Instance();
    if (!manager) return;
#define HEXGUARD_POOL_KEEP(Name, Class) \
    if (ObjectPool* pool = manager->_##Name.Get()) pool->KeepAsideForPeak();
    HEXGUARD_NAMED_POOLS(HEXGUARD_POOL_KEEP)
#undef HEXGUARD_POOL_KEEP
    if (ObjectPool* pool = manager->_MergeEffectPool.Get()) pool->KeepAsideForPeak();
}

void PoolsManager::_SetupEnemyPools(const std::vector<EnemyPoolTemplate>& entries) {
    // Engaged before the loop, so even an empty entry list counts as built and GetEnemyPool does
    // not build again.
    _enemiesPools.emplace();
    engine::SceneObject* parent = _enemiesPoolsParent.Get();
    for (const auto& [type, source] : entries) {
        // Checked before the scene object is created, so a repeated type leaves no spare object
        // behind.
        if (_enemiesPools->contains(type)) {
            Logger::LogError("The enemy template map lists {0} twice; its first template is used", this,
                             {type.ToString()});
            continue;
        }
        engine::SceneObject* object = engine::SceneObject::Create(type.Type + "_" + type.Variation + EnemyPoolSuffix);
        if (parent) object->GetTransform()->SetParent(parent->GetTransform(), false);
        auto* pool = object->AddComponent<EnemiesPool>();
        pool->SetTemplate(source);
        _enemiesPools->emplace(type, pool);
    }
}

EnemiesPool* PoolsManager::_FindEnemyPool(const EnemyType& type) const {
    if (!_enemiesPools) return nullptr;
    auto it = _enemiesPools->find(type);
    return it == _enemiesPools->end() ? nullptr : it->second.Get();
}

ENGINE_TEMPLATE_FIELDS(PoolsManager, fields) {
    fields.Add("_enemiesPoolsParent", &PoolsManager::_enemiesPoolsParent);
// The template name has no leading underscore: HexPool fills _HexPool.
#define HEXGUARD_POOL_FIELD(Name, Class) fields.Add(#Name, &PoolsManager::_##Name);
    HEXGUARD_NAMED_POOLS(HEXGUARD_POOL_FIELD)
#undef HEXGUARD_POOL_FIELD
    fields.Add("MergeEffectPool", &PoolsManager::_MergeEffectPool);
}
