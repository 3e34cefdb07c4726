// AI_Player: the rival's set-up, its per-frame scores and decision, and the five actions it
// carries out on its own board.
#include "src/board/Rival/AI_Player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/templates/SceneTemplate.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Links/PieceTower.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/core/BetterRandom.h"
#include "src/core/BetterTimer.h"
#include "src/gamedata/ABTests/ABRef.h"
#include "src/gamedata/Blessings/BlessingsSettings.h"
#include "src/gamedata/Design/Levels/LevelData.h"
#include "src/gamedata/Design/Meta/FeaturesSettings.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Design/Pieces/SkillData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Paths/Path.h"
#include "src/match/Paths/PathManager.h"

namespace {

// Matches by design id, not by address, so two data objects with the same id count as one design.
// _GetTowerUpdatedPrice compares addresses instead.
bool SameDesign(const GamePieceObject& piece, const GamePieceData& data) { return piece.GetGamePieceType() == data.Id; }

// The match controller is cached on its first static use; before that it is looked up.
bool LevelExists() { return LevelManager::HasInstance() || engine::FindAnyOf<LevelManager>(true); }

// A piece without a tower counts as not paused, so it never holds up Update or drops out of the
// merge and move scores.
bool TowerPaused(const GamePieceObject& piece) {
    const PieceTower* tower = piece.GetTower();
    return tower && tower->IsPaused();
}

}  // namespace

// Only the two authored fields are carried over. Cells, pieces, cash and timers start at their
// defaults, so a copy does nothing in Update until its own Init has run.
AI_Player::AI_Player(const AI_Player& other)
    : engine::Component(other),
      _normlizedPointOfInterest(other._normlizedPointOfInterest),
      _skillsParent(other._skillsParent) {}

// ---- pure rules ----

std::optional<AI_Player::Actions> AI_Player::ChooseAction(const ScoreTable& table) {
    // The lowest score of at least 1 wins, and a score below 1 means the action is not on offer.
    // Because the test is <=, a tie goes to the action later in TableOrder: 30, 12, 12 picks the
    // second 12. With nothing on offer the result is empty, which _Decide uses to restart its
    // wait.
    std::optional<Actions> chosen;
    int best = std::numeric_limits<int>::max();
    for (Actions action : TableOrder) {
        // The max merge entry counts only once _ScoreMerge(true) has filled it and set the flag.
        if (action == Actions::MaxMerge && !table.hasMaxMerge) continue;
        const int score = table[action];
        if (score < 1) continue;
        if (score <= best) {
            best = score;
            chosen = action;
        }
    }
    return chosen;
}

// An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4. Working from the floor keeps
// this true below zero as well: -2.5 has floor -3, which is odd, so it becomes -2.
int AI_Player::RoundHalfEven(float value) {
    const float lower = std::floor(value);
    const float diff = value - lower;
    long long result = static_cast<long long>(lower);
    if (diff > 0.5f || (diff == 0.5f && (result % 2 != 0))) ++result;
    return static_cast<int>(result);
}

// Snaps a score to a multiple of the step, so that cells of nearly equal worth end up in one
// group. With a step of 5, 7 lies between 5 and 10 and gives 5; an exact middle goes up, so 15
// with a step of 10 gives 20. A step of 0 returns 0 before the division, which makes all cells
// score alike.
int AI_Player::AggregateScore(int value, int aggregation) {
    if (aggregation == 0) return 0;
    const int low = (value / aggregation) * aggregation;
    const int high = low + aggregation;
    return value - low < high - value ? low : high;
}

// The score is 100 when the cell's path position n equals the target and falls with the gap, then
// is divided by the distance d weighted by coverageStyle. Target 0.5, n 0.25, d 3 and style 50
// give 75 / 1.5 = 50, which a step of 20 turns into 60. A style of 0 or less leaves distance out.
int AI_Player::CellScore(float target, float n, float d, float coverageStyle, int aggregation) {
    float s = (1.0f - std::fabs(target - n)) * 100.0f;
    // A cell right on the path has no distance to divide by: it keeps its raw score.
    if (coverageStyle > 0.0f && d > 0.0f) s = s * 1.0f / (d * coverageStyle / 100.0f);
    return AggregateScore(RoundHalfEven(s), aggregation);
}

// Turns two percentages into an index into a sorted group list, where full quality aims at index
// 0. With 5 groups, quality 75 gives base 1; accuracy 50 gives a spread of 2, so the draw covers
// -1 to 3 and the clamp makes it 0 to 3. Zero groups also give 0, so callers must test for an
// empty list first.
int AI_Player::GroupIndex(int groups, float positioningQuality, float decisionAccuracy) {
    const int n = std::max(groups, 1);
    const float q = std::clamp(positioningQuality / 100.0f, 0.0f, 1.0f);
    const int base = RoundHalfEven(static_cast<float>(n - 1) * (1.0f - q));
    if (decisionAccuracy >= 100.0f) return base;
    const float a = std::clamp(decisionAccuracy / 100.0f, 0.0f, 1.0f);
    const int spread = RoundHalfEven(static_cast<float>(n - 1) * (1.0f - a));
    return std::clamp(base + BetterRandom::Range(-spread, spread + 1), 0, n - 1);
}

