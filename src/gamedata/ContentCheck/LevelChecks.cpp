// The content checks of levels, waves, enemy groups and the stage list: data that would
// divide by zero, index outside a list, leave a wave without enemies or loop out of range.
#include <algorithm>
#include <string>

#include <filesystem>
#include <system_error>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetFile.h"
#include "engine/assets/Assets.h"
#include "src/gamedata/ContentCheck/LevelAndMetaChecks.h"
#include "src/gamedata/Design/Levels/EnemiesTemplateMap.h"
#include "src/gamedata/Design/Levels/EnemyDifficulty.h"
#include "src/gamedata/Design/Levels/LevelData.h"
#include "src/gamedata/Design/Levels/Stages.h"

namespace {

using Report = ContentReport;

// Colour samples are drawn into a list per wave; a bound keeps a typo from allocating gigabytes.
constexpr int MaxColorSamples = 1024;

// An enum read from data can hold any integer, so the value is compared as an int. The range test
// needs None to stay the lowest and CycleBatch the highest of an unbroken run of values; a new
// selection added after CycleBatch would be refused until this bound moves.
bool PathSelectionDefined(PathSelectionType type) {
    const auto value = static_cast<int>(type);
    return value >= static_cast<int>(PathSelectionType::None) &&
           value <= static_cast<int>(PathSelectionType::CycleBatch);
}

void CheckColorData(const engine::Asset& level, const std::string& field, const ColorData& colors, Report& report) {
    // Both ends are allowed: 0 and 1024 pass, -1 and 1025 are reported.
    if (colors.SamplesAmount < 0 || colors.SamplesAmount > MaxColorSamples) {
        report.Add(level, Report::Member(field, "SamplesAmount"),
                   "must be from 0 to " + std::to_string(MaxColorSamples));
    }
}

// The field is the path of the group itself, such as "Waves[2].Enemies[0]", and each test appends
// its own member. The tests are independent, so one group can add several problems.
void CheckGroup(const engine::Asset& level, const std::string& field, const EnemyData& group, Report& report) {
    if (group.Type.Type.empty()) report.Add(level, Report::Member(field, "Type.Type"), "names no enemy kind");
    if (group.Amount <= 0) report.Add(level, Report::Member(field, "Amount"), "must be above 0");
    if (!EnemyDifficultyExtensions::IsDefined(group.Difficulty)) {
        report.Add(level, Report::Member(field, "Difficulty"), "must be a difficulty class from 0 to 5");
    }
    if (group.Coins < 0) report.Add(level, Report::Member(field, "Coins"), "must not be negative");
    // Zero passes here and in the other tests for negative values; only a value below it is
    // reported.
    if (group.EnemyDistanceOverride < 0.0f) {
        report.Add(level, Report::Member(field, "EnemyDistanceOverride"), "must not be negative");
    }
    if (group.Delay < 0.0f) report.Add(level, Report::Member(field, "Delay"), "must not be negative");
}

void CheckWave(const engine::Asset& level, const std::string& field, const WaveData& wave, Report& report) {
    // The wave count and the bonus test read the first group of every wave.
    if (wave.Enemies.empty()) report.Add(level, Report::Member(field, "Enemies"), "must hold at least one enemy group");
    // An empty group list was reported above and simply skips this loop, so the wave's own values
    // are still checked.
    for (std::size_t g = 0; g < wave.Enemies.size(); ++g) {
        CheckGroup(level, Report::Index(Report::Member(field, "Enemies"), g), wave.Enemies[g], report);
    }
    if (wave.SpeedOverride < 0.0f) report.Add(level, Report::Member(field, "SpeedOverride"), "must not be negative");
    if (wave.EnemyDistanceOverride < 0.0f) {
        report.Add(level, Report::Member(field, "EnemyDistanceOverride"), "must not be negative");
    }
    if (wave.BaseHpFactor < 0.0f) report.Add(level, Report::Member(field, "BaseHpFactor"), "must not be negative");
    if (wave.SkillReward < 0) report.Add(level, Report::Member(field, "SkillReward"), "must not be negative");
    if (!PathSelectionDefined(wave.PathSelectionType)) {
        report.Add(level, Report::Member(field, "PathSelectionType"), "must be a path selection from 0 to 4");
    }
    if (wave.ForcePathNumber < 0) report.Add(level, Report::Member(field, "ForcePathNumber"), "must not be negative");
    // The wave's override goes through the same bound as the level's own ColorData, under a field
    // such as "Waves[2].ColorOverride.SamplesAmount".
    CheckColorData(level, Report::Member(field, "ColorOverride"), wave.ColorOverride, report);
}

}  // namespace

