// UpgradeTemplateData: the template choice, the short ids, and the design checks that keep the
// choice from searching without end.
#include "src/gamedata/Design/Upgrades/UpgradeTemplateData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "engine/core/Console.h"
#include "engine/text/Text.h"
#include "src/core/BetterRandom.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Pieces/EnumFlagsHelper.h"

// Chooses a card template by narrowing a list in steps: GetTemplate filters one of the two sets
// with _Candidates, narrows it by tier with _TierList and by conditions with _MatchConditions, and
// lets _PickWeighted draw one. The lists in between hold pointers into the asset's own vectors, so
// those must not change during a choice. Validate replays the same candidate and tier filters over
// the design data, so changing a filter also changes what counts as a design error. The sprite and
// id methods stand apart and read the lookup tables.
std::shared_ptr<UpgradeTemplateData> UpgradeTemplateData::GetFile() {
    return ResourceHandler<UpgradeTemplateData>::GetItem(ResourcePath);
}

// The factor multiplies each template's own weight, not the tier as a whole: a tier 2 template of
// weight 2 counts 90, and two tier 4 templates of weight 1 count 5 each, 10 together.
int UpgradeTemplateData::GetWeightTierFactor(const TemplateData& templateData) {
    switch (templateData.TemplateTier) {
        case 1: return 15;
        case 2: return 45;
        case 3: return 35;
        case 4: return 5;
        default: return 1;
    }
}

// Compares each pair of slots once. Rarity plays no part, so the same upgrade at two rarities is a
// repeat, and so are two slots with empty ids.
bool UpgradeTemplateData::_HasNoDuplicateUpgrades(const TemplateData& templateData) {
    const auto& slots = templateData.CardSlots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        for (std::size_t j = i + 1; j < slots.size(); ++j) {
            if (slots[i].UpgradeId == slots[j].UpgradeId) return false;
        }
    }
    return true;
}

// One excluded slot rejects the whole template; an empty excluded list rejects nothing.
bool UpgradeTemplateData::_MatchLayout(const TemplateData& templateData, const std::vector<std::string>& excluded) {
    for (const SlotParametersData& slot : templateData.CardSlots) {
        if (std::find(excluded.begin(), excluded.end(), slot.UpgradeId) != excluded.end()) return false;
    }
    return true;
}

bool UpgradeTemplateData::_CompareTemplates(const TemplateData& a, const TemplateData& b) {
    // Templates of other slot counts never compare equal (the loader admits only three slots).
    if (a.CardSlots.size() != b.CardSlots.size()) return false;
    // Slot order matters: the same three cards in another order make a different template.
    for (std::size_t i = 0; i < a.CardSlots.size(); ++i) {
        if (a.CardSlots[i].UpgradeId != b.CardSlots[i].UpgradeId) return false;
        if (a.CardSlots[i].CardRarity != b.CardSlots[i].CardRarity) return false;
    }
    return a.TemplateTier == b.TemplateTier;
}

std::vector<TemplateData> UpgradeTemplateData::_GetTemplateListByTier(const std::vector<TemplateData>& templates,
                                                                      int tier) {
    std::vector<TemplateData> result;
    for (const TemplateData& t : templates) {
        if (t.TemplateTier > tier) result.push_back(t);
    }
    return result;
}

// Applies the filters that are never relaxed. Tier and wanted conditions are left to _TierList and
// _MatchConditions, which can fall back when nothing fits.
bool UpgradeTemplateData::_IsCandidate(const TemplateData& t, const TemplateParameters& p, bool allowDuplicates,
                                       bool excludeTemplate) {
    if (!allowDuplicates && !_HasNoDuplicateUpgrades(t)) return false;
    if (!_MatchLayout(t, p.Exclude)) return false;
    if (p.Stage < t.UnlockStage) return false;
    // Template bounds count waves from 1, the parameters from 0.
    const long long wave = static_cast<long long>(p.Wave) + 1;
    // Both bounds are inclusive. With WaveMin 3 and WaveMax 5, parameter waves 2 to 4 pass, as
    // they count as 3 to 5 here, and 5 fails as wave 6.
    if (wave < t.WaveMin) return false;
    if (t.WaveMax >= 1 && wave > t.WaveMax) return false;
    // Without a template on screen there is nothing to tell apart.
    if (excludeTemplate && p.ExcludeTemplate && _CompareTemplates(t, *p.ExcludeTemplate)) return false;
    return true;
}

