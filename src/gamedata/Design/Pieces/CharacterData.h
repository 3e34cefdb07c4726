// CharacterData: the design asset of one hero: a tower piece with a special weapon and five
// kinds of perks, unlocked by the hero's level.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/math/Color.h"
#include "engine/math/MathJson.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"

class SkillData;

class CharacterData : public GamePieceData {
public:
    static constexpr std::string_view TypeName = "CharacterData";
    static constexpr std::string_view FolderName = "Characters";

    // Translation keys of the perk texts: {0} the hero id, {1} the perk's index.
    static constexpr std::string_view TowerNameKey = "{0}.tower{1}.name";
    static constexpr std::string_view TowerDescriptionKey = "{0}.tower{1}.description";
    static constexpr std::string_view SkillNameKey = "{0}.skill{1}.name";
    static constexpr std::string_view SkillDescriptionKey = "{0}.skill{1}.description";
    static constexpr std::string_view GadgetNameKey = "{0}.gadget{1}.name";
    static constexpr std::string_view GadgetDescriptionKey = "{0}.gadget{1}.description";
    static constexpr std::string_view HeroNameKey = "{0}.hero{1}.name";
    static constexpr std::string_view HeroDescriptionKey = "{0}.hero{1}.description";
    // The ultimate has one perk only, so its keys take no index.
    static constexpr std::string_view UltimateNameSuffix = ".ultimate.name";
    static constexpr std::string_view UltimateDescriptionSuffix = ".ultimate.description";

    // What every perk shows; the hero screens list perks through it. Perks order by the hero
    // level that unlocks them.
    class ICharacterProperty {
    public:
        virtual ~ICharacterProperty() = default;
        virtual int UnlockLevel() const = 0;
        virtual const std::string& Name() const = 0;
        virtual const std::string& Icon() const = 0;  // an image, by its asset path
        virtual const std::string& Description() const = 0;
        // The translation of the perk's key; its own text when the translation is empty.
        virtual std::string GetName(std::string_view id, int index) const = 0;
        virtual std::string GetDescription(std::string_view id, int index) const = 0;
        // -1, 0 or 1 as UnlockLevel is below, equal to or above the other's.
        int CompareTo(const ICharacterProperty& other) const;
    };

    // A perk that adds Value to a modifier of the player parameters (tower, skill and hero perks).
    struct ModifierPerk : ICharacterProperty {
        std::int32_t _UnlockLevel = 0;
        std::string Modifier;  // a modifier id, e.g. "modifier.tower-damage-percent"
        float Value = 0.0f;
        std::string _Name;
        std::string _Icon;
        std::string _Description;

        int UnlockLevel() const override { return _UnlockLevel; }
        const std::string& Name() const override { return _Name; }
        const std::string& Icon() const override { return _Icon; }
        const std::string& Description() const override { return _Description; }
    };

    struct TowerData : ModifierPerk {
        std::string GetName(std::string_view id, int index) const override;
        std::string GetDescription(std::string_view id, int index) const override;
        ENGINE_JSON_RECORD(TowerData, _UnlockLevel, Modifier, Value, _Name, _Icon, _Description)
    };

    struct SkillData : ModifierPerk {
        std::string GetName(std::string_view id, int index) const override;
        std::string GetDescription(std::string_view id, int index) const override;
        ENGINE_JSON_RECORD(SkillData, _UnlockLevel, Modifier, Value, _Name, _Icon, _Description)
    };

    struct HeroData : ModifierPerk {
        std::string GetName(std::string_view id, int index) const override;
        std::string GetDescription(std::string_view id, int index) const override;
        ENGINE_JSON_RECORD(HeroData, _UnlockLevel, Modifier, Value, _Name, _Icon, _Description)
    };

    // A perk that gives the player a skill in matches.
    struct GadgetData : ICharacterProperty {
        std::int32_t _UnlockLevel = 0;
        // The Id of the skill asset ("items.mine"); resolved by GetSkill.
        std::string SkillData;
        std::string _Name;
        std::string _Icon;
        std::string _Description;

        int UnlockLevel() const override { return _UnlockLevel; }
        const std::string& Name() const override { return _Name; }
        const std::string& Icon() const override { return _Icon; }
        const std::string& Description() const override { return _Description; }
        std::string GetName(std::string_view id, int index) const override;
        std::string GetDescription(std::string_view id, int index) const override;
        // The skill asset of that id; none when no skill has it.
        std::shared_ptr<::SkillData> GetSkill() const;

        ENGINE_JSON_RECORD(GadgetData, _UnlockLevel, SkillData, _Name, _Icon, _Description)
    };

    // From its level on the hero's special weapon is unlocked in matches.
    struct UltimateData : ICharacterProperty {
        std::int32_t _UnlockLevel = 0;
        std::string _Name;
        std::string _Icon;
        std::string _Description;

        int UnlockLevel() const override { return _UnlockLevel; }
        const std::string& Name() const override { return _Name; }
        const std::string& Icon() const override { return _Icon; }
        const std::string& Description() const override { return _Description; }
        std::string GetName(std::string_view id, int index) const override;
        std::string GetDescription(std::string_view id, int index) const override;

        ENGINE_JSON_RECORD(UltimateData, _UnlockLevel, _Name, _Icon, _Description)
    };

    using Properties = std::vector<std::shared_ptr<ICharacterProperty>>;

    GamePieceStats SpecialWeaponStats;
    engine::Color SpecialProjectileColor;
    engine::Color SpecialTrailColor;
    std::vector<TowerData> Towers;
    std::vector<SkillData> Skills;
    std::vector<GadgetData> Gadgets;
    std::vector<HeroData> Heroes;
    UltimateData Ultimate;

    // Every hero asset (folder "Characters"), cached once found.
    static const std::vector<std::shared_ptr<CharacterData>>& GetFiles();
    // The first hero with exactly that id; none when no hero has it.
    static std::shared_ptr<CharacterData> GetCharacter(std::string_view characterId);

    // New arrays of independent copies, ascending by UnlockLevel (perks of one level keep
    // their authored order); empty for an empty list. The asset's lists keep their order.
    Properties GetTowersData() const;
    Properties GetSkillsData() const;
    Properties GetGadgetsData() const;
    Properties GetHeroesData() const;
    // Always the one Ultimate perk.
    Properties GetUltimatesData() const;

    // The special weapon's figures at a hero level (from 1): the hero's formulas evaluated at
    // step level - 1 on the special weapon's stats.
    float GetSpecialDamage(int level) const;
    float GetSpecialTickDamage(int level) const;
    float GetSpecialBlastDamage(int level) const;
    float GetSpecialRange(int level) const;

    ENGINE_JSON_RECORD(CharacterData, GAME_PIECE_DATA_FIELDS, SpecialWeaponStats, SpecialProjectileColor,
                       SpecialTrailColor, Towers, Skills, Gadgets, Heroes, Ultimate)
};