// It looks at the file on disk and not in a pack, so a template name still resolves when the pack
// was loaded as DesignData, which leaves scene templates out. An empty path, a missing file and an
// unreadable one all answer false.
bool NamesSceneTemplate(std::string_view path) {
    if (path.empty()) return false;
    // The extension is appended to the string; replacing it through the path type would turn
    // "Boards/a.01" into "Boards/a.json".
    const std::filesystem::path file = engine::Assets::ContentRoot() / (std::string(path) + ".json");
    std::error_code error;
    // The error_code overload turns a file system failure into a false answer instead of an
    // exception that would end the whole run.
    if (!std::filesystem::is_regular_file(file, error)) return false;
    try {
        return engine::AssetFile::Read(file, path).Type == SceneTemplateTypeName;
    } catch (const engine::AssetError&) {
        return false;  // a file that does not read is reported as such on its own
    }
}

void CheckSceneTemplateName(const engine::Asset& asset, const std::string& field, const std::string& path,
                            ContentReport& report) {
    // An empty path passes, so a level may leave its template unnamed; only a name that does not
    // resolve is reported.
    if (!path.empty() && !NamesSceneTemplate(path)) report.Add(asset, field, "names no scene template: \"" + path + "\"");
}

namespace {

void CheckLevel(const LevelData& level, Report& report) {
    CheckSceneTemplateName(level, "LevelTemplate", level.LevelTemplate, report);
    // Enemy speed divides every path time of the balance formulas.
    if (!(level.MovementSpeed > 0.0f)) report.Add(level, "MovementSpeed", "must be above 0");
    if (level.EnemyDistance < 0.0f) report.Add(level, "EnemyDistance", "must not be negative");
    if (level.PlayerHealth <= 0) report.Add(level, "PlayerHealth", "must be above 0");
    if (level.PlayerStartCoins < 0) report.Add(level, "PlayerStartCoins", "must not be negative");
    if (level.CoinsPerWave < 0) report.Add(level, "CoinsPerWave", "must not be negative");
    if (level.BaseHp <= 0) report.Add(level, "BaseHp", "must be above 0");
    const DifficultyFactors& factors = level.DifficultyFactors;
    // Pairing each factor with its member name lets one loop report the exact field, such as
    // "DifficultyFactors.Boss". A factor added to the struct is checked only once it is listed
    // here too.
    const std::pair<const char*, float> namedFactors[] = {{"VeryEasy", factors.VeryEasy}, {"Easy", factors.Easy},
                                                          {"Normal", factors.Normal},     {"Hard", factors.Hard},
                                                          {"Extreme", factors.Extreme},   {"Boss", factors.Boss}};
    for (const auto& [name, value] : namedFactors) {
        if (!(value > 0.0f)) report.Add(level, Report::Member("DifficultyFactors", name), "must be above 0");
    }
    if (!PathSelectionDefined(level.PathSelectionType)) {
        report.Add(level, "PathSelectionType", "must be a path selection from 0 to 4");
    }
    if (level.ForcePathNumber < 0) report.Add(level, "ForcePathNumber", "must not be negative");
    CheckColorData(level, "ColorData", level.ColorData, report);
    if (level.Waves.empty()) report.Add(level, "Waves", "must hold at least one wave");
    // Each wave is checked under its index, so the third wave's problems begin with "Waves[2]".
    // CheckEnemyKinds walks the same waves afterwards.
    for (std::size_t w = 0; w < level.Waves.size(); ++w) CheckWave(level, Report::Index("Waves", w), level.Waves[w], report);
}

// Serves both the campaign and the PvP list. listName becomes the start of every field, and
// campaign switches on the test of wave counts against milestones.
void CheckStageList(const ContentPack& pack, const ContentIds& ids, const Stages& stages,
                    const std::string& listName, const std::vector<Stages::StageData>& list, bool campaign,
                    Report& report) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Stages::StageData& stage = list[i];
        const std::string field = Report::Index(listName, i);
        // ByPath also gives null when the path belongs to an asset of another type, so such a name
        // is reported like one that does not exist. The stage's rewards are still checked after
        // that.
        auto level = pack.ByPath<LevelData>(stage.LevelData);
        if (!level) {
            report.Add(stages, Report::Member(field, "LevelData"),
                       stage.LevelData.empty() ? "names no level" : "names no level asset: \"" + stage.LevelData + "\"");
        }
        // A stage without win rewards or optional rewards is accepted; the lists are looked into
        // only when present.
        if (stage.WinRewards) CheckRewards(ids, stages, Report::Member(field, "WinRewards"), *stage.WinRewards, report);
        if (stage.OptionalRewards) {
            for (std::size_t r = 0; r < stage.OptionalRewards->size(); ++r) {
                const std::string entry = Report::Index(Report::Member(field, "OptionalRewards"), r);
                const Stages::WeightedReward& weighted = (*stage.OptionalRewards)[r];
                if (weighted.Weight < 0.0f) report.Add(stages, Report::Member(entry, "Weight"), "must not be negative");
                CheckReward(ids, stages, Report::Member(entry, "Reward"), weighted.Reward, report);
            }
        }
        // Milestones past the limit are reported once here, and the loop below still checks the
        // rewards of all of them.
        if (stage.Milestones.size() > static_cast<std::size_t>(Stages::MilestoneCount)) {
            report.Add(stages, Report::Member(field, "Milestones"),
                       "holds more than the " + std::to_string(Stages::MilestoneCount) + " milestones a stage has");
        }
        for (std::size_t m = 0; m < stage.Milestones.size(); ++m) {
            // The nested calls build a field such as "StagesInformation[3].Milestones[1].Rewards".
            CheckRewards(ids, stages, Report::Member(Report::Index(Report::Member(field, "Milestones"), m), "Rewards"),
                         stage.Milestones[m].Rewards, report);
        }
        // With fewer counted waves than milestones a milestone would sit at wave 0, reached at once.
        if (campaign && level && !stage.Milestones.empty() &&
            Stages::StageData::CountWaves(*level) < Stages::MilestoneCount) {
            report.Add(stages, Report::Member(field, "LevelData"),
                       "its level counts fewer than " + std::to_string(Stages::MilestoneCount) +
                           " waves for the stage's milestones");
        }
    }
}

