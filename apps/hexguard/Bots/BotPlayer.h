// BotPlayer: a scripted player of one headless match, for balance runs. It plays only through the
// pointer as a person does (presses a shop slot or a skill and drags it onto a cell, drags a piece
// onto an equal one, taps a card's take button), so the shop charges, the board refuses what it
// refuses and nothing is written behind the game's back. Its own choices draw from its own seeded
// generator, never from the match's.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/board/Shop/ShopBehaviour.h"
#include "src/board/Shop/ShopItemUI.h"
#include "src/board/Skills/SkillBarBehaviour.h"

class CellBehaviour;
class GamePieceData;
class GamePieceObject;

namespace Bots {

// naive: the cheapest affordable piece onto the first free cell, never a merge.
// merger: merges equal pieces, buys pieces that can be merged, places them near the path.
// sound: greedy on damage per cash, merges, places weapons where they cover most of the path and
// supports beside weapons, uses its skills on the enemies and takes the rarest card offered.
enum class BotStrategy { Naive, Merger, Sound };

// The strategy of a name, none for an unknown name.
std::optional<BotStrategy> StrategyByName(std::string_view name);
std::string_view NameOf(BotStrategy strategy);
// "naive, merger, sound", for messages.
std::string StrategyNames();

// What the player did over the match.
struct BotTally {
    int purchases = 0;
    int merges = 0;
    int skillsUsed = 0;
    int cardsTaken = 0;
    int refusedDrops = 0;  // drags the game did not carry out (nothing changed on the board)
};

class BotPlayer {
public:
    // `without`: ids of towers and skills the player never buys or uses.
    BotPlayer(BotStrategy strategy, std::uint32_t seed, std::vector<std::string> without = {});

    // Called before each frame: feeds the next pointer event of the action in hand, or looks at
    // the board and picks the next action. Does nothing until the player's board and shop exist.
    void BeforeFrame();

    BotStrategy Strategy() const { return _strategy; }
    const BotTally& Tally() const { return _tally; }

    // ---- what the player looks at (public for the tests) ----
    // The player's pieces, each once, in board order; heroes left out.
    std::vector<GamePieceObject*> Pieces() const;
    // Cells that are shown and hold neither a piece nor a cell object, in board order.
    std::vector<CellBehaviour*> FreeCells() const;
    bool Ready() const;

private:
    enum class PointerKind { Down, Move, Up, Tap, Check };
    struct PointerStep {
        PointerKind kind = PointerKind::Move;
        engine::Vector2 point{0.0f};
    };
    // A drag as the player does it: down, a few moves, up, and two frames for the result.
    void _QueueDrag(const engine::Vector2& from, const engine::Vector2& to);
    void _QueueTap(const engine::Vector2& point);
    bool _Link();
    void _Decide();
    bool _TakeCard();
    bool _Merge();
    bool _Buy();
    bool _UseSkill();
    void _CheckLastAction();

    // A shop slot the player may buy from now: shown, affordable and not left out.
    bool _MayBuy(const ShopItemUI* slot) const;
    bool _IsLeftOut(const std::string& id) const;
    ShopItemUI* _CheapestAffordable() const;
    ShopItemUI* _BestValueAffordable() const;
    ShopItemUI* _MergeableAffordable() const;
    CellBehaviour* _CellFor(const GamePieceData& data) const;
    float _PathCover(const CellBehaviour& cell, float range) const;
    // The samples of one player path within the range of the cell.
    float _PathCover(const CellBehaviour& cell, float range, int pathIndex) const;
    float _DamagePerCash(const ShopItemUI& slot) const;
    engine::Vector2 _ScreenOf(const CellBehaviour& cell) const;

    BotStrategy _strategy;
    std::mt19937 _random;
    std::vector<std::string> _without;
    BotTally _tally;
    std::deque<PointerStep> _steps;
    int _frame = 0;
    int _idleFrames = 0;
    // The board as it was before the last drag, to tell a refused drop from a carried one.
    int _cashBefore = 0;
    std::size_t _piecesBefore = 0;
    int _levelsBefore = 0;
    enum class Action { None, Buy, Merge, Skill, Card } _lastAction = Action::None;

    engine::Ref<engine::Camera> _camera;
    engine::Ref<ShopBehaviour> _shop;
    engine::Ref<PlacementSystem> _board;
    engine::Ref<SkillBarBehaviour> _skills;
};

}  // namespace Bots
