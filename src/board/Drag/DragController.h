// DragController: the gameplay scene's one drag manager. Whatever the player drags (a shop
// piece, a board piece, a skill) shows as an interface icon that follows the pointer, with an
// optional level background and a range circle sized to the piece's world range. A drag is
// armed by its source, starts once the pointer travels, and ends when the pointer is lifted;
// the start, cancel, move and finish events tell the shop, the board, the cells and the sell
// button. Handlers run in subscription order.
#pragma once

#include <string>
#include <vector>

#include "engine/core/AtomicEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "src/board/Links/BoardLinks.h"
#include "src/match/Level/MatchLinks.h"

class DragObject;
class GridPointer;
class MatchWorldSize;
namespace engine {
class Image;
class RectNode;
class Transform;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class DragController : public engine::Component, public BoardLinks::IDragControl, public MatchLinks::IDragController {
public:
    // Where the drag parent waits while no drag runs.
    static constexpr float ParkedPosition = -1000.0f;
    // Sizes of the icon and background relative to the background sprite.
    static constexpr float SmallLevelScale = 0.6f;
    static constexpr float UltimateBackgroundScale = 0.7f;
    static constexpr float UltimateIconScaleWithoutTop = 0.5f;
    // From this level argument on the icon is an ultimate's (a dragged ultimate passes 3).
    static constexpr int UltimateLevel = 3;

    // The pointer position recorded each frame while the pointer is held (screen units); during
    // a drag it carries the drag's vertical offset.
    static inline engine::Vector2 DragPointer{0.0f, 0.0f};

    // The one controller of the loaded scenes (inactive objects included); none without one.
    static DragController* Instance();
    static bool HasInstance() { return Instance() != nullptr; }

    DragController() = default;
    // A copy keeps the authored values; drag state and subscribers start afresh.
    DragController(const DragController& other);

    // ---- BoardLinks::IDragControl ----
    bool IsDragging() const override { return _isDragging; }
    // Arms a drag (ignored while one runs; an armed one is replaced). Sprites are names, "" none.
    void SetDrag(const std::string& icon, const std::string& background, DragObject* draggedObject, int level,
                 float range, GamePieceLayoutSlot layout) override;
    engine::Vector2 GetDragPointer() const override { return DragPointer; }
    engine::AtomicEvent<>& OnStartDragging() override { return _onStartDragging; }
    engine::AtomicEvent<>& OnCancelDragging() override { return _onCancelDragging; }
    engine::AtomicEvent<>& OnFinishedDragging() override { return _onFinishedDragging; }
    // The icon's local position in the controller's rectangle, each frame of a running drag.
    engine::AtomicEvent<engine::Vector2>& OnDraggingMoved() { return _onDraggingMoved; }

    // ---- MatchLinks::IDragController ----
    // Ends any drag as if the pointer were lifted (the match pauses).
    void PauseDrag() override { _ReleaseStep(); }

    // Hides or shows the dragged icon.
    void HideObject(bool isHidden);
    bool IsArmed() const { return _checkDragDistance; }

    // The footprint's shift of the background and range circle: _layoutOffset per direction,
    // each axis clamped to [-_layoutOffset, _layoutOffset].
    engine::Vector2 _CalculateAnchoredPosition(GamePieceLayoutSlot layout) const;

    void OnWake() override;
    void Update() override;

    // ---- scene values ----
    engine::Ref<engine::RectNode> _dragParent;
    engine::Ref<MatchWorldSize> _rangeSetter;
    engine::Ref<engine::Image> _dragImage;
    engine::Ref<engine::Image> _backgroundImage;
    engine::Ref<engine::RectNode> _draggedRange;
    float _startDragDistance = 0.1f;
    std::vector<engine::Ref<engine::RectNode>> _positions;
    float _layoutOffset = 0.0f;
    std::string _dragStartAudioClip;
    std::string _dragEndAudioClip;

private:
    friend struct engine::TemplateFieldsOf<DragController>;

    void _ActivateDrag();
    void _ReleaseStep();
    void _Release();
    void _Park();
    // DragPointer as a local point of the controller's rectangle (interface without camera).
    engine::Vector2 _ToCanvas(const engine::Vector2& screenPoint) const;
    GridPointer* _GridPointer();

    engine::Ref<engine::RectNode> _canvasRect;
    engine::Ref<engine::RectNode> _iconRect;
    engine::Ref<engine::RectNode> _backgroundRect;
    // The rectangles' authored sizes, used for sprites without a pixel size.
    engine::Vector2 _iconAuthoredSize{0.0f, 0.0f};
    engine::Vector2 _backgroundAuthoredSize{0.0f, 0.0f};
    engine::Ref<DragObject> _draggedObject;
    engine::Vector2 _startPointerPosition{0.0f, 0.0f};
    bool _isDragging = false;
    bool _checkDragDistance = false;
    float _onDragOffset = 0.0f;
    engine::Ref<engine::Transform> _worldRef;
    engine::Ref<GridPointer> _gridPointer;
    engine::AtomicEvent<> _onStartDragging;
    engine::AtomicEvent<> _onCancelDragging;
    engine::AtomicEvent<> _onFinishedDragging;
    engine::AtomicEvent<engine::Vector2> _onDraggingMoved;
};