// Takes the enemy furthest along the path that is not beyond SkillMaxCover; the earlier one wins a
// tie. The returned index refers to the caller's list, so covers must have one entry per enemy in
// the same order.
std::optional<AI_Player::SkillAim> AI_Player::AimSkill(const std::vector<float>& covers) {
    std::optional<SkillAim> aim;
    for (std::size_t i = 0; i < covers.size(); ++i) {
        const float c = covers[i];
        if (c <= SkillMaxCover && (!aim || c > aim->share)) aim = SkillAim{i, c};
    }
    // The minimum is tested on the enemy's real share, before the lead is added. The lead then
    // moves the aim forward by a fixed part of the path still ahead, so it shrinks as the enemy
    // nears the end.
    if (!aim || aim->share < SkillMinCover) return std::nullopt;
    aim->share = aim->share + (1.0f - aim->share) * SkillLead;
    return aim;
}

// Rounds down, so a factor of 1.25 on a price of 50 costs 62. Scoring, affordability and payment
// all go through this function and therefore agree on the price.
int AI_Player::UpdatedPrice(float priceFactor, int price) {
    return static_cast<int>(std::floor(priceFactor * static_cast<float>(price)));
}

// ---- set-up ----

void AI_Player::_Link() {
    if (_placementSystem) return;
    _placementSystem = GetComponent<PlacementSystem>();
}

// The order matters: the cells must be listed before _SetCellInfo measures them, the board linked
// before _SetLoadout hands it templates, and the personality set before _DrawDecisionTime reads
// its ranges. Running it again starts the rival afresh.
void AI_Player::Init(const std::vector<CellBehaviour*>& cells) {
    _Link();
    _playerCells.clear();
    _cellIndex.clear();
    for (CellBehaviour* cell : cells) {
        if (!cell) continue;
        // The index is taken just before the push, so skipped null cells leave no gap and
        // _cellIndex always points at the cell's own entry in _playerCells.
        _cellIndex[cell] = _playerCells.size();
        _playerCells.push_back(CellInfo{cell});
    }
    const PVPData::MultiplayerPlayerStageData record = PVPData::GetCurrent();
    _SetPersonality(record);
    _difficulty = record.Difficulty;
    _difficultySettingsData = record.GetDifficultySettings();
    const bool levelExists = LevelExists();
    // Without a match controller or level data the rival starts with no lives and no cash.
    const std::shared_ptr<LevelData> level = levelExists ? LevelManager::GetLevelData() : nullptr;
    _health = level ? level->PlayerHealth : 0;
    _cash = level ? level->PlayerStartCoins : 0;
    if (levelExists) LevelManager::AiPlayerHealthChanged(_health, false);
    _gamePieces.clear();
    _SetBlessingFactor();
    _SetCellInfo();
    _SetLoadout(record);
    _actionsQueue = ScoreTable{};
    _decisionTimer = 0.0f;
    _DrawDecisionTime();
    // Set last, because Update returns early until this is true.
    _init = true;
    engine::Console::Log("[AI_Player] The rival '" + record.PlayerName + "' plays as '" + GetPersonality() + "' with " +
                         std::to_string(_loadout.size()) + " loadout pieces, hero level " + std::to_string(_heroLevel) +
                         ", " + std::to_string(_health) + " lives and " + std::to_string(_cash) + " cash.");
}

// Tries the record's own personality, then a random one, then a default object, so the pointer is
// set when this returns. The null checks elsewhere cover calls made before Init.
void AI_Player::_SetPersonality(const PVPData::MultiplayerPlayerStageData& record) {
    _aiPersonality = record.GetPersonality();
    if (!_aiPersonality) _aiPersonality = AIPersonality::GetRandom();
    if (!_aiPersonality) {
        // Without any personality asset the scores have nothing to read: play a neutral style.
        engine::Console::Warning("[AI_Player] No rival personality exists; the rival plays the default one.");
        _aiPersonality = std::make_shared<AIPersonality>();
        _aiPersonality->Id = std::string(DefaultPersonalityId);
    }
}

// The factor stays 0 unless blessings are enabled, the feature can be used, the settings load and
// the attack blessing is listed in them.
void AI_Player::_SetBlessingFactor() {
    _blessingFactor = 0.0f;
    if (!ABRef::Blessings().IsEnabled || !FeaturesSettings::CanUseFeature(BlessingsFeature)) return;
    const std::shared_ptr<BlessingsSettings> settings = BlessingsSettings::GetFile();
    if (!settings) return;
    for (const auto& blessing : settings->Blessings) {
        if (blessing.Id == AttackBlessingId) {
            _blessingFactor = AttackBlessingFactor;
            return;
        }
    }
}

// Measures each cell once against the first rival path, so GetCellScore needs no path lookup each
// frame. A cell or path that moves later is not measured again. Without a path only the position
// is filled in and the path values keep their defaults.
void AI_Player::_SetCellInfo() {
    Path* path = PathManager::GetAiPath(0);
    for (CellInfo& info : _playerCells) {
        CellBehaviour* cell = info.cell.Get();
        if (!cell) continue;
        info.position = cell->GetTransform()->Position();
        if (!path) continue;
        info.closest = path->GetClosestPoint(info.position);
        info.normalized = path->GetNormalizedDistanceByPoint(info.closest);
        const engine::Vector3 delta = info.position - info.closest;
        info.distance = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    }
}

