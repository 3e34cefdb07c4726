// Currency: one meta-game currency, its balance behind DataProvider, a display override
// and its change event.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/AtomicEvent.h"
#include "src/core/CurrencyData.h"

// Main thread only; events are raised inside the changing call, handlers in subscription
// order. Made and kept by CurrencyManager, one per id, for the whole run.
class Currency {
public:
    // {0} is the id.
    static constexpr std::string_view NotFoundMessage = "Currency ({0}) could not be found";

    using SubscriptionId = std::uint64_t;
    using ValueChangedHandler = std::function<void(int oldValue, int newValue)>;

    // Copies the design record with that id; throws std::invalid_argument with
    // NotFoundMessage when the currencies asset has none.
    explicit Currency(const std::string& currencyId);
    virtual ~Currency() = default;
    Currency(const Currency&) = delete;
    Currency& operator=(const Currency&) = delete;

    const std::string& GetId() const { return _currencyData.Id; }
    const std::string& GetIcon() const { return _currencyData.Icon; }
    const CurrencyData& GetData() const { return _currencyData; }

    // The override value while an override is active, else the stored balance.
    int GetValue() const;
    bool CanAfford(int price) const { return GetValue() >= price; }

    // Stores the balance (0 for a negative one unless negative balances are allowed) before
    // anyone is told, then raises OnValueChanged(old, new) and CurrencyManager's event, also
    // when the value did not change; while an override is active it stores silently.
    void SetValue(int newValue);
    // SetValue(GetValue() + valueChange); a sum beyond the 32-bit range stops at its end
    // rather than wrapping round to the other sign.
    void ChangeValue(int valueChange);

    // Shows another value without storing it, until ResetOverride.
    void OverrideValue(int newValue);
    // Ends the override and reports the jump to the stored balance, also when none was active.
    void ResetOverride();

    // Adds the handler and at once calls it alone with (v, v), v = GetValue().
    SubscriptionId AddOnValueChanged(ValueChangedHandler handler);
    // Removes it and calls nothing; false when no handler has that id.
    bool RemoveOnValueChanged(SubscriptionId id) { return _onValueChanged.Remove(id); }

    // GetValue() as TextHelpers::NumberToText with its defaults.
    virtual std::string ToString() const;

private:
    int _Clamp(int value) const { return value < 0 && !_currencyData.AllowNegative ? 0 : value; }
    void _Raise(int oldValue, int newValue);

    CurrencyData _currencyData;
    bool _override = false;
    int _overrideValue = 0;
    engine::AtomicEvent<int, int> _onValueChanged;
};
