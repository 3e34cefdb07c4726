// GridPointer: the player's pointer over the board cells. Each frame it casts a ray from the
// main camera through the pointer onto the board-cell layer and calls the cells' pointer hooks
// (enter, exit, down, up, click); three events tell the board of a press, a release and a
// pointer that left the cells or rests over the interface.
#pragma once

#include "engine/core/AtomicEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

class GridCell;
namespace engine {
class Camera;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class GridPointer : public engine::Component {
public:
    // The board-cell layer (8) as a ray mask.
    static constexpr unsigned CellLayerMask = 256u;

    using Event = engine::AtomicEvent<>;
    using SubscriptionId = Event::SubscriptionId;

    GridPointer() = default;
    // A copy keeps the authored values; subscribers stay with the original.
    GridPointer(const GridPointer& other);

    // Takes the main camera and switches the pointer on (the player's board calls it).
    void Setup();
    void SetActive(bool active) { _active = active; }
    bool IsActive() const { return _active; }
    // Added to the pointer position before every test (screen units).
    void SetPointerOffset(const engine::Vector2& offset) { _pointerOffset = offset; }
    const engine::Vector2& GetPointerOffset() const { return _pointerOffset; }

    // Handlers run in subscription order; Add returns the id that removes the handler again.
    Event& OnPointerClear() { return _onPointerClear; }
    Event& OnPointerDown() { return _onPointerDown; }
    Event& OnPointerUp() { return _onPointerUp; }

    // Forwarders for other input sources.
    void OnPointerEnter(GridCell* cell);
    void OnPointerDownCell(GridCell* cell);
    void OnPointerExit(GridCell* cell);
    void OnPointerUpCell(GridCell* cell);
    void OnPointerClick(GridCell* cell);
    void OnPointerNull();

    GridCell* GetStartCell() const { return _startCell.Get(); }
    GridCell* GetCurrentCell() const { return _currentCell.Get(); }

    void Update() override;

private:
    friend struct engine::TemplateFieldsOf<GridPointer>;

    // The cell whose collider the ray through the point hits first; none on a miss.
    bool _Cast(const engine::Vector2& point, engine::Ref<engine::Component>& collider, engine::Ref<GridCell>& cell) const;
    // Exit on the current cell, forget it (the start cell stays) and raise OnPointerClear.
    void _Reset();

    engine::Ref<GridCell> _startCell;
    engine::Ref<GridCell> _currentCell;
    engine::Ref<engine::Component> _currentCollider;
    bool _active = false;
    engine::Vector2 _pointerOffset{0.0f, 0.0f};
    engine::Ref<engine::Camera> _camera;
    Event _onPointerClear;
    Event _onPointerDown;
    Event _onPointerUp;
};
