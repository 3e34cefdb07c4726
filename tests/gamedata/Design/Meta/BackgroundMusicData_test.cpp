// Tests of the music data: the A/B variant that the fixed table's "BackgroundMusic" test picks,
// and the clips of the chosen asset.
#include "src/gamedata/Design/Meta/BackgroundMusicData.h"

#include <gtest/gtest.h>

#include "src/gamedata/ABTests/ABRef.h"
#include "tests/gamedata/PieceContentFixture.h"
#include "tests/support/TempAudioClips.h"

namespace {

using testsupport::PieceContentTest;

// Writes the clips that the tests name in their assets: two for the base and one for the variant.
// The suffix in a clip's name tells which asset supplied it.
class BackgroundMusicDataTest : public PieceContentTest {
protected:
    BackgroundMusicDataTest() {
        clips.Write("menu_a", 1.0f);
        clips.Write("game_a", 1.0f);
        clips.Write("menu_b", 2.0f);
    }
    testsupport::TempAudioClips clips;
};

TEST_F(BackgroundMusicDataTest, TheFixedTableAsksForVariantOne) {
    const ABParameters test = ABRef::BackgroundMusic();
    ASSERT_TRUE(test.IsEnabled);
    const ABValue* index = test.Find(BackgroundMusicData::VariantParameter);
    ASSERT_NE(index, nullptr);
    // The value is compared as text, so the check does not depend on which type the parameter is
    // stored in.
    EXPECT_EQ(ABParameters::ValueText(*index), "1");
}

TEST_F(BackgroundMusicDataTest, TheVariantIsPlayedWhenItIsSet) {
    // The base asset points to its variant through ABData and names both a menu and a gameplay
    // clip, so a clip taken from the wrong asset can be told apart.
    content.WriteAsset("BackgroundMusicData", "BackgroundMusicData",
                       R"({"ABData":"Music/BackgroundMusicData.B","Menu":"menu_a","Gameplay":"game_a"})");
    content.WriteAsset("Music/BackgroundMusicData.B", "BackgroundMusicData", R"({"Menu":"menu_b"})");

    const auto file = BackgroundMusicData::GetFile();
    ASSERT_TRUE(file);
    // The path shows that GetFile already returns the variant; the clip getters then agree with
    // that choice.
    EXPECT_EQ(file->Path(), "Music/BackgroundMusicData.B");
    ASSERT_TRUE(BackgroundMusicData::GetMenu());
    EXPECT_EQ(BackgroundMusicData::GetMenu()->Name(), "menu_b");
    // The variant names no gameplay clip: there is none, the base's is not mixed in.
    EXPECT_FALSE(BackgroundMusicData::GetGameplay());
}

TEST_F(BackgroundMusicDataTest, WithoutAUsableVariantTheBaseIsPlayed) {
    struct Case {
        const char* name;
        const char* abData;
    };
    for (const Case c : {Case{"unset", ""}, Case{"missing asset", "Music/Nothing"}}) {
        // Both cases write the same asset path with different content, so lookups from the
        // previous round must be dropped before the file is read again.
        ForgetLookups();
        content.WriteAsset("BackgroundMusicData", "BackgroundMusicData",
                           std::string(R"({"ABData":")") + c.abData + R"(","Menu":"menu_a","Gameplay":"game_a"})");
        const auto file = BackgroundMusicData::GetFile();
        ASSERT_TRUE(file) << c.name;
        // A reference that leads to no asset falls back to the whole base file, so its own
        // gameplay clip is available again.
        EXPECT_EQ(file->Path(), "BackgroundMusicData") << c.name;
        ASSERT_TRUE(BackgroundMusicData::GetGameplay()) << c.name;
        EXPECT_EQ(BackgroundMusicData::GetGameplay()->Name(), "game_a") << c.name;
        EXPECT_FALSE(BackgroundMusicData::GetPVP()) << c.name;  // no clip named
        // Clears the asset so that the next case starts without it.
        content.Remove("BackgroundMusicData");
    }
}

TEST_F(BackgroundMusicDataTest, NoAssetNoMusic) {
    // No asset is written in this test. The getters must answer with nothing instead of failing
    // when there is no file to ask.
    EXPECT_FALSE(BackgroundMusicData::GetFile());
    EXPECT_FALSE(BackgroundMusicData::GetMenu());
    EXPECT_FALSE(BackgroundMusicData::GetGameplay());
    EXPECT_FALSE(BackgroundMusicData::GetPVP());
}

}  // namespace
