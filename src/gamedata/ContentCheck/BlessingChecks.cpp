// The content checks of the blessings and their solver: ids that key the stored levels, and
// modifier ids the meta bonuses would silently pass over.
#include <map>
#include <string>

#include "src/gamedata/Blessings/BlessingsSettings.h"
#include "src/gamedata/Blessings/BlessingsSolverData.h"
#include "src/gamedata/ContentCheck/LevelAndMetaChecks.h"

namespace {

using Report = ContentReport;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// byId arrives empty and leaves holding each non-empty id with the index of the first blessing
// that has it. CheckBlessingContent then uses its keys as the ids a solver entry may name.
void CheckSettings(const BlessingsSettings& settings, std::map<std::string, std::size_t, std::less<>>& byId,
                   Report& report) {
    // The item shows its progress against this target and divides by it.
    if (settings.RunsPerLevel <= 0) report.Add(settings, "RunsPerLevel", "must be above 0");
    if (settings.RunTime < 0.0f) report.Add(settings, "RunTime", "must not be negative");
    for (std::size_t i = 0; i < settings.Blessings.size(); ++i) {
        const auto& blessing = settings.Blessings[i];
        const std::string field = Report::Member(Report::Index("Blessings", i), "Id");
        if (blessing.Id.empty()) {
            // An empty id is reported here and kept out of the map, so two blessings without ids
            // give two of these problems and no repeat.
            report.Add(settings, field, "must not be empty: it keys the blessing's stored level");
        } else if (auto [at, fresh] = byId.emplace(blessing.Id, i); !fresh) {
            // emplace leaves an existing entry alone, so with "a" at 0 and 2 the problem sits on
            // Blessings[2].Id and points back to Blessings[0].
            report.Add(settings, field,
                       Quoted(blessing.Id) + " repeats " + Report::Index("Blessings", at->second) +
                           "; both would share one stored level");
        }
    }
}

// A null blessings pointer means the pack has no settings to resolve ids against; that one test is
// skipped and the others still run.
void CheckSolver(const ContentIds& ids, const BlessingsSolverData& solver,
                 const std::map<std::string, std::size_t, std::less<>>* blessings, Report& report) {
    std::map<std::string, std::size_t, std::less<>> byBlessing;
    for (std::size_t i = 0; i < solver.Solvers.size(); ++i) {
        const auto& entry = solver.Solvers[i];
        const std::string field = Report::Index("Solvers", i);
        if (blessings && !blessings->contains(entry.BlessingId)) {
            report.Add(solver, Report::Member(field, "BlessingId"), Quoted(entry.BlessingId) + " is no blessing id");
        }
        // This stands apart from the test above, so an entry whose id is both unknown and repeated
        // gets both problems.
        if (auto [at, fresh] = byBlessing.emplace(entry.BlessingId, i); !fresh) {
            report.Add(solver, Report::Member(field, "BlessingId"),
                       Quoted(entry.BlessingId) + " repeats " + Report::Index("Solvers", at->second) +
                           "; only the first is read");
        }
        if (entry.ModifierId.empty()) {
            report.Add(solver, Report::Member(field, "ModifierId"), "names no modifier, so the blessing adds nothing");
        } else if (ids.HasParameterList && !ids.Modifiers.contains(entry.ModifierId)) {
            // Without a parameter list the modifier ids cannot be judged, so unknown ones pass
            // rather than each being reported.
            report.Add(solver, Report::Member(field, "ModifierId"), Quoted(entry.ModifierId) + " is no modifier id");
        }
    }
}

}  // namespace

void CheckBlessingContent(const ContentPack& pack, const ContentIds& ids, ContentReport& report) {
    CheckSingleAsset<BlessingsSettings>(pack, report);
    CheckSingleAsset<BlessingsSolverData>(pack, report);
    // Solver entries are checked against the blessings of the settings the game reads.
    std::map<std::string, std::size_t, std::less<>> blessingIds;
    const auto settings = pack.OfType<BlessingsSettings>();
    for (const auto& asset : settings) {
        // A fresh map per asset means the same id in two settings assets is no repeat.
        std::map<std::string, std::size_t, std::less<>> own;
        CheckSettings(*asset, own, report);
        if (asset == settings.front()) blessingIds = std::move(own);
    }
    const auto solvers = pack.OfType<BlessingsSolverData>();
    // The map's address is passed only when settings exist; an empty map would make every solver
    // entry name an unknown blessing.
    for (const auto& solver : solvers) CheckSolver(ids, *solver, settings.empty() ? nullptr : &blessingIds, report);
    if (settings.empty() || solvers.empty() || !ids.HasParameterList) return;
    // Without an entry a blessing stands for the modifier of its own id; one that is no
    // modifier adds nothing to any match.
    const auto& read = *settings.front();
    for (std::size_t i = 0; i < read.Blessings.size(); ++i) {
        const auto& blessing = read.Blessings[i];
        // Empty ids were reported by CheckSettings. A blessing with an entry is skipped even if
        // that entry's modifier is wrong, because CheckSolver has reported it.
        if (blessing.Id.empty() || solvers.front()->FindEntry(blessing.Id) || ids.Modifiers.contains(blessing.Id)) continue;
        report.Add(read, Report::Member(Report::Index("Blessings", i), "Id"),
                   Quoted(blessing.Id) + " has no solver entry and is no modifier id, so it adds nothing");
    }
}