void CheckStages(const ContentPack& pack, const ContentIds& ids, const Stages& stages, Report& report) {
    const int count = static_cast<int>(stages.StagesInformation.size());
    if (count == 0) report.Add(stages, "StagesInformation", "must hold at least one stage");
    // Stage numbers past the list loop from SkipInLoop; at or past the count the loop is empty.
    if (stages.SkipInLoop < 0 || (count > 0 && stages.SkipInLoop >= count)) {
        report.Add(stages, "SkipInLoop",
                   "must be from 0 to the stage count minus 1 (" + std::to_string(count - 1) + "), is " +
                       std::to_string(stages.SkipInLoop));
    }
    if (!(stages.LoopFactor > 0.0f)) report.Add(stages, "LoopFactor", "must be above 0");
    if (!(stages.LoopRewardFactor > 0.0f)) report.Add(stages, "LoopRewardFactor", "must be above 0");
    if (stages.GameplayMilestoneFactor < 0.0f) report.Add(stages, "GameplayMilestoneFactor", "must not be negative");
    if (stages.GameplayLevelFactor < 0.0f) report.Add(stages, "GameplayLevelFactor", "must not be negative");
    if (stages.FirstClearFactor < 0.0f) report.Add(stages, "FirstClearFactor", "must not be negative");
    CheckRewards(ids, stages, "GameplayRewards", stages.GameplayRewards, report);
    for (std::size_t r = 0; r < stages.GameplayOptoinalRewrads.size(); ++r) {
        const std::string entry = Report::Index("GameplayOptoinalRewrads", r);
        if (stages.GameplayOptoinalRewrads[r].Weight < 0.0f) {
            report.Add(stages, Report::Member(entry, "Weight"), "must not be negative");
        }
        CheckReward(ids, stages, Report::Member(entry, "Reward"), stages.GameplayOptoinalRewrads[r].Reward, report);
    }
    // StagesInformation is the one list checked as a campaign, so its stages alone must count
    // enough waves for their milestones.
    CheckStageList(pack, ids, stages, "StagesInformation", stages.StagesInformation, true, report);
    // The rival difficulty indexes the PvP stages.
    if (stages.MultiplayerStagesInformation.empty()) {
        report.Add(stages, "MultiplayerStagesInformation", "must hold at least one PvP stage");
    }
    CheckStageList(pack, ids, stages, "MultiplayerStagesInformation", stages.MultiplayerStagesInformation, false, report);
    // An empty name passes and means that no demo stage is set; the same holds for FTUEStages
    // below.
    if (!stages.DemoStageInformation.empty() && !pack.ByPath<LevelData>(stages.DemoStageInformation)) {
        report.Add(stages, "DemoStageInformation", "names no level asset: \"" + stages.DemoStageInformation + "\"");
    }
    // Only the reference is resolved here. The stage list it names is a Stages asset of the pack,
    // so CheckLevelContent checks its contents in its own turn, and lists that refer to each other
    // cause no endless recursion.
    if (!stages.FTUEStages.empty() && !pack.ByPath<Stages>(stages.FTUEStages)) {
        report.Add(stages, "FTUEStages", "names no stage list: \"" + stages.FTUEStages + "\"");
    }
    for (std::size_t v = 0; v < stages.PVEDifficultyStages.size(); ++v) {
        // Unlike the single references above, an empty entry in this list is reported, because no
        // asset is expected under an empty path.
        if (!pack.ByPath<Stages>(stages.PVEDifficultyStages[v])) {
            report.Add(stages, Report::Index("PVEDifficultyStages", v),
                       "names no stage list: \"" + stages.PVEDifficultyStages[v] + "\"");
        }
    }
}