void AI_Player::_SetLoadout(const PVPData::MultiplayerPlayerStageData& record) {
    PVPData::MultiplayerPlayerExtraData extra = GameData::Current_MultiplayerExtraData;
    // Works on a local copy, so a loadout generated here does not change the data held in
    // GameData.
    if (extra.Loadout.empty()) extra = PVPData::MultiplayerPlayerExtraData::GenerateData(record);
    _skill = record.Player.GetSkill();
    MatchLinks::ISkillBar* bar = LevelExists() ? LevelManager::GetSkillBar() : nullptr;
    _skillAmount = bar ? bar->GetSkillAmount() : 0;
    _heroLevel = extra.Hero.second;
    _loadout.clear();
    _loadoutPrices.clear();
    for (const auto& [piece, level] : extra.Loadout) {
        // Null pieces are left out here, and the buy code dereferences loadout entries without a
        // check because of it.
        if (!piece) continue;
        _loadout.emplace_back(piece, level);
        // _loadoutPrices runs parallel to _loadout by index and holds the price factor of each
        // piece, 1 until its first purchase. Anything added to one list must be added to the
        // other.
        _loadoutPrices.push_back(1.0f);
        if (PlacementSystem* board = _placementSystem.Get()) board->KeepTemplates(*piece);
    }
}

void AI_Player::_DrawDecisionTime() {
    if (!_aiPersonality) {
        // Zero switches decisions off: _Decide returns at once while the time is not positive.
        _nextDecisionTime = 0.0f;
        return;
    }
    const engine::Vector2 range = _LocksIgnored() ? _aiPersonality->PanicModeDecisionTime : _aiPersonality->DecisionTime;
    _nextDecisionTime = BetterRandom::Range(range.x, range.y);
}

// ---- pieces and locks ----

float AI_Player::_LockTime() const {
    // Outside play the lock time is 0, so a piece added then is free to move at once.
    if (!_aiPersonality || !LevelManager::IsPlaying()) return 0.0f;
    return _aiPersonality->TowerLockTime;
}

void AI_Player::AddTower(GamePieceObject& tower) {
    // The lock end is a point on the real-time clock, whereas the decision and panic timers add up
    // BetterTimer's frame times. The two must not be compared.
    _gamePieces.push_back(TrackedPiece{&tower, engine::Clock::RealSeconds() + _LockTime()});
}

void AI_Player::RemoveTower(GamePieceObject& tower) {
    // Removes every entry of this tower, so one added twice leaves no trace. Entries whose
    // reference has gone empty do not match and stay; readers of the list skip them.
    std::erase_if(_gamePieces, [&tower](const TrackedPiece& tracked) { return tracked.piece.Get() == &tower; });
}

std::vector<GamePieceObject*> AI_Player::GetGamePieces() const {
    std::vector<GamePieceObject*> pieces;
    for (const TrackedPiece& tracked : _gamePieces)
        if (GamePieceObject* piece = tracked.piece.Get()) pieces.push_back(piece);
    return pieces;
}

bool AI_Player::_IsLocked(const TrackedPiece& tracked) const {
    return !_LocksIgnored() && tracked.lockUntil > engine::Clock::RealSeconds();
}

void AI_Player::_UnlockAll() {
    for (TrackedPiece& tracked : _gamePieces) tracked.lockUntil = 0.0;
}

// Returns a member buffer that the next call refills and _ScoreBuy empties. Use the result before
// either happens, and copy it to keep it.
const std::vector<GamePieceObject*>& AI_Player::GetAvailableTowers() {
    _dumpAvailableTowers.clear();
    for (const TrackedPiece& tracked : _gamePieces)
        if (GamePieceObject* piece = tracked.piece.Get(); piece && !_IsLocked(tracked)) _dumpAvailableTowers.push_back(piece);
    return _dumpAvailableTowers;
}

// A piece outside the loadout costs its plain price, since it has no factor of its own.
int AI_Player::_GetTowerUpdatedPrice(const GamePieceData& piece) const {
    for (std::size_t i = 0; i < _loadout.size(); ++i)
        if (_loadout[i].first.get() == &piece) return UpdatedPrice(_loadoutPrices[i], piece.Price);
    return UpdatedPrice(1.0f, piece.Price);
}

std::vector<std::shared_ptr<GamePieceData>> AI_Player::GetAffordableTowers() const {
    std::vector<std::shared_ptr<GamePieceData>> affordable;
    _AddAffordableTowers(affordable);
    return affordable;
}

// Appends without clearing, so the caller must pass an empty list if it wants only these pieces.
void AI_Player::_AddAffordableTowers(std::vector<std::shared_ptr<GamePieceData>>& affordable) const {
    for (std::size_t i = 0; i < _loadout.size(); ++i)
        if (UpdatedPrice(_loadoutPrices[i], _loadout[i].first->Price) <= _cash) affordable.push_back(_loadout[i].first);
}