UpgradeTemplateData::TemplateList UpgradeTemplateData::_Candidates(const std::vector<TemplateData>& set,
                                                                   const TemplateParameters& p, bool allowDuplicates,
                                                                   bool excludeTemplate) {
    TemplateList candidates;
    // The loop variable must stay a reference: the address stored is that of the element in set,
    // and the address of a copy would dangle after each pass.
    for (const TemplateData& t : set) {
        if (_IsCandidate(t, p, allowDuplicates, excludeTemplate)) candidates.push_back(&t);
    }
    return candidates;
}

// For tiers 1, 2, 2 and 4, tier 1 keeps both 2s and the 4, tier 2 keeps just the 4, and tier 4,
// with nothing above it, falls back to the highest tier and keeps the 4 as well. The result is
// empty only for empty candidates.
UpgradeTemplateData::TemplateList UpgradeTemplateData::_TierList(const TemplateList& candidates, int tier) {
    // Lowering the tier one step at a time until some template lies above it ends at the
    // highest tier present; that tier is taken at once, which also cannot run below INT_MIN.
    bool anyAbove = false;
    int highest = std::numeric_limits<int>::min();
    for (const TemplateData* t : candidates) {
        anyAbove = anyAbove || t->TemplateTier > tier;
        highest = std::max(highest, t->TemplateTier);
    }
    TemplateList list;
    for (const TemplateData* t : candidates) {
        if (anyAbove ? t->TemplateTier > tier : t->TemplateTier == highest) list.push_back(t);
    }
    return list;
}

// Tries the full wish first and gives up one flag per round. Wanting Normal, Coins and Discount (1
// + 8 + 16 = 25) without a match goes on with 9, then with 1. Each round returns or clears a flag,
// so the loop ends after at most four drops.
UpgradeTemplateData::TemplateList UpgradeTemplateData::_MatchConditions(const TemplateList& tierList,
                                                                        TemplateConditions wanted) {
    static constexpr TemplateConditions DropOrder[] = {TemplateConditions::Discount, TemplateConditions::Coins,
                                                       TemplateConditions::Skill, TemplateConditions::Heal};
    while (true) {
        // Also reached when the last wanted flag has been dropped: wanting only Coins goes from 8
        // to 0, and then the whole tier list is offered.
        if (wanted == TemplateConditions::None) return tierList;
        TemplateList taken;
        for (const TemplateData* t : tierList) {
            // A template without conditions never counts as a match; it can be offered only where
            // the whole tier list is returned.
            if (t->TemplateConditions != TemplateConditions::None &&
                EnumFlagsHelper::ContainsFlag(t->TemplateConditions, wanted)) {
                taken.push_back(t);
            }
        }
        if (!taken.empty()) return taken;
        bool dropped = false;
        for (TemplateConditions flag : DropOrder) {
            if (EnumFlagsHelper::ContainsFlag(wanted, flag)) {
                wanted = wanted & ~flag;
                dropped = true;
                // Stops after one flag so that the smaller wish is tried before another is given
                // up.
                break;
            }
        }
        if (!dropped) {
            // Only Normal (or an unknown bit) is left and no template has it: the design data
            // promise such a template, so this is a data fault; offer the whole tier list
            // rather than searching for ever.
            engine::Console::Warning("UpgradeTemplateData: no card template of the tier has the condition Normal");
            return tierList;
        }
    }
}

// Draws a point between 0 and the sum of the weights and takes the template whose stretch holds
// it. With counts of 15 and 45 the total is 60: a draw of 10 takes the first, and 20 passes 15 and
// takes the second.
const TemplateData& UpgradeTemplateData::_PickWeighted(const TemplateList& taken, const TemplateList& tierList) {
    float total = 0.0f;
    for (const TemplateData* t : taken) total += t->weight * static_cast<float>(GetWeightTierFactor(*t));
    const float r = BetterRandom::Range(0.0f, total);
    float running = 0.0f;
    for (const TemplateData* t : taken) {
        // Adds the same terms in the same order as the total, so that rounding affects both sums
        // alike.
        running += t->weight * static_cast<float>(GetWeightTierFactor(*t));
        if (r <= running) return *t;
    }
    // Reached when no running sum covers the draw. It ignores weights and conditions, and tierList
    // must not be empty.
    return *tierList[static_cast<std::size_t>(BetterRandom::Range(0, static_cast<int>(tierList.size())))];
}