// Every wave line names a kind and variation the enemy template map has a template for; the
// waves would otherwise spawn nothing in its place.
void CheckEnemyKinds(const ContentPack& pack, const LevelData& level, Report& report) {
    const auto maps = pack.OfType<EnemiesTemplateMap>();
    // Without a map no enemy could be matched, and every group of every level would be reported
    // for the same cause.
    if (maps.empty()) return;
    // Only the first map in pack order counts; a kind that stands only in a later one is still
    // reported.
    const EnemiesTemplateMap& map = *maps.front();
    for (std::size_t w = 0; w < level.Waves.size(); ++w) {
        const auto& groups = level.Waves[w].Enemies;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const EnemyType& type = groups[g].Type;
            if (type.Type.empty()) continue;  // reported with the group
            // One entry equal to the group's type is enough; duplicates in the map are not looked
            // for here.
            const bool mapped = std::any_of(map.Data.begin(), map.Data.end(),
                                            [&type](const auto& entry) { return entry.Type.Equals(type); });
            if (!mapped) {
                report.Add(level, Report::Member(Report::Index(Report::Member(Report::Index("Waves", w), "Enemies"), g), "Type"),
                           "names an enemy the enemy template map has no template for: " + type.ToString());
            }
        }
    }
}

}  // namespace

// Every level is checked, including those that no stage names, and each stage list in full. A
// stage only has its reference to a level resolved, so a level shared by several stages reports
// its own faults once.
void CheckLevelContent(const ContentPack& pack, const ContentIds& ids, ContentReport& report) {
    for (const auto& level : pack.OfType<LevelData>()) {
        CheckLevel(*level, report);
        CheckEnemyKinds(pack, *level, report);
    }
    // This counts only stage lists labelled for automatic loading. Further lists, such as those
    // named by FTUEStages or PVEDifficultyStages, raise no problem here as long as they do not
    // carry that label.
    CheckSingleAsset<Stages>(pack, report);
    for (const auto& stages : pack.OfType<Stages>()) CheckStages(pack, ids, *stages, report);
}