const std::string& AI_Player::GetPersonality() const {
    // Gives the returned reference something that outlives the call when no personality is set.
    static const std::string none;
    return _aiPersonality ? _aiPersonality->Id : none;
}

// ---- cells ----

float AI_Player::_TargetPoint() const { return _panicMode ? PanicPointOfInterest : _normlizedPointOfInterest; }

int AI_Player::GetCellScore(const CellBehaviour* cell) const {
    // A null or unknown cell is not in the map and scores 0, so a piece without a centre cell can
    // still be compared with others.
    const auto found = _cellIndex.find(cell);
    if (found == _cellIndex.end() || !_aiPersonality) return 0;
    const CellInfo& info = _playerCells[found->second];
    return CellScore(_TargetPoint(), info.normalized, info.distance, _aiPersonality->CoverageStyle,
                     _aiPersonality->ScoreAggragation);
}

// A cell qualifies if it can take the piece or already holds one it can merge with. The source is
// null because the piece comes from no cell, and a bought piece enters at merge level 0. This and
// the two functions below share one buffer, so each call overwrites the previous result.
const std::vector<CellBehaviour*>& AI_Player::_GetAvailableBuyCells(const GamePieceData& piece) {
    _dumpAvailableCells.clear();
    PlacementSystem* board = _placementSystem.Get();
    if (!board) return _dumpAvailableCells;
    for (const CellInfo& info : _playerCells) {
        CellBehaviour* cell = info.cell.Get();
        if (cell && (board->CanPlace(&piece, cell, nullptr) || board->CanMerge(&piece, cell, nullptr, 0)))
            _dumpAvailableCells.push_back(cell);
    }
    return _dumpAvailableCells;
}

const std::vector<CellBehaviour*>& AI_Player::_GetAvailableMergeCells(const GamePieceObject& piece, bool maxMerge) {
    _dumpAvailableCells.clear();
    PlacementSystem* board = _placementSystem.Get();
    const GamePieceData* data = piece.GetGamePieceData().get();
    if (!board || !data) return _dumpAvailableCells;
    CellBehaviour* centre = piece.GetCenterCell();
    for (const CellInfo& info : _playerCells) {
        CellBehaviour* cell = info.cell.Get();
        if (!cell) continue;
        const bool fits = maxMerge ? board->CanMaxMerge(data, cell, centre, piece.GetLevel())
                                   : board->CanMerge(data, cell, centre, piece.GetLevel());
        if (fits) _dumpAvailableCells.push_back(cell);
    }
    return _dumpAvailableCells;
}

// The piece's own centre is excluded, as staying put is no move. It is passed as the source so
// that the board can judge the move from there.
const std::vector<CellBehaviour*>& AI_Player::_GetAvailableMoveCells(const GamePieceObject& piece) {
    _dumpAvailableCells.clear();
    PlacementSystem* board = _placementSystem.Get();
    const GamePieceData* data = piece.GetGamePieceData().get();
    if (!board || !data) return _dumpAvailableCells;
    CellBehaviour* centre = piece.GetCenterCell();
    for (const CellInfo& info : _playerCells) {
        CellBehaviour* cell = info.cell.Get();
        if (cell && cell != centre && board->CanPlace(data, cell, centre)) _dumpAvailableCells.push_back(cell);
    }
    return _dumpAvailableCells;
}

// Keeps the groups in falling key order and appends to an existing group when the key is equal.
// Groups past _count are spares whose lists keep their memory between frames; a spare's list must
// be empty when it is taken. Adding key 4 to groups 5 and 3 finds offset 1 and rotates a spare
// there, giving 5, 4, 3.
template <class T>
void AI_Player::GroupList<T>::Add(float key, const T& item) {
    const auto used = _groups.begin() + static_cast<std::ptrdiff_t>(_count);
    for (auto it = _groups.begin(); it != used; ++it) {
        if (it->first == key) {
            it->second.push_back(item);
            return;
        }
    }
    const auto at = std::find_if(_groups.begin(), used, [key](const Group& group) { return group.first < key; });
    // Kept as an offset because emplace_back below may reallocate and invalidate the iterators
    // taken so far.
    const auto offset = at - _groups.begin();
    if (_count == _groups.size()) _groups.emplace_back();
    // The first spare group moves to its place, the later ones one up.
    const auto begin = _groups.begin() + offset;
    const auto spare = _groups.begin() + static_cast<std::ptrdiff_t>(_count);
    std::rotate(begin, spare, spare + 1);
    begin->first = key;
    begin->second.push_back(item);
    ++_count;
}

// Groups come out best score first, and cells with the same aggregated score share a group. The
// cells are copied, so callers may clear the source list, but the groups last only until the next
// call.
const AI_Player::GroupList<CellBehaviour*>& AI_Player::_SortCellGroups(const std::vector<CellBehaviour*>& cells) {
    _cellGroups.clear();
    for (CellBehaviour* cell : cells) _cellGroups.Add(static_cast<float>(GetCellScore(cell)), cell);
    return _cellGroups;
}

