// SkillData: the design asset of one skill the player (or the PvP rival) places during a
// match, with the growth formulas that scale it by skill level.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"
#include "src/gamedata/Design/Pieces/DamageType.h"
#include "src/gamedata/Balance/MathHelpers.h"

class SkillData : public engine::Asset {
public:
    static constexpr std::string_view TypeName = "SkillData";
    static constexpr std::string_view FolderName = "Skills";

    // How a skill is aimed.
    enum class SkillType : std::int32_t { Path = 0, Grid = 1 };

    // The skill objects read the fields their kind uses.
    struct SkillStats {
        float Damage = 0.0f;
        std::int32_t BaseAmount = 0;  // charges at level 1, before growth
        float DetectionRange = 0.0f;
        float TickRate = 0.0f;
        float TickDamage = 0.0f;
        float TickRadius = 0.0f;
        float TickTime = 0.0f;
        float BlastRadius = 0.0f;
        float HangTime = 0.0f;
        float Spread = 0.0f;
        std::int32_t ShotsPerSpread = 0;
        float ArcSize = 0.0f;
        float StunTime = 0.0f;
        float StunModifier = 0.0f;
        float CashMultiplier = 0.0f;

        ENGINE_JSON_RECORD(SkillStats, Damage, BaseAmount, DetectionRange, TickRate, TickDamage, TickRadius, TickTime,
                           BlastRadius, HangTime, Spread, ShotsPerSpread, ArcSize, StunTime, StunModifier,
                           CashMultiplier)
    };

    std::string Id;  // e.g. "items.mine"
    std::string Name;
    std::string Description;
    SkillType SkillPlacementType = SkillType::Path;
    ::DamageType DamageType = ::DamageType::None;
    std::string SkillSprite;       // sprites, by asset path
    std::string BackgroundSprite;
    std::string SkillObject;       // the template created when the skill is placed; "" for none
    SkillStats Stats;
    MathHelpers::FormulaParameters DamageFormula;
    MathHelpers::FormulaParameters RangeFormula;
    MathHelpers::FormulaParameters AmountFormula;

    // Every skill asset (folder "Skills"), cached once found.
    static const std::vector<std::shared_ptr<SkillData>>& GetFiles();
    // The first skill of GetFiles with exactly that id; none when no skill has it.
    static std::shared_ptr<SkillData> GetSkill(std::string_view skillId);

    // Levels count from 1; each formula is evaluated at step level - 1.
    float GetDamage(int level) const;
    float GetTickDamage(int level) const;
    float GetRange(int level) const;      // grows BlastRadius
    float GetTickRange(int level) const;  // grows TickRadius
    // Charges, rounded down.
    int GetAmount(int level) const;

    ENGINE_JSON_RECORD(SkillData, Id, Name, Description, SkillPlacementType, DamageType, SkillSprite, BackgroundSprite,
                       SkillObject, Stats, DamageFormula, RangeFormula, AmountFormula)
};
