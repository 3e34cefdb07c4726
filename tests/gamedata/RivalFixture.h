// The fixture of the rival and PvP data tests: the level/reward and piece asset types
// registered, a temporary content root with towers, a hero and a skill, and the progress-store
// and stage-economy readers replaced by fakes the test sets.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "src/core/ResourceHandler.h"
#include "src/core/ResourcesHandler.h"
#include "src/gamedata/Design/Rivals/AIPersonality.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Design/Meta/LeaderboardLeaguesData.h"
#include "src/gamedata/Design/Rivals/PVPData.h"
#include "src/gamedata/Setup/RegisterPieceTypes.h"
#include "src/gamedata/Seams/RivalDataSources.h"
#include "src/gamedata/Design/Pieces/SkillData.h"
#include "tests/gamedata/LevelRewardFixture.h"

namespace testsupport {

// Gives rival data tests a small set of assets and a RivalDataSources whose callbacks read the
// fixture's own fields, so a test sets a field and the next call sees it. The constructor
// registers the types, clears the lookups, writes the assets and installs the sources; the
// destructor puts empty sources in their place and clears the lookups again. Tower and hero
// ratings share one sum of upgrade costs. PVP data is left to the test, which writes it through
// WritePvp.
class RivalTest : public LevelRewardTest {
protected:
    RivalTest() {
        RegisterPieceSkillAndHeroTypes();
        // The handlers' state is static and outlives a fixture, so lookups of an earlier test are
        // dropped before this one's assets are written.
        ForgetRivalLookups();
        // Towers cost 100 per level step (the default formula), the hero likewise times 3.
        content.WriteAsset("GamePieces/weapons.ball", "GamePieceData", R"({"Id":"weapons.ball","GamePieceObject":"Pieces/ball"})");
        content.WriteAsset("GamePieces/weapons.arrow", "GamePieceData", R"({"Id":"weapons.arrow","GamePieceObject":"Pieces/arrow"})");
        content.WriteAsset("GamePieces/weapons.frost", "GamePieceData", R"({"Id":"weapons.frost","GamePieceObject":"Pieces/frost"})");
        content.WriteAsset("GamePieces/weapons.bomb", "GamePieceData", R"({"Id":"weapons.bomb","GamePieceObject":"Pieces/bomb"})");
        content.WriteAsset("GamePieces/weapons.ghost", "GamePieceData", R"({"Id":"weapons.ghost"})");  // no template object
        content.WriteAsset("Characters/hero.knight", "CharacterData", R"({"Id":"hero.knight","GamePieceObject":"Pieces/knight"})");
        content.WriteAsset("Characters/hero.default", "CharacterData", R"({"Id":"hero.default","GamePieceObject":"Pieces/default"})");
        content.WriteAsset("Skills/items.mine", "SkillData", R"({"Id":"items.mine"})");
        content.WriteAsset("Skills/items.freeze", "SkillData", R"({"Id":"items.freeze"})");
        content.WriteAsset("AIPersonality/ai.steady", "AIPersonality", R"({"Id":"ai.steady"})");
        InstallSources();
    }
    ~RivalTest() override {
        // The installed lambdas hold this fixture's pointer. They are replaced while the members
        // still exist, so that no later call reads a destroyed fixture.
        RivalDataSources::Install({});
        ForgetRivalLookups();
    }

    static void ForgetRivalLookups() {
        ResourceHandler<PVPData>::ResetForTests();
        ResourceHandler<LeaderboardLeaguesData>::ResetForTests();
        ResourcesHandler<AIPersonality>::ResetForTests();
        ResourcesHandler<GamePieceData>::ResetForTests();
        ResourcesHandler<CharacterData>::ResetForTests();
        ResourcesHandler<SkillData>::ResetForTests();
    }

