// The process-wide player prefs: lazy default profile, switching profiles, and keeping the
// bound store when opening another one fails.
#include "engine/store/PlayerPrefs.h"

#include "engine/core/Application.h"
#include "tests/engine/store/StoreTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using engine::KeyValueStore;
using engine::PlayerPrefs;

// Exercises static preference calls that act on one store bound for the whole process. Each test
// points the persistent data path at its own temporary folder and closes whatever store was bound,
// so first use opens a file there. Closing and reading again shows that values reached the disk,
// and failed switches must leave the earlier store in use.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        _previous = engine::Application::PersistentDataPath();
        engine::Application::SetPersistentDataPath(_dir.Path());
        PlayerPrefs::Close();
    }
    void TearDown() override {
        // Closed before the path is restored and the temporary folder goes, so that no later test
        // starts with a store on this test's file.
        PlayerPrefs::Close();
        engine::Application::SetPersistentDataPath(_previous);
    }

    testsupport::TempDir _dir;
    std::filesystem::path _previous;
};

TEST_F(PlayerPrefsTest, FirstUseOpensTheDefaultProfileAndEveryOperationPersists) {
    PlayerPrefs::SetInt("coins", 250);
    PlayerPrefs::SetFloat("volume", 0.75f);
    PlayerPrefs::SetString("UserId", "4f6c");
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::DeleteKey("gone");
    EXPECT_EQ(PlayerPrefs::Store().File(), _dir / "profiles" / "default.db");
    // Lets go of the bound store; the next read opens the default profile anew and gets its values
    // from the file.
    PlayerPrefs::Close();

    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 250);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("UserId"), "4f6c");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetInt("gone", -1), -1);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Close();
    EXPECT_TRUE(PlayerPrefs::Store().Keys().empty());
}

TEST_F(PlayerPrefsTest, ProfilesKeepTheirOwnValues) {
    PlayerPrefs::OpenProfile("alice");
    PlayerPrefs::SetString("name", "Alice");
    PlayerPrefs::OpenProfile("bob");
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    PlayerPrefs::SetString("name", "Bob");
    PlayerPrefs::OpenProfile("alice");
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Alice");
    PlayerPrefs::Open(_dir / "profiles" / "bob.db");
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Bob");
    // The rejected name must not unbind "bob", as the read after it shows.
    EXPECT_THROW(PlayerPrefs::OpenProfile("../alice"), std::invalid_argument);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Bob");
}

TEST_F(PlayerPrefsTest, AFailedOpenKeepsTheBoundStore) {
    PlayerPrefs::OpenProfile("alice");
    PlayerPrefs::SetInt("coins", 3);
    // A plain file where a folder is needed makes the open below it fail.
    storetest::WriteBytes(_dir / "not-a-folder", "x");
    EXPECT_THROW(PlayerPrefs::Open(_dir / "not-a-folder" / "p.db"), engine::StoreError);
    EXPECT_EQ(PlayerPrefs::Store().File(), KeyValueStore::ProfilePath("alice"));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
}

}  // namespace