std::optional<TemplateData> UpgradeTemplateData::GetTemplate(const TemplateParameters& templateParameters, bool ping,
                                                             int tier, bool allowDuplicates,
                                                             bool excludeTemplate) const {
    const auto& set = ping ? _claimAllTemplateDatas : _epicCardsTemplateDatas;
    const TemplateList candidates = _Candidates(set, templateParameters, allowDuplicates, excludeTemplate);
    // Stopping here also guarantees the later steps a list with at least one template, which the
    // fallback index in _PickWeighted relies on.
    if (candidates.empty()) {
        // Lowering the tier would never end here; the caller shows no offer instead.
        engine::Console::Warning(
            engine::Text::Format(NoTemplateMessage, templateParameters.Stage, templateParameters.Wave + 1));
        return std::nullopt;
    }
    const TemplateList tierList = _TierList(candidates, tier);
    const TemplateList taken = _MatchConditions(tierList, templateParameters.CardParameters);
    // The tier list goes along for the fallback draw. The chosen template is copied into the
    // result, so the caller holds no pointer into the asset.
    return _PickWeighted(taken, tierList);
}

std::string UpgradeTemplateData::GetRaritySprite(UpgradeRarity rarity) const {
    // Signed and wide, so that a negative rarity is caught before the conversion to an unsigned
    // index.
    const auto index = static_cast<long long>(rarity);
    if (index < 0 || index >= static_cast<long long>(_rarityBackgroundSprites.size())) return {};
    return _rarityBackgroundSprites[static_cast<std::size_t>(index)];
}

// With made-up shortcuts "R" for the rarity and "DMG" for the upgrade the id is "R_DMG"; without
// the rarity entry it is "DMG", without the upgrade entry "R_". The first matching entry wins in
// both tables.
std::string UpgradeTemplateData::GetCardId(std::string_view type, UpgradeRarity rarity) const {
    std::string id;
    for (const CardIdRarity& entry : _cardRarityShortcuts) {
        if (entry.CardRarity == rarity) {
            id = entry.ShortCut + "_";
            break;
        }
    }
    for (const CardIdType& entry : _cardTypeShortcuts) {
        if (entry.UpgradeId == type) {
            id += entry.ShortCut;
            break;
        }
    }
    return id;
}

// The separator is the same as inside a card id, so three complete cards give six parts joined by
// "_". A card with neither shortcut leaves an empty part.
std::string UpgradeTemplateData::GetTemplateId(const TemplateData& templateData) const {
    std::string id;
    for (std::size_t i = 0; i < templateData.CardSlots.size(); ++i) {
        if (i > 0) id += "_";
        id += GetCardId(templateData.CardSlots[i].UpgradeId, templateData.CardSlots[i].CardRarity);
    }
    return id;
}

namespace {

// False for an empty list, so callers check for emptiness first to report the two faults apart.
bool HasNormal(const std::vector<const TemplateData*>& list) {
    return std::any_of(list.begin(), list.end(), [](const TemplateData* t) {
        return EnumFlagsHelper::ContainsFlag(t->TemplateConditions, TemplateConditions::Normal);
    });
}

std::string At(std::string_view member, std::size_t index) {
    return std::string(member) + "[" + std::to_string(index) + "]";
}

std::string Where(int stage, int wave) { return "stage " + std::to_string(stage) + ", wave " + std::to_string(wave); }

}  // namespace

