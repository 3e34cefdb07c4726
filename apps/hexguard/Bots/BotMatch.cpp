// BotMatch: the set-up of a balance run's profile and the line that reports its match.
#include "apps/hexguard/Bots/BotMatch.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/Random.h"
#include "src/gamedata/Balance/StageDataManager.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Design/Meta/FeaturesSettings.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Design/Pieces/SkillData.h"
#include "src/gamedata/Design/Rivals/AIPersonality.h"
#include "src/gamedata/Design/Rivals/PVPData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Progress/SortWeaponsClean.h"
#include "src/match/Level/LevelManager.h"

namespace Bots {

namespace {

// Past this a meta level is no longer a level the design gives out; the bound also ends the
// search for data whose upgrades cost nothing.
constexpr int MaxMetaLevel = 60;
constexpr int MaxSharePercent = 1000;
// A spacing below this is read as this: the enemies walk in a queue, not on top of each other.
constexpr float MinSpacing = 0.1f;
// A blast or cloud reaches at most this many spacings either way before it thins out.
constexpr float MaxReachInSpacings = 2.0f;
// The current hero of a run whose only hero is left out: an id that names no hero.
constexpr std::string_view NoHero = "-";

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

std::string CheckLeftOut(const std::vector<std::string>& without) {
    for (const std::string& id : without) {
        if (GamePieceData::GetPiece(id) || CharacterData::GetCharacter(id) || SkillData::GetSkill(id)) continue;
        return "--without names no tower, hero or skill: '" + id + "'";
    }
    return "";
}

bool IsLeftOut(const std::vector<std::string>& without, std::string_view id) {
    return !id.empty() && std::find(without.begin(), without.end(), id) != without.end();
}

void SetReachedStage(int stageIndex) {
    GameData::SetStage_Current(stageIndex);
    // The deck's first read unlocks the towers of the stages reached; a deck read before (by the
    // boot) did not see them, so they are unlocked here as that read would have.
    GameData::RepairWeaponsLoadout();
    for (const auto& piece : GamePieceData::GetFiles()) {
        if (!piece || piece->UnlockStage > stageIndex || GameData::GetWeaponLevel(piece->Id) > 0) continue;
        int stored = 0;
        // A tower locked on purpose stays locked.
        if (GameData::GetWeaponsLevels().TryGetValue(piece->Id, stored)) continue;
        GameData::GetWeaponsLevels()[piece->Id] = GameData::GetUnlockLevel(*piece);
    }
    for (const auto& hero : CharacterData::GetFiles()) {
        if (!hero || !hero->HasGamePieceObject() || hero->UnlockStage > stageIndex) continue;
        if (GameData::GetCharacterLevel(hero->Id) <= 0) GameData::SetCharacterLevel(hero->Id, 1);
    }
    GameData::Character_Current();
}

int PvpReachedStage() {
    const int pvp = FeaturesSettings::GetFeatureSettings(FeaturesSettings::Pvp).GetValue();
    const int heroes = FeaturesSettings::GetFeatureSettings(FeaturesSettings::Characters).GetValue();
    return std::max({pvp, heroes, 0});
}

StageCrowd CrowdOf(int stageIndex) {
    StageCrowd crowd;
    const auto stages = Stages::GetFile();
    if (!stages || stageIndex < 0 || stageIndex >= static_cast<int>(stages->StagesInformation.size())) return crowd;
    const auto level = stages->StagesInformation[static_cast<std::size_t>(stageIndex)].GetLevelData();
    if (!level) return crowd;
    crowd.spacing = level->EnemyDistance;
    crowd.speed = level->MovementSpeed;
    if (!level->Waves.empty()) {
        float spacing = 0.0f;
        float speed = 0.0f;
        for (const WaveData& wave : level->Waves) {
            spacing += wave.EnemyDistanceOverride > 0.0f ? wave.EnemyDistanceOverride : level->EnemyDistance;
            speed += wave.SpeedOverride > 0.0f ? wave.SpeedOverride : level->MovementSpeed;
        }
        crowd.spacing = spacing / static_cast<float>(level->Waves.size());
        crowd.speed = speed / static_cast<float>(level->Waves.size());
    }
    if (!(crowd.spacing > MinSpacing)) crowd.spacing = MinSpacing;
    if (!(crowd.speed > 0.0f)) crowd.speed = 1.0f;
    return crowd;
}

namespace {

// Enemies within a reach of a point of the path: the one hit and those on either side.
float EnemiesWithin(float reach, const StageCrowd& crowd) {
    return 1.0f + 2.0f * std::clamp(reach / crowd.spacing, 0.0f, MaxReachInSpacings);
}

// The chance that an enemy follows close enough behind the one hit for a shot to go on to it.
float FollowerChance(const StageCrowd& crowd) { return std::min(1.0f, 1.0f / crowd.spacing); }
// A shot that pierces flies on in its own line, which the path leaves at its bends: about half
// the followers are in it. A ricochet turns to the next enemy.
constexpr float PierceInLine = 0.5f;

}  // namespace

float PieceValue(const GamePieceData& piece, int metaLevel, const StageCrowd& crowd) {
    if (piece.Stats.empty()) return 0.0f;
    const GamePieceData::GamePieceStats& s = piece.Stats.front();
    const float shots = static_cast<float>(std::max(s.ShotsAmount, 1) * std::max(s.ShotsPerSpread, 1));
    const float follower = FollowerChance(crowd);
    const float hitTargets = 1.0f +
                             static_cast<float>(std::max(s.PiercingTargets, 0)) *
                                 std::clamp(1.0f - s.PiercingDamageReduction, 0.0f, 1.0f) * follower * PierceInLine +
                             static_cast<float>(std::max(s.NumberOfRicochets, 0)) * follower;
    const float blastTargets = EnemiesWithin(s.BlastRadius, crowd);
    float perShot = piece.GetDamage(metaLevel, 0) * hitTargets + piece.GetBlastDamage(metaLevel, 0) * blastTargets;
    const float tick = piece.GetTickDamage(metaLevel, 0);
    const float burst = s.ShotsAmount >= 2 ? s.ShotsRate * static_cast<float>(s.ShotsAmount - 1) : 0.0f;
    const float cycle = s.FireRate + std::max(s.HangTime, burst);
    if (!(cycle > 0.0f)) return 0.0f;
    float perCycle = 0.0f;
    if (s.HangTime > 0.0f && s.TickRate > 0.0f) {
        // A hanging effect ticks on whatever its blast reach covers.
        perShot += tick * std::floor(s.HangTime / s.TickRate + 1e-4f) * (s.BlastRadius > 0.0f ? blastTargets : 1.0f);
    } else if (s.TickTime > 0.0f && s.TickRate > 0.0f) {
        // A mark on the enemy hit, by the share of hits that leave one: a mark of the same tower
        // is refreshed, not added, so it ticks once over the cycle however many shots land.
        perCycle += tick * (std::min(s.TickTime, cycle) / s.TickRate) * std::clamp(s.TickApplyRate / 100.0f, 0.0f, 1.0f);
    }
    // A longer reach keeps the piece firing longer at each enemy, as the pack's figure has it.
    float value = (perShot * shots + perCycle) / cycle * (s.Range > 0.0f ? s.Range : 1.0f);
    if (s.StunTime > 0.0f) {
        // Held enemies stay longer under every tower: the share of the time the enemies it reaches
        // are held, the more so the faster they walk.
        value *= 1.0f + s.StunTime * std::clamp(1.0f - s.StunModifier, 0.0f, 1.0f) * blastTargets * crowd.speed / cycle;
    }
    return std::max(value, 0.0f);
}

float TowerValuePerPrice(const GamePieceData& piece, int metaLevel, const StageCrowd& crowd) {
    return PieceValue(piece, metaLevel, crowd) / static_cast<float>(std::max(piece.Price, 1));
}

float SkillValue(const SkillData& skill, int level, const StageCrowd& crowd) {
    const SkillData::SkillStats& s = skill.Stats;
    float perCharge = skill.GetDamage(level) * EnemiesWithin(skill.GetRange(level), crowd) *
                      static_cast<float>(std::max(s.ShotsPerSpread, 1));
    if (s.TickRate > 0.0f && s.TickTime > 0.0f)
        perCharge += skill.GetTickDamage(level) * (s.TickTime / s.TickRate) * EnemiesWithin(skill.GetTickRange(level), crowd);
    if (s.StunTime > 0.0f) perCharge *= 1.0f + s.StunTime * std::clamp(1.0f - s.StunModifier, 0.0f, 1.0f) * crowd.speed;
    perCharge *= std::max(s.CashMultiplier, 1.0f);
    return std::max(perCharge, 0.0f) * static_cast<float>(std::max(skill.GetAmount(level), 1));
}

std::vector<std::string> ChooseLoadout(int stageIndex, const std::vector<std::string>& without) {
    GameData::StringList& loadout = GameData::RepairWeaponsLoadout();
    const StageCrowd crowd = CrowdOf(stageIndex);
    struct Candidate {
        std::string id;
        float value = 0.0f;
    };
    std::vector<Candidate> owned;
    for (const auto& piece : GamePieceData::GetFiles()) {
        if (!piece || !piece->HasGamePieceObject() || IsLeftOut(without, piece->Id)) continue;
        const int level = GameData::GetWeaponLevel(piece->Id);
        if (level <= 0) continue;
        owned.push_back({piece->Id, TowerValuePerPrice(*piece, level, crowd)});
    }
    std::stable_sort(owned.begin(), owned.end(), [](const Candidate& a, const Candidate& b) { return a.value > b.value; });
    for (int i = 0; i < loadout.Count(); ++i)
        loadout[i] = i < static_cast<int>(owned.size()) ? owned[static_cast<std::size_t>(i)].id : std::string();
    // A slot no owned tower could take keeps what the repair puts there; the player still never
    // buys a left-out tower.
    GameData::StringList& repaired = GameData::RepairWeaponsLoadout();
    std::vector<std::string> deck;
    for (int i = 0; i < repaired.Count(); ++i) deck.push_back(repaired.Get(i));
    return deck;
}

std::string ChooseHero(int stageIndex, const std::vector<std::string>& without) {
    const StageCrowd crowd = CrowdOf(stageIndex);
    std::shared_ptr<CharacterData> best;
    float bestValue = -1.0f;
    for (const auto& hero : CharacterData::GetFiles()) {
        if (!hero || !hero->HasGamePieceObject() || IsLeftOut(without, hero->Id)) continue;
        const int level = GameData::GetCharacterLevel(hero->Id);
        if (level <= 0) continue;
        const float value = PieceValue(*hero, level, crowd);
        if (value > bestValue || (value == bestValue && best && hero->UnlockStage > best->UnlockStage)) {
            bestValue = value;
            best = hero;
        }
    }
    if (!best) return "";
    GameData::SetCharacter_Current(best->Id);
    return best->Id;
}

std::string ChooseGadget(const std::string& heroId, int stageIndex, const std::vector<std::string>& without) {
    const auto hero = CharacterData::GetCharacter(heroId);
    if (!hero) return "";
    const StageCrowd crowd = CrowdOf(stageIndex);
    const int level = GameData::GetCharacterLevel(heroId);
    int best = -1;
    float bestValue = -1.0f;
    for (std::size_t i = 0; i < hero->Gadgets.size(); ++i) {
        const CharacterData::GadgetData& gadget = hero->Gadgets[i];
        const auto skill = SkillData::GetSkill(gadget.SkillData);
        if (gadget.UnlockLevel() > level || IsLeftOut(without, gadget.SkillData) || !skill) continue;
        const float value = SkillValue(*skill, level, crowd);
        if (best < 0 || value > bestValue ||
            (value == bestValue && gadget.UnlockLevel() >= hero->Gadgets[static_cast<std::size_t>(best)].UnlockLevel())) {
            best = static_cast<int>(i);
            bestValue = value;
        }
    }
    if (best < 0) return "";
    GameData::SetCharacterGadget(heroId, best);
    return hero->Gadgets[static_cast<std::size_t>(best)].SkillData;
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
        _needsBot = "--power";
        return Flag::Taken;
    }
    if (arg == "--without") {
        const auto id = value();
        if (!id || id->empty() || id->starts_with("--")) {
            error = "--without needs the id of a tower, hero or skill";
            return Flag::Bad;
        }
        _options.without.push_back(*id);
        _needsBot = "--without";
        return Flag::Taken;
    }
    return Flag::NotMine;
}

void BotRun::Use(std::optional<std::uint32_t> seed, std::string rival) {
    if (seed) _options.seed = *seed;
    _options.rival = std::move(rival);
}

std::string BotRun::Check(bool headlessFast, bool matchChosen, bool series) const {
    if (!_active) return _needsBot.empty() ? "" : _needsBot + " needs --bot";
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
           "                   share of the stage's expected rating (\"75%\"); the profile is that of a player\n"
           "                   who has reached the stage, with the towers, heroes and skills unlocked by then\n"
           "  --without ID     with --bot: leave the tower, hero or skill ID out of the player's choices\n"
           "                   (repeatable)\n";
}

namespace {

// The store's deck with each left-out tower replaced by the first owned tower of the deck screen's
// order not in the deck: the naive and merging players keep the deck they are given.
void ReplaceLeftOut(const std::vector<std::string>& without) {
    GameData::StringList& loadout = GameData::RepairWeaponsLoadout();
    // The deck screen's clean order: owned first, then by the stage that unlocks them (the pack's
    // order among equals).
    std::vector<std::shared_ptr<GamePieceData>> order = GamePieceData::GetFiles();
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return Screen_Loadout::SortWeaponsClean(*a, *b) < 0;
    });
    for (int i = 0; i < loadout.Count(); ++i) {
        if (!IsLeftOut(without, loadout.Get(i))) continue;
        loadout[i] = std::string();
        for (const auto& piece : order) {
            if (!piece || !piece->HasGamePieceObject() || GameData::GetWeaponLevel(piece->Id) <= 0) continue;
            if (IsLeftOut(without, piece->Id) || loadout.Contains(piece->Id)) continue;
            loadout[i] = piece->Id;
            break;
        }
    }
    GameData::RepairWeaponsLoadout();
}

}  // namespace

