// DataProvider: the storage switch behind the currency balances, with its one storage in use
// (every balance in the live integer dictionary "Currencies") and a per-key alternative.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "src/core/BetterPrefsDictionary.h"

class DataProvider {
public:
    class IProvider {
    public:
        virtual ~IProvider() = default;
        // The stored balance.
        virtual int GetValue(const std::string& currencyId) = 0;
        virtual void SetValue(const std::string& currencyId, int newValue) = 0;
    };

    // Forward to the storage in use, installing DataProvider_BetterPrefs on first use.
    static int GetValue(const std::string& currencyId);
    static void SetValue(const std::string& currencyId, int newValue);

    // Drops the storage in use, so that the next use reads the store again; for tests, whose
    // store changes between tests.
    static void ResetForTests();

private:
    static IProvider& _Provider();
    static inline std::unique_ptr<IProvider> _provider;
};

// Every balance in one live integer dictionary, stored whole at every change as
// {"data":[{"Key":"currency.coins","Value":100},...]}.
class DataProvider_BetterPrefs : public DataProvider::IProvider {
public:
    static constexpr std::string_view DictionaryKey = "Currencies";

    // Loads the stored balances once.
    DataProvider_BetterPrefs();

    // A currency never stored gets an entry of 0 at its first read, stored at once.
    int GetValue(const std::string& currencyId) override;
    void SetValue(const std::string& currencyId, int newValue) override;

private:
    BetterPrefs::BetterPrefsDictionary_Int _currencies;
};

// Each balance as a plain store integer under "Currencies::" + id; nothing installs it.
class DataProvider_KeyValueStore : public DataProvider::IProvider {
public:
    static constexpr std::string_view KeyPrefix = "Currencies::";

    int GetValue(const std::string& currencyId) override;
    void SetValue(const std::string& currencyId, int newValue) override;
};
