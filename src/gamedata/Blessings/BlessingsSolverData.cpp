// BlessingsSolverData: its lookup and the blessing-to-modifier mapping.
#include "src/gamedata/Blessings/BlessingsSolverData.h"

#include "src/core/ResourceHandler.h"

std::shared_ptr<BlessingsSolverData> BlessingsSolverData::GetFile() {
    return ResourceHandler<BlessingsSolverData>::GetItem();
}

// The pointer leads into Solvers, so it is good only while the asset lives and the list is
// unchanged; Solve holds the asset until the id is copied out.
const BlessingsSolverData::SolverData* BlessingsSolverData::FindEntry(std::string_view blessingId) const {
    for (const SolverData& entry : Solvers) {
        if (entry.BlessingId == blessingId) return &entry;
    }
    return nullptr;
}

std::string BlessingsSolverData::Solve(std::string_view blessingId) {
    if (const auto file = GetFile()) {
        if (const SolverData* entry = file->FindEntry(blessingId); entry && !entry->ModifierId.empty())
            return entry->ModifierId;
    }
    // An unmapped blessing is thus looked up as a modifier under its own id.
    return std::string(blessingId);
}