std::string BotRun::Prepare(int stageIndex, bool pvp) {
    if (!_active) return "";
    if (std::string error = CheckLeftOut(_options.without); !error.empty()) {
        _failed = true;
        return error;
    }
    const bool sound = _options.strategy == BotStrategy::Sound;
    std::string hero;
    int stage = stageIndex;
    if (_options.power) {
        // PvP has no stage of its own: its player stands where PvP and heroes are open.
        stage = pvp ? PvpReachedStage() : stageIndex;
        SetReachedStage(stage);
        // A left-out hero is not owned in the run. When it was the only one the player takes no
        // hero at all, as before heroes open: the current hero then names none (an empty one
        // would make the store hand every reached hero out again).
        for (const std::string& id : _options.without) {
            if (CharacterData::GetCharacter(id) && GameData::GetCharacterLevel(id) > 0) GameData::SetCharacterLevel(id, 0);
        }
        if (IsLeftOut(_options.without, GameData::Character_Current()) && ChooseHero(stage, _options.without).empty())
            GameData::SetCharacter_Current(NoHero);
        if (sound) {
            ChooseLoadout(stage, _options.without);
        } else {
            ReplaceLeftOut(_options.without);
        }
        // The sound player picks its hero; the others keep the store's unless it is left out.
        const std::string current = GameData::Character_Current();
        if (current != NoHero && (sound || IsLeftOut(_options.without, current))) hero = ChooseHero(stage, _options.without);
        _power = SetPlayerPower(PowerFor(*_options.power, stage));
    } else {
        _power = StageDataManager::GetPlayerPowerRating();
    }
    if (pvp && _options.power) {
        // A player of that power has played the first, scripted PvP matches, and the rival is
        // matched to the power they ended their last one with.
        if (const auto data = PVPData::GetFile())
            GameData::SetMultiplayer_SessionCount(static_cast<int>(data->Sessions.size()));
        GameData::SetGameTracking_PVP_LastPower(_power);
    }
    if (hero.empty()) hero = GameData::Character_Current();
    if (hero == NoHero) hero.clear();
    // The hero's skill follows its level, which the power has just set.
    if (sound && !hero.empty()) ChooseGadget(hero, stage, _options.without);
    if (const auto current = GameData::GetCurrentCharacter(); current && IsLeftOut(_options.without, current->Id)) {
        _failed = true;
        return "--without leaves the player no hero to take into the match";
    }
    _setUp = SetUpLine();
    engine::Random::InitState(_options.seed);
    _player.emplace(_options.strategy, _options.seed, _options.without);
    return "";
}

std::string BotRun::SetUpLine() const {
    std::string line = "deck";
    for (const std::string& id : GameData::RepairWeaponsLoadout()) line += " " + id;
    const auto hero = GameData::GetCurrentCharacter();
    line += "; hero " + (hero ? hero->Id + "@" + std::to_string(GameData::GetCharacterLevel(hero->Id)) : std::string("none"));
    const auto [skill, level] = GameData::GetCurrentGadget();
    line += "; skill " + (skill && level >= 0 ? skill->Id + "@" + std::to_string(level) : std::string("none"));
    return line;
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
        line += "; " + _setUp;
    }
    return line;
}

}  // namespace Bots
