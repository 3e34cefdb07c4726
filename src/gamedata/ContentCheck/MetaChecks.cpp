// The content checks of rewards and the meta settings (player levels, pass, quests, calendars,
// roulette, skill tree, time vault, gift codes, popup effect, feature list), and the pack's ids.
#include <algorithm>
#include <map>
#include <string>

#include "src/core/CurrenciesData.h"
#include "src/gamedata/Design/Rivals/AIPersonality.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/ContentCheck/LevelAndMetaChecks.h"
#include "src/gamedata/Design/Meta/FeaturesSettings.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Design/Meta/GatchaSettings.h"
#include "src/gamedata/Design/Meta/GeneralSettings.h"
#include "src/gamedata/Design/Meta/IconsData.h"
#include "src/gamedata/Design/Meta/LevelsData.h"
#include "src/gamedata/Design/Meta/PassSettings.h"
#include "src/gamedata/Balance/PlayerParametersData.h"
#include "src/gamedata/Design/Meta/Quests.h"
#include "src/gamedata/Design/Meta/RedeemRewardData.h"
#include "src/gamedata/Design/Meta/RewardSchedule.h"
#include "src/gamedata/Design/Meta/RouletteSettings.h"
#include "src/gamedata/Design/Pieces/SkillData.h"
#include "src/gamedata/Design/Meta/SkillTreeSettings.h"
#include "src/gamedata/Design/Meta/TimeVaultSettings.h"

