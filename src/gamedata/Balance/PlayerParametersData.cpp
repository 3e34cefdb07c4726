// PlayerParametersData: its lookups and its design checks.
#include "src/gamedata/Balance/PlayerParametersData.h"

#include <set>

#include "src/core/ResourceHandler.h"

// Gives access to the shared asset and checks its ids. The two list getters go through GetFile and
// hand out copies, so changing a returned list leaves the asset alone, and no value (asset
// missing) stays distinct from an empty list.
std::shared_ptr<PlayerParametersData> PlayerParametersData::GetFile() {
    return ResourceHandler<PlayerParametersData>::GetItem(ResourcePath);
}

std::optional<std::vector<PrimaryAttributeData>> PlayerParametersData::GetPrimaryAttributes() {
    auto file = GetFile();
    if (!file) return std::nullopt;
    return file->PrimaryAttributes;
}

std::optional<std::vector<ModifierData>> PlayerParametersData::GetModifiers() {
    auto file = GetFile();
    if (!file) return std::nullopt;
    return file->Modifiers;
}

namespace {

template <class Records>
void CheckIds(const Records& records, std::string_view member, std::set<std::string, std::less<>>& seen,
              std::vector<std::string>& errors) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string at = std::string(member) + "[" + std::to_string(i) + "].Id";
        // Tested before the insert, so several empty ids are each reported as empty and not as
        // repeats.
        if (records[i].Id.empty()) {
            errors.push_back(at + ": empty id");
        } else if (!seen.insert(records[i].Id).second) {
            // Attributes and modifiers share one namespace of ids in the solver's dictionaries.
            errors.push_back(at + ": id '" + records[i].Id + "' is given twice");
        }
    }
}

}  // namespace

std::vector<std::string> PlayerParametersData::Validate() const {
    std::vector<std::string> errors;
    std::set<std::string, std::less<>> seen;
    // Both calls share one set, so an id used in both lists is reported once, at its place in
    // Modifiers, because the attributes are entered first.
    CheckIds(PrimaryAttributes, "PrimaryAttributes", seen, errors);
    CheckIds(Modifiers, "Modifiers", seen, errors);
    return errors;
}
