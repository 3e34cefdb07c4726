// BotMatch: the set-up of a balance run's profile and the line that reports its match.
#include "apps/hexguard/Bots/BotMatch.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/Random.h"
#include "src/gamedata/Balance/StageDataManager.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Design/Rivals/AIPersonality.h"
#include "src/gamedata/Design/Rivals/PVPData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Level/LevelManager.h"

namespace Bots {

namespace {

// Past this a meta level is no longer a level the design gives out; the bound also ends the
// search for data whose upgrades cost nothing.
constexpr int MaxMetaLevel = 60;
constexpr int MaxSharePercent = 1000;

std::optional<long> Digits(std::string_view text) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

std::optional<PowerTarget> ParsePower(std::string_view text) {
    if (!text.empty() && text.back() == '%') {
        const auto percent = Digits(text.substr(0, text.size() - 1));
        if (!percent || *percent < 1 || *percent > MaxSharePercent) return std::nullopt;
        return PowerTarget{true, static_cast<float>(*percent) / 100.0f};
    }
    const auto rating = Digits(text);
    if (!rating) return std::nullopt;
    return PowerTarget{false, static_cast<float>(*rating)};
}

int PowerFor(const PowerTarget& target, int stageIndex) {
    if (!target.shareOfExpected) return static_cast<int>(target.value);
    return static_cast<int>(std::lround(target.value * static_cast<float>(StageDataManager::GetPowerRating(stageIndex))));
}

int SetPlayerPower(int target) {
    // What can be raised: the loadout's towers and the current hero.
    struct Raisable {
        std::string id;
        bool hero = false;
        int level = 1;
        bool full = false;
    };
    std::vector<Raisable> raisable;
    for (const std::string& id : GameData::RepairWeaponsLoadout()) {
        if (id.empty() || id == "*" || !GamePieceData::GetPiece(id)) continue;
        if (std::any_of(raisable.begin(), raisable.end(), [&](const Raisable& r) { return r.id == id; })) continue;
        raisable.push_back({id, false, 1, false});
    }
    const std::string hero = GameData::Character_Current();
    if (!hero.empty() && GameData::GetCharacterLevel(hero) > 0 && CharacterData::GetCharacter(hero))
        raisable.push_back({hero, true, 1, false});
    auto apply = [](const Raisable& r) {
        if (r.hero) {
            GameData::SetCharacterLevel(r.id, r.level);
        } else {
            GameData::GetWeaponsLevels()[r.id] = r.level;
        }
    };
    for (const Raisable& r : raisable) apply(r);
    while (true) {
        Raisable* lowest = nullptr;
        for (Raisable& r : raisable) {
            if (!r.full && (!lowest || r.level < lowest->level)) lowest = &r;
        }
        if (!lowest) break;
        ++lowest->level;
        apply(*lowest);
        if (lowest->level > MaxMetaLevel || StageDataManager::GetPlayerPowerRating() > target) {
            --lowest->level;
            apply(*lowest);
            lowest->full = true;
        }
    }
    return StageDataManager::GetPlayerPowerRating();
}

BotResult ResultOf(const MatchSeams::MatchResult& result, int power) {
    BotResult out;
    out.win = result.outcome == MatchSeams::MatchResult::Outcome::Win;
    out.wave = result.wave;
    out.loop = result.loop;
    // On a loss the wave shown is the one the player fell in.
    out.wavesSurvived = out.win ? result.wave : std::max(result.wave - 1, 0);
    out.lives = std::max(LevelManager::Health(), 0);
    out.cash = LevelManager::Cash();
    out.power = power;
    return out;
}

std::string ResultLine(const BotResult& result, const BotOptions& options) {
    std::ostringstream line;
    line << "Match ended: " << (result.win ? "win" : "lose") << ", wave " << result.wave << ", loop " << result.loop
         << "; bot " << NameOf(options.strategy) << ", seed " << options.seed << ", power " << result.power
         << ", waves survived " << result.wavesSurvived << ", lives " << result.lives << ", cash unspent "
         << result.cash;
    if (!options.rival.empty()) line << ", rival " << options.rival;
    return line.str();
}

}  // namespace Bots

namespace Bots {

BotRun::Flag BotRun::TakeFlag(std::string_view arg, const std::function<std::optional<std::string>()>& value,
                              std::string& error) {
    if (arg == "--bot") {
        const auto name = value();
        const auto strategy = name ? StrategyByName(*name) : std::nullopt;
        if (!strategy) {
            error = "--bot needs a strategy: " + StrategyNames();
            return Flag::Bad;
        }
        _options.strategy = *strategy;
        _active = true;
        return Flag::Taken;
    }
    if (arg == "--power") {
        const auto text = value();
        const auto power = text ? ParsePower(*text) : std::nullopt;
        if (!power) {
            error = "--power needs a power rating (digits) or a share of the stage's expected rating (1% to 1000%)";
            return Flag::Bad;
        }
        _options.power = power;
        _seedOnly = true;
        return Flag::Taken;
    }
    return Flag::NotMine;
}

void BotRun::Use(std::optional<std::uint32_t> seed, std::string rival) {
    if (seed) _options.seed = *seed;
    _options.rival = std::move(rival);
}

std::string BotRun::Check(bool headlessFast, bool matchChosen, bool series) const {
    if (!_active) return _seedOnly ? "--power needs --bot" : "";
    if (!headlessFast) return "--bot needs --headless --fast";
    if (!matchChosen) return "--bot needs a match: --stage N or --pvp";
    if (series) return "--bot plays one match: leave out --matches";
    return "";
}

const char* BotRun::Usage() {
    return "  --bot NAME       with --headless --fast and --stage N or --pvp: a scripted player (naive,\n"
           "                   merger, sound) plays the match; the result line adds waves survived, lives\n"
           "                   and cash unspent\n"
           "  --power P        with --bot: set the player's meta levels to the power rating P, or to a\n"
           "                   share of the stage's expected rating (\"75%\")\n";
}

std::string BotRun::Prepare(int stageIndex, bool pvp) {
    if (!_active) return "";
    if (_options.power) {
        // PvP has no stage of its own: its expected rating is the campaign's furthest stage's.
        const int stage = pvp ? GameData::Stage_Selected() : stageIndex;
        _power = SetPlayerPower(PowerFor(*_options.power, stage));
    } else {
        _power = StageDataManager::GetPlayerPowerRating();
    }
    engine::Random::InitState(_options.seed);
    _player.emplace(_options.strategy, _options.seed);
    return "";
}

void BotRun::BeforeFrame() {
    if (_player) _player->BeforeFrame();
}

std::string BotRun::Report(const MatchSeams::MatchResult& result) const {
    std::string line = ResultLine(ResultOf(result, _power), _options);
    if (_player) {
        // What the player did, to read a surprising result by.
        const BotTally& tally = _player->Tally();
        line += "; purchases " + std::to_string(tally.purchases) + ", merges " + std::to_string(tally.merges) +
                ", skills " + std::to_string(tally.skillsUsed) + ", cards " + std::to_string(tally.cardsTaken) +
                ", refused " + std::to_string(tally.refusedDrops);
    }
    return line;
}

}  // namespace Bots