namespace {

using Report = ContentReport;

// Level-up loops repeat while the experience covers the next requirement; the levels checked
// for a requirement above 0 reach well past any player's level.
constexpr int CheckedPlayerLevels = 200;

// The view is copied into a string before the quotes are joined on. An empty text comes out as a
// bare pair of quotes, so a message about a missing id still shows that the value was empty.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Works in two stages: the numbers that drive the experience curve first, then the rewards paid on
// level-up. A bad curve does not stop the reward checks, so one run reports both.
void CheckLevels(const ContentIds& ids, const LevelsData& levels, Report& report) {
    // Written as a negated comparison so that NaN is rejected too; a plain "<= 0" would be false
    // for NaN and let it pass.
    if (!(levels.LevelBaseExp > 0.0f)) report.Add(levels, "LevelBaseExp", "must be above 0");
    CheckFormula(levels, "ExpGrowthFormula", levels.ExpGrowthFormula, report);
    // A requirement of 0 would let one grant of experience raise the level without end.
    for (int level = 1; level <= CheckedPlayerLevels; ++level) {
        // Asks the asset for the final requirement instead of judging the formula's parameters, so
        // any mix of base, growth and rounding that ends at 0 or below is caught, whichever field
        // caused it.
        if (levels.GetRequiredExpForLevel(level) <= 0) {
            report.Add(levels, "ExpGrowthFormula",
                       "level " + std::to_string(level) + " would need no experience; every level must need more than 0");
            // Stops at the first bad level. A curve that is flat at 0 would otherwise add up to
            // 200 findings with a single cause.
            break;
        }
    }
    if (levels.DefaultRewardMultiplier < 0.0f) report.Add(levels, "DefaultRewardMultiplier", "must not be negative");
    // The default reward and the per-level rewards share one reward check; the differing field
    // paths tell the author which list holds the bad entry.
    CheckRewards(ids, levels, "DefaultReward.Rewards", levels.DefaultReward.Rewards, report);
    for (std::size_t i = 0; i < levels.LevelsRewards.size(); ++i) {
        CheckRewards(ids, levels, Report::Member(Report::Index("LevelsRewards", i), "Rewards"),
                     levels.LevelsRewards[i].Rewards, report);
    }
}

// PointsPerLevel sets the number of pass levels, and both reward tracks are measured against it.
// With three entries there and two gold rewards, GoldRewards is reported as holding 2 rewards for
// 3 pass levels, and those two rewards are still checked one by one.
void CheckPass(const ContentIds& ids, const PassSettings& pass, Report& report) {
    if (pass.PointsPerLevel.empty()) report.Add(pass, "PointsPerLevel", "must hold at least one pass level");
    for (std::size_t i = 0; i < pass.PointsPerLevel.size(); ++i) {
        // Pass levels are climbed in a loop while the points cover the next level.
        if (pass.PointsPerLevel[i] <= 0) report.Add(pass, Report::Index("PointsPerLevel", i), "must be above 0");
    }
    // The pairs hold pointers into the pass, so no reward list is copied; they are used only while
    // this function runs and the pass stays alive.
    const std::pair<const char*, const std::vector<RewardData>*> tracks[] = {{"FreeRewards", &pass.FreeRewards},
                                                                             {"GoldRewards", &pass.GoldRewards}};
    for (const auto& [name, rewards] : tracks) {
        // Tests for inequality, not for "too few": a reward beyond the last pass level is reported
        // as well as a missing one.
        if (rewards->size() != pass.PointsPerLevel.size()) {
            report.Add(pass, name,
                       "holds " + std::to_string(rewards->size()) + " rewards for " +
                           std::to_string(pass.PointsPerLevel.size()) + " pass levels; each level needs one");
        }
        CheckRewards(ids, pass, name, *rewards, report);
    }
}

// The caller owns seenIds and hands the same map to each quest list, so an id must be unique
// across daily quests, weekly quests and achievements together. The map's value is the field path
// where the id was first met, which the duplicate message quotes.
void CheckQuestList(const ContentIds& ids, const Quests& quests, const char* listName,
                    const std::vector<Quests::QuestData>& list, std::map<std::string, std::string>& seenIds,
                    Report& report) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Quests::QuestData& quest = list[i];
        const std::string field = Report::Index(listName, i);
        // An empty id takes this branch and does not enter the map. Two quests without ids
        // therefore get two "must not be empty" findings, not one of those and a confusing
        // duplicate.
        if (quest.Id.empty()) {
            report.Add(quests, Report::Member(field, "Id"), "must not be empty: it keys the quest's done mark");
        } else if (auto [at, fresh] = seenIds.emplace(quest.Id, field); !fresh) {
            // A failed emplace leaves the stored entry as it was, so a third use of an id is again
            // reported against the first place and not against the second.
            report.Add(quests, Report::Member(field, "Id"), Quoted(quest.Id) + " is already the id of " + at->second);
        }
        if (quest.QuestKey.empty()) report.Add(quests, Report::Member(field, "QuestKey"), "names no counter");
        if (quest.TargetAmount <= 0) report.Add(quests, Report::Member(field, "TargetAmount"), "must be above 0");
        // A quest may give 0 stars, unlike the star steps in CheckStarList, where 0 is an error.
        if (quest.StarAmount < 0) report.Add(quests, Report::Member(field, "StarAmount"), "must not be negative");
        // The empty record stands for a quest that pays only its stars.
        if (!(quest.Reward == RewardData{})) CheckReward(ids, quests, Report::Member(field, "Reward"), quest.Reward, report);
    }
}

// Serves both the daily and the weekly star steps. A step with an empty reward list gives no
// finding here, because CheckRewards only looks at entries that exist.
void CheckStarList(const ContentIds& ids, const Quests& quests, const char* listName,
                   const std::vector<Quests::QuestStarsData>& list, Report& report) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string field = Report::Index(listName, i);
        if (list[i].Stars <= 0) report.Add(quests, Report::Member(field, "Stars"), "must be above 0");
        CheckRewards(ids, quests, Report::Member(field, "Rewards"), list[i].Rewards, report);
    }
}