int AI_Player::_PerformPositionGroupIndexSelection(int length) const {
    if (!_aiPersonality) return 0;
    return GroupIndex(length, _aiPersonality->PositioningQuality, _aiPersonality->DecisionAccuracy);
}

// ---- each frame ----

void AI_Player::Update() {
    if (!_init || !LevelManager::IsPlaying()) return;
    const float dt = BetterTimer::DeltaTime();
    // Runs before the pause test, so the damage ramp goes on while a tower is paused. Panic,
    // scores and the decision timer stand still meanwhile.
    _UpdateDamageRamp(dt);
    if (_AnyTowerPaused()) return;
    // Comes before the scores because a change of panic mode moves the target point that cell
    // scores are measured from.
    _UpdatePanic(dt);
    _ScoreBuy();
    _ScoreSkill();
    _ScoreMerge(false);
    _ScoreMerge(true);
    _ScoreMove();
    _Decide(dt);
}

// Moves the damage factor one step towards its limit each time DPSFactorStepTime has passed; the
// sign of the step sets the direction. With step 0.5 and limit 2, a factor of 1.75 becomes 2, not
// 2.25, and then stays. The timer restarts from 0, so a long frame gives one step at most.
void AI_Player::_UpdateDamageRamp(float dt) {
    const auto& settings = _difficultySettingsData;
    const float step = settings.DPSFactorStepSize;
    const float limit = settings.DPSFactorStepLimit;
    if (step == 0.0f || (step > 0.0f && _dpsFactor >= limit) || (step < 0.0f && _dpsFactor <= limit)) return;
    _difficultyTimer += dt;
    if (_difficultyTimer < settings.DPSFactorStepTime) return;
    _difficultyTimer = 0.0f;
    _dpsFactor = step > 0.0f ? std::min(_dpsFactor + step, limit) : std::max(_dpsFactor + step, limit);
}

bool AI_Player::_AnyTowerPaused() const {
    for (const TrackedPiece& tracked : _gamePieces)
        if (const GamePieceObject* piece = tracked.piece.Get(); piece && TowerPaused(*piece)) return true;
    return false;
}

// Stops counting at stopAt, so a caller that only needs to know whether enough enemies are there
// need not walk the whole list.
int AI_Player::_CountFarEnemies(float share, int stopAt) const {
    int count = 0;
    for (const EnemyBase* enemy : EnemiesManager::GetAiPlayerEnemies()) {
        if (count >= stopAt) break;
        if (enemy && enemy->GetNormalizedCoverDistance() >= share) ++count;
    }
    return count;
}

void AI_Player::_StartPanic() {
    // Drops the piece being saved up for, so that the next purchase is chosen under panic rules.
    _selectedGamePieceData = nullptr;
    _panicMode = true;
    _panicModeTimer = 0.0f;
    _panicModeCooldown = false;
    _panicModeCooldownTimer = 0.0f;
    _UnlockAll();
    // Draws again only if the remaining wait is longer than the longest panic wait, so a decision
    // that is nearly due is not put off. The elapsed time is kept: with 2 seconds passed, a new
    // time of 1 is already due.
    if (_aiPersonality && _nextDecisionTime - _decisionTimer > _aiPersonality->PanicModeDecisionTime.y) _DrawDecisionTime();
}

// Goes from normal to panic to cooldown and back. The start trigger is tested during cooldown too,
// so panic can return before the cooldown ends, and _StartPanic then clears it.
void AI_Player::_UpdatePanic(float dt) {
    if (!_aiPersonality) return;
    const AIPersonality& style = *_aiPersonality;
    if (!_panicMode) {
        const int needed = style.PanicModeStartTrigger.EnemyCount;
        if (_CountFarEnemies(style.PanicModeStartTrigger.Position / 100.0f, needed) >= needed) _StartPanic();
    } else {
        // A single enemy past the end position restarts the timer, so panic ends only after
        // TimePassed seconds in a row without one.
        if (_CountFarEnemies(style.PanicModeEndCondition.Position / 100.0f, 1) >= 1) {
            _panicModeTimer = 0.0f;
        } else {
            _panicModeTimer += dt;
            if (_panicModeTimer >= style.PanicModeEndCondition.TimePassed) {
                _panicMode = false;
                _panicModeCooldown = true;
                _panicModeTimer = 0.0f;
                _panicModeCooldownTimer = 0.0f;
                // Pieces bought or merged during panic may carry lock times of their own; these
                // are cleared as well.
                _UnlockAll();
            }
        }
    }
    // Also runs in the frame that ended the panic, so that frame's time already counts towards the
    // cooldown.
    if (!_panicMode && _panicModeCooldown) {
        _panicModeCooldownTimer += dt;
        if (_panicModeCooldownTimer > style.PanicModeCoolDown) {
            _panicModeCooldown = false;
            _panicModeCooldownTimer = 0.0f;
        }
    }
}

