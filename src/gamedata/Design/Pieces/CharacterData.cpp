// CharacterData: the hero lookups, the sorted perk copies, the perk texts and the special
// weapon's level growth.
#include "src/gamedata/Design/Pieces/CharacterData.h"

#include <algorithm>

#include "engine/text/Text.h"
#include "src/core/ResourcesHandler.h"
#include "src/gamedata/Design/Pieces/SkillData.h"
#include "src/services/TranslationsService.h"

namespace {

// The perk text getters all end here, after building their key. The result is a separate string,
// so passing a temporary key is fine.
std::string TranslatedOr(const std::string& key, const std::string& fallback) {
    std::string text = TranslationsService::GetValue(key);
    return text.empty() ? fallback : text;
}

// Keys are built in the invariant culture: they are identifiers, not display text.
std::string IndexedKey(std::string_view format, std::string_view id, int index) {
    // With SkillNameKey, id "hero.a" and index 2 the key is "hero.a.skill2.name". The index goes
    // in as given, with no shift and no check against a list.
    return engine::Text::Format(engine::CultureInfo::Invariant(), format, id, index);
}

// Copies of the perks as properties, ascending by unlock level. A stable sort keeps perks of
// one level in their authored order, which is what the hero screens show.
template <class Perk>
CharacterData::Properties SortedCopy(const std::vector<Perk>& perks) {
    CharacterData::Properties copies;
    copies.reserve(perks.size());
    // make_shared copies each perk as its own type, so virtual calls such as GetName still use
    // that type's keys, and changing a copy leaves the asset alone.
    for (const Perk& perk : perks) copies.push_back(std::make_shared<Perk>(perk));
    // Unlock levels 5, 1, 5 come out as 1, 5, 5, with the first 5 still ahead of the second. A
    // copy does not record its authored position, so that position cannot be read back from the
    // sorted list.
    std::stable_sort(copies.begin(), copies.end(),
                     [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
    return copies;
}

}  // namespace

int CharacterData::ICharacterProperty::CompareTo(const ICharacterProperty& other) const {
    const int mine = UnlockLevel();
    const int theirs = other.UnlockLevel();
    // Compared rather than subtracted, since a difference of two extreme levels could overflow
    // int.
    return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
}

std::string CharacterData::TowerData::GetName(std::string_view id, int index) const {
    return TranslatedOr(IndexedKey(TowerNameKey, id, index), _Name);
}
std::string CharacterData::TowerData::GetDescription(std::string_view id, int index) const {
    return TranslatedOr(IndexedKey(TowerDescriptionKey, id, index), _Description);
}

std::string CharacterData::SkillData::GetName(std::string_view id, int index) const {
    return TranslatedOr(IndexedKey(SkillNameKey, id, index), _Name);
}
std::string CharacterData::SkillData::GetDescription(std::string_view id, int index) const {
    return TranslatedOr(IndexedKey(SkillDescriptionKey, id, index), _Description);
}

std::string CharacterData::HeroData::GetName(std::string_view id, int index) const {
    return TranslatedOr(IndexedKey(HeroNameKey, id, index), _Name);
}
std::string CharacterData::HeroData::GetDescription(std::string_view id, int index) const {
    return TranslatedOr(IndexedKey(HeroDescriptionKey, id, index), _Description);
}

std::string CharacterData::GadgetData::GetName(std::string_view id, int index) const {
    return TranslatedOr(IndexedKey(GadgetNameKey, id, index), _Name);
}
std::string CharacterData::GadgetData::GetDescription(std::string_view id, int index) const {
    return TranslatedOr(IndexedKey(GadgetDescriptionKey, id, index), _Description);
}

// The leading :: is needed: inside GadgetData the plain name SkillData is the string field, and in
// CharacterData it is the nested perk type, while the asset class is the global one.
std::shared_ptr<::SkillData> CharacterData::GadgetData::GetSkill() const { return ::SkillData::GetSkill(SkillData); }

// The index parameter is unnamed because the key ignores it: id "hero.a" gives
// "hero.a.ultimate.name" for any index.
std::string CharacterData::UltimateData::GetName(std::string_view id, int) const {
    return TranslatedOr(std::string(id) + std::string(UltimateNameSuffix), _Name);
}
std::string CharacterData::UltimateData::GetDescription(std::string_view id, int) const {
    return TranslatedOr(std::string(id) + std::string(UltimateDescriptionSuffix), _Description);
}

const std::vector<std::shared_ptr<CharacterData>>& CharacterData::GetFiles() {
    return ResourcesHandler<CharacterData>::GetItems(FolderName);
}

std::shared_ptr<CharacterData> CharacterData::GetCharacter(std::string_view characterId) {
    for (const auto& character : GetFiles()) {
        // The null check lets the scan pass over empty slots. The id comparison is case-sensitive,
        // and the caller gets shared ownership of the asset itself, not a copy.
        if (character && character->Id == characterId) return character;
    }
    return nullptr;
}

// Each call copies and sorts anew, so the same perk taken from two calls is two objects; compare
// their contents, not their pointers.
CharacterData::Properties CharacterData::GetTowersData() const { return SortedCopy(Towers); }
CharacterData::Properties CharacterData::GetSkillsData() const { return SortedCopy(Skills); }
CharacterData::Properties CharacterData::GetGadgetsData() const { return SortedCopy(Gadgets); }
CharacterData::Properties CharacterData::GetHeroesData() const { return SortedCopy(Heroes); }

CharacterData::Properties CharacterData::GetUltimatesData() const {
    // Wrapped in a list so that callers can treat it like the other perk kinds. The list has one
    // element even when Ultimate holds just its defaults, level 0 and empty texts.
    return {std::make_shared<UltimateData>(Ultimate)};
}

float CharacterData::GetSpecialDamage(int level) const {
    // Level 1 passes step 0, the starting point of the growth, and level 5 passes step 4. Nothing
    // clamps the level, so callers must pass 1 or more; 0 would hand the formula step -1.
    return DamageFormula.Calculate(SpecialWeaponStats.Damage, level - 1);
}
float CharacterData::GetSpecialTickDamage(int level) const {
    // Direct, tick and blast damage share DamageFormula, so changing it moves all three; they
    // differ only in the base stat fed into it.
    return DamageFormula.Calculate(SpecialWeaponStats.TickDamage, level - 1);
}
float CharacterData::GetSpecialBlastDamage(int level) const {
    return DamageFormula.Calculate(SpecialWeaponStats.BlastDamage, level - 1);
}
float CharacterData::GetSpecialRange(int level) const {
    // Range has a formula of its own, so it can be tuned without touching the damage figures.
    return RangeFormula.Calculate(SpecialWeaponStats.Range, level - 1);
}
