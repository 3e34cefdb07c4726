// The interstitial placement rule and the sources it reads.
#include "src/services/InterstitialRule.h"

#include <utility>

#include "src/core/SeamCheck.h"

namespace ABShortcuts {
namespace {

InterRuleSources& Sources() {
    static InterRuleSources sources;
    return sources;
}

ABParameters Inters() {
    const auto& read = Sources().Inters;
    if (!read) SeamCheck::Unfilled("ABShortcuts::InterRuleSources::Inters");
    return read ? read() : ABParameters{};
}

std::int32_t TotalAttempts() {
    const auto& read = Sources().TotalAttempts;
    if (!read) SeamCheck::Unfilled("ABShortcuts::InterRuleSources::TotalAttempts");
    return read ? read() : 0;
}

// The placement's own switch in the test.
bool _ShouldShowInter(const ABParameters& inters, InterPlacement placement) {
    if (!inters.IsEnabled || !inters.Parameters) return false;
    const ABValue* value = inters.Find(InterPlacementName(placement));
    if (!value) return false;
    return ABParameters::ParseBool(ABParameters::ValueText(*value)).value_or(false);
}

// The switch, and the grace period the player must have played through.
bool _ShouldShowInter(const ABParameters& inters, InterPlacement placement, std::int32_t totalAttempts) {
    if (!_ShouldShowInter(inters, placement)) return false;
    const ABValue* grace = inters.Find(GracePeriodLevel);
    if (!grace) return false;
    const auto level = ABParameters::ParseInt(ABParameters::ValueText(*grace));
    return level && totalAttempts >= *level;
}

}  // namespace

std::string_view InterPlacementName(InterPlacement placement) {
    switch (placement) {
        case InterPlacement::LevelStart: return "LevelStart";
        case InterPlacement::LevelWin: return "LevelWin";
        case InterPlacement::LevelLose: return "LevelLose";
        case InterPlacement::LevelReset: return "LevelReset";
        case InterPlacement::CardUpgrade: return "CardUpgrade";
    }
    return {};
}

bool ShouldShowInter(InterPlacement placement) {
    // The test is read once per question, as the table builds a new record on every read.
    return _ShouldShowInter(Inters(), placement, TotalAttempts());
}

void SetInterRuleSources(InterRuleSources sources) { Sources() = std::move(sources); }

}  // namespace ABShortcuts
