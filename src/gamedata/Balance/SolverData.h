// SolverData: the design asset saying which modifiers fold into which primary attribute and
// how, and the solver that applies it to a set of attribute and modifier values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"
#include "src/gamedata/Balance/PlayerParametersDictionary.h"

struct SolverActionData {
    enum class ActionType : std::int32_t { Addition = 0, PercentageAddition = 1 };

    struct SolverAction {
        std::string PrimaryAttribute;  // the attribute id the modifier folds into
        ActionType Action = ActionType::Addition;

        bool operator==(const SolverAction&) const = default;
        ENGINE_JSON_RECORD(SolverAction, PrimaryAttribute, Action)
    };

    std::string ModifierId;
    SolverAction SolverData;

    bool operator==(const SolverActionData&) const = default;
    ENGINE_JSON_RECORD(SolverActionData, ModifierId, SolverData)
};

class SolverData : public engine::Asset {
public:
    static constexpr std::string_view TypeName = "SolverData";
    static constexpr std::string_view ResourcePath = "SolverData";

    // (primary attributes after the fold, the modifiers that did not fold)
    using Result = std::pair<PlayerParametersDictionary, PlayerParametersDictionary>;

    std::vector<SolverActionData> Solvers;

    // The one asset, looked up once and cached; none when missing.
    static std::shared_ptr<SolverData> GetFile();

    // Folds the modifiers by the asset's entries; without the asset the attributes come back
    // unchanged and every modifier among the remaining ones. The inputs are not changed.
    static Result Solve(const PlayerParametersDictionary& primaryAttributes,
                        const PlayerParametersDictionary& modifiers);

    // The fold by this asset's entries: each modifier, in input order, is handled by the first
    // entry naming it. Addition adds its value to the attribute; PercentageAddition adds
    // value / 100 of the attribute's input value, so percentages on one attribute add up
    // instead of compounding. A modifier without an entry, with an empty attribute id or with
    // an attribute the input lacks remains a modifier.
    Result Apply(const PlayerParametersDictionary& primaryAttributes,
                 const PlayerParametersDictionary& modifiers) const;

    ENGINE_JSON_RECORD(SolverData, Solvers)
};
