// GameData deck and hero rules: the loadout's fill and repair, unlock levels, loadout averages,
// ultimate forms and their migration, the current hero with its choices, gadget and blessings.
#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/CultureInfo.h"
#include "src/core/BetterPrefs.h"
#include "src/core/DateHelpers.h"
#include "src/gamedata/ABTests/ABRef.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Design/Meta/FeaturesSettings.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Progress/GameDataKeys.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Design/Pieces/SkillData.h"
#include "src/gamedata/Progress/SortWeaponsClean.h"
#include "src/gamedata/Balance/StageDataManager.h"
#include "src/services/InterstitialRule.h"

namespace Keys = GameDataKeys;

namespace {

constexpr int LoadoutSlots = 4;
// Holds a slot's position when there is no tower for it. An empty string counts as an empty slot
// too; RepairWeaponsLoadout uses it to blank a repeated id.
constexpr std::string_view EmptySlotMark = "*";
// Mode 2 walks up the levels while the tower's rating stays at or below the loadout's average;
// a rating that never grows past it (no template, flat growth) would walk forever.
constexpr int MaxUnlockLevelSearch = 1000;

using Pieces = std::vector<std::shared_ptr<GamePieceData>>;

Pieces SortedPieces() {
    // The sort runs on a local vector, so the order GetFiles gives to other callers does not
    // change. The pieces themselves are shared, not cloned.
    Pieces pieces = GamePieceData::GetFiles();
    // Stable: towers of one unlock stage keep the pack's order, however many towers it holds.
    std::stable_sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) {
        return Screen_Loadout::SortWeaponsClean(*a, *b) < 0;
    });
    return pieces;
}

bool IsUnlocked(const std::string& weaponId) { return GameData::GetWeaponLevel(weaponId) > 0; }

// A level entry of 0 or below excludes a tower from filling a slot; no entry at all does not.
bool IsExplicitlyLocked(const std::string& weaponId) {
    int level = 0;
    return GameData::GetWeaponsLevels().TryGetValue(weaponId, level) && level <= 0;
}

bool IsEmptySlot(const std::string& slot) { return slot.empty() || slot == EmptySlotMark; }

// Tells only whether the tower has a league route and the experiment is on, not whether the player
// has reached that league. FillFreshLoadout adds the tier check itself.
bool UnlocksByLeague(const GamePieceData& piece) {
    return piece.UnlockLeague >= 1 && ABShortcuts::PVPIncentiveMode_WeaponUnlock();
}

bool IsFreeCardPackTower(const GamePieceData& piece) { return piece.GatchaFreeTower && ABShortcuts::GatchaOn(); }

// Levels are granted in a first pass and slots are filled in a second. The loadout is therefore
// still empty while GetUnlockLevel runs, so its average-level mode yields 1 for these towers.
void FillFreshLoadout(GameData::StringList& loadout, const Pieces& sorted) {
    auto& announced = GameData::GetSubFeaturesUnlocked();
    for (const auto& piece : sorted) {
        if (IsUnlocked(piece->Id)) continue;
        if (piece->UnlockStage > 0) {
            bool marked = false;
            // Runs before the stage test, so a free card-pack tower is marked even when its stage
            // lies ahead. A stored false is turned to true; a stored true is not written again.
            if (IsFreeCardPackTower(*piece) && !(announced.TryGetValue(piece->Id, marked) && marked))
                announced[piece->Id] = true;
            const bool byLeague =
                UnlocksByLeague(*piece) && GameData::Leaderboard_PlayerTier() >= piece->UnlockLeague;
            // Either route is enough. With UnlockStage 12, current stage 8 and UnlockLeague 3, a
            // player of tier 3 gets the tower through the league branch, while one of tier 2 is
            // skipped.
            if (piece->UnlockStage > GameData::Stage_Current() && !byLeague) continue;
        }
        GameData::GetWeaponsLevels()[piece->Id] = GameData::GetUnlockLevel(*piece);
    }
    // Design data with fewer than four towers still gives four slots; the rest stay empty.
    for (int i = 0; i < LoadoutSlots; ++i) {
        if (i < static_cast<int>(sorted.size()))
            loadout.Add(sorted[static_cast<std::size_t>(i)]->Id);
        else
            loadout.Add(std::string(EmptySlotMark));
    }
}

