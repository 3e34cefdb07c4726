// The game data's seams: the start-up wiring fills every one of them, and one left unfilled
// answers its neutral value and is reported once, by name, in development builds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Console.h"
#include "src/core/SeamCheck.h"
#include "src/gamedata/Seams/Seams.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "tests/support/LogRecorders.h"
#include "tests/support/TempStore.h"

namespace {

// Counts only error entries whose text holds the "[Seams]" tag, so errors from elsewhere in the
// game data do not change the result.
int SeamErrors(const testsupport::RecordingLogHandler& log) {
    int count = 0;
    for (const auto& entry : log.Entries())
        if (entry.type == engine::ConsoleLevel::Error && entry.message.find("[Seams]") != std::string::npos) ++count;
    return count;
}

class SeamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The record of seams already reported is shared by the whole process. Without this reset,
        // a seam reported in an earlier test would stay silent here and the counts would depend on
        // test order.
        SeamCheck::_ResetReported();
        engine::Console::SetHandler(_log);
    }
    void TearDown() override {
        engine::Console::ResetHandler();
        // A test may have emptied the sources, so the normal wiring is put back for whatever runs
        // next in the same process.
        GameDataSetup::InstallHooks();
    }

    testsupport::TempStore _store;
    std::shared_ptr<testsupport::RecordingLogHandler> _log = std::make_shared<testsupport::RecordingLogHandler>();
};

TEST_F(SeamsTest, TheStartUpWiringFillsEverySeamTheGameDataRead) {
    GameDataSetup::RegisterAssetTypes();
    GameDataSetup::InstallHooks();

    (void)GatchaCardCount::Get("Cannon");
    (void)RivalData::StoredRival();
    (void)RivalData::MultiplayerMode();
    (void)RivalData::SessionCount();
    (void)RivalData::MultiplayerDifficulty();
    (void)RivalData::CurrentCharacter();
    (void)RivalData::CharacterLevel("Hero");
    (void)RivalData::LastPvpPower();
    (void)RivalData::PvpWinCount();
    (void)RivalData::PlayerStars();
    (void)RivalData::PlayerPowerRating();
    (void)RivalData::HasPvpPower();
    (void)RivalData::PvpPower(1);
    (void)ABShortcuts::ShouldShowInter(ABShortcuts::InterPlacement::LevelWin);

    // The reads above discard their values because the read itself is what makes an unfilled seam
    // report. The log and the checker's own count must agree that none did.
    EXPECT_EQ(SeamErrors(*_log), 0);
    EXPECT_EQ(SeamCheck::ReportedCount(), 0);
}

TEST_F(SeamsTest, AnUnfilledSeamAnswersItsNeutralValueAndIsReportedOnceByName) {
    // An empty set of sources takes away what the start-up wiring installed, which leaves these
    // seams unfilled.
    RivalDataSources::Install({});
    GatchaCardCount::SetSource({});

    // The same seam is read twice on purpose. With the card count below that makes three reads of
    // two seams, hence the two errors expected in development builds.
    EXPECT_EQ(RivalData::MultiplayerMode(), 0);
    EXPECT_EQ(RivalData::MultiplayerMode(), 0);
    EXPECT_EQ(GatchaCardCount::Get("Cannon"), 0);

#ifndef NDEBUG
    EXPECT_EQ(SeamErrors(*_log), 2) << "one report per seam, not per read";
    bool named = false;
    for (const auto& entry : _log->Entries())
        named = named || entry.message.find("RivalDataSources::Multiplayer_Mode") != std::string::npos;
    EXPECT_TRUE(named);
#else
    EXPECT_EQ(SeamErrors(*_log), 0) << "release builds answer quietly";
#endif
}

}  // namespace
