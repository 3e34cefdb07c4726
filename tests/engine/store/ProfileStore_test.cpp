// The process-wide player prefs: lazy default profile, switching profiles, and keeping the
// bound store when opening another one fails.
#include "engine/store/ProfileStore.h"

#include "engine/core/App.h"
#include "tests/engine/store/StoreTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using engine::KeyValueStore;
using engine::ProfileStore;

// Checks that static profile calls share one bound store and that switching it keeps the values of
// different profiles apart. The data folder is redirected for the length of a test, with the bound
// store closed on both sides of the change. Tests close and read again to prove persistence, and
// provoke errors to prove that the previous binding holds.
class ProfileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        _previous = engine::App::DataFolder();
        engine::App::SetDataFolder(_dir.Path());
        // Without this, a store bound by an earlier test would be used instead of a new one under
        // the temporary folder.
        ProfileStore::Close();
    }
    void TearDown() override {
        ProfileStore::Close();
        engine::App::SetDataFolder(_previous);
    }

    testsupport::TempDir _dir;
    std::filesystem::path _previous;
};

TEST_F(ProfileStoreTest, FirstUseOpensTheDefaultProfileAndEveryOperationPersists) {
    ProfileStore::SetInt("coins", 250);
    ProfileStore::SetFloat("volume", 0.75f);
    ProfileStore::SetString("UserId", "4f6c");
    ProfileStore::SetInt("gone", 1);
    ProfileStore::DeleteKey("gone");
    EXPECT_EQ(ProfileStore::Store().File(), _dir / "profiles" / "default.db");
    ProfileStore::Close();

    EXPECT_EQ(ProfileStore::GetInt("coins"), 250);
    EXPECT_EQ(ProfileStore::GetFloat("volume"), 0.75f);
    EXPECT_EQ(ProfileStore::GetString("UserId"), "4f6c");
    EXPECT_FALSE(ProfileStore::HasKey("gone"));
    EXPECT_EQ(ProfileStore::GetInt("gone", -1), -1);
    ProfileStore::DeleteAll();
    // Closing after the clearing makes the check below reopen the file, so an emptied memory alone
    // would not pass.
    ProfileStore::Close();
    EXPECT_TRUE(ProfileStore::Store().Keys().empty());
}

TEST_F(ProfileStoreTest, ProfilesKeepTheirOwnValues) {
    ProfileStore::OpenProfile("alice");
    ProfileStore::SetString("name", "Alice");
    ProfileStore::OpenProfile("bob");
    EXPECT_FALSE(ProfileStore::HasKey("name"));
    ProfileStore::SetString("name", "Bob");
    ProfileStore::OpenProfile("alice");
    EXPECT_EQ(ProfileStore::GetString("name"), "Alice");
    // Opens by path the same file that OpenProfile("bob") used, so it must show that profile's
    // value.
    ProfileStore::Open(_dir / "profiles" / "bob.db");
    EXPECT_EQ(ProfileStore::GetString("name"), "Bob");
    EXPECT_THROW(ProfileStore::OpenProfile("../alice"), std::invalid_argument);
    EXPECT_EQ(ProfileStore::GetString("name"), "Bob");
}

TEST_F(ProfileStoreTest, AFailedOpenKeepsTheBoundStore) {
    ProfileStore::OpenProfile("alice");
    ProfileStore::SetInt("coins", 3);
    storetest::WriteBytes(_dir / "not-a-folder", "x");
    EXPECT_THROW(ProfileStore::Open(_dir / "not-a-folder" / "p.db"), engine::StoreError);
    // The file path shows which store is bound; the value after it shows that the store still
    // answers.
    EXPECT_EQ(ProfileStore::Store().File(), KeyValueStore::ProfilePath("alice"));
    EXPECT_EQ(ProfileStore::GetInt("coins"), 3);
}

}  // namespace
