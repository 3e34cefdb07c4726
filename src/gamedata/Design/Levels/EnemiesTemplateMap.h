// EnemiesTemplateMap: the design asset that gives the template of each enemy type and
// variation, with an alternative template used while the A/B test GameplayEffects is on. The
// pool registry builds one enemy pool per entry from it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/Json.h"
#include "engine/templates/SceneTemplate.h"
#include "src/gamedata/Design/Levels/EnemyType.h"

class EnemiesTemplateMap : public engine::Asset {
public:
    struct EnemyTypeTemplate {
        EnemyType Type;
        std::string Template;    // scene template path
        std::string TemplateAB;  // may be empty

        // TemplateAB while GameplayEffects is on and it is set, else Template; none when the
        // path names no template.
        std::shared_ptr<engine::SceneTemplate> GetTemplate() const;

        ENGINE_JSON_RECORD(EnemyTypeTemplate, Type, Template, TemplateAB)
    };

    std::vector<EnemyTypeTemplate> Data;

    // The built-in asset named after the class; none while it cannot be loaded.
    static std::shared_ptr<EnemiesTemplateMap> GetFile();

    // The template of the first entry of that type and variation; none when no entry matches.
    std::shared_ptr<engine::SceneTemplate> GetEnemy(const EnemyType& enemyType) const;
    std::shared_ptr<engine::SceneTemplate> GetEnemy(const std::string& type, const std::string& variant) const;

    ENGINE_JSON_RECORD(EnemiesTemplateMap, Data)
};