void CheckQuests(const ContentPack& pack, const ContentIds& ids, const Quests& quests, Report& report) {
    // Lives for one quest set only: the same id in two different Quests assets is not a clash
    // here.
    std::map<std::string, std::string> seenIds;
    CheckQuestList(ids, quests, "Daily", quests.Daily, seenIds, report);
    CheckQuestList(ids, quests, "Weekly", quests.Weekly, seenIds, report);
    CheckQuestList(ids, quests, "Achievements", quests.Achievements, seenIds, report);
    CheckStarList(ids, quests, "DailyStars", quests.DailyStars, report);
    CheckStarList(ids, quests, "WeeklyStars", quests.WeeklyStars, report);
    // Each selection lists positions in the Daily list, not quest ids, so removing or adding a
    // daily quest can put these numbers out of range.
    for (std::size_t d = 0; d < quests.DailySelectionInfo.size(); ++d) {
        const auto& selection = quests.DailySelectionInfo[d].Quests;
        for (std::size_t q = 0; q < selection.size(); ++q) {
            // With 5 daily quests, 0 to 4 pass while -1 and 5 are reported. The size is cast to
            // int to keep the comparison signed; compared with an unsigned size, a negative index
            // would turn into a huge number.
            if (selection[q] < 0 || selection[q] >= static_cast<int>(quests.Daily.size())) {
                report.Add(quests, Report::Index(Report::Member(Report::Index("DailySelectionInfo", d), "Quests"), q),
                           "index " + std::to_string(selection[q]) + " is outside the " +
                               std::to_string(quests.Daily.size()) + " daily quests");
            }
        }
    }
    // An empty name means that no other quest set is referred to and is accepted. This lookup by
    // path is the reason the function needs the pack as well as the collected ids.
    if (!quests.SeasonPassQuests.empty() && !pack.ByPath<Quests>(quests.SeasonPassQuests)) {
        report.Add(quests, "SeasonPassQuests", "names no quest set: " + Quoted(quests.SeasonPassQuests));
    }
}

// A price or an attempt count of 0 is valid; only negative values are reported.
void CheckRoulette(const ContentIds& ids, const RouletteSettings& roulette, Report& report) {
    if (roulette.Price < 0) report.Add(roulette, "Price", "must not be negative");
    if (roulette.FreeAttempts < 0) report.Add(roulette, "FreeAttempts", "must not be negative");
    if (roulette.AdsAttempts < 0) report.Add(roulette, "AdsAttempts", "must not be negative");
    // A spin picks one of the sectors.
    if (roulette.Rewards.empty()) report.Add(roulette, "Rewards", "must hold at least one sector");
    // With an empty list this call adds nothing, so the missing sectors produce exactly one
    // finding.
    CheckRewards(ids, roulette, "Rewards", roulette.Rewards, report);
}

// Type decides which id set the skill is looked up in: a modifier's id on a skill of type 0 is
// reported even though the id exists. With a type outside both values there is no set to choose,
// so the Id is left unchecked until the type is corrected.
void CheckTreeSkill(const ContentIds& ids, const SkillTreeSettings& tree, const std::string& field,
                    const SkillTreeSettings::SkillData& skill, Report& report) {
    using Type = SkillTreeSettings::SkillType;
    if (skill.Type != Type::PrimaryAttribute && skill.Type != Type::Modifier) {
        report.Add(tree, Report::Member(field, "Type"), "must be 0 (primary attribute) or 1 (modifier)");
    } else if (ids.HasParameterList) {
        const bool primary = skill.Type == Type::PrimaryAttribute;
        const auto& known = primary ? ids.PrimaryAttributes : ids.Modifiers;
        // Reached only when the pack has a parameter list. Without that condition each skill of
        // the tree would be reported against an empty set.
        if (!known.contains(skill.Id)) {
            report.Add(tree, Report::Member(field, "Id"),
                       Quoted(skill.Id) + " is no " + (primary ? "primary attribute" : "modifier") + " id");
        }
    }
    // The currency is required whatever the price is: a skill with Price 0 still needs a known
    // currency id once the pack has a currency list.
    if (ids.HasCurrencyList && !ids.Currencies.contains(skill.CurrencyId)) {
        report.Add(tree, Report::Member(field, "CurrencyId"), Quoted(skill.CurrencyId) + " is no currency id");
    }
    if (skill.Price < 0) report.Add(tree, Report::Member(field, "Price"), "must not be negative");
}

