// The content checks of towers, heroes, skills, music, flags and card packs: pieces that could
// not fire or be priced, a loadout that cannot be filled, perks out of order, broken references.
#include "src/gamedata/ContentCheck/PieceChecks.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "src/core/DesignAssetRegistry.h"
#include "src/gamedata/Design/Meta/BackgroundMusicData.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/ContentCheck/LevelAndMetaChecks.h"
#include "src/gamedata/Design/Meta/CountryIconsData.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Design/Meta/GatchaSettings.h"
#include "src/gamedata/Design/Pieces/SkillData.h"

namespace ContentCheckPieces {
namespace {

using Report = ContentReport;

// The seven league tiers, Bronze 0 to Master 6.
constexpr int HighestLeagueTier = 6;
// These two limits come from the enums, but the messages spell out 6 and 3. A new damage type or
// rarity at the end needs the enumerator here and the texts in CheckPiece and CheckSkill changed
// together.
constexpr int HighestDamageType = static_cast<int>(DamageType::Crit);
constexpr int HighestRarity = static_cast<int>(RarityType::Epic);
// All eight bits from 1 to 128 set: 1 + 2 + 4 + ... + 128 = 255.
constexpr int AllLayoutSlots = 255;
// All fourteen bits from 1 to 8192 set, one less than 16384. A further upgrade kind would need
// this mask widened, or its bit would be reported as unknown.
constexpr int AllCardsParameters = 16383;

// MetaChecks.cpp has a function of the same name; both stand in unnamed namespaces, so they do not
// clash when the program is linked.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// 0 is accepted. Members that must be greater than 0 have a test of their own beside the call.
void NotNegative(const engine::Asset& asset, const std::string& field, float value, Report& report) {
    if (value < 0.0f) report.Add(asset, field, "must not be negative");
}

// One stats row, as the weapons fire with it.
void CheckStats(const engine::Asset& asset, const std::string& field, const GamePieceData::GamePieceStats& s,
                Report& report) {
    // The cooldown starts again from FireRate after each burst; 0 would fire every frame.
    if (!(s.FireRate > 0.0f)) report.Add(asset, Report::Member(field, "FireRate"), "must be above 0");
    // The burst needs one shot or more; the spread, piercing and ricochet counts below may be 0.
    if (s.ShotsAmount < 1) report.Add(asset, Report::Member(field, "ShotsAmount"), "must be at least 1");
    // Damage ticks repeat every TickRate while the effect hangs; 0 would tick without end.
    if (s.TickDamage > 0.0f && !(s.TickRate > 0.0f)) {
        // TickRate 0 is fine as long as TickDamage is 0 too. With TickDamage 5 and TickRate -1 the
        // row gets two findings, this one and the general one against negative values.
        report.Add(asset, Report::Member(field, "TickRate"), "must be above 0 when the row deals tick damage");
    }
    // Pairs each member's name with its value so that one loop can test and report them all. A new
    // float member of the row is not checked until it is listed here.
    const std::pair<const char*, float> times[] = {
        {"Damage", s.Damage},       {"BlastDamage", s.BlastDamage}, {"TickDamage", s.TickDamage},
        {"Range", s.Range},         {"ShotsRate", s.ShotsRate},     {"ProjectileSpeed", s.ProjectileSpeed},
        {"TickRate", s.TickRate},   {"BlastRadius", s.BlastRadius}, {"HangTime", s.HangTime},
        {"TickTime", s.TickTime},   {"TickApplyRate", s.TickApplyRate}, {"BeamRate", s.BeamRate},
        {"BeamTime", s.BeamTime},   {"StunTime", s.StunTime},
    };
    for (const auto& [name, value] : times) NotNegative(asset, Report::Member(field, name), value, report);
    // Whole numbers are kept apart from the float table. ShotsAmount is missing on purpose of the
    // rule above: its lower limit is already stricter.
    const std::pair<const char*, int> counts[] = {{"ShotsPerSpread", s.ShotsPerSpread},
                                                  {"PiercingTargets", s.PiercingTargets},
                                                  {"NumberOfRicochets", s.NumberOfRicochets}};
    for (const auto& [name, value] : counts) {
        if (value < 0) report.Add(asset, Report::Member(field, name), "must not be negative");
    }
}

// What every piece needs, tower, ultimate form or hero; field is "" for the asset itself.
void CheckPiece(const engine::Asset& asset, const std::string& field, const GamePieceData& piece, Report& report) {
    // Prefixes a member with the path of the piece inside the asset, so the same checks report
    // "Id" for a tower itself and the nested path for one of its ultimate forms.
    const auto at = [&](std::string_view member) { return Report::Member(field, member); };
    if (piece.Id.empty()) report.Add(asset, at("Id"), "must not be empty: it keys the piece's levels and cards");
    // Enums are compared as numbers in this function because loaded data can hold a value that no
    // enumerator has.
    const int rarity = static_cast<int>(piece.Rarity);
    if (rarity < 0 || rarity > HighestRarity) report.Add(asset, at("Rarity"), "must be a rarity from 0 to 3");
    const int damageType = static_cast<int>(piece.DamageType);
    if (damageType < 0 || damageType > HighestDamageType) {
        report.Add(asset, at("DamageType"), "must be a damage type from 0 to 6");
    }
    // Masks out the known flags and reports whatever is left: 255 leaves 0 and passes, 256 leaves
    // 256 and is reported. A negative value has its high bits set and is reported as well.
    if (static_cast<int>(piece.Layout) & ~AllLayoutSlots) {
        report.Add(asset, at("Layout"), "holds bits that name no neighbouring cell (flags up to 128)");
    }
    // The same test with the wider mask: 8192 passes, 16384 does not.
    if (static_cast<int>(piece.UpgradeParameters) & ~AllCardsParameters) {
        report.Add(asset, at("UpgradeParameters"), "holds bits that name no upgrade kind (flags up to 8192)");
    }
    if (piece.UnlockStage < 0) report.Add(asset, at("UnlockStage"), "must not be negative");
    if (piece.UnlockLeague < 0 || piece.UnlockLeague > HighestLeagueTier) {
        report.Add(asset, at("UnlockLeague"), "must be a league tier from 0 to 6");
    }
    if (piece.InitialLevel < 0) report.Add(asset, at("InitialLevel"), "must not be negative");
    if (piece.UnlockPrice < 0) report.Add(asset, at("UnlockPrice"), "must not be negative");
    if (piece.Price < 0) report.Add(asset, at("Price"), "must not be negative");
    if (piece.PriceIncreaseFactor < 0.0f) report.Add(asset, at("PriceIncreaseFactor"), "must not be negative");
    // The negated form rejects NaN as well as 0 and negative values.
    if (!(piece.DPSFactor > 0.0f)) report.Add(asset, at("DPSFactor"), "must be above 0");
    if (!piece.HasGamePieceObject()) {
        report.Add(asset, at("GamePieceObject"), "names no template: the board could not create the piece");
    }

    // The board and the towers index the rows by in-match level, the sprites with them.
    if (piece.Stats.empty()) report.Add(asset, at("Stats"), "must hold a stats row for each in-match level");
    // Each row gets its own index in the path, so one faulty in-match level can be found among
    // several.
    for (std::size_t i = 0; i < piece.Stats.size(); ++i) {
        CheckStats(asset, Report::Index(at("Stats"), i), piece.Stats[i], report);
    }
    const std::pair<const char*, const std::vector<std::string>*> sprites[] = {
        {"LevelSprites", &piece.LevelSprites}, {"BackgroundSprites", &piece.BackgroundSprites}};
    for (const auto& [name, list] : sprites) {
        // An empty sprite list is accepted, and so are more sprites than rows. Only a list that
        // has been started and is too short is reported: with 4 stats rows, 3 sprites fail while
        // 0, 4 or 5 pass.
        if (!list->empty() && list->size() < piece.Stats.size()) {
            report.Add(asset, at(name),
                       "holds " + std::to_string(list->size()) + " sprites for " + std::to_string(piece.Stats.size()) +
                           " stats rows; each in-match level needs one");
        }
    }

    // These calls look only at the formula kinds. The prices that LevelUpPriceFormula yields are
    // tested level by level further down.
    CheckFormula(asset, at("LevelUpPriceFormula"), piece.LevelUpPriceFormula, report);
    CheckFormula(asset, at("DamageFormula"), piece.DamageFormula, report);
    CheckFormula(asset, at("RangeFormula"), piece.RangeFormula, report);
    // Power ratings add up upgrade prices; a price of 0 would stall the level search of a new tower.
    if (piece.BaseUpgradeCost <= 0) {
        // A base cost of 0 or less is reported once, and the loop over the levels is skipped, so
        // the same cause does not show up a second time as a formula error.
        report.Add(asset, at("BaseUpgradeCost"), "must be above 0");
    } else {
        for (int level = 1; level <= CheckedMetaLevels; ++level) {
            // Tests the finished price and not the parameters, so a positive base cost that the
            // formula turns into 0 or less is found too.
            if (piece.GetUpgradeCost(level) <= 0) {
                report.Add(asset, at("LevelUpPriceFormula"),
                           "prices level " + std::to_string(level) + " at 0 coins; every upgrade must cost more than 0");
                // The first bad level is enough; a formula that fails from there on would
                // otherwise fill the report with one finding for each level.
                break;
            }
        }
    }
}

// A tower is checked as a piece first, then each of its ultimate forms by the same piece rules
// plus those that tie it to the tower. Forms live inside the tower's asset, so their findings are
// reported on the tower with a path into UltimateUpgrades.
void CheckTower(const ContentIds& ids, const GamePieceData& tower, Report& report) {
    CheckPiece(tower, "", tower, report);
    if (tower.UltimateTower) report.Add(tower, "UltimateTower", "must be false: ultimate forms live in their tower's UltimateUpgrades");
    std::set<std::string> formIds;
    for (std::size_t i = 0; i < tower.UltimateUpgrades.size(); ++i) {
        const GamePieceData& form = tower.UltimateUpgrades[i];
        const std::string field = Report::Index("UltimateUpgrades", i);
        // The asset and the piece differ here: the tower is where the finding is filed, the form
        // is what gets examined.
        CheckPiece(tower, field, form, report);
        if (!form.UltimateTower) report.Add(tower, Report::Member(field, "UltimateTower"), "must be true for an ultimate form");
        // The form's meta level is its tower's.
        if (form.GetMetaId() != tower.Id) {
            // The comparison uses GetMetaId, the id the form ends up with, while the finding names
            // MetaIdOverride, the member an author has to set.
            report.Add(tower, Report::Member(field, "MetaIdOverride"),
                       "must be the tower's id " + Quoted(tower.Id) + " so that the form shares its level");
        }
        // The check does not descend further: forms nested in a form are reported as such, and
        // their own content is not looked at.
        if (!form.UltimateUpgrades.empty()) {
            report.Add(tower, Report::Member(field, "UltimateUpgrades"), "must be empty: an ultimate form has no further forms");
        }
        // ids.Towers covers the whole pack, including the tower that owns the form. formIds starts
        // empty for each tower and compares a form with its siblings; insert returns false in its
        // second part when the id was already there.
        if (ids.Towers.contains(form.Id)) {
            report.Add(tower, Report::Member(field, "Id"), Quoted(form.Id) + " is the id of a tower");
        } else if (!formIds.insert(form.Id).second) {
            report.Add(tower, Report::Member(field, "Id"), Quoted(form.Id) + " is used by an earlier form");
        }
    }
}

// A fresh loadout reads the first four towers in unlock order and then fills each empty slot
// with a tower not yet slotted; too few distinct towers leave slots for ever empty.
void CheckLoadout(const std::vector<std::shared_ptr<GamePieceData>>& towers, Report& report) {
    // A set, so that towers sharing an id count once: five assets of which two have the same id
    // give four distinct towers.
    std::set<std::string> distinct;
    bool anyOpenAtStart = false;
    for (const auto& tower : towers) {
        // An asset without an id cannot be told apart from another one and does not count towards
        // the slots.
        if (!tower->Id.empty()) distinct.insert(tower->Id);
        // A negative stage counts as open from the start here; CheckPiece reports the negative
        // value itself.
        if (tower->UnlockStage <= 0) anyOpenAtStart = true;
    }
    if (static_cast<int>(distinct.size()) < LoadoutSlots) {
        // The shortage belongs to no single asset, so the finding is filed under the towers'
        // folder with an empty field.
        report.Add(std::string(TowersFolder), "",
                   "holds " + std::to_string(distinct.size()) + " distinct towers; the loadout needs " +
                       std::to_string(LoadoutSlots) + " to fill its slots");
    }
    // Without any towers the count above has already said what is wrong, so this second finding is
    // left out.
    if (!towers.empty() && !anyOpenAtStart) {
        report.Add(std::string(TowersFolder), "UnlockStage",
                   "no tower has UnlockStage 0: a new player would start the first stage without a tower");
    }
}

// Takes pointers to the common ModifierPerk part because the hero's perk lists have different
// element types; PointersTo builds the vector. The list name and the position give the path of the
// finding.
void CheckModifierPerks(const ContentIds& ids, const CharacterData& hero, const char* listName,
                        const std::vector<const CharacterData::ModifierPerk*>& perks, Report& report) {
    for (std::size_t i = 0; i < perks.size(); ++i) {
        const std::string field = Report::Index(listName, i);
        const CharacterData::ModifierPerk& perk = *perks[i];
        // A missing name is reported in any case. An unknown name can be judged only when the pack
        // has player parameters, so without them it passes.
        if (perk.Modifier.empty()) {
            report.Add(hero, Report::Member(field, "Modifier"), "names no modifier");
        } else if (ids.HasParameterList && !ids.Modifiers.contains(perk.Modifier)) {
            report.Add(hero, Report::Member(field, "Modifier"), Quoted(perk.Modifier) + " is no modifier of the player parameters");
        }
    }
}

// The hero screens store positions in the list sorted by unlock level, the bonuses read the
// authored list at that position: both agree only when the list is authored in that order.
void CheckPerkOrder(const CharacterData& hero, const char* listName, const std::vector<int>& levels, Report& report) {
    // Compares each level with its direct neighbour, and equal levels are in order. For 1, 5, 3, 4
    // only the third perk is reported, since 4 is not below 3.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string field = Report::Member(Report::Index(listName, i), "_UnlockLevel");
        if (levels[i] < 0) report.Add(hero, field, "must not be negative");
        // The test on i comes first: at 0 the index i - 1 would wrap round to a huge unsigned
        // value.
        if (i > 0 && levels[i] < levels[i - 1]) {
            report.Add(hero, field, "is below the level of the perk before it; perks must be listed by ascending unlock level");
        }
    }
}

// Needs nothing of the perk type but _UnlockLevel. That is why gadgets, which are not passed to
// PointersTo, can go through the same order check as the other lists.
template <class Perk>
std::vector<int> LevelsOf(const std::vector<Perk>& perks) {
    std::vector<int> levels;
    for (const Perk& perk : perks) levels.push_back(perk._UnlockLevel);
    return levels;
}

// The pointers lead into the list that was passed in, so the hero must outlive them and its lists
// must not change meanwhile. Each perk type used here has to convert to ModifierPerk.
template <class Perk>
std::vector<const CharacterData::ModifierPerk*> PointersTo(const std::vector<Perk>& perks) {
    std::vector<const CharacterData::ModifierPerk*> pointers;
    // The loop variable must stay a reference: with a copy, each pointer would refer to an object
    // that is gone after the round.
    for (const Perk& perk : perks) pointers.push_back(&perk);
    return pointers;
}

// A hero passes through the same piece check as a tower, followed by what heroes alone have: the
// special weapon, the perk lists and the gadgets' skills.
void CheckHero(const ContentIds& ids, const CharacterData& hero, Report& report) {
    CheckPiece(hero, "", hero, report);
    // Towers and heroes must not share ids. CheckUniqueIds compares assets of one kind at a time,
    // so this clash has to be found here.
    if (ids.Towers.contains(hero.Id)) report.Add(hero, "Id", Quoted(hero.Id) + " is also the id of a tower");
    // The special weapon fires by its own row once the ultimate perk's level is reached.
    CheckStats(hero, "SpecialWeaponStats", hero.SpecialWeaponStats, report);

    CheckPerkOrder(hero, "Towers", LevelsOf(hero.Towers), report);
    CheckPerkOrder(hero, "Skills", LevelsOf(hero.Skills), report);
    CheckPerkOrder(hero, "Gadgets", LevelsOf(hero.Gadgets), report);
    CheckPerkOrder(hero, "Heroes", LevelsOf(hero.Heroes), report);
    // The ultimate is a single perk with no order to keep, so just its sign is tested.
    if (hero.Ultimate._UnlockLevel < 0) report.Add(hero, "Ultimate._UnlockLevel", "must not be negative");

    // Gadgets are left out of these calls because they refer to a skill instead of a modifier; the
    // loop below checks them.
    CheckModifierPerks(ids, hero, "Towers", PointersTo(hero.Towers), report);
    CheckModifierPerks(ids, hero, "Skills", PointersTo(hero.Skills), report);
    CheckModifierPerks(ids, hero, "Heroes", PointersTo(hero.Heroes), report);
    // The skill set has no "list present" flag, so in a pack without skills every gadget that
    // names one is reported.
    for (std::size_t i = 0; i < hero.Gadgets.size(); ++i) {
        const std::string field = Report::Member(Report::Index("Gadgets", i), "SkillData");
        const std::string& skill = hero.Gadgets[i].SkillData;
        if (skill.empty()) {
            report.Add(hero, field, "names no skill");
        } else if (!ids.Skills.contains(skill)) {
            report.Add(hero, field, Quoted(skill) + " is no skill of the pack");
        }
    }
}

// Follows the pattern of CheckPiece and CheckStats, but a skill's Stats is one structure and not a
// list of rows, so the field paths are written out in full.
void CheckSkill(const SkillData& skill, Report& report) {
    if (skill.Id.empty()) report.Add(skill, "Id", "must not be empty: heroes and the skill bar name skills by it");
    const int placement = static_cast<int>(skill.SkillPlacementType);
    if (placement < 0 || placement > static_cast<int>(SkillData::SkillType::Grid)) {
        report.Add(skill, "SkillPlacementType", "must be 0 (path) or 1 (grid)");
    }
    const int damageType = static_cast<int>(skill.DamageType);
    if (damageType < 0 || damageType > HighestDamageType) report.Add(skill, "DamageType", "must be a damage type from 0 to 6");
    if (skill.SkillObject.empty()) report.Add(skill, "SkillObject", "names no template: the skill could not be placed");
    const SkillData::SkillStats& s = skill.Stats;
    if (s.BaseAmount < 1) report.Add(skill, "Stats.BaseAmount", "must be at least 1 charge");
    // The same rule as for a weapon row: a tick rate of 0 is allowed while the skill deals no tick
    // damage.
    if (s.TickDamage > 0.0f && !(s.TickRate > 0.0f)) {
        report.Add(skill, "Stats.TickRate", "must be above 0 when the skill deals tick damage");
    }
    // The names already carry the "Stats." prefix and go to NotNegative as they are.
    const std::pair<const char*, float> values[] = {
        {"Stats.Damage", s.Damage},         {"Stats.DetectionRange", s.DetectionRange}, {"Stats.TickRate", s.TickRate},
        {"Stats.TickDamage", s.TickDamage}, {"Stats.TickRadius", s.TickRadius},         {"Stats.TickTime", s.TickTime},
        {"Stats.BlastRadius", s.BlastRadius}, {"Stats.HangTime", s.HangTime},           {"Stats.StunTime", s.StunTime},
    };
    for (const auto& [name, value] : values) NotNegative(skill, name, value, report);
    if (s.ShotsPerSpread < 0) report.Add(skill, "Stats.ShotsPerSpread", "must not be negative");
    CheckFormula(skill, "DamageFormula", skill.DamageFormula, report);
    CheckFormula(skill, "RangeFormula", skill.RangeFormula, report);
    CheckFormula(skill, "AmountFormula", skill.AmountFormula, report);
}

// Checks the link from a music asset to its variant. An empty ABData means there is no variant,
// and the asset is skipped.
void CheckMusic(const ContentPack& pack, Report& report) {
    CheckSingleAsset<BackgroundMusicData>(pack, report);
    for (const auto& music : pack.OfType<BackgroundMusicData>()) {
        if (music->ABData.empty()) continue;
        const auto variant = pack.ByPath<BackgroundMusicData>(music->ABData);
        if (!variant) {
            report.Add(*music, "ABData", Quoted(music->ABData) + " is no music asset of the pack");
        } else if (variant->HasLabel(DesignAssetRegistry::AutoLoadLabel) &&
                   !music->HasLabel(DesignAssetRegistry::AutoLoadLabel)) {
            // Reported only when the variant alone has the label. Both assets having it, or just
            // the base, gives no finding here.
            report.Add(*music, "ABData", "the variant carries \"AutoLoad\" and the base does not: the variant would be taken for the base");
        } else if (variant.get() == music.get()) {
            // An asset that names itself has the same labels on both sides, so it cannot match the
            // condition above and arrives here. The pointers are compared, which tests for the
            // same object and not for equal content.
            report.Add(*music, "ABData", "names the asset itself");
        }
    }
}

void CheckFlags(const ContentPack& pack, Report& report) {
    CheckSingleAsset<CountryIconsData>(pack, report);
    for (const auto& flags : pack.OfType<CountryIconsData>()) {
        if (flags->Default.empty()) report.Add(*flags, "Default", "names no flag for unknown countries");
        // Created anew for each asset, so codes are compared within one flag list.
        std::set<std::string> codes;
        for (std::size_t i = 0; i < flags->Icons.size(); ++i) {
            const std::string field = Report::Member(Report::Index("Icons", i), "CountryCode");
            const std::string& code = flags->Icons[i].CountryCode;
            // The casts are required: isalpha has undefined behaviour for negative values, which a
            // plain char can hold for bytes above 127. The size counts bytes, not letters.
            const bool twoLetters = code.size() == 2 && std::isalpha(static_cast<unsigned char>(code[0])) &&
                                    std::isalpha(static_cast<unsigned char>(code[1]));
            if (!twoLetters) {
                report.Add(*flags, field, Quoted(code) + " is no two-letter country code");
                // A malformed code is not entered in the set, so repeating it gives the format
                // finding again and no duplicate finding.
                continue;
            }
            // Codes are compared in upper case: after "DE", an entry "de" counts as a repeat. The
            // message still quotes the code as it was written.
            std::string upper = code;
            for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (!codes.insert(upper).second) report.Add(*flags, field, Quoted(code) + " is listed before; only the first counts");
        }
    }
}

// For each gatcha asset it checks the packs with their weighted options, then the level-up rows,
// then the starting gold.
void CheckGatcha(const ContentPack& pack, Report& report) {
    CheckSingleAsset<GatchaSettings>(pack, report);
    for (const auto& settings : pack.OfType<GatchaSettings>()) {
        std::set<std::string> packIds;
        for (std::size_t i = 0; i < settings->Packs.size(); ++i) {
            const GatchaPackSettings& packSettings = settings->Packs[i];
            const std::string field = Report::Index("Packs", i);
            // The insertion happens inside the condition, and only for an id that is not empty.
            // The first use of an id therefore passes, and each later one is reported.
            if (packSettings.Id.empty() || !packIds.insert(packSettings.Id).second) {
                report.Add(*settings, Report::Member(field, "Id"), "must be a pack id used once");
            }
            if (packSettings.Cost < 0) report.Add(*settings, Report::Member(field, "Cost"), "must not be negative");
            if (packSettings.Amount < 1) report.Add(*settings, Report::Member(field, "Amount"), "must be at least 1 card");
            if (packSettings.Rolls < 0) report.Add(*settings, Report::Member(field, "Rolls"), "must not be negative");
            // A weighted roll over nothing picks nothing.
            float total = 0.0f;
            for (std::size_t o = 0; o < packSettings.Options.size(); ++o) {
                const float weight = packSettings.Options[o].Weight;
                if (weight < 0.0f) {
                    report.Add(*settings, Report::Member(Report::Index(Report::Member(field, "Options"), o), "Weight"),
                               "must not be negative");
                }
                // Negative weights count as 0 so that they do not hide positive ones. Weights of
                // -5 and 3 total 3 and give just the finding for the negative weight; a plain sum
                // of -2 would add a second one about the total.
                total += std::max(weight, 0.0f);
            }
            // Covers a pack without options as well, since its total stays 0.
            if (!(total > 0.0f)) report.Add(*settings, Report::Member(field, "Options"), "must weigh more than 0 in total");
        }
        for (std::size_t i = 0; i < settings->LevelUp.size(); ++i) {
            const GatchaPairValueFormula& levelUp = settings->LevelUp[i];
            const std::string field = Report::Index("LevelUp", i);
            CheckFormula(*settings, Report::Member(field, "LevelUpCards"), levelUp.LevelUpCards, report);
            CheckFormula(*settings, Report::Member(field, "LevelUpCash"), levelUp.LevelUpCash, report);
            // Cash must cost something at the base, while a card count of 0 is accepted.
            if (levelUp.CashBaseValue <= 0) report.Add(*settings, Report::Member(field, "CashBaseValue"), "must be above 0");
            if (levelUp.CardsBaseValue < 0) report.Add(*settings, Report::Member(field, "CardsBaseValue"), "must not be negative");
        }
        if (settings->InitialGold < 0) report.Add(*settings, "InitialGold", "must not be negative");
    }
}

// Works for any asset type with an Id and a Path. The order of the vector decides which asset
// counts as the first holder of an id; the later ones receive the finding, and it names the first
// one's path.
template <class T>
void CheckUniqueIds(const std::vector<std::shared_ptr<T>>& assets, const char* kind, Report& report) {
    std::map<std::string, std::string> firstById;
    for (const auto& asset : assets) {
        // Missing ids are already reported by CheckPiece or CheckSkill; here they would appear as
        // duplicates of each other.
        if (asset->Id.empty()) continue;
        const auto [found, inserted] = firstById.emplace(asset->Id, asset->Path());
        if (!inserted) {
            report.Add(*asset, "Id", Quoted(asset->Id) + " is also the id of the " + kind + " " + found->second +
                                         ".json; lookups find only the first");
        }
    }
}

}  // namespace

