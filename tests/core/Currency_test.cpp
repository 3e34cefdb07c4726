// Tests of the currencies: balances in the stored "Currencies" dictionary, clamping, the two
// change events with their immediate call on subscription, the display override and the
// table built from the currencies asset.
#include "src/core/Currency.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/ProfileStore.h"
#include "src/core/CurrenciesData.h"
#include "src/core/CurrencyDataProvider.h"
#include "src/core/CurrencyManager.h"
#include "src/core/DesignAssetRegistry.h"
#include "src/core/ResourceHandler.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempContent.h"
#include "tests/support/TempStore.h"

namespace {

// The exact key is part of the saved data: balances stored under one spelling are not found under
// another.
constexpr const char* StoredKey = "Currencies|~*~|S<DictionaryWrapper<string,int>>";
constexpr const char* Coins = "currency.coins";
constexpr const char* Gems = "currency.gems";
constexpr const char* Debt = "currency.debt";

// Only the debt may go below zero, which the clamping cases rely on. The order of the entries
// matters too, since the manager reports the currencies in this order.
constexpr const char* ThreeCurrencies = R"({"Currencies":[
    {"Id":"currency.coins","Name":"Coins","Icon":"Icons/coin","AllowNegative":false},
    {"Id":"currency.gems","Name":"Gems","Icon":"Icons/gem","AllowNegative":false},
    {"Id":"currency.debt","Name":"Debt","Icon":"","AllowNegative":true}]})";

using Change = std::pair<int, int>;

// Every cache of the currencies forgotten, as at the start of a run.
void ForgetEverything() {
    // Only caches in memory are dropped. The store is left alone, which is how balances can
    // outlive Restart.
    CurrencyManager::ResetForTests();
    DataProvider::ResetForTests();
    ResourceHandler<CurrenciesData>::ResetForTests();
    DesignAssetRegistry::ResetForTests();
}

class CurrencyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The table is built at the first lookup and then kept, so the caches must be empty before
        // the asset is written and read.
        ForgetEverything();
        content.WriteAsset("CurrenciesData", "CurrenciesData", ThreeCurrencies);
    }
    void TearDown() override { ForgetEverything(); }

    // Closes and reopens the store and forgets every cache: the next read is a new run's.
    void Restart() {
        // Fetch currencies again with Get after this call: pointers taken earlier still refer to
        // objects of the previous run.
        ForgetEverything();
        store.Reopen();
    }

    std::shared_ptr<Currency> Get(const char* id) {
        auto currency = CurrencyManager::GetCurrency(id);
        // ASSERT_NE cannot be used here, because it returns without a value and this function has
        // to return one.
        EXPECT_NE(currency, nullptr) << id;
        return currency;
    }

    // Records every change of one currency, without the call made on subscription.
    std::vector<Change> Watch(Currency& currency) {
        watched.clear();
        // Subscribing calls the handler at once with the current value, so the list is cleared a
        // second time afterwards. The returned copy is therefore empty, and tests read the watched
        // member instead. The subscription stays until it is removed with watchId, which holds
        // only the latest one.
        watchId = currency.AddOnValueChanged([this](int oldValue, int newValue) { watched.emplace_back(oldValue, newValue); });
        watched.clear();
        return watched;
    }

    testsupport::TempStore store;
    testsupport::TempContent content;
    std::vector<Change> watched;
    Currency::SubscriptionId watchId = 0;
};

TEST_F(CurrencyTest, FirstReadStoresZeroAndBalancesSurviveARestart) {
    EXPECT_FALSE(engine::ProfileStore::HasKey(StoredKey));
    EXPECT_EQ(Get(Coins)->GetValue(), 0);
    // Reading is enough to store a balance: the coins get an entry of 0, while the gems have none
    // until they are touched.
    EXPECT_EQ(engine::ProfileStore::GetString(StoredKey), R"({"data":[{"Key":"currency.coins","Value":0}]})");

    Get(Coins)->SetValue(100);
    Get(Gems)->SetValue(7);
    EXPECT_EQ(engine::ProfileStore::GetString(StoredKey),
              R"({"data":[{"Key":"currency.coins","Value":100},{"Key":"currency.gems","Value":7}]})");

    Restart();
    EXPECT_EQ(Get(Coins)->GetValue(), 100);
    EXPECT_EQ(Get(Gems)->GetValue(), 7);
    // The debt was not touched before the restart, so it starts at zero like any first read.
    EXPECT_EQ(Get(Debt)->GetValue(), 0);
}

