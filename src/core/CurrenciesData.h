// CurrenciesData: the design asset that lists which currencies exist, in authored order.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "src/core/CurrencyData.h"

class CurrenciesData : public engine::Asset {
public:
    // The built-in resource path of the asset (when it is not in the registry).
    static constexpr std::string_view ResourcePath = "CurrenciesData";

    std::vector<CurrencyData> Currencies;

    // The asset, through ResourceHandler<CurrenciesData>; none when it is missing.
    static std::shared_ptr<CurrenciesData> GetFile();
    // The asset's records; none when the asset is missing.
    static std::optional<std::vector<CurrencyData>> GetAllData();
    // The first record with exactly that id (case-sensitive); none when there is none.
    static std::optional<CurrencyData> GetCurrencyData(std::string_view currencyId);

    ENGINE_JSON_RECORD(CurrenciesData, Currencies)
};
