// LeaderboardLeaguesData: tier names and the lookup of a tier's entry.
#include "src/gamedata/Design/Meta/LeaderboardLeaguesData.h"

#include <array>

#include "engine/core/Console.h"
#include "engine/text/Text.h"
#include "src/core/ResourceHandler.h"

// Names the tiers and finds a tier's entry by scanning the loaded league list; a failed scan uses
// the name in its console error.
std::string LeaderboardTierName(LeaderboardTier tier) {
    // The order must follow the enum's numbers: Gold is 2 and reads names[2], while a value of 7
    // fails the range check and comes back as "7".
    static constexpr std::array<std::string_view, 7> names{"Bronze", "Silver", "Gold", "Platinum",
                                                            "Diamond", "Elite", "Master"};
    const auto index = static_cast<std::int32_t>(tier);
    if (index >= 0 && index < static_cast<std::int32_t>(names.size())) return std::string(names[static_cast<std::size_t>(index)]);
    return std::to_string(index);
}

std::shared_ptr<LeaderboardLeaguesData> LeaderboardLeaguesData::GetFile() {
    return ResourceHandler<LeaderboardLeaguesData>::GetItem();
}

LeaderboardLeaguesData::LeagueData LeaderboardLeaguesData::GetLeagueData(LeaderboardTier tier) {
    auto file = GetFile();
    // No log on this path. The default entry has Tier Bronze whatever tier was asked for, so Tier
    // alone does not tell a hit from a miss.
    if (!file) return {};
    for (const LeagueData& league : file->Leagues) {
        // Returned by value, so the entry does not depend on how long file keeps the asset.
        if (league.Tier == tier) return league;
    }
    engine::Console::Error(engine::Text::Format(engine::CultureInfo::Invariant(), LeagueNotFoundMessage, LeaderboardTierName(tier)));
    return {};
}
