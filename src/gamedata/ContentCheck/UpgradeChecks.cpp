// The content checks of the upgrade cards, their templates and solver, and the player
// parameters with their modifier solver.
#include "src/gamedata/ContentCheck/UpgradeChecks.h"

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "src/core/DesignAssetRegistry.h"
#include "src/gamedata/Balance/PlayerParametersData.h"
#include "src/gamedata/Balance/SolverData.h"
#include "src/gamedata/Design/Upgrades/UpgradeData.h"
#include "src/gamedata/Design/Upgrades/UpgradeSolverData.h"
#include "src/gamedata/Design/Upgrades/UpgradeTemplateData.h"

namespace {

using Report = ContentReport;
using Ids = std::set<std::string, std::less<>>;

// The fourteen lowest bits set (16383 = 2^14 - 1). CheckUpgrades masks them away, so whatever bit
// is left over is unknown. A new card kind needs its bit added here, or the cards that use it are
// reported.
constexpr int KnownCardKinds = 16383;  // every CardsParameters bit up to Heal

// The quotes keep an empty id visible in a message, where it shows as ''.
std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Compared as an integer because the data may hold a number outside the enumeration. The count
// itself already fails, since the values start at 0.
bool KnownRarity(UpgradeRarity rarity) {
    const int value = static_cast<int>(rarity);
    return value >= 0 && value < UpgradeRarityCount;
}

// The game reads these types through one asset; a second would be silently ignored.
template <class T>
void CheckSingle(const ContentPack& pack, Report& report) {
    const auto assets = pack.OfType<T>();
    // Starts at the second asset, so none or one reports nothing, while three assets give two
    // entries that both name the first.
    for (std::size_t i = 1; i < assets.size(); ++i) {
        report.Add(*assets[i], "", "a second asset of its type; the game reads only " + assets[0]->Path() + ".json");
    }
}

// Validate's "member: problem" texts as report entries.
void AddValidation(const engine::Asset& asset, const std::vector<std::string>& errors, Report& report) {
    for (const std::string& error : errors) {
        // Only the first ": " splits the text, so a problem that contains another one stays whole:
        // "A: b: c" becomes member "A" and problem "b: c".
        const auto colon = error.find(": ");
        // A text without the separator names no member and is reported against the asset as a
        // whole.
        if (colon == std::string::npos)
            report.Add(asset, "", error);
        else
            report.Add(asset, error.substr(0, colon), error.substr(colon + 2));
    }
}

// Checks each card on its own and against the others, and returns the ids that the template and
// solver checks resolve their references against.
Ids CheckUpgrades(const ContentPack& pack, Report& report) {
    const auto upgrades = pack.OfType<UpgradeData>();
    // Needs a pass of its own: one labelled upgrade changes how all the others are judged, so this
    // must be settled before the main loop reports on the first.
    bool anyAutoLoad = false;
    for (const auto& upgrade : upgrades)
        anyAutoLoad = anyAutoLoad || upgrade->HasLabel(DesignAssetRegistry::AutoLoadLabel);

    Ids ids;
    // Maps an id to the file that used it first, so that a duplicate can name its rival.
    std::map<std::string, std::string, std::less<>> files;
    for (const auto& upgrade : upgrades) {
        // Empty ids stay out of the map, so two cards without an id are both reported as empty,
        // not as duplicates.
        if (upgrade->Id.empty()) {
            report.Add(*upgrade, "Id", "empty id");
        } else if (auto [at, added] = files.emplace(upgrade->Id, upgrade->Path()); !added) {
            // A failed emplace leaves the earlier entry in place, so a third file with the same id
            // is also told of the first one.
            report.Add(*upgrade, "Id", "id " + Quoted(upgrade->Id) + " is also used by " + at->second + ".json");
        }
        ids.insert(upgrade->Id);

        // Once the registry holds upgrades the game looks nowhere else, and without it only in the folder.
        if (anyAutoLoad && !upgrade->HasLabel(DesignAssetRegistry::AutoLoadLabel)) {
            report.Add(*upgrade, "",
                       "lacks the label \"AutoLoad\" that the other upgrades carry, so the game never sees it");
        } else if (!anyAutoLoad && upgrade->Folder() != UpgradeData::FilesFolder) {
            report.Add(*upgrade, "", "outside the folder \"Upgrades\", so the game never sees it");
        }

        // Fresh for each upgrade, since a rarity may be given only once per card but recurs across
        // cards.
        std::set<int> rarities;
        for (std::size_t i = 0; i < upgrade->RarityValues.size(); ++i) {
            const UpgradeRarityValues& values = upgrade->RarityValues[i];
            const std::string field = Report::Index("RarityValues", i);
            if (!KnownRarity(values.CardRarity)) {
                // Unknown rarities never enter the set, so a repeated one is reported as unknown
                // each time and not as a duplicate.
                report.Add(*upgrade, Report::Member(field, "CardRarity"),
                           "unknown rarity " + std::to_string(static_cast<int>(values.CardRarity)));
            } else if (!rarities.insert(static_cast<int>(values.CardRarity)).second) {
                report.Add(*upgrade, Report::Member(field, "CardRarity"), "rarity given twice; only the first counts");
            }
            // The finite test is needed beside the sign test, because NaN < 0 is false and would
            // pass. A factor of exactly 0 is accepted.
            if (!std::isfinite(values.EnemyHPFactor) || values.EnemyHPFactor < 0.0f) {
                report.Add(*upgrade, Report::Member(field, "EnemyHPFactor"), "must be a number of 0 or more");
            }
        }
        const int kinds = static_cast<int>(upgrade->UpgradeParameters);
        // For example, 16384 keeps its bit after the mask and is reported, while 16383 leaves 0
        // and passes, as does a card with no kind at all.
        if (kinds < 0 || (kinds & ~KnownCardKinds) != 0) {
            // An unknown kind is never in the include mask, so the card could never be offered.
            report.Add(*upgrade, "UpgradeParameters", "unknown card kinds in " + std::to_string(kinds));
        }
    }
    return ids;
}

// Gives an empty id no exemption, so a caller for which empty has a meaning must skip it first, as
// the card slots in CheckTemplates do.
void CheckUpgradeId(const engine::Asset& asset, const std::string& field, const std::string& id, const Ids& upgrades,
                    Report& report) {
    if (!upgrades.contains(id)) report.Add(asset, field, "no upgrade has the id " + Quoted(id));
}

void CheckTemplates(const ContentPack& pack, const Ids& upgrades, Report& report) {
    // Extra assets are reported here but still checked in full by the loop below.
    CheckSingle<UpgradeTemplateData>(pack, report);
    for (const auto& data : pack.OfType<UpgradeTemplateData>()) {
        AddValidation(*data, data->Validate(), report);
        // Pairs each member name with its list, so one loop covers both and the name can start the
        // reported field path. The lists are held by pointer and not copied; data keeps them
        // alive.
        const std::pair<std::string_view, const std::vector<TemplateData>*> sets[] = {
            {UpgradeTemplateData::ClaimAllMember, &data->_claimAllTemplateDatas},
            {UpgradeTemplateData::EpicCardsMember, &data->_epicCardsTemplateDatas}};
        for (const auto& [member, set] : sets) {
            for (std::size_t i = 0; i < set->size(); ++i) {
                const auto& slots = (*set)[i].CardSlots;
                for (std::size_t j = 0; j < slots.size(); ++j) {
                    // A slot without an id stands for the first upgrade left, by design.
                    if (slots[j].UpgradeId.empty()) continue;
                    // Built from the inside out: the set's entry i, its CardSlots, slot j, then
                    // the UpgradeId in it.
                    const std::string field = Report::Member(
                        Report::Index(Report::Member(Report::Index(member, i), "CardSlots"), j), "UpgradeId");
                    CheckUpgradeId(*data, field, slots[j].UpgradeId, upgrades, report);
                }
            }
        }
        // Only a shortage is reported; more sprites than rarities pass.
        if (data->_rarityBackgroundSprites.size() < static_cast<std::size_t>(UpgradeRarityCount)) {
            report.Add(*data, "_rarityBackgroundSprites",
                       "one sprite per rarity (5) is needed, there are " +
                           std::to_string(data->_rarityBackgroundSprites.size()));
        }
        for (std::size_t i = 0; i < data->_cardRarityShortcuts.size(); ++i) {
            if (!KnownRarity(data->_cardRarityShortcuts[i].CardRarity)) {
                report.Add(*data, Report::Member(Report::Index("_cardRarityShortcuts", i), "CardRarity"),
                           "unknown rarity");
            }
        }
        for (std::size_t i = 0; i < data->_cardTypeShortcuts.size(); ++i) {
            // Unlike a card slot, a shortcut has no meaning for an empty id, so it goes to the
            // lookup like any other.
            CheckUpgradeId(*data, Report::Member(Report::Index("_cardTypeShortcuts", i), "UpgradeId"),
                           data->_cardTypeShortcuts[i].UpgradeId, upgrades, report);
        }
    }
}

// The ids that the two solver checks resolve against. Listed tells a pack without player
// parameters, where references cannot be judged, from one whose lists are empty, where each
// reference is reported as unresolved.
struct ParameterIds {
    bool Listed = false;  // the pack holds the player parameters
    Ids Attributes;
    Ids Modifiers;
};

ParameterIds CheckParameters(const ContentPack& pack, Report& report) {
    CheckSingle<PlayerParametersData>(pack, report);
    ParameterIds ids;
    // Reads only the first asset, as the game does; CheckSingle has already reported the others.
    // Without one, Listed stays false and both sets stay empty.
    if (auto parameters = pack.First<PlayerParametersData>()) {
        AddValidation(*parameters, parameters->Validate(), report);
        ids.Listed = true;
        for (const auto& attribute : parameters->PrimaryAttributes) ids.Attributes.insert(attribute.Id);
        for (const auto& modifier : parameters->Modifiers) ids.Modifiers.insert(modifier.Id);
    }
    return ids;
}

void CheckModifierId(const engine::Asset& asset, const std::string& field, const std::string& id,
                     const ParameterIds& parameters, Report& report) {
    // An empty id is wrong whatever the parameters hold, so it is reported even when the pack has
    // none.
    if (id.empty()) {
        report.Add(asset, field, "empty modifier id");
    } else if (parameters.Listed && !parameters.Modifiers.contains(id)) {
        report.Add(asset, field, "no modifier of the player parameters has the id " + Quoted(id));
    }
}

void CheckUpgradeSolver(const ContentPack& pack, const Ids& upgrades, const ParameterIds& parameters, Report& report) {
    CheckSingle<UpgradeSolverData>(pack, report);
    for (const auto& solver : pack.OfType<UpgradeSolverData>()) {
        // Fresh for each asset, so the same upgrade in two solver assets is not called a
        // duplicate.
        Ids seen;
        for (std::size_t i = 0; i < solver->Solvers.size(); ++i) {
            const auto& entry = solver->Solvers[i];
            const std::string field = Report::Index("Solvers", i);
            CheckUpgradeId(*solver, Report::Member(field, "UpgradeId"), entry.UpgradeId, upgrades, report);
            // Independent of the lookup above: an unknown id listed twice is reported as unknown
            // both times and as repeated the second time.
            if (!seen.insert(entry.UpgradeId).second) {
                report.Add(*solver, Report::Member(field, "UpgradeId"),
                           "upgrade given twice; only the first entry counts");
            }
            CheckModifierId(*solver, Report::Member(field, "ModifierId"), entry.ModifierId, parameters, report);
        }
    }
}

void CheckModifierSolver(const ContentPack& pack, const ParameterIds& parameters, Report& report) {
    CheckSingle<SolverData>(pack, report);
    for (const auto& solver : pack.OfType<SolverData>()) {
        Ids seen;
        for (std::size_t i = 0; i < solver->Solvers.size(); ++i) {
            const SolverActionData& entry = solver->Solvers[i];
            const std::string field = Report::Index("Solvers", i);
            CheckModifierId(*solver, Report::Member(field, "ModifierId"), entry.ModifierId, parameters, report);
            // Empty ids are counted too, so a second empty entry is reported both as empty and as
            // given twice.
            if (!seen.insert(entry.ModifierId).second) {
                report.Add(*solver, Report::Member(field, "ModifierId"),
                           "modifier given twice; only the first entry counts");
            }
            const std::string action = Report::Member(field, "SolverData");
            const std::string& attribute = entry.SolverData.PrimaryAttribute;
            if (attribute.empty()) {
                report.Add(*solver, Report::Member(action, "PrimaryAttribute"),
                           "empty attribute id; the modifier never folds");
            } else if (parameters.Listed && !parameters.Attributes.contains(attribute)) {
                report.Add(*solver, Report::Member(action, "PrimaryAttribute"),
                           "no primary attribute of the player parameters has the id " + Quoted(attribute));
            }
            // Data may hold any integer here, so the value is compared with each action by name.
            // An action added to the enumeration must be added to this test as well, or its
            // entries are reported.
            const auto kind = entry.SolverData.Action;
            if (kind != SolverActionData::ActionType::Addition &&
                kind != SolverActionData::ActionType::PercentageAddition) {
                report.Add(*solver, Report::Member(action, "Action"),
                           "unknown action " + std::to_string(static_cast<int>(kind)) + "; the modifier would vanish");
            }
        }
    }
}

}  // namespace

// Order matters: CheckUpgrades must run before the template and solver checks that take its ids,
// and CheckParameters before both solver checks. Findings only accumulate in the report; no check
// stops the ones after it.
void CheckUpgradeAndParameterContent(const ContentPack& pack, ContentReport& report) {
    const Ids upgrades = CheckUpgrades(pack, report);
    CheckTemplates(pack, upgrades, report);
    const ParameterIds parameters = CheckParameters(pack, report);
    CheckUpgradeSolver(pack, upgrades, parameters, report);
    CheckModifierSolver(pack, parameters, report);
}
