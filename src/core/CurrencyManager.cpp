// CurrencyManager: the currency table and the global change event.
#include "src/core/CurrencyManager.h"

#include <stdexcept>

#include "src/core/CurrenciesData.h"

// Hands out shared currencies from a table that _GetTable builds through Init when it is first
// needed. Each Currency reports its changes back through TriggerChange, which raises the global
// event.
std::shared_ptr<Currency> CurrencyManager::GetCurrency(std::string_view currencyId) {
    if (currencyId.empty()) return nullptr;
    const std::shared_ptr<Currency>* found = _GetTable().Find(std::string(currencyId));
    return found ? *found : nullptr;
}

void CurrencyManager::Init() {
    // Filled locally and moved in at the end, so that a throw part-way leaves the current table
    // untouched.
    Table table;
    if (auto records = CurrenciesData::GetAllData()) {
        for (const CurrencyData& record : *records) {
            if (table.ContainsKey(record.Id)) {
                // Named with the asset and field, so that the authoring fault can be found.
                auto file = CurrenciesData::GetFile();
                throw std::invalid_argument((file ? file->Path() : std::string(CurrenciesData::ResourcePath)) +
                                            ": Currencies: An entry with the key '" + record.Id +
                                            "' is already present.");
            }
            // The constructor looks the id up in the asset again and throws when it finds none.
            table.Add(record.Id, std::make_shared<Currency>(record.Id));
        }
    }
    _currencies = std::move(table);
}

void CurrencyManager::TriggerChange(Currency& currency) { _onValueChanged.Raise(currency); }

CurrencyManager::SubscriptionId CurrencyManager::AddOnValueChanged(ValueChangedHandler handler) {
    if (!handler) return 0;
    // Fetched before the handler is added: if building the table throws, no subscription is left
    // behind.
    const Table& table = _GetTable();
    const SubscriptionId id = _onValueChanged.Add(handler);
    for (const auto& [currencyId, currency] : table) handler(*currency);
    return id;
}

void CurrencyManager::ResetForTests() {
    _currencies.reset();
    _onValueChanged.Clear();
}

const CurrencyManager::Table& CurrencyManager::_GetTable() {
    // A missing asset still leaves an empty table set, so it is not looked for again here until a
    // reset or another Init.
    if (!_currencies) Init();
    return *_currencies;
}