void AI_Player::_ScoreBuy() {
    // Saving up: a chosen piece that is still too dear blocks buying with a score of 0. Once the
    // wait counted in _Decide reaches _lastBuyDecisionTime the choice is dropped, so the next buy
    // can pick something else. In panic the rival does not save.
    if (!_panicMode && _selectedGamePieceData && _GetTowerUpdatedPrice(*_selectedGamePieceData) > _cash) {
        _actionsQueue[Actions::Buy] = 0;
        if (_lastBuyDecisionTimer >= _lastBuyDecisionTime) _selectedGamePieceData = nullptr;
        return;
    }
    // Counted in place rather than listed: the score runs every frame.
    int affordable = 0;
    for (std::size_t i = 0; i < _loadout.size(); ++i)
        if (UpdatedPrice(_loadoutPrices[i], _loadout[i].first->Price) <= _cash) ++affordable;
    const auto& unlocked = GetAvailableTowers();
    if (unlocked.empty()) {
        _actionsQueue[Actions::Buy] = ACTION_BUY_SCORE * affordable;
        return;
    }
    int same = 0;
    int other = 0;
    // Counts pairs of an unlocked tower and an affordable loadout piece. One tower of design A
    // with A, B and C affordable gives same 1 and other 2; a variety of 75 weighs them as 1.5 +
    // 0.25 = 1.75, rounded to 2.
    for (const GamePieceObject* tower : unlocked) {
        for (std::size_t i = 0; i < _loadout.size(); ++i) {
            const GamePieceData& piece = *_loadout[i].first;
            if (UpdatedPrice(_loadoutPrices[i], piece.Price) > _cash) continue;
            if (SameDesign(*tower, piece))
                ++same;
            else
                ++other;
        }
    }
    // Empties the buffer that unlocked refers to, so unlocked must not be read after this.
    _dumpAvailableTowers.clear();
    const float w = _aiPersonality ? _aiPersonality->VarietySetting / 100.0f : 0.0f;
    _actionsQueue[Actions::Buy] =
        ACTION_BUY_SCORE * RoundHalfEven(w * static_cast<float>(other) + (1.0f - w) * static_cast<float>(same));
}

void AI_Player::_ScoreSkill() {
    // One skill at a time: as long as the last skill object is there, no new one is offered.
    // PlaceSkill is a hook that may be unset, in which case the rival uses no skills.
    if (_skillAmount <= 0 || _lastSkillObject || !_skill || !SkillPlacement::PlaceSkill || !_aiPersonality) {
        _actionsQueue[Actions::Skill] = 0;
        return;
    }
    const int far = _CountFarEnemies(_aiPersonality->SkillLine / 100.0f, std::numeric_limits<int>::max());
    _actionsQueue[Actions::Skill] = ACTION_SKILL_SCORE * far;
}

// Scores by the highest level among the pieces that have a merge target. The 1 is added so that a
// level 0 piece still gives a positive score; mergeable pieces of levels 0 and 2 give 3.
void AI_Player::_ScoreMerge(bool maxMerge) {
    int m = 0;
    for (const TrackedPiece& tracked : _gamePieces) {
        const GamePieceObject* piece = tracked.piece.Get();
        if (!piece || TowerPaused(*piece)) continue;
        if (!_GetAvailableMergeCells(*piece, maxMerge).empty()) m = std::max(m, piece->GetLevel() + 1);
    }
    _dumpAvailableCells.clear();
    if (maxMerge) {
        _actionsQueue[Actions::MaxMerge] = ACTION_MAX_MERGE_SCORE * m;
        _actionsQueue.hasMaxMerge = true;
    } else {
        _actionsQueue[Actions::Merge] = ACTION_MERGE_SCORE * m;
    }
}

// Scores by the largest gain a single piece could make. A piece on a 40 cell that can reach cells
// of 55 and 70 gains 30.
void AI_Player::_ScoreMove() {
    int m = 0;
    for (const TrackedPiece& tracked : _gamePieces) {
        const GamePieceObject* piece = tracked.piece.Get();
        if (!piece || TowerPaused(*piece)) continue;
        const int own = GetCellScore(piece->GetCenterCell());
        int best = 0;
        bool found = false;
        for (CellBehaviour* cell : _GetAvailableMoveCells(*piece)) {
            const int score = GetCellScore(cell);
            if (score > own && (!found || score > best)) {
                best = score;
                found = true;
            }
        }
        if (best < own) continue;
        m = std::max(m, best - own);
    }
    _dumpAvailableCells.clear();
    _actionsQueue[Actions::Move] = ACTION_MOVE_SCORE * m;
}

void AI_Player::_Decide(float dt) {
    // Only runs while a piece is chosen, and measures how long the rival has been saving for it.
    if (_selectedGamePieceData) _lastBuyDecisionTimer += dt;
    if (_nextDecisionTime <= 0.0f) return;
    const std::optional<Actions> chosen = ChooseAction(_actionsQueue);
    if (!chosen) {
        // The wait counts unbroken time with something to do; one frame without any action starts
        // it over.
        _decisionTimer = 0.0f;
        return;
    }
    _decisionTimer += dt;
    if (_decisionTimer < _nextDecisionTime) return;
    // Carries out the action that is best in this frame, which may differ from the one that was
    // best when the wait began.
    _PerformDecision(*chosen);
    _DrawDecisionTime();
    _decisionTimer = 0.0f;
}

// ---- actions ----

