// SolverData: its lookup and the fold of modifiers into primary attributes.
#include "src/gamedata/Balance/SolverData.h"

#include "src/core/ResourceHandler.h"

// Folds modifiers into a copy of the attributes and collects those that find no target. Solve
// fetches the asset and leaves the work to Apply, which can also be called directly on any
// SolverData.
std::shared_ptr<SolverData> SolverData::GetFile() { return ResourceHandler<SolverData>::GetItem(ResourcePath); }

SolverData::Result SolverData::Solve(const PlayerParametersDictionary& primaryAttributes,
                                     const PlayerParametersDictionary& modifiers) {
    if (auto file = GetFile()) return file->Apply(primaryAttributes, modifiers);
    return {primaryAttributes, modifiers};
}

SolverData::Result SolverData::Apply(const PlayerParametersDictionary& primaryAttributes,
                                     const PlayerParametersDictionary& modifiers) const {
    Result result{primaryAttributes, {}};
    auto& [attributes, remaining] = result;
    for (const auto& [modifierId, value] : modifiers) {
        const SolverActionData* entry = nullptr;
        for (const SolverActionData& candidate : Solvers) {
            // The break makes the first entry final: if its attribute is missing, a later entry
            // for the same modifier is not tried.
            if (candidate.ModifierId == modifierId) {
                entry = &candidate;
                break;
            }
        }
        const std::string* attributeId = entry ? &entry->SolverData.PrimaryAttribute : nullptr;
        // The pointer stays valid while it is used because attributes gains no entries in this
        // loop.
        float* target = attributeId && !attributeId->empty() ? attributes.Find(*attributeId) : nullptr;
        if (!target) {
            remaining.Set(modifierId, value);
            continue;
        }
        switch (entry->SolverData.Action) {
            case SolverActionData::ActionType::Addition: *target += value; break;
            // The percentage is taken from the input, not from the running total, so the order of
            // the modifiers does not matter beyond float rounding: an attribute of 200 with an
            // addition of 50 and two modifiers of 10 percent ends at 200 + 50 + 20 + 20 = 290.
            case SolverActionData::ActionType::PercentageAddition:
                *target += value / 100.0f * primaryAttributes.Get(*attributeId);
                break;
            default:
                // An action the solver does not know folds nothing but still consumes the
                // modifier, as its entry claims it.
                break;
        }
    }
    return result;
}