// Collects the ids once and passes them to the checks that look up references. The checks read the
// pack and add to the report, and none depends on another's result, so their order only sets the
// order of the findings.
void Check(const ContentPack& pack, ContentReport& report) {
    const ContentIds ids = ContentIds::From(pack);

    const auto towers = pack.OfType<GamePieceData>();
    for (const auto& tower : towers) CheckTower(ids, *tower, report);
    CheckUniqueIds(towers, "tower", report);
    // Runs on the whole list after the single towers, and is called for an empty list too, so a
    // pack without towers is reported as unable to fill the loadout.
    CheckLoadout(towers, report);

    const auto heroes = pack.OfType<CharacterData>();
    for (const auto& hero : heroes) CheckHero(ids, *hero, report);
    CheckUniqueIds(heroes, "hero", report);

    const auto skills = pack.OfType<SkillData>();
    for (const auto& skill : skills) CheckSkill(*skill, report);
    CheckUniqueIds(skills, "skill", report);
    // Skipped for a pack without towers. Otherwise the default skill must exist even if no hero's
    // gadget refers to it.
    if (!towers.empty() && !ids.Skills.contains(DefaultSkillId)) {
        report.Add(std::string(SkillData::FolderName), "",
                   "holds no skill " + Quoted(DefaultSkillId) + ", the skill bar's skill without a hero gadget");
    }

    CheckMusic(pack, report);
    CheckFlags(pack, report);
    CheckGatcha(pack, report);
}

}  // namespace ContentCheckPieces
