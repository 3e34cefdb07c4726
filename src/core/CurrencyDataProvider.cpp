// DataProvider and its two storages of currency balances.
#include "src/core/CurrencyDataProvider.h"

#include "src/core/BetterPrefs.h"

// Sends each balance read and write to one shared provider, created by _Provider on first use. The
// provider in use keeps the balances in a dictionary; the other one builds a separate store key
// for each id.
int DataProvider::GetValue(const std::string& currencyId) { return _Provider().GetValue(currencyId); }

void DataProvider::SetValue(const std::string& currencyId, int newValue) {
    _Provider().SetValue(currencyId, newValue);
}

void DataProvider::ResetForTests() { _provider.reset(); }

DataProvider::IProvider& DataProvider::_Provider() {
    if (!_provider) _provider = std::make_unique<DataProvider_BetterPrefs>();
    return *_provider;
}

DataProvider_BetterPrefs::DataProvider_BetterPrefs() : _currencies(std::string(DictionaryKey), true) {}

int DataProvider_BetterPrefs::GetValue(const std::string& currencyId) {
    // The entry is made before Get, so Get is only asked for a key that exists.
    if (!_currencies.ContainsKey(currencyId)) _currencies[currencyId] = 0;
    return _currencies.Get(currencyId);
}

void DataProvider_BetterPrefs::SetValue(const std::string& currencyId, int newValue) {
    _currencies[currencyId] = newValue;
}

int DataProvider_KeyValueStore::GetValue(const std::string& currencyId) {
    // Unlike the dictionary storage, reading a missing balance gives 0 without an explicit write.
    return BetterPrefs::GetInt(std::string(KeyPrefix) + currencyId, 0);
}

void DataProvider_KeyValueStore::SetValue(const std::string& currencyId, int newValue) {
    BetterPrefs::SetInt(std::string(KeyPrefix) + currencyId, newValue);
}