TEST_F(CurrencyTest, ChangesClampUnlessNegativeIsAllowed) {
    struct Case {
        const char* id;
        int start;
        int change;
        int expected;
    };
    // For example 200 - 500 = -300 becomes 0 for the coins but stays -300 for the debt. The last
    // two rows leave the range of int: 10 + 2147483647 stops at 2147483647, and -10 plus the
    // lowest int stops at the lowest int.
    const Case cases[] = {
        {Coins, 200, -500, 0},
        {Coins, 200, -200, 0},
        {Coins, 200, 50, 250},
        {Debt, 200, -500, -300},
        {Coins, 10, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},  // stops, never wraps
        {Debt, -10, std::numeric_limits<int>::min(), std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases) {
        auto currency = Get(c.id);
        currency->SetValue(c.start);
        // Watching starts after the start value is set, so only ChangeValue is recorded.
        Watch(*currency);
        currency->ChangeValue(c.change);
        EXPECT_EQ(currency->GetValue(), c.expected) << c.id << " " << c.start << " + " << c.change;
        // The event carries the clamped result: the first row reports 200 to 0, not 200 to -300.
        EXPECT_EQ(watched, (std::vector<Change>{{c.start, c.expected}})) << c.id << " " << c.start << " + " << c.change;
        // Several rows share the one coins object. A handler left over from the first row would
        // record the second row's change a second time.
        currency->RemoveOnValueChanged(watchId);
    }
    Get(Coins)->SetValue(-5);
    EXPECT_EQ(Get(Coins)->GetValue(), 0) << "SetValue clamps too";
}

TEST_F(CurrencyTest, SubscribingCallsOnlyTheNewHandlerWithTheCurrentValue) {
    auto coins = Get(Coins);
    coins->SetValue(40);
    std::vector<std::string> calls;
    auto first = coins->AddOnValueChanged([&](int o, int n) { calls.push_back("first " + std::to_string(o) + "," + std::to_string(n)); });
    coins->AddOnValueChanged([&](int o, int n) { calls.push_back("second " + std::to_string(o) + "," + std::to_string(n)); });
    // The second subscription adds one line, not two: the first handler is not called again. With
    // no change to report, old and new value are both 40.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 40,40", "second 40,40"}));

    calls.clear();
    coins->SetValue(40);  // the same value still reports, in subscription order
    EXPECT_EQ(calls, (std::vector<std::string>{"first 40,40", "second 40,40"}));

    calls.clear();
    EXPECT_TRUE(coins->RemoveOnValueChanged(first));
    EXPECT_TRUE(calls.empty()) << "leaving calls nothing";
    // The remaining handler gets the real step, 40 to 42, and the removed one stays silent.
    coins->ChangeValue(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"second 40,42"}));
}

TEST_F(CurrencyTest, ManagerEventCallsTheNewHandlerOncePerCurrencyThenOnEveryChange) {
    Get(Gems)->SetValue(3);
    std::vector<std::string> early;
    CurrencyManager::AddOnValueChanged([&](Currency& c) { early.push_back(c.GetId()); });
    // The calls made on subscription are dropped, so an entry found in this list below would have
    // to come from the later subscription.
    early.clear();

    std::vector<std::string> late;
    auto id = CurrencyManager::AddOnValueChanged([&](Currency& c) { late.push_back(c.GetId() + "=" + c.ToString()); });
    // One call comes for each currency in the asset's order, including those whose balance was
    // never read before.
    EXPECT_EQ(late, (std::vector<std::string>{"currency.coins=0", "currency.gems=3", "currency.debt=0"}));
    EXPECT_TRUE(early.empty()) << "earlier handlers are not called";

    late.clear();
    // 3 + 12342 = 12345, shown as "12.3K". Both handlers hear the change, and only for the
    // currency that changed.
    Get(Gems)->ChangeValue(12342);
    EXPECT_EQ(late, (std::vector<std::string>{"currency.gems=12.3K"}));
    EXPECT_EQ(early, (std::vector<std::string>{"currency.gems"}));

    late.clear();
    EXPECT_TRUE(CurrencyManager::RemoveOnValueChanged(id));
    Get(Gems)->SetValue(1);
    EXPECT_TRUE(late.empty());
}

TEST_F(CurrencyTest, OverrideShowsAValueWhileChangesAreStoredSilently) {
    auto coins = Get(Coins);
    coins->SetValue(100);
    std::vector<std::string> global;
    CurrencyManager::AddOnValueChanged([&](Currency& c) { global.push_back(c.GetId()); });
    global.clear();
    // The global list is cleared and the watch begun before the override, so both lists start
    // empty.
    Watch(*coins);

    coins->OverrideValue(-20);  // clamped like a balance
    EXPECT_EQ(watched, (std::vector<Change>{{100, 0}}));
    // The old value in this event is the 0 that was showing, not the stored 100.
    coins->OverrideValue(500);
    EXPECT_EQ(watched, (std::vector<Change>{{100, 0}, {0, 500}}));
    EXPECT_EQ(coins->GetValue(), 500);
    // Affordability is judged by the override value too, since the stored balance is still 100
    // here.
    EXPECT_TRUE(coins->CanAfford(500));
    EXPECT_FALSE(coins->CanAfford(501));

    watched.clear();
    global.clear();
    // The stored balance becomes 500 - 100 = 400 and not 100 - 100 = 0. The next line reads the
    // override value 500, adds 1 and stores 501 over the 400.
    coins->ChangeValue(-100);  // the override value is the base
    coins->SetValue(coins->GetValue() + 1);
    EXPECT_TRUE(watched.empty());
    EXPECT_TRUE(global.empty());
    EXPECT_EQ(coins->GetValue(), 500) << "the override still shows";

    // The step reported is from the value shown, 500, to the value stored, 501. The silent changes
    // reach both events as this single call.
    coins->ResetOverride();
    EXPECT_EQ(watched, (std::vector<Change>{{500, 501}}));
    EXPECT_EQ(global, (std::vector<std::string>{Coins}));
    // The override lives in memory only, so a new run reads the stored 501.
    Restart();
    EXPECT_EQ(Get(Coins)->GetValue(), 501);
}

