// InformationManager: the meta bonuses of heroes, skill tree and blessings, and their total.
#include "src/gamedata/Balance/InformationManager.h"

#include <string>
#include <vector>

#include "src/gamedata/ABTests/ABRef.h"
#include "src/gamedata/Blessings/BlessingsSettings.h"
#include "src/gamedata/Blessings/BlessingsSolverData.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Design/Meta/FeaturesSettings.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Balance/PlayerParametersData.h"
#include "src/gamedata/Design/Meta/SkillTreeSettings.h"

namespace {

using Info = InformationManager::Info;

// Every id of the player parameters at 0.
Info EmptyInfo() {
    // The first dictionary holds primary attributes, the second modifiers.
    Info info;
    const auto file = PlayerParametersData::GetFile();
    // Without the file both dictionaries stay empty, and as AddKnown never creates an id, no
    // source can then add anything.
    if (!file) return info;
    for (const auto& attribute : file->PrimaryAttributes) info.first.Set(attribute.Id, 0.0f);
    for (const auto& modifier : file->Modifiers) info.second.Set(modifier.Id, 0.0f);
    return info;
}

// Adds to an id the dictionary already holds; other ids are not collected.
void AddKnown(PlayerParametersDictionary& values, const std::string& id, float amount) {
    // Find points at the stored number, so the sum is made in place. An id missing from the player
    // parameters is dropped without a report, which keeps it out of the solver's input.
    if (float* value = values.Find(id)) *value += amount;
}

// The perk at the chosen index, when the hero's level has reached it.
template <class Perks>
void AddPerk(PlayerParametersDictionary& modifiers, const Perks& perks, int index, int heroLevel) {
    // An index outside the list, negative ones included, means no perk and adds nothing.
    if (index < 0 || index >= static_cast<int>(perks.size())) return;
    const auto& perk = perks[static_cast<std::size_t>(index)];
    // Reaching the unlock level exactly is enough.
    if (heroLevel < perk.UnlockLevel()) return;
    AddKnown(modifiers, perk.Modifier, perk.Value);
}

void AddTreeSkill(Info& info, const SkillTreeSettings::SkillData& skill, float amount) {
    switch (skill.Type) {
        case SkillTreeSettings::SkillType::Modifier: AddKnown(info.second, skill.Id, amount); break;
        case SkillTreeSettings::SkillType::PrimaryAttribute: AddKnown(info.first, skill.Id, amount); break;
        default: break;  // a type the tree does not know adds nothing
    }
}

bool IsBought(const GameData::BoolDictionary& skills, const std::string& key) {
    // A key that is missing and a key stored as false both count as not bought.
    bool bought = false;
    return skills.TryGetValue(key, bought) && bought;
}

}  // namespace

// Nothing is kept between calls: each one reads progress and settings again, so a fresh purchase
// shows at the next call.
Info InformationManager::GetFinalInfo() {
    const Info collected = _GetCollectedInfo();
    return SolverData::Solve(collected.first, collected.second);
}

Info InformationManager::_GetCollectedInfo() {
    // Supplies the set of ids for the totals. Each source starts from the same zeros, so it holds
    // all of these ids even when its feature is locked.
    const Info ids = EmptyInfo();
    const Info heroes = _GetCharacterInfo();
    const Info skillTree = _GetSkillTreeInfo();
    const Info blessings = _GetBlessingsInfo();
    // Per id, from 0, the sources in their fixed order: float sums depend on it.
    const auto sum = [](const PlayerParametersDictionary& zeros, const PlayerParametersDictionary& a,
                        const PlayerParametersDictionary& b, const PlayerParametersDictionary& c) {
        PlayerParametersDictionary total;
        for (const auto& [id, zero] : zeros) total.Set(id, zero + a.Get(id) + b.Get(id) + c.Get(id));
        return total;
    };
    // Heroes and blessings write only to the modifiers, so among the primary attributes only the
    // skill tree can add something.
    return {sum(ids.first, heroes.first, skillTree.first, blessings.first),
            sum(ids.second, heroes.second, skillTree.second, blessings.second)};
}

