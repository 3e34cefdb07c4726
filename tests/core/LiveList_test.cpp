// Tests of the live lists: loading once, rewriting the whole stored value after every change
// and never on a read, index errors that change nothing, and unreadable stored values.
#include "src/core/LiveList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/store/ProfileStore.h"
#include "engine/store/StoreError.h"
#include "src/core/BetterPrefsListString.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempStore.h"

namespace {

using engine::ProfileStore;
using Quests = BetterPrefs::LiveList<int>;

// Runs the live lists through the same kind of checks as the dictionaries: change the object, then
// compare the stored JSON array with its content. The constant is the full record key that a list
// of ints named Game::Quests writes to, type tag included. Tests either delete that key to see
// whether an action writes it, or put text under it before a list is built to see how loading
// copes.
constexpr const char* QuestsKey = "Game::Quests|~*~|S<ArrayWrapper<int>>";

class LiveListTest : public ::testing::Test {
protected:
    // Whether the action wrote the record key (see the dictionary tests: the key is deleted
    // first, and only a write brings it back).
    static bool Writes(const std::string& recordKey, const std::function<void()>& action) {
        ProfileStore::DeleteKey(recordKey);
        action();
        return ProfileStore::HasKey(recordKey);
    }

    // Copies the elements through the list's iterators, so the comparison shows what is in memory
    // and not what is stored.
    static std::vector<int> Content(const Quests& list) { return {list.begin(), list.end()}; }

