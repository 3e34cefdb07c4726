// The set-up of a balance run's profile on the real content pack: a player who has reached a stage
// owns what the stages before unlock, the sound player's deck, hero and skill leave out what the
// run leaves out, and a left-out id must name something of the pack.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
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

// Owns exactly these towers (at level 1) and these heroes (at their level).
void Own(const Ids& towers, const std::vector<std::pair<std::string, int>>& heroes) {
    for (const auto& piece : GamePieceData::GetFiles()) GameData::GetWeaponsLevels()[piece->Id] = 0;
    for (const std::string& id : towers) GameData::GetWeaponsLevels()[id] = 1;
    for (const auto& hero : CharacterData::GetFiles()) GameData::SetCharacterLevel(hero->Id, 0);
    for (const auto& [id, level] : heroes) GameData::SetCharacterLevel(id, level);
}

// The sound deck is the owned towers of most value per price, best first: a tower that slows,
// poisons or pierces goes before plain towers of more plain damage per coin, and a later tower,
// which buys more for its figure, before an earlier one.
TEST_F(BotMatchTest, TheSoundDeckIsTheOwnedTowersOfMostValuePerPrice) {
    struct Case {
        const char* name;
        int stage;
        Ids owned;
        Ids without;
        Ids deck;
    };
    const Case cases[] = {
        {"the starters, the cloud first", 3, {"weapons.ball", "weapons.kunai", "weapons.poison", "weapons.freeze"}, {},
         {"weapons.poison", "weapons.kunai", "weapons.ball", "weapons.freeze"}},
        // The arsenal's towers, each worth more per coin than the starters, by their unlock.
        {"later towers before earlier ones and the freeze bomb", 9,
         {"weapons.shot", "weapons.freeze", "weapons.piercer", "weapons.lance", "weapons.ricochet"}, {},
         {"weapons.ricochet", "weapons.lance", "weapons.piercer", "weapons.shot"}},
        {"a left-out tower makes room for the next", 9,
         {"weapons.shot", "weapons.freeze", "weapons.piercer", "weapons.lance", "weapons.ricochet"},
         {"weapons.lance"}, {"weapons.ricochet", "weapons.piercer", "weapons.shot", "weapons.freeze"}},
        {"poison marks and clouds", 12,
         {"weapons.ball", "weapons.uzi_incendiary", "weapons.sludge", "weapons.uzi", "weapons.kunai"},
         {"weapons.sludge"}, {"weapons.uzi_incendiary", "weapons.uzi", "weapons.kunai", "weapons.ball"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bots::SetReachedStage(c.stage);
        Own(c.owned, {});
        const Ids deck = Bots::ChooseLoadout(c.stage, c.without);
        EXPECT_EQ(deck, c.deck);
        // The match's shop reads the same deck.
        Ids stored;
        for (const std::string& id : GameData::GetWeaponsLoadout()) stored.push_back(id);
        EXPECT_EQ(stored, c.deck);
        RestartWorld();
    }
    // On the pack as a player who reached the stage holds it: four owned towers, none left out
    // (from the stage the arsenal opens, the first with more than four towers to choose from).
    for (int stage : {5, 11, 19}) {
        SCOPED_TRACE(stage);
        Bots::SetReachedStage(stage);
        const Ids full = Bots::ChooseLoadout(stage, {});
        ASSERT_EQ(full.size(), 4u);
        EXPECT_EQ(std::set<std::string>(full.begin(), full.end()).size(), 4u) << "a tower is named twice";
        for (const std::string& left : full) {
            const Ids deck = Bots::ChooseLoadout(stage, {left});
            EXPECT_FALSE(Contains(deck, left)) << left;
            for (const std::string& id : deck) EXPECT_GT(GameData::GetWeaponLevel(id), 0) << id;
        }
        RestartWorld();
    }
}

// The sound hero is the owned one of most value at its level, and its skill the unlocked gadget of
// most value; what the run leaves out is never taken.
TEST_F(BotMatchTest, TheSoundHeroAndSkillAreTheOwnedOnesOfMostValue) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> heroes;
        Ids without;
        std::string hero;
        std::string skill;  // "" for none
    };
    const Case cases[] = {
        {"the strongest hero with its own skill", {{"characters.boomerang", 1}, {"characters.cluster", 1}, {"characters.sniper", 1}},
         {}, "characters.cluster", "items.shrapnel"},
        {"the next when it is left out", {{"characters.boomerang", 1}, {"characters.cluster", 1}, {"characters.sniper", 1}},
         {"characters.cluster"}, "characters.sniper", "items.freeze"},
        // The freeze is worth more than the mine the sniper's level also unlocks.
        {"the better of two unlocked gadgets", {{"characters.sniper", 8}}, {}, "characters.sniper", "items.freeze"},
        {"a later gadget worth more", {{"characters.lightning", 8}}, {}, "characters.lightning", "items.mine"},
        {"below the later gadget's level", {{"characters.lightning", 3}}, {}, "characters.lightning", "items.airstrike"},
        {"a left-out skill", {{"characters.lightning", 8}}, {"items.mine"}, "characters.lightning", "items.airstrike"},
        {"every gadget left out", {{"characters.lightning", 8}}, {"items.mine", "items.airstrike"}, "characters.lightning", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bots::SetReachedStage(19);
        Own({"weapons.ball"}, c.heroes);
        EXPECT_EQ(Bots::ChooseHero(19, c.without), c.hero);
        EXPECT_EQ(GameData::Character_Current(), c.hero);
        EXPECT_EQ(Bots::ChooseGadget(c.hero, 19, c.without), c.skill);
        if (!c.skill.empty()) {
            ASSERT_NE(GameData::GetCurrentGadget().first, nullptr);
            EXPECT_EQ(GameData::GetCurrentGadget().first->Id, c.skill);
        }
        RestartWorld();
    }
    // No owned hero left: the current one stays and none is named.
    Bots::SetReachedStage(19);
    const std::string current = GameData::Character_Current();
    Ids everyHero;
    for (const auto& hero : CharacterData::GetFiles()) everyHero.push_back(hero->Id);
    EXPECT_EQ(Bots::ChooseHero(19, everyHero), "");
    EXPECT_EQ(GameData::Character_Current(), current);
}

// A run that leaves out a stage's only hero plays without one, as before heroes open; with a
// second hero owned it takes that one.
TEST_F(BotMatchTest, ARunWithoutTheOnlyHeroPlaysWithNone) {
    Bots::SetReachedStage(19);
    std::string first;
    for (const auto& hero : CharacterData::GetFiles()) {
        if (hero->HasGamePieceObject() && (first.empty() || hero->UnlockStage < CharacterData::GetCharacter(first)->UnlockStage))
            first = hero->Id;
    }
    ASSERT_FALSE(first.empty());
    const int stage = CharacterData::GetCharacter(first)->UnlockStage;
    RestartWorld();
    for (const bool alone : {true, false}) {
        SCOPED_TRACE(alone ? "the only hero" : "one of two");
        Bots::BotRun run;
        std::string error;
        const auto value = [](const char* text) { return [text]() { return std::optional<std::string>(text); }; };
        ASSERT_EQ(run.TakeFlag("--bot", value("sound"), error), Bots::BotRun::Flag::Taken);
        ASSERT_EQ(run.TakeFlag("--power", value("100%"), error), Bots::BotRun::Flag::Taken);
        ASSERT_EQ(run.TakeFlag("--without", [&] { return std::optional<std::string>(first); }, error),
                  Bots::BotRun::Flag::Taken);
        const int reached = alone ? stage : 19;
        EXPECT_EQ(run.Prepare(reached, false), "");
        const std::string line = run.SetUpLine();
        EXPECT_EQ(line.find(first), std::string::npos) << line;
        EXPECT_EQ(line.find("hero none") != std::string::npos, alone) << line;
        EXPECT_EQ(GameData::GetCharacterLevel(first), 0);
        RestartWorld();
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
