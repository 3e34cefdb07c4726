// RewardData: the reward's text form.
#include "src/gamedata/Design/Meta/RewardData.h"

#include <array>

#include "engine/text/Text.h"

// Builds a reward's one-line text from a fixed template, showing the type by name or, outside the
// known values, by number.
std::string RewardData::TypeName(RewardType type) {
    static constexpr std::array<std::string_view, 5> names{"Other", "Currency", "Exp", "Card", "Pack"};
    const auto index = static_cast<std::int32_t>(type);
    if (index >= 0 && index < static_cast<std::int32_t>(names.size())) return std::string(names[static_cast<std::size_t>(index)]);
    return std::to_string(index);
}

std::string RewardData::ToString() const {
    // The labels are arguments too: slots 0, 2 and 4 take them, slots 1, 3 and 5 the values. Icon
    // is left out of the text.
    return engine::Text::Format(engine::CultureInfo::Invariant(), TextFormat, "Type", TypeName(Type), "Id", Id, "Amount", Amount);
}
