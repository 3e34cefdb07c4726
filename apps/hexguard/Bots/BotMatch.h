// BotMatch: what a balance run sets up before its match (the player's meta level for a power
// rating, the rival's personality, the match's seed) and the result line it prints after it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/hexguard/Bots/BotPlayer.h"
#include "src/match/Seams/MatchSeams.h"

class GamePieceData;
class SkillData;

namespace Bots {

// A power to play at: a rating of the stage economy's units, or a share of what the stage expects.
struct PowerTarget {
    bool shareOfExpected = false;
    float value = 0.0f;  // the rating, or the share (1 = the expected rating)
};

// "1200" or "75%": digits only, a share from 1% to 1000%; none for anything else.
std::optional<PowerTarget> ParsePower(std::string_view text);

struct BotOptions {
    BotStrategy strategy = BotStrategy::Sound;
    std::uint32_t seed = 1;
    std::optional<PowerTarget> power;
    // A rival personality id for PvP; empty keeps the one the rival generation picks.
    std::string rival;
    // Towers, heroes and skills (by id) the player may not choose.
    std::vector<std::string> without;
};

// An error message for an id of `without` that names no tower, hero or skill of the design
// data, else "".
std::string CheckLeftOut(const std::vector<std::string>& without);
bool IsLeftOut(const std::vector<std::string>& without, std::string_view id);

// Brings a fresh profile to where a player stands who has reached the stage (0-based): the stage
// reached, every tower of the stages reached unlocked at the level it unlocks at, and every hero of
// those stages owned at level 1 (the store's first-hero rule picks the current one; the rest cost
// nothing on the hero screen).
void SetReachedStage(int stageIndex);
// The stage a PvP run's player has reached: the later of the stages that open PvP and heroes, so
// that the player takes a hero into the match as the rival does.
int PvpReachedStage();

// The enemies of a stage as the sound player's figures read them: the mean spacing between
// enemies on the path and their mean speed over the stage's waves.
struct StageCrowd {
    float spacing = 1.0f;
    float speed = 1.0f;
};
// The stage's (0-based) crowd; the defaults when the stage has no level.
StageCrowd CrowdOf(int stageIndex);

// What the sound player reckons a tower or hero of that meta level, as it is bought, deals per
// second on the stage: direct hits (more for pierce and ricochet when the enemies come close
// enough), blasts and hanging clouds on every enemy of their reach, the damage its marks do over
// time, and a slow or stun as the share of the time it holds the enemies it reaches. Unlike the
// pack's own damage figure, which the enemies' health follows, it credits what that figure leaves
// out. 0 for a piece without stats.
float PieceValue(const GamePieceData& piece, int metaLevel, const StageCrowd& crowd);
// Per coin of its shop price (a price of 0 counts as 1).
float TowerValuePerPrice(const GamePieceData& piece, int metaLevel, const StageCrowd& crowd);
// A skill of that level over all its charges: its hit and its ticks on every enemy of their reach
// (each shot of a spread counted), times what a slow or stun holds, times its cash multiplier.
float SkillValue(const SkillData& skill, int level, const StageCrowd& crowd);

// The sound player's deck for the stage: the owned towers, not left out, of most value per price
// at their meta level, best first, written into the deck's slots (the pack's order among equals).
// Slots no owned tower can take keep what the store's repair puts there. Returns the deck.
std::vector<std::string> ChooseLoadout(int stageIndex, const std::vector<std::string>& without);
// The sound player's hero: the owned hero, not left out, of most value at its level on the stage
// (the latest to unlock among equals); made the current hero. "" (and the current hero kept) when
// there is none.
std::string ChooseHero(int stageIndex, const std::vector<std::string>& without);
// The hero's skill for its level: of the gadgets its level has unlocked whose skill is not left
// out, the one of most value (the later gadget among equals); the skill id, "" when there is none.
std::string ChooseGadget(const std::string& heroId, int stageIndex, const std::vector<std::string>& without);

// The rating the target names for the stage (0-based).
int PowerFor(const PowerTarget& target, int stageIndex);

// Sets each loadout tower's meta level (and the current hero's, when the player has one) so that
// the player's power rating comes as near the target as it can without passing it, raising the
// lowest first so the loadout stays even. Every piece keeps at least level 1. Returns the
// player's power rating after it.
int SetPlayerPower(int target);

// What a finished match says: its outcome and wave, the waves survived, lives and cash left.
struct BotResult {
    bool win = false;
    int wave = 0;
    int loop = 0;
    int wavesSurvived = 0;
    int lives = 0;
    int cash = 0;
    int power = 0;
};
BotResult ResultOf(const MatchSeams::MatchResult& result, int power);
// "Match ended: win, wave 10, loop 0; bot sound, seed 3, power 480, waves survived 10, lives 20,
// cash unspent 35"
std::string ResultLine(const BotResult& result, const BotOptions& options);

}  // namespace Bots

namespace Bots {

// The balance run as the executable sees it: its flags, its set-up before the match and its
// player before each frame.
class BotRun {
public:
    enum class Flag { NotMine, Taken, Bad };
    // Takes `arg` when it is one of the run's flags, reading its value through `value`; on Bad,
    // `error` says what is wrong.
    Flag TakeFlag(std::string_view arg, const std::function<std::optional<std::string>()>& value, std::string& error);
    // The run's seed (default 1) and the PvP rival's personality, from the command line's own
    // flags (the executable chooses the rival before the match).
    void Use(std::optional<std::uint32_t> seed, std::string rival);
    // After every flag is read: an error message when the flags do not make a run, else "".
    std::string Check(bool headlessFast, bool matchChosen, bool series) const;
    static const char* Usage();

    bool Active() const { return _active; }
    // Prepare refused the run.
    bool Failed() const { return _failed; }
    const BotOptions& Options() const { return _options; }

    // Before the match's scene loads: the match's seed and the player's power. An error message
    // when the run cannot be set up, else "".
    std::string Prepare(int stageIndex, bool pvp);
    void BeforeFrame();
    // What the set-up chose: the deck, hero and skill the match starts with.
    std::string SetUpLine() const;
    std::string Report(const MatchSeams::MatchResult& result) const;

private:
    bool _active = false;
    std::string _needsBot;  // a flag that needs --bot, when one was given
    bool _failed = false;  // a flag of the run was given without --bot
    BotOptions _options;
    int _power = 0;
    std::string _setUp;
    std::optional<BotPlayer> _player;
};

}  // namespace Bots
