// EnemiesTemplateMap: lookups by enemy type and the A/B choice of template.
#include "src/gamedata/Design/Levels/EnemiesTemplateMap.h"

#include "engine/assets/Assets.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Console.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/ABTests/ABShortcuts.h"

// Finds the scene template of an enemy kind and loads it by path. Both GetEnemy overloads scan
// Data in order and let the first matching entry choose its path here, so a match with an empty
// path or a failed load ends the search with null. The A/B test is asked on each call, so the
// choice can change between calls.
std::shared_ptr<engine::SceneTemplate> EnemiesTemplateMap::EnemyTypeTemplate::GetTemplate() const {
    const std::string& path = !TemplateAB.empty() && ABShortcuts::GameplayEffectsOn() ? TemplateAB : Template;
    // An unset path is silent; only a path that fails to load is logged.
    if (path.empty()) return nullptr;
    auto tree = engine::Assets::Load<engine::SceneTemplate>(path);
    if (!tree) engine::Console::Error("[EnemiesTemplateMap] No enemy template at '" + path + "'.");
    return tree;
}

std::shared_ptr<EnemiesTemplateMap> EnemiesTemplateMap::GetFile() { return ResourceHandler<EnemiesTemplateMap>::GetItem(); }

std::shared_ptr<engine::SceneTemplate> EnemiesTemplateMap::GetEnemy(const EnemyType& enemyType) const {
    for (const EnemyTypeTemplate& entry : Data)
        if (entry.Type.Equals(enemyType)) return entry.GetTemplate();
    return nullptr;
}

std::shared_ptr<engine::SceneTemplate> EnemiesTemplateMap::GetEnemy(const std::string& type,
                                                                    const std::string& variant) const {
    return GetEnemy(EnemyType{type, variant});
}