// The field argument is the path of the level inside the asset and is extended here for each
// skill, so the default level and a numbered level give distinct findings from the same code.
void CheckTreeLevel(const ContentIds& ids, const SkillTreeSettings& tree, const std::string& field,
                    const SkillTreeSettings::LevelData& level, Report& report) {
    CheckTreeSkill(ids, tree, Report::Member(field, "LevelSkill"), level.LevelSkill, report);
    for (std::size_t s = 0; s < level.Skills.size(); ++s) {
        CheckTreeSkill(ids, tree, Report::Index(Report::Member(field, "Skills"), s), level.Skills[s], report);
    }
}

void CheckSkillTree(const ContentIds& ids, const SkillTreeSettings& tree, Report& report) {
    // DefaultLevel is held to the same rules as the authored levels, and is checked even when
    // Levels is empty.
    CheckTreeLevel(ids, tree, "DefaultLevel", tree.DefaultLevel, report);
    for (std::size_t l = 0; l < tree.Levels.size(); ++l) CheckTreeLevel(ids, tree, Report::Index("Levels", l), tree.Levels[l], report);
    if (tree.DefaultLevelMultiplier < 0.0f) report.Add(tree, "DefaultLevelMultiplier", "must not be negative");
}

void CheckTimeVault(const ContentIds& ids, const TimeVaultSettings& vault, Report& report) {
    if (vault.MinMinutes < 0) report.Add(vault, "MinMinutes", "must not be negative");
    // The range may be a single point: 60 and 60 passes, 30 and 20 fails. The test against 0 is
    // needed besides the comparison, since 0 and 0 or -10 and -5 are ordered correctly but leave
    // no time to fill.
    if (vault.MaxMinutes <= 0 || vault.MaxMinutes < vault.MinMinutes) {
        report.Add(vault, "MaxMinutes", "must be above 0 and not below MinMinutes");
    }
    CheckRewards(ids, vault, "GuaranteedRewardsPerHour", vault.GuaranteedRewardsPerHour, report);
    for (std::size_t i = 0; i < vault.ChanceRewardsPerHour.size(); ++i) {
        const std::string field = Report::Index("ChanceRewardsPerHour", i);
        const auto& chance = vault.ChanceRewardsPerHour[i];
        // Both ends are allowed. The reward is checked below in either case, so an entry with a
        // chance of 0 must still hold a valid reward.
        if (chance.Chance < 0 || chance.Chance > 100) report.Add(vault, Report::Member(field, "Chance"), "must be a percentage from 0 to 100");
        CheckReward(ids, vault, Report::Member(field, "Reward"), chance.Reward, report);
    }
    if (vault.LevelModifier < 0.0f) report.Add(vault, "LevelModifier", "must not be negative");
    if (vault.StageModifier < 0.0f) report.Add(vault, "StageModifier", "must not be negative");
}

void CheckGiftCodes(const ContentIds& ids, const RedeemRewardData& codes, Report& report) {
    for (std::size_t i = 0; i < codes.Rewards.size(); ++i) {
        const auto& entry = codes.Rewards[i];
        const std::string field = Report::Index("Rewards", i);
        if (entry.Code.empty()) report.Add(codes, Report::Member(field, "Code"), "must not be empty");
        // Compares each code with those before it, so a clash is reported at the later entry. The
        // pairs are compared directly because equality is decided by CodesMatch and not by the
        // plain string order a set would use.
        for (std::size_t j = 0; j < i; ++j) {
            // An empty code already has its own finding and is not compared.
            if (!entry.Code.empty() && RedeemRewardData::CodesMatch(codes.Rewards[j].Code, entry.Code)) {
                report.Add(codes, Report::Member(field, "Code"),
                           Quoted(entry.Code) + " repeats " + Report::Index("Rewards", j) + " (codes ignore case)");
                // One match is enough: for three equal codes, the second and the third entry each
                // get one finding, and both name the first.
                break;
            }
        }
        // CheckRewards accepts an empty list, so a code that grants nothing has to be caught here.
        if (entry.Rewards.empty()) report.Add(codes, Report::Member(field, "Rewards"), "must grant at least one reward");
        CheckRewards(ids, codes, Report::Member(field, "Rewards"), entry.Rewards, report);
    }
}