// The bound collections of these keys live with the plain store; the store always holds what
// they hold (they save on every change), so an entry is read from it directly. -1 when absent
// or unreadable.
int StoredIndex(std::string_view key, const std::string& id) {
    // Index 0 is a valid choice, so a missing entry needs a value outside the range. Callers test
    // for >= 0 and then pick a default, which means an unreadable save costs the choice but does
    // not stop the caller.
    try {
        const auto stored = BetterPrefs::GetDictionary<std::string, int>(key);
        if (!stored) return -1;
        const int* value = stored->Find(id);
        return value ? *value : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

// Position in the hero's list as authored of the item the fallback picks: the lowest unlock
// level the hero has reached, the first authored among equals (the sorted copy's first match).
template <class Items>
int FallbackChoice(const Items& items, int level) {
    int best = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int unlock = items[i].UnlockLevel();
        if (unlock > level) continue;
        // The strict comparison keeps the earlier item on a tie. For unlock levels 5, 1, 1 and
        // hero level 3, index 0 is out of reach, index 1 is taken and index 2 does not replace it.
        // With nothing in reach the result is -1.
        if (best < 0 || unlock < items[static_cast<std::size_t>(best)].UnlockLevel()) best = static_cast<int>(i);
    }
    return best;
}

// Returns the stored choice if it still fits the list and the hero's level, otherwise the
// fallback. A fallback that was found is saved through the setter, so the getters built on this
// can write to the player's data; -1 is returned but not stored.
template <class Items>
int ChoiceFor(const std::string& characterId, std::string_view key, const Items& items, int level,
              void (*setter)(const std::string&, int)) {
    if (items.empty()) return -1;
    const int choice = StoredIndex(key, characterId);
    // The range test must come before the level test, which indexes the list: a saved index can
    // lie past the end when the hero has fewer items than it had at the time of saving.
    if (choice >= 0 && choice < static_cast<int>(items.size()) &&
        level >= items[static_cast<std::size_t>(choice)].UnlockLevel())
        return choice;
    const int fallback = FallbackChoice(items, level);
    if (fallback >= 0) setter(characterId, fallback);
    return fallback;
}

// Reads the saved level without the preview raise that GetCharacterLevel applies, so callers can
// gate unlocks on what the player really has.
int StoredCharacterLevel(const std::string& characterId) {
    int level = 0;
    return GameData::GetCharacterLevels().TryGetValue(characterId, level) ? level : 0;
}

bool IsPreviewWithOverride() {
    return GameData::StageMode_Selected == StageMode::Preview && !GameData::Character_Override.empty();
}

}  // namespace

// Repairs the stored list in place and returns that same list, so changes made by the caller reach
// the stored loadout. Repeats are blanked before the last pass because that pass is what refills
// them: A, B, A, * becomes A, B, blank, * and then takes the first two sorted towers that are not
// yet in the list.
GameData::StringList& GameData::RepairWeaponsLoadout() {
    auto& loadout = _StoredWeaponsLoadout();
    const Pieces sorted = SortedPieces();
    if (loadout.Count() == 0) FillFreshLoadout(loadout, sorted);
    // A short stored list (written by hand or an old version) is padded so four slots exist.
    while (loadout.Count() < LoadoutSlots) loadout.Add(std::string(EmptySlotMark));

    for (int i = 0; i < loadout.Count(); ++i) {
        const std::string slot = loadout.Get(i);
        // "*" marks are not ids: two empty slots are no repeat.
        if (IsEmptySlot(slot)) continue;
        for (int j = 0; j < i; ++j) {
            if (loadout.Get(j) == slot) {
                loadout[i] = std::string();
                break;
            }
        }
    }

    for (int i = 0; i < loadout.Count(); ++i) {
        const std::string slot = loadout.Get(i);
        if (!IsEmptySlot(slot) && GamePieceData::GetPiece(slot)) continue;
        for (const auto& piece : sorted) {
            // The list is searched again for each slot because earlier rounds may have just added
            // a tower. If no candidate is left, the slot keeps its old content, even an id without
            // a piece.
            if (loadout.Contains(piece->Id) || IsExplicitlyLocked(piece->Id)) continue;
            loadout[i] = piece->Id;
            break;
        }
    }
    return loadout;
}