    // The stage economy's ratings as its formulas give them: a weapon's rating sums its upgrade
    // costs below its level (0 without a template object), a hero's the same times 3.
    static float WeaponRating(const GamePieceData& weapon, int level) {
        // A piece without a template object, such as weapons.ghost, rates 0 at whatever level.
        if (!weapon.HasGamePieceObject() || level <= 0) return 0.0f;
        float sum = 0.0f;
        // The cost at the level itself is left out: level 3 adds the costs at 1 and 2, while level
        // 1 adds none and rates 0 like level 0.
        for (int l = 1; l < level; ++l) sum += static_cast<float>(weapon.GetUpgradeCost(l));
        return sum;
    }

    // Capturing this instead of values lets a test change the fields after the install without
    // installing again.
    void InstallSources() {
        RivalDataSources sources;
        sources.Current_MultiplayerData = [this] { return storedRival; };
        sources.Multiplayer_Mode = [this] { return multiplayerMode; };
        sources.Multiplayer_SessionCount = [this] { return sessionCount; };
        sources.Multiplayer_Difficulty = [this] { return multiplayerDifficulty; };
        sources.Character_Current = [this] { return currentHero; };
        // Just the current hero has a level; another id gets 0, even that of a hero with an asset.
        sources.GetCharacterLevel = [this](std::string_view id) { return id == currentHero ? currentHeroLevel : 0; };
        sources.GameTracking_PVP_LastPower = [this] { return lastPvpPower; };
        sources.GameTracking_PVP_WinCount = [this] { return pvpWins; };
        sources.Leaderboard_PlayerStars = [this] { return playerStars; };
        sources.GetPlayerPowerRating = [this] { return playerPower; };
        sources.GetWeaponPowerRating = [](const GamePieceData& weapon, int level) { return WeaponRating(weapon, level); };
        sources.GetHeroPowerRating = [](const CharacterData& hero, int level) { return WeaponRating(hero, level) * 3.0f; };
        sources.GetPlayerPowerRatingFor = [](const std::shared_ptr<CharacterData>& hero, int heroLevel,
                                             const PVPData::PieceLevels& towers) {
            // The hero may be null and then adds nothing, but the towers are dereferenced
            // unchecked, so each pointer in the list must be set.
            float sum = hero ? WeaponRating(*hero, heroLevel) * 3.0f : 0.0f;
            for (const auto& [tower, level] : towers) sum += WeaponRating(*tower, level);
            // The cut to int comes once, after the sum: two parts of 0.5 give 1, where cutting
            // each would give 0.
            return static_cast<int>(sum);
        };
        sources.HasPVPPower = [this] { return !pvpPowerTable.empty(); };
        sources.GetPVPPower = [this](int wins) {
            // Must come before the index: size() - 1 of an empty table would wrap around to a huge
            // value, and so would the cast of a negative win count.
            if (pvpPowerTable.empty() || wins < 1) return 0.0f;
            // The win count is the index, held at the last entry: with {0, 50, 80}, 1 win gives
            // 50, 2 give 80 and 7 still give 80. A table of one entry gives that entry for every
            // count from 1 up.
            return pvpPowerTable[std::min<std::size_t>(static_cast<std::size_t>(wins), pvpPowerTable.size() - 1)];
        };
        RivalDataSources::Install(std::move(sources));
    }

    void WritePvp(std::string_view data) { content.WriteAsset(PVPData::ResourcePath, "PVPData", data); }

    std::optional<PVPData::MultiplayerPlayerStageData> storedRival;
    int multiplayerMode = 0;
    int sessionCount = 0;
    int multiplayerDifficulty = 0;
    std::string currentHero;
    int currentHeroLevel = 0;
    int lastPvpPower = 0;
    int pvpWins = 0;
    int playerStars = 0;
    int playerPower = 0;
    // Indexed by win count, so entry 0 is reached only when it is the sole one. Left empty,
    // HasPVPPower reports false.
    std::vector<float> pvpPowerTable;
};

}  // namespace testsupport