void CheckGeneral(const GeneralSettings& general, Report& report) {
    const auto& effect = general.PopupEffect;
    if (effect.EffectTime < 0.0f) report.Add(general, "PopupEffect.EffectTime", "must not be negative");
    if (effect.ExtraEffectTime < 0.0f) report.Add(general, "PopupEffect.ExtraEffectTime", "must not be negative");
    if (effect.ExtraEffectTimeGap < 0.0f) report.Add(general, "PopupEffect.ExtraEffectTimeGap", "must not be negative");
}

// Runs in two passes. The first fills byId from the whole list; the second follows the blocking
// references, which may point to entries further down and could not be resolved while the map was
// still being filled.
void CheckFeatures(const FeaturesSettings& features, Report& report) {
    // Maps an id to the position of its first entry. The transparent comparator std::less<> allows
    // lookups with a string_view, as for the program's own ids below, without building a string.
    std::map<std::string, std::size_t, std::less<>> byId;
    for (std::size_t i = 0; i < features.Settings.size(); ++i) {
        const auto& entry = features.Settings[i];
        const std::string field = Report::Index("Settings", i);
        if (!entry.Id.starts_with(FeaturesSettings::IdPrefix)) {
            report.Add(features, Report::Member(field, "Id"),
                       Quoted(entry.Id) + " must start with " + Quoted(FeaturesSettings::IdPrefix));
        }
        // emplace does not overwrite, so for a repeated id the map keeps the first position. The
        // chain walk below then follows the entry that is really read.
        if (auto [at, fresh] = byId.emplace(entry.Id, i); !fresh) {
            report.Add(features, Report::Member(field, "Id"),
                       Quoted(entry.Id) + " repeats " + Report::Index("Settings", at->second) + "; only the first is read");
        }
        // The enum is compared as a number, because a value loaded from data need not match any
        // enumerator.
        const auto block = static_cast<int>(entry.BlockType);
        if (block < 0 || block > 2) report.Add(features, Report::Member(field, "BlockType"), "must be 0, 1 or 2");
        const auto gate = static_cast<int>(entry.GateType);
        if (gate < 0 || gate > 2) report.Add(features, Report::Member(field, "GateType"), "must be 0, 1 or 2");
    }
    for (std::string_view id : FeaturesSettings::ProgramFeatureIds) {
        if (!byId.contains(id)) report.Add(features, "Settings", "holds no entry for " + Quoted(id));
    }
    for (std::size_t i = 0; i < features.Settings.size(); ++i) {
        const auto& entry = features.Settings[i];
        const std::string field = Report::Member(Report::Index("Settings", i), "BlockingFeatureId");
        // A feature that names itself counts as having no blocker, just like an empty name; the
        // walk below ends on the same two conditions.
        if (entry.BlockingFeatureId.empty() || entry.BlockingFeatureId == entry.Id) continue;
        if (!byId.contains(entry.BlockingFeatureId)) {
            report.Add(features, field, Quoted(entry.BlockingFeatureId) + " is no feature of the list");
            continue;
        }
        // The gate asks the blocking feature's gate in turn; a cycle would never return.
        std::string current = entry.BlockingFeatureId;
        // With A blocked by B and B by A, the walk for A starts at B, moves to A and reports; B
        // gets its own finding in its turn. If C is blocked by A, the walk circles between A and B
        // without meeting C, and the step limit ends it. A chain that does return to its start
        // needs no more steps than there are entries, so the limit cuts off no real finding.
        for (std::size_t steps = 0; steps <= features.Settings.size(); ++steps) {
            if (current == entry.Id) {
                report.Add(features, field, "the chain of blocking features leads back to " + Quoted(entry.Id));
                break;
            }
            auto next = byId.find(current);
            // The chain breaks off at an id that is not in the list. The entry that names this id
            // gets the finding for it, so nothing is added here.
            if (next == byId.end()) break;
            const std::string& blocking = features.Settings[next->second].BlockingFeatureId;
            if (blocking.empty() || blocking == current) break;
            current = blocking;
        }
    }
}

}  // namespace

