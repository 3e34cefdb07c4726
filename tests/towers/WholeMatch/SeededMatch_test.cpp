// Seeded whole matches played twice from a fresh world: a hash of the end state (lives, cash,
// wave, every piece, every live enemy's path share and health, the rival's board too in PvP)
// must come out the same, since a match is a pure function of its seed and its inputs, also
// when frames of no length (a fast run's boot) came first, and at any frame-rate cap.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/board/Rival/AI_Player.h"
#include "src/gamedata/Design/Rivals/PVPData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Enemies/EnemyParts.h"
#include "src/match/Level/LevelManager.h"
#include "tests/support/FakeClock.h"
#include "tests/support/GameplaySceneWorld.h"
#include "tests/support/StagePlayer.h"

namespace {

// FNV-1a over the words of the end state, in a fixed order; floats by their bits, so that the
// last rounding step of a walk or a hit counts.
class StateHash {
public:
    void Add(std::uint64_t word) {
        for (int i = 0; i < 8; ++i) {
            _value ^= (word >> (8 * i)) & 0xFFu;
            _value *= 0x100000001B3ull;
        }
    }
    void Add(int value) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))); }
    void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    void Add(const std::string& text) {
        for (const char c : text) Add(static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
        Add(std::uint64_t{0xFF});
    }
    std::uint64_t Value() const { return _value; }

private:
    std::uint64_t _value = 0xCBF29CE484222325ull;
};

// Returns how many were hashed.
int AddEnemies(StateHash& hash, const std::vector<EnemyBase*>& enemies) {
    int live = 0;
    for (EnemyBase* enemy : enemies) {
        if (!enemy || !enemy->GetSceneObject()->ActiveInHierarchy()) continue;
        hash.Add(enemy->GetNormalizedCoverDistance());
        hash.Add(enemy->GetHealth() ? enemy->GetHealth()->GetCurrentHealth() : -1.0f);
        ++live;
    }
    hash.Add(live);
    return live;
}

void AddPieces(StateHash& hash, const std::vector<GamePieceObject*>& pieces) {
    for (GamePieceObject* piece : pieces) {
        const CellBehaviour* cell = piece->GetCenterCell();
        hash.Add(cell ? cell->GetSceneObject()->Name() : std::string("none"));
        hash.Add(piece->GetGamePieceType());
        hash.Add(piece->GetLevel());
    }
    hash.Add(static_cast<int>(pieces.size()));
}

struct MatchEnd {
    std::uint64_t hash = 0;
    int liveEnemies = 0;
    int pieces = 0;
    testsupport::StageEndState state;
};

class SeededMatch : public testsupport::GameplaySceneWorld {
protected:
    ~SeededMatch() override {
        GameData::Multiplayer_Mode = -1;
        GameData::Current_MultiplayerData = {};
        GameData::Current_MultiplayerExtraData = {};
    }

