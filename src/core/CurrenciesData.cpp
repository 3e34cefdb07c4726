// CurrenciesData: its registration as an asset type and its lookups.
#include "src/core/CurrenciesData.h"

#include "engine/assets/AssetTypes.h"
#include "src/core/ResourceHandler.h"

// Loads the currencies asset through ResourceHandler anew for each lookup and keeps no pointer to
// it here. Both lookups start from GetFile and hand out copies, so a caller cannot alter the
// asset's records through them.
ENGINE_REGISTER_ASSET(CurrenciesData)

std::shared_ptr<CurrenciesData> CurrenciesData::GetFile() {
    return ResourceHandler<CurrenciesData>::GetItem(ResourcePath);
}

std::optional<std::vector<CurrencyData>> CurrenciesData::GetAllData() {
    auto file = GetFile();
    if (!file) return std::nullopt;
    // An asset with no records gives an empty vector, which differs from nullopt.
    return file->Currencies;
}

std::optional<CurrencyData> CurrenciesData::GetCurrencyData(std::string_view currencyId) {
    auto file = GetFile();
    if (!file) return std::nullopt;
    for (const CurrencyData& data : file->Currencies) {
        if (data.Id == currencyId) return data;
    }
    return std::nullopt;
}