// The experiment's mode decides the starting level of a newly unlocked tower, and every branch
// returns at least 1. Modes 2 and 3 depend on the stored loadout, so the result can change as
// slots or levels change.
int GameData::GetUnlockLevel(const GamePieceData& weapon) {
    switch (ABShortcuts::WeaponUnlockMode()) {
        case 3:
            return std::max(GetAverageLevelOfCurrentWeapons(), 1);
        case 2: {
            const float average = _GetAveragePowerOfCurrentWeapons();
            int n = 1;
            // With ratings 10, 20, 30 for levels 1 to 3 and an average of 25, the walk goes to 2
            // and stops, since 30 exceeds 25. An average of 5 leaves level 1, although its rating
            // is already higher.
            while (n < MaxUnlockLevelSearch && StageDataManager::GetWeaponPowerRating(&weapon, n) < average &&
                   StageDataManager::GetWeaponPowerRating(&weapon, n + 1) <= average)
                ++n;
            return std::max(n, 1);
        }
        case 1:
            if (UnlocksByLeague(weapon) || IsFreeCardPackTower(weapon)) return 1;
            return std::max(static_cast<int>(weapon.InitialLevel), 1);
        default:
            return 1;
    }
}

int GameData::GetAverageLevelOfCurrentWeapons() { return _GetAverageLevelOfCurrentWeapons(); }

// Both averages read the stored slots as they are: they run while the loadout is being filled.
int GameData::_GetAverageLevelOfCurrentWeapons() {
    int sum = 0;
    int count = 0;
    for (const auto& slot : _StoredWeaponsLoadout()) {
        if (IsEmptySlot(slot)) continue;
        const int level = GetWeaponLevel(slot);
        if (level <= 0) continue;
        sum += level;
        ++count;
    }
    // Integer division rounds down: levels 3, 4 and 4 give 3. With no levelled tower in the slots
    // the answer is 1, which also avoids dividing by zero.
    return count == 0 ? 1 : sum / count;
}

float GameData::_GetAveragePowerOfCurrentWeapons() {
    if (GamePieceData::GetFiles().empty()) return 0.0f;
    float sum = 0.0f;
    int count = 0;
    for (const auto& slot : _StoredWeaponsLoadout()) {
        if (IsEmptySlot(slot)) continue;
        const int level = GetWeaponLevel(slot);
        const auto piece = GamePieceData::GetPiece(slot);
        // A slot whose id has no piece cannot be rated, so it is left out of both sum and count
        // and does not pull the average down.
        if (level <= 0 || !piece) continue;
        sum += StageDataManager::GetWeaponPowerRating(piece.get(), level);
        ++count;
    }
    return count == 0 ? 0.0f : sum / static_cast<float>(count);
}