    // Plays the campaign stage (0-based; in PvP the stage only picks the player's progress) from
    // the seed by the pointer strategy of tests/support/StagePlayer.h, an hour of game time at most.
    // Frames of no length before the match stand for a fast run's boot, which takes no game time.
    // With no cap the player's step is a frame of 1/60 s, as a fast run steps them; with a
    // frame-rate cap the main loop's displayed frames run and the player's step is a fifteenth
    // of a second, a whole number of displayed frames at every cap tried, so that each cap gets
    // its input at the same moments of game time.
    MatchEnd Play(int stage, bool pvp, std::uint32_t seed, int emptyFramesBefore = 0, int cap = 0) {
        Step(emptyFramesBefore, 0.0f);
        if (pvp) {
            GameData::Multiplayer_Mode = 0;
            GameData::Current_MultiplayerExtraData = {};
            GameData::Current_MultiplayerData = PVPData::GetCurrent();
        }
        constexpr int PlayerLooksPerSecond = 15;
        std::function<void()> step = [this] { Step(); };
        int perSecond = 60;
        if (cap > 0) {
            step = [this, cap] { runner->StepDisplayed(cap / PlayerLooksPerSecond, 1.0f / static_cast<float>(cap)); };
            perSecond = PlayerLooksPerSecond;
        }
        testsupport::StagePlayer player(step);
        MatchEnd end;
        EXPECT_TRUE(player.Start(stage, seed));
        player.PlayFrames({}, end.state, perSecond * 60 * 60);
        player.Finish(end.state);
        EXPECT_TRUE(end.state.ended) << "the match did not end";
        StateHash hash;
        hash.Add(LevelManager::Health());
        hash.Add(LevelManager::Cash());
        hash.Add(LevelManager::CurrentWave());
        AddPieces(hash, player.Pieces());
        end.pieces += static_cast<int>(player.Pieces().size());
        end.liveEnemies += AddEnemies(hash, EnemiesManager::GetPlayerEnemies());
        if (AI_Player* rival = engine::FindAnyOf<AI_Player>(true)) {
            hash.Add(rival->GetHealth());
            hash.Add(rival->GetCash());
            AddPieces(hash, rival->GetGamePieces());
            end.pieces += static_cast<int>(rival->GetGamePieces().size());
            end.liveEnemies += AddEnemies(hash, EnemiesManager::GetAiPlayerEnemies());
        }
        end.hash = hash.Value();
        return end;
    }
};

// A match of the table: a campaign stage (its index) or PvP.
struct MatchCase {
    const char* name;
    int stage;
    bool pvp;
};

TEST_F(SeededMatch, TheSameSeedEndsInTheSameStateAndAnotherSeedDoesNot) {
    // The device clock is fixed for the rival's schedule; the real clock follows the steps.
    const testsupport::FakeClock deviceClock(engine::DateTime(2026, 3, 1, 12, 0, 0));
    const MatchCase cases[] = {
        {"campaign stage 1", 0, false},
        {"campaign stage 12", 11, false},
        {"PvP", 0, true},
    };
    bool first = true;
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) RestartWorld();
        first = false;
        const MatchEnd once = Play(c.stage, c.pvp, 7u);
        RestartWorld();
        // The boot of a fast run takes a number of frames that depends on the machine.
        const MatchEnd again = Play(c.stage, c.pvp, 7u, 37);
        EXPECT_EQ(once.hash, again.hash);
        EXPECT_EQ(once.state, again.state);
        EXPECT_GT(once.pieces, 0) << "the end state holds the board";
        if (c.pvp) {
            // The PvP match ends with enemies still walking, so their shares and health count,
            // and the rival's own draws make another seed end elsewhere.
            EXPECT_GT(once.liveEnemies, 0);
            RestartWorld();
            const MatchEnd other = Play(c.stage, c.pvp, 8u);
            EXPECT_NE(once.hash, other.hash);
        }
    }
}

TEST_F(SeededMatch, TheFrameRateCapOnlySetsHowOftenThePictureIsDrawn) {
    const testsupport::FakeClock deviceClock(engine::DateTime(2026, 3, 1, 12, 0, 0));
    const MatchCase cases[] = {
        {"campaign stage 1", 0, false},
        {"PvP", 0, true},
    };
    // 45 frames a second leaves a part of a step over from most displayed frames.
    const int otherCaps[] = {30, 45};
    bool first = true;
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) RestartWorld();
        first = false;
        const MatchEnd at60 = Play(c.stage, c.pvp, 7u, 0, 60);
        EXPECT_GT(at60.pieces, 0) << "the end state holds the board";
        if (c.pvp) {
            EXPECT_GT(at60.liveEnemies, 0);
        }
        for (const int cap : otherCaps) {
            SCOPED_TRACE("cap " + std::to_string(cap));
            RestartWorld();
            const MatchEnd other = Play(c.stage, c.pvp, 7u, 0, cap);
            EXPECT_EQ(at60.hash, other.hash);
            EXPECT_EQ(at60.state, other.state);
        }
    }
}

}  // namespace
