// CurrencyManager: the table of every currency by id, built from the currencies asset on
// first use, and the global event raised when any balance changes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/AtomicEvent.h"
#include "src/core/Currency.h"
#include "src/core/Types/OrderedMap.h"

class CurrencyManager {
public:
    using SubscriptionId = std::uint64_t;
    using ValueChangedHandler = std::function<void(Currency& currency)>;
    using Table = OrderedMap<std::string, std::shared_ptr<Currency>>;

    // None for an empty id, without building anything; else builds the table on the first
    // call and gives the currency with that id, or none.
    static std::shared_ptr<Currency> GetCurrency(std::string_view currencyId);

    // Builds a new table, one Currency per record of the asset in authored order; empty when
    // the asset is missing. An id listed twice throws std::invalid_argument naming the asset
    // and the id, and the table stays as it was.
    static void Init();

    // Raises OnValueChanged with the currency.
    static void TriggerChange(Currency& currency);

    // Adds the handler and at once calls it alone once per currency, in table order (the
    // table is built first when it was not).
    static SubscriptionId AddOnValueChanged(ValueChangedHandler handler);
    static bool RemoveOnValueChanged(SubscriptionId id) { return _onValueChanged.Remove(id); }

    // Forgets the table and every handler, for tests.
    static void ResetForTests();

private:
    static const Table& _GetTable();

    static inline std::optional<Table> _currencies;
    static inline engine::AtomicEvent<Currency&> _onValueChanged;
};
