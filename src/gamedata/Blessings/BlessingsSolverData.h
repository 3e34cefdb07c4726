// BlessingsSolverData: the design asset saying which modifier of the player parameters each
// blessing adds its value to.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"

class BlessingsSolverData : public engine::Asset {
public:
    static constexpr std::string_view TypeName = "BlessingsSolverData";

    struct SolverData {
        std::string BlessingId;
        std::string ModifierId;  // a modifier id of the player parameters

        bool operator==(const SolverData&) const = default;
        ENGINE_JSON_RECORD(SolverData, BlessingId, ModifierId)
    };

    std::vector<SolverData> Solvers;

    // The one asset, looked up once and cached; none when missing.
    static std::shared_ptr<BlessingsSolverData> GetFile();

    // The first entry for the blessing; none when there is none.
    const SolverData* FindEntry(std::string_view blessingId) const;

    // The blessing's modifier id: the ModifierId of its first entry; the blessing id itself
    // without the asset, without an entry or when that entry's ModifierId is empty.
    static std::string Solve(std::string_view blessingId);

    ENGINE_JSON_RECORD(BlessingsSolverData, Solvers)
};
