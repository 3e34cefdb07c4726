// The content checks of the PvP data, the rival personalities and the league table: rivals
// whose strength loop could not end, references that name nothing, tiers that are missing.
#include <map>
#include <set>
#include <string>

#include "src/gamedata/Design/Rivals/AIPersonality.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/ContentCheck/LevelAndMetaChecks.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Design/Meta/LeaderboardLeaguesData.h"
#include "src/gamedata/Design/Rivals/PVPData.h"

namespace {

using Report = ContentReport;

// The rival's strength loop buys levels while they cost something and fit its limit; the
// levels checked for a positive cost lie well past what a rival reaches.
constexpr int CheckedRivalLevels = 60;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Goes through the assets of the type in pack order and returns the first with this id, or null
// when there is none. Callers test the result, and use null to report the reference as naming
// nothing.
template <class T>
std::shared_ptr<T> FindById(const ContentPack& pack, std::string_view id) {
    for (const auto& asset : pack.OfType<T>()) {
        if (asset->Id == id) return asset;
    }
    return nullptr;
}

// Every level step of a rival piece must cost something, or the strength loop never ends.
void CheckRivalPiece(const GamePieceData& piece, const engine::Asset& pvp, const std::string& field, Report& report) {
    // Ends the check at once, so a piece that cannot be placed gets this one problem and none
    // about its costs.
    if (!piece.HasGamePieceObject()) {
        report.Add(pvp, field, Quoted(piece.Id) + " has no GamePieceObject, so the rival could not place it");
        return;
    }
    // Stops at the first step that costs nothing, so a piece gives one problem and not up to
    // sixty. With costs 10, 10, 0, 0 from level 1 on, only level 3 is named.
    for (int level = 1; level <= CheckedRivalLevels; ++level) {
        if (piece.GetUpgradeCost(level) <= 0) {
            report.Add(pvp, field,
                       Quoted(piece.Id) + " costs nothing to raise from level " + std::to_string(level) +
                           "; every step of a rival piece must cost more than 0");
            return;
        }
    }
}

// Checks one rival's loadout, hero and skill, for the pool of random rivals as well as for
// sessions. field is where the player stands in the PvP asset and starts the field of each
// problem. An empty Hero or Skill is accepted and skipped, an empty Loadout is not.
void CheckPlayer(const ContentPack& pack, const ContentIds& ids, const PVPData& pvp, const std::string& field,
                 const MultiplayerPlayerData& player, Report& report) {
    const std::string loadoutField = Report::Member(field, "Loadout");
    if (player.Loadout.empty()) report.Add(pvp, loadoutField, "must name at least one tower");
    // A loadout that is too long is still walked below, so its entries get their own problems in
    // the same run.
    if (player.Loadout.size() > static_cast<std::size_t>(PVPData::FullLoadoutSize)) {
        report.Add(pvp, loadoutField, "names more than " + std::to_string(PVPData::FullLoadoutSize) + " towers");
    }
    std::set<std::string, std::less<>> seen;
    for (std::size_t i = 0; i < player.Loadout.size(); ++i) {
        const std::string& id = player.Loadout[i];
        const std::string entry = Report::Index(loadoutField, i);
        // insert gives false for an id already seen. The repeat is reported and skipped, or a
        // faulty tower would have its other problems listed once for each time it is named.
        if (!seen.insert(id).second) {
            report.Add(pvp, entry, Quoted(id) + " is named twice");
            continue;
        }
        auto tower = FindById<GamePieceData>(pack, id);
        // The id has to pass both tests: the lookup gives the piece whose costs are checked next,
        // and the id set decides whether that piece counts as a tower.
        if (!tower || !ids.Towers.contains(id)) {
            report.Add(pvp, entry, Quoted(id) + " is no tower id");
            continue;
        }
        CheckRivalPiece(*tower, pvp, entry, report);
    }
    if (!player.Hero.empty()) {
        // A hero is a game piece too, so it has to meet the same object and cost rules as the
        // towers of the loadout.
        if (auto hero = FindById<CharacterData>(pack, player.Hero))
            CheckRivalPiece(*hero, pvp, Report::Member(field, "Hero"), report);
        else
            report.Add(pvp, Report::Member(field, "Hero"), Quoted(player.Hero) + " is no hero id");
    }
    if (!player.Skill.empty() && !ids.Skills.contains(player.Skill)) {
        report.Add(pvp, Report::Member(field, "Skill"), Quoted(player.Skill) + " is no skill id");
    }
}

// Equal ends are allowed, so (0, 0) and (2, 2) pass while (2, 1) and (-1, 3) fail. y needs no test
// against 0 of its own, as it may not be below x.
void CheckRange(const engine::Asset& asset, const std::string& field, const engine::Vector2& range, Report& report) {
    if (range.x < 0.0f || range.y < range.x) {
        report.Add(asset, field, "must be a range from x to y with 0 <= x <= y");
    }
}

// Checks the settings of one difficulty class. The step time matters only while a step size is
// set: size 0 with time 0 passes, size 0.1 with time 0 is reported, and so is a negative size
// without a time.
void CheckDifficulty(const engine::Asset& pvp, const std::string& field,
                     const PVPData::DifficultySettingsData::DifficultyData& settings, Report& report) {
    if (settings.PowerFactor < 0.0f) report.Add(pvp, Report::Member(field, "PowerFactor"), "must not be negative");
    CheckRange(pvp, Report::Member(field, "EnemiesFactor"), settings.EnemiesFactor, report);
    // The rival's damage factor steps once per step time; no time would step it every frame at once.
    if (settings.DPSFactorStepSize != 0.0f && !(settings.DPSFactorStepTime > 0.0f)) {
        report.Add(pvp, Report::Member(field, "DPSFactorStepTime"), "must be above 0 while DPSFactorStepSize is set");
    }
}

// Checks one PvP asset from its rivals through to its difficulty tables. No problem ends the run,
// so one pass lists all that these checks find. References left empty are skipped where the data
// may do without them, such as a session's personality or the default hero, skill and fill weapon.
void CheckPvp(const ContentPack& pack, const ContentIds& ids, const PVPData& pvp, Report& report) {
    // Random rivals are drawn from this pool.
    if (pvp.AIPlayers.empty()) report.Add(pvp, "AIPlayers", "must hold at least one rival loadout");
    for (std::size_t i = 0; i < pvp.AIPlayers.size(); ++i) {
        CheckPlayer(pack, ids, pvp, Report::Index("AIPlayers", i), pvp.AIPlayers[i], report);
    }
    for (std::size_t i = 0; i < pvp.Sessions.size(); ++i) {
        const auto& session = pvp.Sessions[i];
        const std::string field = Report::Index("Sessions", i);
        CheckPlayer(pack, ids, pvp, Report::Member(field, "Player"), session.Player, report);
        // The difficulty comes from the file as a number, so it can hold a value that none of the
        // classes has.
        if (!EnemyDifficultyExtensions::IsDefined(session.Difficulty)) {
            report.Add(pvp, Report::Member(field, "Difficulty"), "must be a difficulty class from 0 to 5");
        }
        if (!session.Personality.empty() && !ids.Personalities.contains(session.Personality)) {
            report.Add(pvp, Report::Member(field, "Personality"), Quoted(session.Personality) + " is no personality id");
        }
    }
    // The default hero may be left out, but one that is given has to exist and to pass the same
    // cost check as a hero named by a rival.
    if (!pvp.DefaultHero.empty()) {
        if (auto hero = FindById<CharacterData>(pack, pvp.DefaultHero))
            CheckRivalPiece(*hero, pvp, "DefaultHero", report);
        else
            report.Add(pvp, "DefaultHero", Quoted(pvp.DefaultHero) + " is no hero id");
    }
    if (!pvp.DefaultSkill.empty() && !ids.Skills.contains(pvp.DefaultSkill)) {
        report.Add(pvp, "DefaultSkill", Quoted(pvp.DefaultSkill) + " is no skill id");
    }
    if (!pvp.DefaultFillWeapon.empty()) {
        if (auto tower = FindById<GamePieceData>(pack, pvp.DefaultFillWeapon))
            CheckRivalPiece(*tower, pvp, "DefaultFillWeapon", report);
        else
            report.Add(pvp, "DefaultFillWeapon", Quoted(pvp.DefaultFillWeapon) + " is no tower id");
    }
    CheckSceneTemplateName(pvp, "FallbackLayout", pvp.FallbackLayout, report);
    for (std::size_t i = 0; i < pvp.AILayouts.size(); ++i)
        CheckSceneTemplateName(pvp, Report::Index("AILayouts", i), pvp.AILayouts[i], report);
    for (std::size_t i = 0; i < pvp.ABAILayouts.size(); ++i)
        CheckSceneTemplateName(pvp, Report::Index("ABAILayouts", i), pvp.ABAILayouts[i], report);
    for (std::size_t i = 0; i < pvp.Sessions.size(); ++i)
        CheckSceneTemplateName(pvp, Report::Member(Report::Index("Sessions", i), "_levelLayout"),
                               pvp.Sessions[i]._levelLayout, report);
    // Reported only when all three sources are empty: a single entry in either list, or the
    // fallback alone, is enough.
    if (pvp.AILayouts.empty() && pvp.ABAILayouts.empty() && pvp.FallbackLayout.empty()) {
        report.Add(pvp, "AILayouts", "no board layout for random rivals, and no FallbackLayout");
    }
    for (std::size_t i = 0; i < pvp.ABPvpData.size(); ++i) {
        // These entries are asset paths and not ids, so they are looked up by path and as PvP
        // data.
        if (!pack.ByPath<PVPData>(pvp.ABPvpData[i])) {
            report.Add(pvp, Report::Index("ABPvpData", i), "names no PvP data asset: " + Quoted(pvp.ABPvpData[i]));
        }
    }
    // The names serve as the member names in the problems, so they have to match the members of
    // DifficultySettings and StarFactors.
    const std::pair<const char*, EnemyDifficulty> classes[] = {
        {"VeryEasy", EnemyDifficulty::VeryEasy}, {"Easy", EnemyDifficulty::Easy},       {"Normal", EnemyDifficulty::Normal},
        {"Hard", EnemyDifficulty::Hard},         {"Extreme", EnemyDifficulty::Extreme}, {"Boss", EnemyDifficulty::Boss}};
    for (const auto& [name, difficulty] : classes) {
        // What Find returns is dereferenced directly, here and for the star factors below, so a
        // class may stand in the table above only if both have an entry for it.
        CheckDifficulty(pvp, Report::Member("DifficultySettings", name), *pvp.DifficultySettings.Find(difficulty), report);
        CheckRange(pvp, Report::Member("StarFactors", name), *pvp.StarFactors.Find(difficulty), report);
    }
}

// Checks the id and the number ranges of each personality. seen maps an id to the path of the
// first file that has it, so each later file with that id is reported against the first.
void CheckPersonalities(const ContentPack& pack, Report& report) {
    std::map<std::string, std::string> seen;
    for (const auto& personality : pack.OfType<AIPersonality>()) {
        // The prefix alone is no id, hence the size test. An id that fails here is never entered
        // in seen, so two files with the same malformed id each get this problem and not one about
        // sharing it.
        if (!personality->Id.starts_with(AIPersonality::IdPrefix) || personality->Id.size() == AIPersonality::IdPrefix.size()) {
            report.Add(*personality, "Id", Quoted(personality->Id) + " must be " + Quoted(AIPersonality::IdPrefix) + " and a name");
        } else if (auto [at, fresh] = seen.emplace(personality->Id, personality->Path()); !fresh) {
            report.Add(*personality, "Id", Quoted(personality->Id) + " is already the id of " + at->second + ".json");
        }
        CheckRange(*personality, "DecisionTime", personality->DecisionTime, report);
        CheckRange(*personality, "PanicModeDecisionTime", personality->PanicModeDecisionTime, report);
        if (personality->ScoreAggragation < 1) report.Add(*personality, "ScoreAggragation", "must be at least 1");
        // Both ends are allowed: 0 and 100 pass, 100.5 does not.
        if (personality->DecisionAccuracy < 0.0f || personality->DecisionAccuracy > 100.0f) {
            report.Add(*personality, "DecisionAccuracy", "must be a percentage from 0 to 100");
        }
        if (personality->PanicModeCoolDown < 0.0f) report.Add(*personality, "PanicModeCoolDown", "must not be negative");
    }
}

// Works in two passes: the first checks each entry and notes which tier it fills, the second
// reports the tiers nobody filled. byTier holds the index of the first entry of each tier.
void CheckLeagues(const LeaderboardLeaguesData& leagues, Report& report) {
    std::map<int, std::size_t> byTier;
    for (std::size_t i = 0; i < leagues.Leagues.size(); ++i) {
        const auto& league = leagues.Leagues[i];
        const std::string field = Report::Index("Leagues", i);
        const int tier = static_cast<int>(league.Tier);
        // A tier outside the range stays out of byTier, so it can neither count as a repeat nor
        // fill a place in the second pass.
        if (tier < 0 || tier >= LeaderboardLeaguesData::TierCount) {
            report.Add(leagues, Report::Member(field, "Tier"), "must be a tier from 0 to 6");
        } else if (auto [at, fresh] = byTier.emplace(tier, i); !fresh) {
            // Names the entry that had the tier first: if entries 0 and 3 both give tier 2, the
            // problem is put at entry 3 and points to entry 0.
            report.Add(leagues, Report::Member(field, "Tier"),
                       LeaderboardTierName(league.Tier) + " repeats " + Report::Index("Leagues", at->second));
        }
        // This and the checks below also run for an entry whose tier was reported, since its
        // amounts can be wrong as well.
        if (league.WinsRequired < 0) report.Add(leagues, Report::Member(field, "WinsRequired"), "must not be negative");
        if (league.RewardMultiplier < 0.0f) {
            report.Add(leagues, Report::Member(field, "RewardMultiplier"), "must not be negative");
        }
        // Each amount is paired with its member name, so one loop can test them all and still name
        // the right field.
        const std::pair<const char*, int> pay[] = {{"CoinsPerWin", league.CoinsPerWin},
                                                   {"CoinsPerLose", league.CoinsPerLose},
                                                   {"HeroTokensPerWin", league.HeroTokensPerWin},
                                                   {"HeroTokensPerLose", league.HeroTokensPerLose}};
        for (const auto& [name, amount] : pay) {
            if (amount < 0) report.Add(leagues, Report::Member(field, name), "must not be negative");
        }
    }
    // Has to wait until all entries are read, as they may come in any order. Each missing tier
    // gets its own problem, so an empty table gives one for every tier.
    for (int tier = 0; tier < LeaderboardLeaguesData::TierCount; ++tier) {
        if (!byTier.contains(tier)) {
            report.Add(leagues, "Leagues", "holds no entry for the tier " + LeaderboardTierName(static_cast<LeaderboardTier>(tier)));
        }
    }
}

}  // namespace

// ids must be filled before this runs: towers, skills and personalities are looked up in it, and
// with empty sets every such name given in the data would be reported. The loops take each asset
// of their type, so where there are several PvP or league assets, all of them are checked.
void CheckRivalContent(const ContentPack& pack, const ContentIds& ids, ContentReport& report) {
    CheckSingleAsset<PVPData>(pack, report);
    CheckSingleAsset<LeaderboardLeaguesData>(pack, report);
    for (const auto& pvp : pack.OfType<PVPData>()) CheckPvp(pack, ids, *pvp, report);
    CheckPersonalities(pack, report);
    for (const auto& leagues : pack.OfType<LeaderboardLeaguesData>()) CheckLeagues(*leagues, report);
}
