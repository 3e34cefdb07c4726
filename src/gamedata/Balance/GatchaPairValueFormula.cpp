// GatchaPairValueFormula: the level-up costs of a rarity and their designer dumps.
#include "src/gamedata/Balance/GatchaPairValueFormula.h"

#include "engine/text/CultureInfo.h"
#include "engine/text/NumberFormat.h"
#include "src/gamedata/Balance/DesignRounding.h"

int GatchaPairValueFormula::CalculateCash(int level) const {
    return DesignRounding::RoundHalfEvenToInt(LevelUpCash.Calculate(static_cast<float>(CashBaseValue), level));
}

int GatchaPairValueFormula::CalculateCards(int level) const {
    return DesignRounding::RoundHalfEvenToInt(LevelUpCards.Calculate(static_cast<float>(CardsBaseValue), level));
}

// Starts from the rarity's own base, unlike ToString with its fixed one.
std::string GatchaPairValueFormula::DumpCashValues() const {
    return LevelUpCash.DumpResults(static_cast<float>(CashBaseValue));
}

std::string GatchaPairValueFormula::DumpCardsValues() const {
    return LevelUpCards.DumpResults(static_cast<float>(CardsBaseValue));
}

std::string GatchaPairValueFormula::ToString() const {
    // The current culture shapes the numbers, so the text can differ between machines. The values
    // are not rounded as the real costs are.
    const engine::CultureInfo& culture = engine::CultureInfo::Current();
    std::string text;
    for (int step = 0; step < ToStringSteps; ++step) {
        text += engine::NumberFormat::Format(LevelUpCards.Calculate(ToStringCardsBase, step), "", culture);
        text += "/";
        text += engine::NumberFormat::Format(LevelUpCash.Calculate(ToStringCashBase, step), "", culture);
        text += "\n";
    }
    return text;
}
