// CurrencyData: one currency of the currencies design asset (id, name, icon, sign rule).
#pragma once

#include <string>

#include "engine/json/JsonRecord.h"

struct CurrencyData {
    // Unique within the asset: "currency.coins", "currency.gems", "currency.hero".
    std::string Id;
    // Authored for the designers; the currencies never read it.
    std::string Name;
    // The icon's sprite, by its asset path.
    std::string Icon;
    // When false the balance never goes below 0.
    bool AllowNegative = false;

    bool operator==(const CurrencyData&) const = default;

    ENGINE_JSON_RECORD(CurrencyData, Id, Name, Icon, AllowNegative)
};
