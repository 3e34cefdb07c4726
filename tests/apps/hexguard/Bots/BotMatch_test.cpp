// The set-up of a balance run's profile on the real content pack: a player who has reached a stage
// owns what the stages before unlock, the sound player's deck, hero and skill leave out what the
// run leaves out, and a left-out id must name something of the pack.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "apps/hexguard/Bots/BotMatch.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Design/Pieces/SkillData.h"
#include "src/gamedata/Progress/GameData.h"
#include "tests/support/GameplaySceneWorld.h"

namespace {

using Ids = std::vector<std::string>;

bool Contains(const Ids& ids, const std::string& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

class BotMatchTest : public testsupport::GameplaySceneWorld {};

TEST_F(BotMatchTest, APlayerWhoReachedAStageOwnsWhatTheStagesBeforeUnlock) {
    for (int stage : {0, 6, 19}) {
        SCOPED_TRACE(stage);
        Bots::SetReachedStage(stage);
        EXPECT_EQ(GameData::Stage_Current(), stage);
        for (const auto& piece : GamePieceData::GetFiles()) {
            EXPECT_EQ(GameData::GetWeaponLevel(piece->Id) > 0, piece->UnlockStage <= stage) << piece->Id;
        }
        int owned = 0;
        for (const auto& hero : CharacterData::GetFiles()) {
            const bool reached = hero->UnlockStage <= stage && hero->HasGamePieceObject();
            EXPECT_EQ(GameData::GetCharacterLevel(hero->Id) > 0, reached) << hero->Id;
            owned += reached ? 1 : 0;
        }
        // The store's own rule names the current hero among the owned ones.
        EXPECT_EQ(GameData::Character_Current().empty(), owned == 0);
        RestartWorld();
    }
}

TEST_F(BotMatchTest, TheSoundDeckIsTheStoresWithEachLeftOutTowerReplacedByAnOwnedOne) {
    Bots::SetReachedStage(12);
    Ids store;
    for (const std::string& id : GameData::GetWeaponsLoadout()) store.push_back(id);
    const Ids full = Bots::ChooseLoadout({});
    EXPECT_EQ(full, store) << "with nothing left out the deck is the store's";
    ASSERT_EQ(full.size(), 4u);
    EXPECT_EQ(std::set<std::string>(full.begin(), full.end()).size(), 4u) << "a tower is named twice";
    for (const std::string& id : full) EXPECT_GT(GameData::GetWeaponLevel(id), 0) << id;
    // Each tower of the deck left out in turn: an owned tower takes its slot.
    for (const std::string& left : full) {
        SCOPED_TRACE(left);
        const Ids deck = Bots::ChooseLoadout({left});
        EXPECT_FALSE(Contains(deck, left));
        // Only its slot changes.
        for (std::size_t i = 0; i < full.size(); ++i) {
            if (full[i] != left) {
                EXPECT_EQ(deck[i], full[i]) << i;
            }
        }
        EXPECT_EQ(std::set<std::string>(deck.begin(), deck.end()).size(), 4u);
        for (const std::string& id : deck) EXPECT_GT(GameData::GetWeaponLevel(id), 0) << id;
        // The match's shop reads the same deck.
        for (const std::string& id : GameData::GetWeaponsLoadout()) EXPECT_NE(id, left);
        // The store's deck again for the next one.
        for (std::size_t i = 0; i < full.size(); ++i) GameData::GetWeaponsLoadout()[static_cast<int>(i)] = full[i];
    }
}

TEST_F(BotMatchTest, TheSoundHeroAndSkillLeaveOutWhatTheRunLeavesOut) {
    Bots::SetReachedStage(19);
    const std::string best = Bots::ChooseHero({});
    ASSERT_FALSE(best.empty());
    EXPECT_EQ(GameData::Character_Current(), best);
    const std::string second = Bots::ChooseHero({best});
    ASSERT_FALSE(second.empty());
    EXPECT_NE(second, best);
    EXPECT_EQ(GameData::Character_Current(), second);
    // No owned hero left: the current one stays and none is named.
    Ids everyHero;
    for (const auto& hero : CharacterData::GetFiles()) everyHero.push_back(hero->Id);
    EXPECT_EQ(Bots::ChooseHero(everyHero), "");
    EXPECT_EQ(GameData::Character_Current(), second);

    // A hero whose level has unlocked two gadgets takes the later one, or the other when that
    // one's skill is left out, or none when both are.
    const auto hero = CharacterData::GetCharacter(second);
    ASSERT_GE(hero->Gadgets.size(), 2u);
    int top = 0;
    for (const auto& gadget : hero->Gadgets) top = std::max(top, gadget.UnlockLevel());
    GameData::SetCharacterLevel(second, top);
    const std::string latest = Bots::ChooseGadget(second, {});
    ASSERT_FALSE(latest.empty());
    EXPECT_EQ(GameData::GetCurrentGadget().first->Id, latest);
    const std::string other = Bots::ChooseGadget(second, {latest});
    ASSERT_FALSE(other.empty());
    EXPECT_NE(other, latest);
    EXPECT_EQ(GameData::GetCurrentGadget().first->Id, other);
    EXPECT_EQ(Bots::ChooseGadget(second, {latest, other}), "");
    // Below a gadget's level it is not taken, left out or not.
    GameData::SetCharacterLevel(second, 1);
    const std::string early = Bots::ChooseGadget(second, {});
    for (const auto& gadget : hero->Gadgets) {
        if (gadget.SkillData == early) {
            EXPECT_LE(gadget.UnlockLevel(), 1);
        }
    }
}

TEST_F(BotMatchTest, ALeftOutIdMustNameATowerHeroOrSkillOfThePack) {
    const std::string tower = GamePieceData::GetFiles().front()->Id;
    const std::string hero = CharacterData::GetFiles().front()->Id;
    const std::string skill = SkillData::GetFiles().front()->Id;
    EXPECT_EQ(Bots::CheckLeftOut({tower, hero, skill}), "");
    EXPECT_EQ(Bots::CheckLeftOut({}), "");
    EXPECT_EQ(Bots::CheckLeftOut({tower, "weapons.nothing"}), "--without names no tower, hero or skill: 'weapons.nothing'");
    EXPECT_NE(Bots::CheckLeftOut({"WEAPONS.BALL"}), "") << "ids are matched exactly";
}

}  // namespace
