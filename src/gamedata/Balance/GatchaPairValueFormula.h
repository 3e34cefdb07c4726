// GatchaPairValueFormula: the card and coin costs of levelling up a tower of one rarity while
// card packs are on, each a base value grown by a formula per level.
#pragma once

#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"
#include "src/gamedata/Balance/MathHelpers.h"

struct GatchaPairValueFormula {
    static constexpr int ToStringSteps = 15;
    // The bases of ToString's table, fixed so that rarities compare on the same scale.
    static constexpr float ToStringCardsBase = 1.0f;
    static constexpr float ToStringCashBase = 100.0f;

    std::string Id;  // the rarity it prices
    std::int32_t CardsBaseValue = 0;
    MathHelpers::FormulaParameters LevelUpCards;
    std::int32_t CashBaseValue = 0;
    MathHelpers::FormulaParameters LevelUpCash;

    // Both are evaluated at step level (not level - 1) and rounded half to even.
    int CalculateCash(int level) const;
    int CalculateCards(int level) const;
    std::string DumpCashValues() const;
    std::string DumpCardsValues() const;
    // Steps 0 to 14, one line each: cards on base 1 + "/" + coins on base 100.
    std::string ToString() const;

    ENGINE_JSON_RECORD(GatchaPairValueFormula, Id, CardsBaseValue, LevelUpCards, CashBaseValue, LevelUpCash)
};
