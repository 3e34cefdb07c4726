// Currency: balance changes, the display override and the change events.
#include "src/core/Currency.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "src/core/CurrenciesData.h"
#include "src/core/CurrencyDataProvider.h"
#include "src/core/CurrencyManager.h"
#include "src/core/TextHelpers.h"

namespace {

// Ties one design record to its stored balance. The record is looked up once, at construction, and
// copied, while the balance is fetched through DataProvider whenever it is needed. Changes read
// the old value before touching any state, then report through _Raise, which tells the currency's
// own handlers before the global ones.
CurrencyData FindData(const std::string& currencyId) {
    if (auto data = CurrenciesData::GetCurrencyData(currencyId)) return *data;
    std::string message(Currency::NotFoundMessage);
    message.replace(message.find("{0}"), 3, currencyId);
    throw std::invalid_argument(message);
}

}  // namespace

Currency::Currency(const std::string& currencyId) : _currencyData(FindData(currencyId)) {}

int Currency::GetValue() const { return _override ? _overrideValue : DataProvider::GetValue(_currencyData.Id); }

void Currency::SetValue(int newValue) {
    newValue = _Clamp(newValue);
    const int oldValue = GetValue();
    DataProvider::SetValue(_currencyData.Id, newValue);
    // The shown value is still the override, so there is no visible change to report.
    if (_override) return;
    _Raise(oldValue, newValue);
}

void Currency::ChangeValue(int valueChange) {
    // Summed in 64 bits because int overflow is undefined: 2147483647 + 1 gives 2147483648 here,
    // which is then cut to 2147483647.
    const std::int64_t sum = std::int64_t{GetValue()} + valueChange;
    constexpr std::int64_t lowest = std::numeric_limits<int>::min();
    constexpr std::int64_t highest = std::numeric_limits<int>::max();
    SetValue(static_cast<int>(sum < lowest ? lowest : sum > highest ? highest : sum));
}

void Currency::OverrideValue(int newValue) {
    newValue = _Clamp(newValue);
    const int oldValue = GetValue();
    _override = true;
    _overrideValue = newValue;
    _Raise(oldValue, newValue);
}

void Currency::ResetOverride() {
    const int oldValue = GetValue();
    _override = false;
    _overrideValue = 0;
    // With the flag cleared GetValue reads the store: an override of 40 over a balance of 100
    // raises (40, 100).
    _Raise(oldValue, GetValue());
}

Currency::SubscriptionId Currency::AddOnValueChanged(ValueChangedHandler handler) {
    if (!handler) return 0;
    // Passed without a move, since the handler is called again below.
    const SubscriptionId id = _onValueChanged.Add(handler);
    const int value = GetValue();
    handler(value, value);
    return id;
}

std::string Currency::ToString() const { return TextHelpers::NumberToText(GetValue()); }

void Currency::_Raise(int oldValue, int newValue) {
    _onValueChanged.Raise(oldValue, newValue);
    CurrencyManager::TriggerChange(*this);
}