int GameData::GetWeaponUltimate(const std::string& weaponId) {
    const int level = GetWeaponLevel(weaponId);
    const int stored = StoredIndex(Keys::WeaponsUltimate, weaponId);
    const auto piece = GamePieceData::GetPiece(weaponId);
    if (!piece || piece->UltimateUpgrades.empty()) return -1;
    const auto& forms = piece->UltimateUpgrades;
    // A skip mark replaces only the level requirement; the form must have its game piece object
    // either way. The index is not checked here, so callers must pass one within the list.
    auto usable = [&](int i) {
        const auto& form = forms[static_cast<std::size_t>(i)];
        return (level >= form.UnlockStage || IsWeaponUltimateSkipped(weaponId, i)) && form.HasGamePieceObject();
    };
    const int count = static_cast<int>(forms.size());
    if (stored >= 0 && stored < count && usable(stored)) return stored;
    // Forms are tried in authored order and the first usable one is saved, replacing a stored
    // choice that no longer holds. With forms at 10 and 20, level 12, a stored 1 and no skip
    // marks, this stores and returns 0.
    for (int i = 0; i < count; ++i) {
        if (!usable(i)) continue;
        SetWeaponUltimate(weaponId, i);
        return i;
    }
    return -1;
}

void GameData::ConvertToHCWeapons() {
    for (const auto& piece : GamePieceData::GetFiles()) {
        if (piece->UltimateUpgrades.empty()) continue;
        const int level = GetWeaponLevel(piece->Id);
        // Without this test, a form with UnlockStage 0 would be marked on a tower the player does
        // not own.
        if (level < 1) continue;
        for (std::size_t i = 0; i < piece->UltimateUpgrades.size(); ++i) {
            // GetWeaponUltimate accepts the mark in place of the level, so a form reached by now
            // stays unlocked even if its UnlockStage is later raised.
            if (piece->UltimateUpgrades[i].UnlockStage <= level) SkipWeaponUltimate(piece->Id, static_cast<int>(i));
        }
    }
}

std::string GameData::ChooseCharacter_Current() {
    std::string current = _StoredCharacter_Current();
    const auto& heroes = CharacterData::GetFiles();
    if (current.empty() && !heroes.empty()) {
        const int featureValue = FeaturesSettings::GetFeatureSettings(FeaturesSettings::Characters).GetValue();
        const bool unlockOnHeroScreen = ABRef::HeroHCUnlock().IsEnabled;
        for (const auto& hero : heroes) {
            const bool unlocked = StoredCharacterLevel(hero->Id) > 0;
            // With the flag on, a hero without a level passes only if its UnlockStage is 0 or
            // below, or equals the feature's own value. For a feature value of 5, heroes at 0 and
            // 5 go on to the stage test and one at 8 is passed over.
            if (hero->UnlockStage > 0 && hero->UnlockStage != featureValue && unlockOnHeroScreen && !unlocked)
                continue;
            if (Stage_Current() < hero->UnlockStage || !hero->HasGamePieceObject()) continue;
            if (!unlocked) SetCharacterLevel(hero->Id, 1);
            // The first eligible hero becomes current, but the loop goes on so that the other
            // eligible heroes also get level 1.
            if (current.empty()) {
                current = hero->Id;
                SetCharacter_Current(current);
            }
        }
    }
    // The override is returned without being stored, so leaving preview brings back the player's
    // own hero.
    if (IsPreviewWithOverride()) return Character_Override;
    return current;
}

int GameData::GetCharacterLevel(const std::string& characterId) {
    const int level = StoredCharacterLevel(characterId);
    // Preview sets a floor for the overridden hero only: a higher stored level is kept, and the
    // raised value is not saved.
    if (IsPreviewWithOverride() && characterId == Character_Override && level < PreviewCharacterLevel)
        return PreviewCharacterLevel;
    return level;
}

int GameData::GetCharacterTower(const std::string& characterId) {
    const auto hero = CharacterData::GetCharacter(characterId);
    if (!hero) return -1;
    return ChoiceFor(characterId, Keys::CharacterTowers, hero->Towers, StoredCharacterLevel(characterId),
                     &SetCharacterTower);
}

int GameData::GetCharacterSkill(const std::string& characterId) {
    const auto hero = CharacterData::GetCharacter(characterId);
    if (!hero) return -1;
    return ChoiceFor(characterId, Keys::CharacterSkills, hero->Skills, StoredCharacterLevel(characterId),
                     &SetCharacterSkill);
}