void AI_Player::_PerformDecision(Actions action) {
    switch (action) {
        case Actions::Buy: _PerformBuy(); break;
        case Actions::Skill: _PerformSkill(); break;
        case Actions::Merge: _PerformMerge(false); break;
        case Actions::MaxMerge: _PerformMerge(true); break;
        case Actions::Move: _PerformMove(); break;
    }
}

std::shared_ptr<GamePieceData> AI_Player::_SelectTowerToBuy() {
    const float variety = _aiPersonality ? _aiPersonality->VarietySetting : 0.0f;
    const int r = BetterRandom::Range(0, 100);
    std::vector<std::shared_ptr<GamePieceData>>& list = _dumpBuyChoices;
    list.clear();
    std::vector<GamePieceObject*>& pieces = _dumpPieces;
    pieces.clear();
    for (const TrackedPiece& tracked : _gamePieces)
        if (GamePieceObject* piece = tracked.piece.Get()) pieces.push_back(piece);
    // One matching piece on the board is enough to list a loadout piece, so an empty board lists
    // nothing. Price is not looked at: the result may cost more than the rival has, and
    // _PerformBuy then keeps it selected to save for.
    for (const auto& [data, level] : _loadout) {
        bool wanted = false;
        for (const GamePieceObject* piece : pieces) {
            const bool same = SameDesign(*piece, *data);
            if (variety < static_cast<float>(r) ? !same : same) {
                wanted = true;
                break;
            }
        }
        if (wanted) list.push_back(data);
    }
    if (pieces.size() >= 3 && !list.empty() && !_panicMode)
        return list[static_cast<std::size_t>(BetterRandom::Range(0, static_cast<int>(list.size())))];
    const int again = BetterRandom::Range(0, 100);
    // A rival with fewer than three pieces always buys from what it can afford: with a
    // variety of 100 the draw alone would never let it buy its first pieces.
    const bool useAffordable = variety < static_cast<float>(again) || pieces.size() < 3;
    if (!useAffordable) return nullptr;
    std::vector<std::shared_ptr<GamePieceData>>& affordable = _dumpBuyChoices;
    // This is the same buffer as list above, so the first choices are gone from here on.
    affordable.clear();
    _AddAffordableTowers(affordable);
    if (affordable.empty()) return nullptr;
    return affordable[static_cast<std::size_t>(BetterRandom::Range(0, static_cast<int>(affordable.size())))];
}

void AI_Player::_PerformBuy() {
    _actionsQueue[Actions::Buy] = 0;
    // Keeps a choice made earlier, so the rival can save for it over several decisions. In panic
    // it chooses anew each time.
    if (!_selectedGamePieceData || _selectedGamePieceData->GamePieceObject.empty() || _panicMode) {
        _selectedGamePieceData = _SelectTowerToBuy();
        _lastBuyDecisionTimer = 0.0f;
    }
    if (!_selectedGamePieceData) return;
    // Holds the piece after _selectedGamePieceData is cleared below. Returning before that point,
    // for want of a cell or cash, leaves the choice standing.
    const std::shared_ptr<GamePieceData> piece = _selectedGamePieceData;
    const auto& groups = _SortCellGroups(_GetAvailableBuyCells(*piece));
    _dumpAvailableCells.clear();
    if (groups.empty()) return;
    const int price = _GetTowerUpdatedPrice(*piece);
    if (price > _cash) return;
    _selectedGamePieceData = nullptr;
    _cash -= price;
    int metaLevel = 0;
    for (std::size_t i = 0; i < _loadout.size(); ++i) {
        if (_loadout[i].first != piece) continue;
        // The paid price was worked out above, so the rise applies from the next purchase and
        // compounds. With an increase of 25 and a price of 40, the costs run 40, 50, 62.
        _loadoutPrices[i] *= (piece->PriceIncreaseFactor + 100.0f) / 100.0f;
        metaLevel = _loadout[i].second;
    }
    const auto& group = groups[static_cast<std::size_t>(_PerformPositionGroupIndexSelection(static_cast<int>(groups.size())))];
    CellBehaviour* cell = BetterRandom::RandomElement(group.second);
    if (PlacementSystem* board = _placementSystem.Get()) board->AddTower(piece, cell, metaLevel);
}

void AI_Player::_PerformSkill() {
    _actionsQueue[Actions::Skill] = 0;
    if (_skillAmount <= 0 || _lastSkillObject || !_skill || !SkillPlacement::PlaceSkill) return;
    const std::vector<EnemyBase*>& enemies = EnemiesManager::GetAiPlayerEnemies();
    std::vector<float> covers;
    covers.reserve(enemies.size());
    // A null enemy still gets an entry, so that an index into covers is also an index into
    // enemies.
    for (const EnemyBase* enemy : enemies) covers.push_back(enemy ? enemy->GetNormalizedCoverDistance() : -1.0f);
    const std::optional<SkillAim> aim = AimSkill(covers);
    if (!aim || !enemies[aim->index]->GetPath()) return;
    const engine::Vector3 point = enemies[aim->index]->GetPath()->GetPointByNormalizedDistance(aim->share);
    const auto skillTemplate = _skill->SkillObject.empty() ? nullptr : engine::Assets::Load<engine::SceneTemplate>(_skill->SkillObject);
    if (!skillTemplate) {
        engine::Console::Warning("[AI_Player] The rival's skill '" + _skill->Id + "' has no skill object.");
        return;
    }
    // Spent only once a target, its path and the template are all there; every earlier return
    // keeps the skill.
    --_skillAmount;
    engine::SceneObject* object = skillTemplate->Clone(_skillsParent ? _skillsParent.Get() : GetTransform());
    _lastSkillObject = object;
    const bool isAi = _placementSystem ? _placementSystem->IsAiPlayer() : true;
    SkillPlacement::PlaceSkill(*this, *object, _skill, isAi, point);
}

