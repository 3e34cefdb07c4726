// BoardLinks: what the board asks of the parts of the match around it that are built apart
// from it (the drag controller, the sell button, the shop's action block, the rival player,
// the difficulty brain and the cell objects). Each is a small interface its component
// implements, found in the loaded scenes when first needed, or a hook its owner fills; unset,
// the board behaves as if that part were absent.
#pragma once

#include <string>
#include <vector>

#include "engine/core/AtomicEvent.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "src/gamedata/Design/Pieces/GamePieceLayoutSlot.h"

class CellBehaviour;
class DragObject;
class GamePieceObject;
class IHealthOwner;
class PlacementSystem;
namespace engine {
class Transform;
}

namespace BoardLinks {

// The match's one drag manager (whatever the player drags: a shop piece, a board piece, a
// skill). Its finish handlers run in subscription order.
class IDragControl {
public:
    virtual ~IDragControl() = default;
    virtual bool IsDragging() const = 0;
    // Arms a drag: icon and background are sprite names ("" = none); level 3 for an ultimate.
    virtual void SetDrag(const std::string& icon, const std::string& background, DragObject* draggedObject, int level,
                         float range, GamePieceLayoutSlot layout) = 0;
    // The pointer position of the running drag, screen units.
    virtual engine::Vector2 GetDragPointer() const = 0;
    virtual engine::AtomicEvent<>& OnStartDragging() = 0;
    virtual engine::AtomicEvent<>& OnCancelDragging() = 0;
    virtual engine::AtomicEvent<>& OnFinishedDragging() = 0;
};

// The sell button of the player's board.
class IRefundButton {
public:
    virtual ~IRefundButton() = default;
    virtual void Setup(PlacementSystem& placementSystem) = 0;
    // Slides in while a piece from the board is dragged.
    virtual void DisplayButton() = 0;
    // The button's interface rectangle, where the refund's coin flight starts; none without one.
    virtual engine::Transform* GetRect() const = 0;
};

// The in-match shop, as far as the board asks it: whether player actions are blocked.
class IShopGate {
public:
    virtual ~IShopGate() = default;
    virtual bool IsActionBlocked() const = 0;
};

// The PvP rival that plays the rival's board (on the board's own scene object).
class IRivalPlayer {
public:
    virtual ~IRivalPlayer() = default;
    virtual void Init(const std::vector<CellBehaviour*>& cells) = 0;
    virtual void AddTower(GamePieceObject& piece) = 0;
    virtual void RemoveTower(GamePieceObject& piece) = 0;
    // The rival hero's level; 0 or less places no rival hero.
    virtual int GetHeroLevel() const = 0;
};

// The colour animator of a cell's sprite, which the cell tints through while the board effects
// of the A/B table are on (it blends a tint set during the cell's fade-in).
class ICellTint {
public:
    virtual ~ICellTint() = default;
    virtual void SetColor(const engine::Color& color) = 0;
};

// The found instances (inactive objects included); none when the scene has none.
IDragControl* DragControl();
IRefundButton* RefundButton();
IShopGate* ShopGate();
// Whether the shop blocks player actions; false without a shop.
bool IsActionBlocked();
// Whether a drag runs; false without a drag controller.
bool IsDragging();

// Hooks their owners fill; unset, the step is left out.
struct Hooks {
    // The difficulty brain's notes of the player's merges and moves.
    static inline void (*PlayerMergeTowerAction)() = nullptr;
    static inline void (*PlayerMovedTowersAction)() = nullptr;
    // Creates the cell object of the cell's type under its content node and sets it up; none
    // when the type has no template (the cell then stays blocked).
    static inline IHealthOwner* (*CreateInteractable)(CellBehaviour& cell) = nullptr;
};

}  // namespace BoardLinks