int GameData::GetCharacterGadget(const std::string& characterId) {
    const auto hero = CharacterData::GetCharacter(characterId);
    if (!hero) return -1;
    // Preview lifts the gadget's level gate for whichever hero is asked about, not just the
    // overridden one. The tower, skill, hero and ultimate choices keep using the stored level.
    const int level = StageMode_Selected == StageMode::Preview ? PreviewCharacterLevel : StoredCharacterLevel(characterId);
    return ChoiceFor(characterId, Keys::CharacterGadgets, hero->Gadgets, level, &SetCharacterGadget);
}

int GameData::GetCharacterHero(const std::string& characterId) {
    const auto hero = CharacterData::GetCharacter(characterId);
    if (!hero) return -1;
    return ChoiceFor(characterId, Keys::CharacterHeroes, hero->Heroes, StoredCharacterLevel(characterId),
                     &SetCharacterHero);
}

int GameData::GetCharacterUltimate(const std::string& characterId) {
    const auto hero = CharacterData::GetCharacter(characterId);
    if (!hero) return -1;
    // A hero has a single ultimate, so it is wrapped in a one-element list to go through the same
    // rules. The result can only be 0 or -1.
    const std::vector<CharacterData::UltimateData> single{hero->Ultimate};
    return ChoiceFor(characterId, Keys::CharacterUltimates, single, StoredCharacterLevel(characterId),
                     &SetCharacterUltimate);
}

int GameData::GetSkillLevel(const std::string&, int) { return 0; }
int GameData::GetHeroLevel(const std::string&, int) { return 0; }
int GameData::GetUltimateLevel(const std::string&, int) { return 0; }
// The gadget index is ignored: all gadgets of a hero share the hero's stored level.
int GameData::GetGadgetLevel(const std::string& characterId, int) { return StoredCharacterLevel(characterId); }

std::shared_ptr<CharacterData> GameData::GetCurrentCharacter() {
    // Checked first because ChooseCharacter_Current can grant levels and store a hero, which must
    // not happen while the feature is closed.
    if (!FeaturesSettings::CanUseFeature(FeaturesSettings::Characters)) return nullptr;
    return CharacterData::GetCharacter(ChooseCharacter_Current());
}

std::pair<std::shared_ptr<SkillData>, int> GameData::GetCurrentGadget() {
    if (const auto hero = GetCurrentCharacter()) {
        const int gadget = GetCharacterGadget(hero->Id);
        if (gadget >= 0 && gadget < static_cast<int>(hero->Gadgets.size()))
            return {hero->Gadgets[static_cast<std::size_t>(gadget)].GetSkill(), GetCharacterLevel(hero->Id)};
    }
    const int stage = Stage_Current();
    // The default gadget comes in at stage 2, or at stage 1 with the short flow. It is reached
    // when there is no current hero or the hero has no usable gadget, and it is reported with
    // level 0; the final -1 stands for no gadget at all.
    if ((ABShortcuts::ShortFlowStages() && stage > 0) || stage >= 2) {
        for (const auto& skill : SkillData::GetFiles()) {
            if (skill->Id == DefaultGadgetSkillId) return {skill, 0};
        }
    }
    return {nullptr, -1};
}

void GameData::ActivateBlessing(const std::string& blessingId) {
    // Activating a blessing again overwrites its entry, so the elapsed time starts over.
    GetBlessingsTimers()[blessingId] = DateHelpers::GetCurrentDateTimeString();
}

float GameData::GetBlessingTimePassed(const std::string& blessingId) {
    std::string text;
    // A missing entry and unreadable text both give -1, which keeps 0 free to mean that the
    // blessing was activated just now.
    if (!GetBlessingsTimers().TryGetValue(blessingId, text)) return -1.0f;
    // Read in the form the activation writes it.
    const auto activated =
        engine::DateTime::ParseExact(text, DateHelpers::DateTimeFormat, engine::CultureInfo::Invariant());
    if (!activated) return -1.0f;
    return static_cast<float>((DateHelpers::Now() - *activated).TotalSeconds());
}
