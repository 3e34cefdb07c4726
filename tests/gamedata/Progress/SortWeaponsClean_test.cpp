// Tests of the deck's clean tower order: owned towers first, then ascending UnlockStage.
#include "src/gamedata/Progress/SortWeaponsClean.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "tests/gamedata/GameDataFixture.h"

namespace {

// Compares towers pair by pair, then uses the same comparison as the predicate of a std::sort. The
// pieces are built by hand with just an id and an UnlockStage; ownership comes from the shared
// GameData weapon levels, which the tests fill under the same ids first. A level must be above 0
// to count as owned.
GamePieceData Piece(std::string id, int unlockStage) {
    GamePieceData piece;
    piece.Id = std::move(id);
    piece.UnlockStage = unlockStage;
    return piece;
}

class SortWeaponsCleanTest : public testsupport::GameDataTest {};

TEST_F(SortWeaponsCleanTest, OwnedComesFirstThenTheLowerUnlockStage) {
    struct Case {
        const char* what;
        int levelA, levelB;  // stored levels; -99: no entry
        int stageA, stageB;
        int expected;
    };
    const Case cases[] = {
        {"only a owned, later stage", 1, -99, 9, 0, -1},
        {"only b owned", -99, 2, 0, 9, 1},
        {"both owned", 3, 1, 2, 5, -1},
        {"both owned, b earlier", 3, 1, 5, 2, 1},
        {"neither owned, equal stages", -99, -99, 4, 4, 0},
        {"level 0 is not owned", 0, 1, 0, 9, 1},
        {"a negative level is not owned", -2, -99, 7, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The level store is shared by the rows: an entry left by the previous row would make a
        // tower marked -99 look owned.
        GameData::GetWeaponsLevels().Clear();
        if (c.levelA != -99) GameData::GetWeaponsLevels()["weapons.a"] = c.levelA;
        if (c.levelB != -99) GameData::GetWeaponsLevels()["weapons.b"] = c.levelB;
        const int stored = GameData::GetWeaponsLevels().Count();

        EXPECT_EQ(Screen_Loadout::SortWeaponsClean(Piece("weapons.a", c.stageA), Piece("weapons.b", c.stageB)), c.expected);
        // Swapping the arguments must flip the sign, since a sort breaks if both orders claim to
        // come first; a tie stays 0.
        EXPECT_EQ(Screen_Loadout::SortWeaponsClean(Piece("weapons.b", c.stageB), Piece("weapons.a", c.stageA)), -c.expected);
        EXPECT_EQ(GameData::GetWeaponsLevels().Count(), stored);  // reading adds no entry
    }
}

TEST_F(SortWeaponsCleanTest, SortingPutsOwnedTowersFirstEachGroupByUnlockStage) {
    std::vector<GamePieceData> pieces{Piece("weapons.frost", 6), Piece("weapons.ball", 0), Piece("weapons.bomb", 2),
                                      Piece("weapons.arrow", 1), Piece("weapons.laser", 12)};
    // Frost (stage 6) and laser (12) are owned and lead. Arrow at level 0 is not, so it falls
    // between ball (0) and bomb (2).
    GameData::GetWeaponsLevels()["weapons.laser"] = 2;
    GameData::GetWeaponsLevels()["weapons.frost"] = 1;
    GameData::GetWeaponsLevels()["weapons.arrow"] = 0;

    // The three-way result becomes a strict "less" with < 0; a tie must give false, as std::sort
    // requires.
    std::sort(pieces.begin(), pieces.end(),
              [](const GamePieceData& a, const GamePieceData& b) { return Screen_Loadout::SortWeaponsClean(a, b) < 0; });
    std::vector<std::string> order;
    for (const auto& piece : pieces) order.push_back(piece.Id);
    EXPECT_EQ(order, (std::vector<std::string>{"weapons.frost", "weapons.laser", "weapons.ball", "weapons.arrow",
                                               "weapons.bomb"}));
}

}  // namespace