    testsupport::TempStore store;
};

TEST_F(LiveListTest, LoadsOnceAndKeepsTheStoredOrder) {
    {
        Quests quests("Game::Quests", true);
        EXPECT_EQ(quests.Count(), 0);
        // Building a list on a key without a value leaves the store untouched, even with auto-save
        // on.
        EXPECT_FALSE(ProfileStore::HasKey(QuestsKey));
        quests.Add(3);
        quests.Add(1);
        // Inserting at 0 moves the others back: 3, 1 becomes 7, 3, 1.
        quests.Insert(0, 7);
        EXPECT_EQ(ProfileStore::GetString(QuestsKey), R"({"data":[7,3,1]})");
    }
    store.Reopen();
    Quests quests("Game::Quests", true);
    EXPECT_EQ(Content(quests), (std::vector<int>{7, 3, 1}));
    EXPECT_EQ(quests[1], 3);
    EXPECT_TRUE(quests.Contains(1));
    EXPECT_FALSE(quests.Contains(2));
}

TEST_F(LiveListTest, EveryChangeRewritesTheStoredValueAndNoReadDoes) {
    // The cases below run in order on this one list: 5, 6 grows to 5, 6, 7, 8, shrinks to 5, 7, 8
    // and then to 7, 8, and is cleared at the end.
    Quests quests("Game::Quests", {5, 6}, true);
    struct Case {
        const char* name;
        std::function<void(Quests&)> action;
        bool writes;
    };
    const Case cases[] = {
        {"Add", [](Quests& l) { l.Add(7); }, true},
        {"Insert at the end", [](Quests& l) { l.Insert(l.Count(), 8); }, true},
        {"indexer write of the same value", [](Quests& l) { l[0] = 5; }, true},
        {"Remove of a present element", [](Quests& l) { EXPECT_TRUE(l.Remove(6)); }, true},
        {"Remove of a missing element", [](Quests& l) { EXPECT_FALSE(l.Remove(99)); }, false},
        {"RemoveAt", [](Quests& l) { l.RemoveAt(0); }, true},
        {"reads", [](Quests& l) { [[maybe_unused]] int v = l[0]; l.Contains(1); l.Count(); for ([[maybe_unused]] int e : l) {} }, false},
        {"Clear", [](Quests& l) { l.Clear(); }, true},
        {"Clear of an empty list", [](Quests& l) { l.Clear(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Writes(QuestsKey, [&] { c.action(quests); }), c.writes);
    }
    EXPECT_EQ(ProfileStore::GetString(QuestsKey), R"({"data":[]})");
}

TEST_F(LiveListTest, BadIndicesFailAndChangeNothing) {
    Quests quests("Game::Quests", {4, 5, 6}, true);
    struct Case {
        const char* name;
        std::function<void()> action;
        const char* message;  // the list's own index message, or none for the underlying error
    };
    // Count is a valid position for Insert, which appends there, but not for RemoveAt or for
    // reading and writing. With three elements, Insert fails from 4 on and the others from 3 on.
    const Case cases[] = {
        {"read past the end", [&] { [[maybe_unused]] int v = quests[3]; }, "Index 3 is out of range."},
        {"read below zero", [&] { [[maybe_unused]] int v = quests.Get(-1); }, "Index -1 is out of range."},
        {"write past the end", [&] { quests[3] = 1; }, "Index 3 is out of range."},
        {"Insert past the end", [&] { quests.Insert(4, 1); }, nullptr},
        {"Insert below zero", [&] { quests.Insert(-1, 1); }, nullptr},
        {"RemoveAt at Count", [&] { quests.RemoveAt(3); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Writes(QuestsKey, [&] {
            try {
                c.action();
                ADD_FAILURE() << "no error";
            } catch (const BetterPrefs::IndexOutOfRangeError& error) {
                // The list's own error is caught before the general one, so each case shows which
                // of the two it raised. The assertion leaves the lambda when no message is
                // expected, so the comparison below never gets a null text.
                ASSERT_NE(c.message, nullptr) << error.what();
                EXPECT_STREQ(error.what(), c.message);
            } catch (const std::out_of_range&) {
                EXPECT_EQ(c.message, nullptr);
            }
        }));
        // The content is checked after every failure, since the next case relies on the list still
        // having three elements.
        EXPECT_EQ(Content(quests), (std::vector<int>{4, 5, 6}));
    }
}

TEST_F(LiveListTest, AutoSaveOffDefersEverythingToSaveOrTurningItOn) {
    BetterPrefs::SetList<int>("Game::Quests", {1});
    Quests quests("Game::Quests", {2, 3}, false);
    EXPECT_EQ(ProfileStore::GetString(QuestsKey), R"({"data":[1]})");  // the given content was not written

    EXPECT_FALSE(Writes(QuestsKey, [&] {
        quests.Add(4);
        // Setting the field to true does not store the pending 4. It goes back to false so that
        // SetAutoSave(true) further down is a real change from off to on, which does write.
        quests.AutoSave = true;
        quests.AutoSave = false;
    }));
    EXPECT_TRUE(Writes(QuestsKey, [&] { quests.Save(); }));
    EXPECT_TRUE(Writes(QuestsKey, [&] { quests.SetAutoSave(true); }));
    EXPECT_EQ(ProfileStore::GetString(QuestsKey), R"({"data":[2,3,4]})");
    EXPECT_FALSE(Writes(QuestsKey, [&] { quests.SetAutoSave(true); }));
}

TEST_F(LiveListTest, TheStringListStoresUnderItsTag) {
    {
        // The initial element and the added one are both written at once, so the store can be read
        // right after the block without a Save.
        BetterPrefs::BetterPrefsListString loadout("Game::Loadout", {"tower.fire"}, true);
        loadout.Add("tower.ice");
        EXPECT_EQ(loadout.Count(), 2);
    }
    EXPECT_EQ(ProfileStore::GetString("Game::Loadout|~*~|S<ArrayWrapper<string>>"),
              R"({"data":["tower.fire","tower.ice"]})");
    store.Reopen();
    BetterPrefs::BetterPrefsListString loadout("Game::Loadout", true);
    EXPECT_EQ(loadout.Get(1), "tower.ice");
}

TEST_F(LiveListTest, AnUnreadableStoredValueStartsEmptyAndIsKeptAside) {
    // One element of the wrong kind makes the whole value unreadable: the valid 1 in front of it
    // is not loaded either, and the list starts empty.
    const char* text = R"({"data":[1,"two"]})";
    ProfileStore::SetString(QuestsKey, text);
    testsupport::LogCapture log;

    Quests quests("Game::Quests", true);
    EXPECT_EQ(quests.Count(), 0);
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Error, "Game::Quests"));
    // Only this change replaces the damaged text under the record key, and the new content does
    // not take over anything from it.
    quests.Add(1);
    EXPECT_EQ(ProfileStore::GetString(std::string(QuestsKey) + ".unreadable"), text);
    EXPECT_EQ(ProfileStore::GetString(QuestsKey), R"({"data":[1]})");
}

TEST_F(LiveListTest, ARefusedWriteReachesTheCallerAndLeavesTheChangeInMemoryOnly) {
    Quests quests("Game::Quests", true);
    quests.Add(1);
    {
        testsupport::RefusedWrites refused;
        EXPECT_THROW(quests.Add(2), engine::StoreError);
        // This works on content the refused Add has already changed: 1 became 1, 2 and now becomes
        // 2. The error reports the failed write, not a failed removal.
        EXPECT_THROW(quests.RemoveAt(0), engine::StoreError);
    }
    EXPECT_EQ(quests.Count(), 1);
    // The count is 1 in memory and in the store alike, so only the value tells them apart: 2 here,
    // 1 in the stored text.
    EXPECT_EQ(quests.Get(0), 2);
    EXPECT_EQ(ProfileStore::GetString(QuestsKey), R"({"data":[1]})");
}

}  // namespace