// Checks each template's own fields, then replays fresh offers and rerolls at sample stages and
// waves. Errors are appended, and a bad field does not stop the later checks.
void UpgradeTemplateData::_ValidateSet(const std::vector<TemplateData>& set, std::string_view member,
                                       std::vector<std::string>& errors) {
    if (set.empty()) {
        errors.push_back(std::string(member) + ": no card templates");
        return;
    }
    for (std::size_t i = 0; i < set.size(); ++i) {
        const TemplateData& t = set[i];
        if (t.CardSlots.size() != TemplateData::SlotCount) {
            errors.push_back(At(member, i) + ".CardSlots: a template has exactly 3 card slots, this one has " +
                             std::to_string(t.CardSlots.size()));
        }
        // The finiteness test is needed besides the comparison, because NaN < 0 is false; a NaN or
        // infinite weight would spoil the sums in _PickWeighted.
        if (!std::isfinite(t.weight) || t.weight < 0.0f) {
            errors.push_back(At(member, i) + ".weight: must be a number of 0 or more");
        }
        for (std::size_t j = 0; j < t.CardSlots.size(); ++j) {
            const int rarity = static_cast<int>(t.CardSlots[j].CardRarity);
            if (rarity < 0 || rarity >= UpgradeRarityCount) {
                errors.push_back(At(member, i) + ".CardSlots[" + std::to_string(j) + "].CardRarity: unknown rarity " +
                                 std::to_string(rarity));
            }
        }
    }

    // The offers differ only where a template's stage or wave bounds start or end, so one
    // stage and wave of each stretch stands for all of it (waves from 1, as in the bounds).
    std::set<int> stages{0};
    // A template with WaveMin 3 and WaveMax 5 leads to the waves 1, 3 and 6, which stand for 1 to
    // 2, 3 to 5, and 6 onwards.
    std::set<int> waves{1};
    for (const TemplateData& t : set) {
        if (t.UnlockStage > 0) stages.insert(t.UnlockStage);
        if (t.WaveMin > 1) waves.insert(t.WaveMin);
        // WaveMax is inclusive, so the next stretch starts one later. INT_MAX is left out because
        // adding 1 would overflow, and no later int wave exists.
        if (t.WaveMax >= 1 && t.WaveMax < std::numeric_limits<int>::max()) waves.insert(t.WaveMax + 1);
    }
    // One report per kind of fault keeps a broken list from flooding the log.
    bool reportedEmpty = false, reportedNormal = false, reportedReroll = false;
    for (int stage : stages) {
        for (int wave : waves) {
            TemplateParameters p;
            p.Stage = stage;
            // Back to counting from 0, since _IsCandidate adds the 1 again.
            p.Wave = wave - 1;
            // Without repeated upgrades, so that the answer holds whatever the card screen allows.
            const TemplateList candidates = _Candidates(set, p, false, false);
            if (candidates.empty()) {
                if (!reportedEmpty) {
                    errors.push_back(std::string(member) + ": no template can be offered at " + Where(stage, wave) +
                                     " (each is locked, outside its waves or repeats an upgrade)");
                }
                reportedEmpty = true;
                continue;
            }
            // Tier -1 lies below the tiers in use, so templates of tiers 1 to 4 all stay in the
            // list.
            if (!reportedNormal && !HasNormal(_TierList(candidates, -1))) {
                errors.push_back(std::string(member) + ": at " + Where(stage, wave) +
                                 " no template of the offered tiers has the condition Normal");
                reportedNormal = true;
            }
            // Takes each candidate in turn as the offer on screen and asks what a reroll could
            // show instead.
            for (const TemplateData* current : candidates) {
                // Leaves only this inner loop; the remaining stages and waves are still checked
                // for the other two kinds of fault.
                if (reportedReroll) break;
                p.ExcludeTemplate = *current;
                const TemplateList others = _Candidates(set, p, false, true);
                // The pointer leads into set's own storage, so the difference is the template's
                // index in the authored list.
                const std::string at = At(member, static_cast<std::size_t>(current - set.data()));
                if (others.empty()) {
                    errors.push_back(at + ": a reroll at " + Where(stage, wave) + " finds no other template");
                    reportedReroll = true;
                } else if (!HasNormal(_TierList(others, current->TemplateTier))) {
                    errors.push_back(at + ": a reroll at " + Where(stage, wave) +
                                     " reaches no template with the condition Normal");
                    reportedReroll = true;
                }
            }
        }
    }
}

// Both sets are checked even if the first has errors, and the member names passed along start each
// message. An empty result means no error was found.
std::vector<std::string> UpgradeTemplateData::Validate() const {
    std::vector<std::string> errors;
    _ValidateSet(_claimAllTemplateDatas, ClaimAllMember, errors);
    _ValidateSet(_epicCardsTemplateDatas, EpicCardsMember, errors);
    return errors;
}
