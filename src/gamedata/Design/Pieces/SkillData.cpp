// SkillData: the skill lookups and the level growth of damage, range and charges.
#include "src/gamedata/Design/Pieces/SkillData.h"

#include <cmath>

#include "src/core/ResourcesHandler.h"
#include "src/gamedata/Balance/DesignRounding.h"

// Looks skills up by id in the shared asset list and grows their base stats by level. Levels start
// at 1, so level 1 asks the asset's own formula for step 0.
const std::vector<std::shared_ptr<SkillData>>& SkillData::GetFiles() {
    return ResourcesHandler<SkillData>::GetItems(FolderName);
}

std::shared_ptr<SkillData> SkillData::GetSkill(std::string_view skillId) {
    for (const auto& skill : GetFiles()) {
        if (skill && skill->Id == skillId) return skill;
    }
    return nullptr;
}

float SkillData::GetDamage(int level) const { return DamageFormula.Calculate(Stats.Damage, level - 1); }

float SkillData::GetTickDamage(int level) const { return DamageFormula.Calculate(Stats.TickDamage, level - 1); }

float SkillData::GetRange(int level) const { return RangeFormula.Calculate(Stats.BlastRadius, level - 1); }

float SkillData::GetTickRange(int level) const { return RangeFormula.Calculate(Stats.TickRadius, level - 1); }

int SkillData::GetAmount(int level) const {
    // BaseAmount goes through the formula as a float and is floored last, so a grown value of 3.9
    // gives 3 charges.
    return DesignRounding::FloorToInt(AmountFormula.Calculate(static_cast<float>(Stats.BaseAmount), level - 1));
}
