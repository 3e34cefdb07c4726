// SkillTreeSettings: the skill tree's entries per player level (a main skill and further
// ones, each an attribute or modifier bought with a currency) and the level past the list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"

class SkillTreeSettings : public engine::Asset {
public:
    enum class SkillType : std::int32_t { PrimaryAttribute = 0, Modifier = 1 };

    struct SkillData {
        SkillType Type = SkillType::PrimaryAttribute;
        std::string Id;  // the primary attribute or modifier id
        float Amount = 0.0f;
        std::string CurrencyId;
        std::int32_t Price = 0;

        ENGINE_JSON_RECORD(SkillData, Type, Id, Amount, CurrencyId, Price)
    };

    struct LevelData {
        SkillData LevelSkill;
        std::vector<SkillData> Skills;

        ENGINE_JSON_RECORD(LevelData, LevelSkill, Skills)
    };

    bool UseLevelSkills = true;
    LevelData DefaultLevel;  // the level used past the end of Levels
    float DefaultLevelMultiplier = 0.0f;
    std::vector<LevelData> Levels;  // one per player level from 0

    static std::shared_ptr<SkillTreeSettings> GetFile();

    ENGINE_JSON_RECORD(SkillTreeSettings, UseLevelSkills, DefaultLevel, DefaultLevelMultiplier, Levels)
};