// Collects every id the checks look up, so it must run before them. The Has... flags tell "no such
// asset in the pack" from "asset present but empty": in the first case unknown ids are let
// through, in the second each of them is reported. Ids from several assets of one type are merged.
ContentIds ContentIds::From(const ContentPack& pack) {
    ContentIds ids;
    for (const auto& currencies : pack.OfType<CurrenciesData>()) {
        ids.HasCurrencyList = true;
        for (const auto& currency : currencies->Currencies) ids.Currencies.insert(currency.Id);
    }
    // Towers, heroes and skills have no such flag, so a reference to one of them is reported even
    // when the pack holds none at all.
    for (const auto& tower : pack.OfType<GamePieceData>()) ids.Towers.insert(tower->Id);
    for (const auto& hero : pack.OfType<CharacterData>()) ids.Heroes.insert(hero->Id);
    for (const auto& skill : pack.OfType<SkillData>()) ids.Skills.insert(skill->Id);
    for (const auto& gatcha : pack.OfType<GatchaSettings>()) {
        ids.HasPackList = true;
        for (const auto& packSettings : gatcha->Packs) ids.Packs.insert(packSettings.Id);
    }
    // CheckFeatures does not use this set; it needs the position of each entry and builds its own
    // map.
    for (const auto& features : pack.OfType<FeaturesSettings>()) {
        for (const auto& feature : features->Settings) ids.Features.insert(feature.Id);
    }
    for (const auto& personality : pack.OfType<AIPersonality>()) ids.Personalities.insert(personality->Id);
    for (const auto& parameters : pack.OfType<PlayerParametersData>()) {
        ids.HasParameterList = true;
        for (const auto& attribute : parameters->PrimaryAttributes) ids.PrimaryAttributes.insert(attribute.Id);
        for (const auto& modifier : parameters->Modifiers) ids.Modifiers.insert(modifier.Id);
    }
    return ids;
}

void CheckFormula(const engine::Asset& asset, const std::string& field, const MathHelpers::FormulaParameters& formula,
                  ContentReport& report) {
    const auto kind = static_cast<int>(formula.Formula);
    // The limit follows the enumerator while the message spells out 5, so a kind added after
    // IncrementalPowerFunction needs both changed. Only the kind is judged here, not the formula's
    // other parameters.
    if (kind < 0 || kind > static_cast<int>(MathHelpers::FormulaParameters::FormulaType::IncrementalPowerFunction)) {
        report.Add(asset, Report::Member(field, "Formula"), "must be a formula kind from 0 to 5");
    }
}