TEST_F(CurrencyTest, ResetWithoutAnOverrideStillReports) {
    auto coins = Get(Coins);
    coins->SetValue(9);
    Watch(*coins);
    // Handlers are called even with nothing to take back, so old and new value are the same 9.
    coins->ResetOverride();
    EXPECT_EQ(watched, (std::vector<Change>{{9, 9}}));
}

TEST_F(CurrencyTest, LookupsGiveNoneForUnknownOrEmptyIds) {
    EXPECT_EQ(CurrencyManager::GetCurrency("currency.unknown"), nullptr);
    EXPECT_EQ(CurrencyManager::GetCurrency("Currency.Coins"), nullptr) << "ids are case-sensitive";
    EXPECT_EQ(CurrencyManager::GetCurrency(Coins), CurrencyManager::GetCurrency(Coins)) << "one object per id";
    EXPECT_FALSE(CurrenciesData::GetCurrencyData("Currency.Coins").has_value());
    ASSERT_TRUE(CurrenciesData::GetCurrencyData(Gems).has_value());
    EXPECT_EQ(CurrenciesData::GetCurrencyData(Gems)->Icon, "Icons/gem");
    EXPECT_EQ(Get(Gems)->GetIcon(), "Icons/gem");

    // The manager answers an unknown id with null, while building a Currency directly throws.
    try {
        Currency unknown("currency.nope");
        ADD_FAILURE() << "an unknown id must not make a currency";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Currency (currency.nope) could not be found");
    }
}

TEST_F(CurrencyTest, AnEmptyIdBuildsNothingButAMissingAssetLeavesTheTableEmpty) {
    content.Remove("CurrenciesData");
    // The empty id is turned down before the table is built. Had this call built it without the
    // asset, the table would have stayed empty and the coins below would not be found.
    EXPECT_EQ(CurrencyManager::GetCurrency(""), nullptr);
    content.WriteAsset("CurrenciesData", "CurrenciesData", ThreeCurrencies);
    EXPECT_NE(CurrencyManager::GetCurrency(Coins), nullptr) << "the empty id did not build the table";

    ForgetEverything();
    content.Remove("CurrenciesData");
    EXPECT_EQ(CurrencyManager::GetCurrency(Coins), nullptr);
    EXPECT_FALSE(CurrenciesData::GetAllData().has_value());
    // Bringing the asset back changes nothing, because the empty table is kept until the caches
    // are forgotten.
    content.WriteAsset("CurrenciesData", "CurrenciesData", ThreeCurrencies);
    EXPECT_EQ(CurrencyManager::GetCurrency(Coins), nullptr) << "the table built without the asset stays empty";
}

TEST_F(CurrencyTest, ADuplicateIdFailsNamingTheAssetAndTheId) {
    content.WriteAsset("CurrenciesData", "CurrenciesData",
                       R"({"Currencies":[{"Id":"currency.coins"},{"Id":"currency.gems"},{"Id":"currency.coins"}]})");
    try {
        // The gems are looked up although the coins are the duplicate: the whole table is built at
        // the first lookup, so one repeated id fails it for the others too.
        CurrencyManager::GetCurrency(Gems);
        ADD_FAILURE() << "a duplicate id must fail";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "CurrenciesData: Currencies: An entry with the key 'currency.coins' is already present.");
    }
}

TEST_F(CurrencyTest, ToStringUsesTheShortNumberText) {
    testsupport::CultureScope culture("en-US");
    auto coins = Get(Coins);
    // 9999 is still written in full with its separator, while 12345 is cut to thousands with one
    // decimal, 12.345 to "12.3K".
    coins->SetValue(9999);
    EXPECT_EQ(coins->ToString(), "9,999");
    coins->SetValue(12345);
    EXPECT_EQ(coins->ToString(), "12.3K");
}

TEST(CurrencyKeyValueStore, KeepsEachBalanceUnderItsOwnKey) {
    testsupport::TempStore store;
    DataProvider_KeyValueStore provider;
    // A read here gives 0 without storing it, unlike the dictionary provider, which stores the
    // zero.
    EXPECT_EQ(provider.GetValue(Coins), 0);
    EXPECT_FALSE(engine::ProfileStore::HasKey("Currencies::currency.coins")) << "a read stores nothing";
    // The provider takes a negative coin balance as it is. Clamping happens in Currency, which is
    // not involved here.
    provider.SetValue(Coins, -4);
    store.Reopen();
    // The fallback of 99 tells a missing key from a stored value, which the provider's own 0 would
    // not.
    EXPECT_EQ(engine::ProfileStore::GetInt("Currencies::currency.coins", 99), -4);
    EXPECT_EQ(provider.GetValue(Coins), -4);
}

}  // namespace