Info InformationManager::_GetCharacterInfo() {
    Info info = EmptyInfo();
    // A locked feature returns the zeros and not an empty pair, so the summing needs no special
    // case.
    if (!FeaturesSettings::CanUseFeature(FeaturesSettings::Characters)) return info;
    const auto& heroes = CharacterData::GetFiles();
    if (heroes.empty()) return info;
    const std::string selected = GameData::Character_Current();
    auto& levels = GameData::GetCharacterLevels();
    for (const auto& hero : heroes) {
        int level = 0;
        // Heroes without a recorded level, or at level 0, give no perks, not even the selected
        // one.
        if (!levels.TryGetValue(hero->Id, level) || level <= 0) continue;
        AddPerk(info.second, hero->Heroes, GameData::GetCharacterHero(hero->Id), level);
        // The perk from Heroes counts for every levelled hero; those from Skills and Towers count
        // for the selected hero alone, so this test has to stand between them.
        if (hero->Id != selected) continue;
        AddPerk(info.second, hero->Skills, GameData::GetCharacterSkill(hero->Id), level);
        AddPerk(info.second, hero->Towers, GameData::GetCharacterTower(hero->Id), level);
    }
    return info;
}

Info InformationManager::_GetSkillTreeInfo() {
    Info info = EmptyInfo();
    if (!FeaturesSettings::CanUseFeature(FeaturesSettings::SkillTree)) return info;
    const auto tree = SkillTreeSettings::GetFile();
    if (!tree) return info;
    const auto& bought = GameData::GetSkillTreeSkills();
    const int playerLevel = GameData::Player_Level();
    // Indexes start at 0, so player level 3 covers indexes 0, 1 and 2. A skill bought at a higher
    // index adds nothing until the level reaches it.
    for (int i = 0; i < playerLevel; ++i) {
        const bool authored = i < static_cast<int>(tree->Levels.size());
        // Past the authored levels every index uses the one default record. The reference points
        // into the tree, which the local pointer keeps alive.
        const SkillTreeSettings::LevelData& record = authored ? tree->Levels[static_cast<std::size_t>(i)] : tree->DefaultLevel;
        float amount = record.LevelSkill.Amount;
        // The default level grows with the index; its first use at index 0 is the plain amount.
        if (!authored && i >= 1) amount = amount * tree->DefaultLevelMultiplier * static_cast<float>(i);
        // Purchases are looked up as "4" for the skill of index 4 and "4_0" for its first side
        // skill. Changing this form would leave purchases stored under the old keys unfound.
        const std::string levelKey = std::to_string(i);
        if (IsBought(bought, levelKey)) AddTreeSkill(info, record.LevelSkill, amount);
        for (std::size_t j = 0; j < record.Skills.size(); ++j) {
            if (IsBought(bought, levelKey + "_" + std::to_string(j))) AddTreeSkill(info, record.Skills[j], record.Skills[j].Amount);
        }
    }
    return info;
}

Info InformationManager::_GetBlessingsInfo() {
    Info info = EmptyInfo();
    if (!ABRef::Blessings().IsEnabled || !FeaturesSettings::CanUseFeature(FeaturesSettings::Blessings)) return info;
    const auto settings = BlessingsSettings::GetFile();
    const auto solver = BlessingsSolverData::GetFile();
    if (!settings || settings->Blessings.empty() || !solver || solver->Solvers.empty()) return info;
    auto& levels = GameData::GetBlessingsLevels();
    for (const auto& blessing : settings->Blessings) {
        // Collecting the bonuses also writes: a blessing without a level gets 0 in the dictionary
        // from GameData. This happens before the solver lookup, so blessings without a modifier
        // are recorded too.
        if (!levels.ContainsKey(blessing.Id)) levels.Set(blessing.Id, 0);
        const auto* entry = solver->FindEntry(blessing.Id);
        if (!entry || entry->ModifierId.empty()) continue;
        // Level 0 is not skipped, so a blessing never levelled still adds whatever its value at 0
        // is.
        AddKnown(info.second, entry->ModifierId, blessing.GetValue(levels.Get(blessing.Id)));
    }
    return info;
}