// The type decides what Id must name, while the amount is checked for all types. A reward can thus
// give two findings, for example an unknown type with an amount of 0.
void CheckReward(const ContentIds& ids, const engine::Asset& asset, const std::string& field, const RewardData& reward,
                 ContentReport& report) {
    using Type = RewardData::RewardType;
    const std::string idField = Report::Member(field, "Id");
    switch (reward.Type) {
        // These two types are not looked up in any id set, so whatever stands in Id is accepted.
        case Type::Other:
        case Type::Exp:
            break;
        case Type::Currency:
            // An empty id is wrong even if the pack has no currency list; an unknown id can only
            // be judged when there is one. Packs below follow the same rule.
            if (reward.Id.empty() || (ids.HasCurrencyList && !ids.Currencies.contains(reward.Id))) {
                report.Add(asset, idField, Quoted(reward.Id) + " is no currency id");
            }
            break;
        case Type::Card:
            if (!ids.Towers.contains(reward.Id)) report.Add(asset, idField, Quoted(reward.Id) + " is no tower id");
            break;
        case Type::Pack:
            if (reward.Id.empty() || (ids.HasPackList && !ids.Packs.contains(reward.Id))) {
                report.Add(asset, idField, Quoted(reward.Id) + " is no card-pack id");
            }
            break;
        // Catches numbers that match no enumerator.
        default:
            report.Add(asset, Report::Member(field, "Type"), "must be a reward type from 0 to 4");
    }
    if (reward.Amount <= 0) report.Add(asset, Report::Member(field, "Amount"), "must be above 0");
}

// An empty list passes without a finding; callers that need at least one reward, such as the
// roulette and the gift codes, test for that themselves.
void CheckRewards(const ContentIds& ids, const engine::Asset& asset, std::string_view field,
                  const std::vector<RewardData>& rewards, ContentReport& report) {
    for (std::size_t i = 0; i < rewards.size(); ++i) CheckReward(ids, asset, Report::Index(field, i), rewards[i], report);
}

// After the single-asset checks, the loops visit every asset of a type and not just the first, so
// surplus assets have their content checked too. A type missing from the pack simply runs its loop
// zero times.
void CheckMetaContent(const ContentPack& pack, const ContentIds& ids, ContentReport& report) {
    CheckSingleAsset<LevelsData>(pack, report);
    CheckSingleAsset<PassSettings>(pack, report);
    CheckSingleAsset<Quests>(pack, report);
    CheckSingleAsset<RewardSchedule>(pack, report);
    CheckSingleAsset<RouletteSettings>(pack, report);
    CheckSingleAsset<SkillTreeSettings>(pack, report);
    CheckSingleAsset<TimeVaultSettings>(pack, report);
    CheckSingleAsset<RedeemRewardData>(pack, report);
    // IconsData has no loop further down; this call is its whole check here.
    CheckSingleAsset<IconsData>(pack, report);
    CheckSingleAsset<GeneralSettings>(pack, report);
    CheckSingleAsset<FeaturesSettings>(pack, report);
    for (const auto& levels : pack.OfType<LevelsData>()) CheckLevels(ids, *levels, report);
    for (const auto& pass : pack.OfType<PassSettings>()) CheckPass(ids, *pass, report);
    for (const auto& quests : pack.OfType<Quests>()) CheckQuests(pack, ids, *quests, report);
    // The schedule consists of two plain reward lists, so CheckRewards is called directly.
    for (const auto& schedule : pack.OfType<RewardSchedule>()) {
        CheckRewards(ids, *schedule, "Daily", schedule->Daily, report);
        CheckRewards(ids, *schedule, "Monthly", schedule->Monthly, report);
    }
    for (const auto& roulette : pack.OfType<RouletteSettings>()) CheckRoulette(ids, *roulette, report);
    for (const auto& tree : pack.OfType<SkillTreeSettings>()) CheckSkillTree(ids, *tree, report);
    for (const auto& vault : pack.OfType<TimeVaultSettings>()) CheckTimeVault(ids, *vault, report);
    for (const auto& codes : pack.OfType<RedeemRewardData>()) CheckGiftCodes(ids, *codes, report);
    for (const auto& general : pack.OfType<GeneralSettings>()) CheckGeneral(*general, report);
    for (const auto& features : pack.OfType<FeaturesSettings>()) CheckFeatures(*features, report);
}
