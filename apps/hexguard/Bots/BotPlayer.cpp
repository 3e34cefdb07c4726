// BotPlayer: the three scripted strategies, each a choice of pointer actions on the real board.
#include "apps/hexguard/Bots/BotPlayer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectNode.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Links/BoardLinks.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/board/Shop/ShopItemUI.h"
#include "src/board/Skills/SkillItemUI.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Design/Pieces/SkillData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Paths/Path.h"
#include "src/match/Paths/PathManager.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/matchui/Cards/CardEffects.h"
#include "src/matchui/Cards/UpgradeCard.h"
#include "src/matchui/Cards/UpgradeCardsScreen.h"

namespace Bots {

namespace {

struct NamedStrategy {
    std::string_view name;
    BotStrategy strategy;
};
// Parsing a name, printing one and listing them in an error message read this one table, so a
// strategy added here is known to all three. The array's size must grow with it.
constexpr std::array<NamedStrategy, 3> Strategies{{
    {"naive", BotStrategy::Naive},
    {"merger", BotStrategy::Merger},
    {"sound", BotStrategy::Sound},
}};

// A person looks at the board about twice a second; after an action the next look comes at once.
constexpr int DecisionFrames = 30;
// Moves between press and release, so the drag starts and the cells see the pointer pass.
constexpr int DragMoves = 4;
// The most player paths a board has.
constexpr int MaxPaths = 8;

// The point is the midpoint of corners 0 and 2: corners at (100, 40) and (180, 100) give (140,
// 70). An element without a RectNode gives (0, 0), not an error.
engine::Vector2 ScreenOfElement(const engine::SceneObject& element) {
    const engine::RectNode* rect = element.GetComponent<engine::RectNode>();
    if (!rect) return {0.0f, 0.0f};
    const auto corners = rect->WorldCorners();
    return {(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f};
}

bool Shown(const CellBehaviour& cell) { return cell.GetSceneObject()->ActiveInHierarchy(); }

}  // namespace

// The match is exact, capitals included: "sound" is found, "Sound" gives none, which the --bot
// flag reports as an error.
std::optional<BotStrategy> StrategyByName(std::string_view name) {
    for (const auto& named : Strategies) {
        if (named.name == name) return named.strategy;
    }
    return std::nullopt;
}

// The view points into the table's string literals, so it stays valid after the call. A value that
// is not in the table gives an empty view.
std::string_view NameOf(BotStrategy strategy) {
    for (const auto& named : Strategies) {
        if (named.strategy == strategy) return named.name;
    }
    return {};
}

std::string StrategyNames() {
    std::string names;
    for (const auto& named : Strategies) {
        if (!names.empty()) names += ", ";
        names += named.name;
    }
    return names;
}

BotPlayer::BotPlayer(BotStrategy strategy, std::uint32_t seed, std::vector<std::string> without)
    : _strategy(strategy), _random(seed), _without(std::move(without)) {}

bool BotPlayer::_IsLeftOut(const std::string& id) const {
    return std::find(_without.begin(), _without.end(), id) != _without.end();
}

// A price equal to the cash still passes: 50 coins buy a slot at 50. A slot without item data
// passes too, so the data must be tested before it is used, as _Buy does.
bool BotPlayer::_MayBuy(const ShopItemUI* slot) const {
    if (!slot || slot->IsCovered() || slot->GetCurrentPrice() > LevelManager::Cash()) return false;
    const GamePieceData* data = slot->GetItemData().get();
    // An ultimate form counts as the tower it grows from.
    return !data || (!_IsLeftOut(data->Id) && !_IsLeftOut(data->GetMetaId()));
}

// Runs on each idle frame until the camera, the shop and the player's board are all found, then
// answers from the kept pointers without a search.
bool BotPlayer::_Link() {
    if (_camera && _shop && _board) return true;
    _camera = engine::Camera::Main();
    _shop = engine::FindAnyOf<ShopBehaviour>(true);
    _board = nullptr;
    for (PlacementSystem* found : engine::FindAllOf<PlacementSystem>(true)) {
        if (!found->IsAiPlayer()) _board = found;
    }
    // The skill bar is not part of the condition below: a match without one still links, and
    // _UseSkill then finds a null pointer and lets the turn pass to merging or buying.
    _skills = engine::FindAnyOf<SkillBarBehaviour>(true);
    return _camera && _shop && _board;
}

// Does no search itself, so it is false until _Link has succeeded. Finding the objects is not
// enough: the shop and the board must also have finished their own set-up.
bool BotPlayer::Ready() const { return _camera && _shop && _board && _shop->WasSetup() && _board->IsInit(); }

// One call plays at most one queued pointer step. Only with the queue empty does the player look
// at the board: a card offer first, then, after enough idle frames, a decision that may queue the
// next action.
void BotPlayer::BeforeFrame() {
    ++_frame;
    // Once the match has a result nothing more is sent, and steps still in the queue stay
    // unplayed.
    if (MatchSeams::LastResult()) return;
    if (!_steps.empty()) {
        // The step is copied before the pop, which would destroy the element a reference points
        // to.
        const PointerStep step = _steps.front();
        _steps.pop_front();
        switch (step.kind) {
            case PointerKind::Down: engine::Input::PointerDown(step.point); break;
            case PointerKind::Move: engine::Input::SetPointerPosition(step.point); break;
            case PointerKind::Up: engine::Input::PointerUp(step.point); break;
            case PointerKind::Tap:
                engine::Input::SetPointerPosition(step.point);
                engine::Input::PointerDown(step.point);
                // A tap takes two frames: the press now and the release on the next. The release
                // goes to the front of the queue so that it comes before the move that _QueueTap
                // put behind the tap.
                _steps.push_front(PointerStep{PointerKind::Up, step.point});
                break;
            case PointerKind::Check: _CheckLastAction(); break;
        }
        // No decision is made on a frame that played a step, so an action runs to its end before
        // another is chosen.
        return;
    }
    if (!_Link() || !Ready()) return;
    // A card offer holds the match until one is taken.
    if (_TakeCard()) return;
    // The count goes up before the playing test, so it runs on while the match is not playing. If
    // it has reached 30 by then, the decision comes on the first frame of play.
    if (++_idleFrames < DecisionFrames || !LevelManager::IsPlaying()) return;
    _Decide();
}

// Cash, piece count and level sum are noted before the press, as _CheckLastAction compares against
// them. A drag queues eight steps: the press, four moves, the release, one more move and the
// check. The caller sets _lastAction, which tells the check what to look for.
void BotPlayer::_QueueDrag(const engine::Vector2& from, const engine::Vector2& to) {
    _cashBefore = LevelManager::Cash();
    const std::vector<GamePieceObject*> pieces = Pieces();
    _piecesBefore = pieces.size();
    _levelsBefore = 0;
    for (const GamePieceObject* piece : pieces) _levelsBefore += piece->GetLevel();
    _steps.push_back({PointerKind::Down, from});
    for (int i = 1; i <= DragMoves; ++i) {
        // The moves divide the way evenly: from x 0 to x 100 they fall at 25, 50, 75 and 100. The
        // last one is at the target, so the pointer is already there when the release comes.
        _steps.push_back({PointerKind::Move, from + (to - from) * (static_cast<float>(i) / DragMoves)});
    }
    _steps.push_back({PointerKind::Up, to});
    // Removals take effect at the end of a frame: look at the result two frames on.
    _steps.push_back({PointerKind::Move, to});
    _steps.push_back({PointerKind::Check, to});
}

// A tap queues no check, so _CheckLastAction never sees it and the caller keeps its own tally.
void BotPlayer::_QueueTap(const engine::Vector2& point) {
    _steps.push_back({PointerKind::Tap, point});
    _steps.push_back({PointerKind::Move, point});
}

// Judges a drag by what changed on the board since _QueueDrag. A buy must have lowered the cash; a
// skill has no test of its own and counts as carried.
void BotPlayer::_CheckLastAction() {
    const std::vector<GamePieceObject*> pieces = Pieces();
    int levels = 0;
    for (const GamePieceObject* piece : pieces) levels += piece->GetLevel();
    bool carried = true;
    switch (_lastAction) {
        case Action::Buy: carried = LevelManager::Cash() < _cashBefore; break;
        // The level sum alone would not do: two pieces of level 1 merged into one of level 2 leave
        // it at 2, and only the piece count, down by one, shows the merge.
        case Action::Merge: carried = pieces.size() < _piecesBefore || levels > _levelsBefore; break;
        default: break;
    }
    if (!carried) {
        ++_tally.refusedDrops;
    } else if (_lastAction == Action::Buy) {
        ++_tally.purchases;
    } else if (_lastAction == Action::Merge) {
        ++_tally.merges;
    } else if (_lastAction == Action::Skill) {
        ++_tally.skillsUsed;
    }
    // A refused drop waits for the next look; a carried one looks again at once.
    _idleFrames = carried ? DecisionFrames : 0;
    _lastAction = Action::None;
}

// Each look starts at most one action, tried in the order skill, merge, buy. The idle count is
// cleared first, so a look that is blocked or finds nothing to do waits the full 30 frames for the
// next.
void BotPlayer::_Decide() {
    _idleFrames = 0;
    if (BoardLinks::IsDragging() || BoardLinks::IsActionBlocked()) return;
    if (_strategy == BotStrategy::Sound && _UseSkill()) return;
    if (_strategy != BotStrategy::Naive && _Merge()) return;
    _Buy();
}

// ---- looking ----

std::vector<GamePieceObject*> BotPlayer::Pieces() const {
    std::vector<GamePieceObject*> pieces;
    if (!_board) return pieces;
    for (CellBehaviour* cell : _board->GetCells()) {
        GamePieceObject* piece = cell->GetGamePiece();
        // A piece that several cells report is taken at its centre cell alone, so it is counted
        // once. The hero's tower is left out and thus never merged or counted as a weapon.
        if (piece && piece->GetCenterCell() == cell && !piece->IsHeroTower()) pieces.push_back(piece);
    }
    return pieces;
}

// Keeps the board's own cell order, which the naive player relies on when it takes the first one.
std::vector<CellBehaviour*> BotPlayer::FreeCells() const {
    std::vector<CellBehaviour*> cells;
    if (!_board) return cells;
    for (CellBehaviour* cell : _board->GetCells()) {
        if (Shown(*cell) && !cell->GetGamePiece() && !cell->HasInteractable()) cells.push_back(cell);
    }
    return cells;
}

engine::Vector2 BotPlayer::_ScreenOf(const CellBehaviour& cell) const {
    const engine::Vector3 point = _camera->WorldToScreenPoint(cell.GetSceneObject()->GetTransform()->Position());
    return {point.x, point.y};
}

// Cover is a number of path points, not a length; _Merge uses it only to compare two cells.
float BotPlayer::_PathCover(const CellBehaviour& cell, float range) const {
    const engine::Vector3 at = cell.GetSceneObject()->GetTransform()->Position();
    return static_cast<float>(PathManager::GetPointsInRange(at, range, false).size());
}

float BotPlayer::_PathCover(const CellBehaviour& cell, float range, int pathIndex) const {
    Path* path = PathManager::GetPath(pathIndex);
    if (!path) return 0.0f;
    const engine::Vector3 at = cell.GetSceneObject()->GetTransform()->Position();
    float cover = 0.0f;
    for (const engine::Vector3& sample : path->GetPointsInRange(at, range)) {
        const engine::Vector3 d = sample - at;
        // The path's answer is narrowed to points truly within the range, by squares to spare the
        // root. With range 2 the limit is 4: an offset of (1, 1, 0) gives 2 and counts, (2, 1, 0)
        // gives 5 and does not.
        if (d.x * d.x + d.y * d.y + d.z * d.z <= range * range) cover += 1.0f;
    }
    return cover;
}

float BotPlayer::_DamagePerCash(const ShopItemUI& slot) const {
    const GamePieceData* data = slot.GetItemData().get();
    if (!data) return 0.0f;
    // The meta level is read under the meta id, so an ultimate form uses the level of its base
    // tower. The floor of 1 covers a tower the profile holds no level for.
    const int meta = std::max(GameData::GetWeaponLevel(data->GetMetaId()), 1);
    const float damage = data->GetDPS(meta, 1);
    return damage / static_cast<float>(std::max(slot.GetCurrentPrice(), 1));
}

ShopItemUI* BotPlayer::_CheapestAffordable() const {
    ShopItemUI* best = nullptr;
    for (const auto& slot : _shop->GetShopItems()) {
        if (!_MayBuy(slot.Get())) continue;
        // The strict comparison keeps the first slot among equal prices.
        if (!best || slot->GetCurrentPrice() < best->GetCurrentPrice()) best = slot.Get();
    }
    return best;
}

ShopItemUI* BotPlayer::_MergeableAffordable() const {
    // A new piece of a kind that has an unpaired first-level piece on the board can merge at once.
    const std::vector<GamePieceObject*> pieces = Pieces();
    for (const auto& slot : _shop->GetShopItems()) {
        if (!_MayBuy(slot.Get()) || !slot->GetItemData()) continue;
        const std::string& id = slot->GetItemData()->Id;
        const auto lonely = std::count_if(pieces.begin(), pieces.end(), [&](const GamePieceObject* piece) {
            return piece->GetLevel() == 0 && piece->GetGamePieceType() == id;
        });
        // An odd count means one piece has no partner. With three on the board a fourth completes
        // a pair; with two, those merge with each other and a third would be left over. The first
        // such slot in shop order wins, whatever its price.
        if (lonely % 2 == 1) return slot.Get();
    }
    return nullptr;
}

ShopItemUI* BotPlayer::_BestValueAffordable() const {
    ShopItemUI* best = nullptr;
    float bestValue = -1.0f;
    // A support is worth a weapon's share of damage only once there are weapons beside it.
    const std::vector<GamePieceObject*> pieces = Pieces();
    const auto weapons = std::count_if(pieces.begin(), pieces.end(), [](const GamePieceObject* p) { return p->IsWeapon(); });
    const auto supports = static_cast<long>(pieces.size()) - weapons;
    for (const auto& slot : _shop->GetShopItems()) {
        if (!_MayBuy(slot.Get()) || !slot->GetItemData()) continue;
        float value = _DamagePerCash(*slot);
        if (!slot->GetItemData()->IsWeapon) {
            // No support is bought before the second weapon, and then fewer than one for every
            // three: with 3 weapons the first is allowed and the second is not, with 4 weapons the
            // second is.
            if (weapons < 2 || supports * 3 >= weapons) continue;
            // Puts a support that passed the test above ahead of the weapons, whose value is
            // damage per coin.
            value = std::numeric_limits<float>::max();
        }
        // Near-equal values are broken by the seed, so seeds play different matches.
        value *= 1.0f + std::uniform_real_distribution<float>(0.0f, 0.05f)(const_cast<std::mt19937&>(_random));
        // The random factor lies between 1 and 1.05, so a slot worth 0.50 may pass one worth 0.51
        // but not one worth 0.53. As bestValue starts below zero, a weapon worth 0 can still be
        // chosen.
        if (value > bestValue) {
            bestValue = value;
            best = slot.Get();
        }
    }
    return best;
}

CellBehaviour* BotPlayer::_CellFor(const GamePieceData& data) const {
    const std::vector<CellBehaviour*> cells = FreeCells();
    if (cells.empty()) return nullptr;
    if (_strategy == BotStrategy::Naive) return cells.front();
    CellBehaviour* best = nullptr;
    float bestScore = -1.0f;
    const int meta = std::max(GameData::GetWeaponLevel(data.GetMetaId()), 1);
    const float range = std::max(data.GetRange(meta, 1), 1.0f);
    // How much of each path the weapons already cover: a new weapon goes where the least covered
    // paths gain most, so that a second path is not left open.
    std::vector<float> covered;
    for (int p = 0; p < MaxPaths && PathManager::GetPath(p); ++p) {
        float sum = 0.0f;
        for (const GamePieceObject* piece : Pieces()) {
            // Cover is measured with the range of the piece to be placed, not with that of the
            // weapon standing there, so these sums and the scores below share one measure.
            if (piece->IsWeapon()) sum += _PathCover(*piece->GetCenterCell(), range, p);
        }
        covered.push_back(sum);
    }
    for (CellBehaviour* cell : cells) {
        float score = 0.0f;
        // Cover already there shrinks the gain: if path 0 has 9 points covered and path 1 none, a
        // cell reaching 5 points of path 0 scores 0.5 and one reaching 3 of path 1 scores 3.
        for (std::size_t p = 0; p < covered.size(); ++p)
            score += _PathCover(*cell, range, static_cast<int>(p)) / (1.0f + covered[p]);
        // The merging player skips this and places supports by path cover, like weapons.
        if (_strategy == BotStrategy::Sound && !data.IsWeapon) {
            // A support helps the weapons next to it.
            score = 0.0f;
            for (const GamePieceObject* neighbour : cell->GetGamePieceNeighbors()) {
                if (neighbour && neighbour->IsWeapon() && !neighbour->IsAiGamePiece()) score += 1.0f;
            }
        }
        // Starting from -1, a cell that scores 0 can still be taken, so a board with a free cell
        // yields one. Equal scores go to the earlier cell.
        if (score > bestScore) {
            bestScore = score;
            best = cell;
        }
    }
    return best;
}

// ---- acting ----

bool BotPlayer::_TakeCard() {
    UpgradeCardsScreen* screen = engine::FindAnyOf<UpgradeCardsScreen>(true);
    if (!screen || !screen->IsShowing() || screen->_claimedCard) return false;
    UpgradeCard* chosen = nullptr;
    for (const auto& card : screen->_upgradeCards) {
        // The rarest cards are taken through an ad, which a bot does not watch.
        if (!card || !card->GetUpgradeData() || card->ShowsAdButton() || !card->_buy) continue;
        const CardEffects* effects = card->GetCardEffects();
        // A card already selected or not yet shown puts off the choice; the screen is looked at
        // again on a later frame.
        if (effects && (effects->IsSelected() || !effects->IsShown())) return false;
        // The sound player goes through the whole offer for the highest rarity, the first among
        // equals. The others stop at the first card they can take.
        if (!chosen || (_strategy == BotStrategy::Sound && card->GetUpgradeRarity() > chosen->GetUpgradeRarity()))
            chosen = card.Get();
        if (_strategy != BotStrategy::Sound) break;
    }
    if (!chosen) return false;
    _lastAction = Action::Card;
    ++_tally.cardsTaken;
    _QueueTap(ScreenOfElement(*chosen->_buy));
    return true;
}

bool BotPlayer::_Merge() {
    const std::vector<GamePieceObject*> pieces = Pieces();
    GamePieceObject* bestTarget = nullptr;
    GamePieceObject* bestDragged = nullptr;
    for (std::size_t a = 0; a < pieces.size(); ++a) {
        for (std::size_t b = a + 1; b < pieces.size(); ++b) {
            GamePieceObject* target = pieces[a];
            GamePieceObject* dragged = pieces[b];
            // Levels count from 0, so the top one is the maximum less one: with a maximum of 5,
            // two pieces of level 3 may merge and two of level 4 may not.
            if (target->GetGamePieceType() != dragged->GetGamePieceType() || target->GetLevel() != dragged->GetLevel() ||
                target->GetLevel() + 1 >= target->GetMaxLevel())
                continue;
            // The merged piece stays on the target's cell: keep the one nearer the path.
            if (_strategy == BotStrategy::Sound) {
                const float range = 2.0f;
                if (_PathCover(*dragged->GetCenterCell(), range) > _PathCover(*target->GetCenterCell(), range))
                    std::swap(target, dragged);
            }
            // The lowest pair goes first, and the first one found among equal levels.
            if (!bestTarget || target->GetLevel() < bestTarget->GetLevel()) {
                bestTarget = target;
                bestDragged = dragged;
            }
        }
    }
    if (!bestTarget) return false;
    _lastAction = Action::Merge;
    _QueueDrag(_ScreenOf(*bestDragged->GetCenterCell()), _ScreenOf(*bestTarget->GetCenterCell()));
    return true;
}

bool BotPlayer::_Buy() {
    ShopItemUI* slot = nullptr;
    switch (_strategy) {
        case BotStrategy::Naive: slot = _CheapestAffordable(); break;
        case BotStrategy::Merger:
            // Without a piece that would complete a pair, the merging player buys as the naive one
            // does.
            slot = _MergeableAffordable();
            if (!slot) slot = _CheapestAffordable();
            break;
        case BotStrategy::Sound: slot = _BestValueAffordable(); break;
    }
    if (!slot || !slot->GetItemData()) return false;
    CellBehaviour* cell = _CellFor(*slot->GetItemData());
    if (!cell) return false;
    // The purchases, for reading a match by hand.
    if (std::getenv("HEXGUARD_BOT_LOG"))
        std::printf("bot buys %s onto %s\n", slot->GetItemData()->Id.c_str(), cell->GetSceneObject()->Name().c_str());
    _lastAction = Action::Buy;
    _QueueDrag(ScreenOfElement(*slot->GetSceneObject()), _ScreenOf(*cell));
    return true;
}

bool BotPlayer::_UseSkill() {
    if (!_skills || !_skills->WasSetup() || _skills->IsActionBlocked()) return false;
    // The skill goes where the enemy nearest to its path's end is.
    const EnemyBase* leader = nullptr;
    float leaderDistance = -1.0f;
    for (const EnemyBase* enemy : EnemiesManager::GetPlayerEnemies()) {
        if (!enemy) continue;
        const float distance = enemy->GetNormalizedCoverDistance();
        // Starting from -1 lets an enemy at distance 0 lead, so a skill can be used as soon as one
        // enemy is on the list.
        if (distance > leaderDistance) {
            leaderDistance = distance;
            leader = enemy;
        }
    }
    if (!leader) return false;
    for (const auto& item : _skills->GetSkillItems()) {
        if (!item || item->IsCovered() || item->GetAmount() <= 0) continue;
        if (item->GetSkillData() && _IsLeftOut(item->GetSkillData()->Id)) continue;
        const engine::Vector3 at = leader->GetSceneObject()->GetTransform()->Position();
        CellBehaviour* nearest = nullptr;
        float nearestDistance = std::numeric_limits<float>::max();
        // The drop needs a cell to land on, so the shown cell nearest the leader stands in for its
        // position. Occupied cells count too, unlike in FreeCells.
        for (CellBehaviour* cell : _board->GetCells()) {
            if (!Shown(*cell)) continue;
            const engine::Vector3 d = cell->GetSceneObject()->GetTransform()->Position() - at;
            const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = cell;
            }
        }
        if (!nearest) return false;
        _lastAction = Action::Skill;
        _QueueDrag(ScreenOfElement(*item->GetSceneObject()), _ScreenOf(*nearest));
        // The first usable skill in the bar's order is enough; another has to wait for a later
        // look.
        return true;
    }
    return false;
}

}  // namespace Bots