// Offers each piece that has an available cell scoring above its own. Both action kinds need such
// a cell, but only a move goes to the best one; a merge takes a random cell from those available.
const AI_Player::GroupList<AI_Player::Candidate>& AI_Player::_GetCandidates(Actions action) {
    GroupList<Candidate>& groups = _candidateGroups;
    groups.clear();
    for (const TrackedPiece& tracked : _gamePieces) {
        GamePieceObject* piece = tracked.piece.Get();
        if (!piece) continue;
        // Only moves respect the lock. A locked piece may still merge.
        if (action == Actions::Move && _IsLocked(tracked)) continue;
        const std::vector<CellBehaviour*>& cells =
            action == Actions::Move ? _GetAvailableMoveCells(*piece) : _GetAvailableMergeCells(*piece, action == Actions::MaxMerge);
        if (cells.empty()) continue;
        const int own = GetCellScore(piece->GetCenterCell());
        int best = 0;
        CellBehaviour* bestCell = nullptr;
        for (CellBehaviour* cell : cells) {
            const int score = GetCellScore(cell);
            if (score > own && (!bestCell || score > best)) {
                best = score;
                bestCell = cell;
            }
        }
        if (!bestCell) continue;
        CellBehaviour* target =
            action == Actions::Move ? bestCell : cells[static_cast<std::size_t>(BetterRandom::Range(0, static_cast<int>(cells.size())))];
        // Pieces with the same gain share a group: own score 40 and best 70 give the key -30.
        float key = static_cast<float>(own - best);
        if (std::fabs(key) < ZeroKeyEpsilon) key = ZeroKey;
        groups.Add(key, Candidate{piece, target});
    }
    _dumpAvailableCells.clear();
    return groups;
}

void AI_Player::_PerformMerge(bool maxMerge) {
    _actionsQueue[maxMerge ? Actions::MaxMerge : Actions::Merge] = 0;
    const auto& groups = _GetCandidates(maxMerge ? Actions::MaxMerge : Actions::Merge);
    if (groups.empty()) return;
    const auto& group = groups[static_cast<std::size_t>(_PerformPositionGroupIndexSelection(static_cast<int>(groups.size())))];
    // Copied, not referenced, so the choice does not depend on the group list while the board
    // carries out the move.
    const Candidate candidate = BetterRandom::RandomElement(group.second);
    if (PlacementSystem* board = _placementSystem.Get()) board->MoveTower(candidate.piece, candidate.cell, true);
    // Starts the piece's lock again after the merge. The pointer is only compared here, not
    // dereferenced, so this holds even if the merge has removed the piece.
    if (!_LocksIgnored())
        for (TrackedPiece& tracked : _gamePieces)
            if (tracked.piece.Get() == candidate.piece) tracked.lockUntil = engine::Clock::RealSeconds() + _LockTime();
}

void AI_Player::_PerformMove() {
    _actionsQueue[Actions::Move] = 0;
    const auto& groups = _GetCandidates(Actions::Move);
    if (groups.empty()) return;
    const auto& group = groups[static_cast<std::size_t>(_PerformPositionGroupIndexSelection(static_cast<int>(groups.size())))];
    const Candidate candidate = BetterRandom::RandomElement(group.second);
    if (PlacementSystem* board = _placementSystem.Get()) board->MoveTower(candidate.piece, candidate.cell, true);
    // The lock restarts after a move, which keeps the rival from shifting the same piece again at
    // the next decision.
    if (!_LocksIgnored())
        for (TrackedPiece& tracked : _gamePieces)
            if (tracked.piece.Get() == candidate.piece) tracked.lockUntil = engine::Clock::RealSeconds() + _LockTime();
}

// ---- lives ----

void AI_Player::EnemyWon() {
    // Lives stop at 0. Without a match controller only the count changes and nothing is reported.
    _health = std::max(0, _health - 1);
    if (!LevelExists()) return;
    LevelManager::AiPlayerHealthChanged(_health, true);
    if (_health <= 0) LevelManager::Win(true);
}

// These are the same two fields the copy constructor carries over; a new authored field has to be
// added in both places. The strings are the names under which templates store the values, so
// renaming one cuts it off from existing templates.
ENGINE_TEMPLATE_FIELDS(AI_Player, fields) {
    fields.Add("_normlizedPointOfInterest", &AI_Player::_normlizedPointOfInterest)
        .Add("_skillsParent", &AI_Player::_skillsParent);
}
