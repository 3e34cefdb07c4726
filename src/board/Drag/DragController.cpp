// The drag controller: arming, the pointer travel that starts a drag, the icon that follows the
// pointer, and the release that ends or cancels it.
#include "src/board/Drag/DragController.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "src/board/Drag/MatchWorldSize.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Grid/GridPointer.h"
#include "src/board/Pieces/DragObject.h"
#include "src/core/Input/ClickInput.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/services/Audio/AudioManager.h"

namespace {

// The footprint directions the background shifts by, in board directions.
constexpr std::array<std::pair<GamePieceLayoutSlot, engine::Vector2>, 8> LayoutDirections{{
    {GamePieceLayoutSlot::Top, {0.0f, 1.0f}},
    {GamePieceLayoutSlot::Bot, {0.0f, -1.0f}},
    {GamePieceLayoutSlot::Right, {1.0f, 0.0f}},
    {GamePieceLayoutSlot::Left, {-1.0f, 0.0f}},
    {GamePieceLayoutSlot::TopRight, {1.0f, 1.0f}},
    {GamePieceLayoutSlot::TopLeft, {-1.0f, 1.0f}},
    {GamePieceLayoutSlot::BotRight, {1.0f, -1.0f}},
    {GamePieceLayoutSlot::BotLeft, {-1.0f, -1.0f}},
}};

void SetSize(engine::RectNode* rect, const engine::Vector2& size) {
    if (rect) rect->SetSizeDelta(size);
}

// A sprite's size; a sprite without a known pixel size (the vector art) takes the image's
// authored size instead.
engine::Vector2 SpriteSize(const engine::Image& image, const engine::Vector2& authored) {
    // Both sides must be positive: a native size of 128 by 0 counts as unknown and gives way to
    // the authored one.
    const engine::Vector2 native = image.NativeSize();
    return native.x > 0.0f && native.y > 0.0f ? native : authored;
}

}  // namespace

// Searches the scene once and keeps the result. When the controller is gone the reference reads as
// null and the next call searches again; a failed search is not remembered either.
DragController* DragController::Instance() {
    static engine::Ref<DragController> cache;
    if (DragController* found = cache.Get()) return found;
    DragController* found = engine::FindAnyOf<DragController>(true);
    cache = found;
    return found;
}

// Copies the authored references and values. The drag state is left out, and the rects are left to
// OnWake, which takes them from the copy's own references.
DragController::DragController(const DragController& other)
    : engine::Component(other),
      BoardLinks::IDragControl(other),
      MatchLinks::IDragController(other),
      _dragParent(other._dragParent),
      _rangeSetter(other._rangeSetter),
      _dragImage(other._dragImage),
      _backgroundImage(other._backgroundImage),
      _draggedRange(other._draggedRange),
      _startDragDistance(other._startDragDistance),
      _positions(other._positions),
      _layoutOffset(other._layoutOffset),
      _dragStartAudioClip(other._dragStartAudioClip),
      _dragEndAudioClip(other._dragEndAudioClip) {}

void DragController::OnWake() {
    _canvasRect = engine::RectOf(this);
    _iconRect = engine::RectOf(_dragImage.Get());
    _backgroundRect = engine::RectOf(_backgroundImage.Get());
    // The authored sizes must be read before the first SetDrag, which overwrites them on the
    // rects. SpriteSize falls back on them later.
    if (const engine::RectNode* rect = _iconRect.Get()) _iconAuthoredSize = rect->SizeDelta();
    if (const engine::RectNode* rect = _backgroundRect.Get()) _backgroundAuthoredSize = rect->SizeDelta();
    _onDragOffset = 0.0f;
    _Park();
}

// Moves the icon's parent away and switches it off. The inactive state matters beyond the looks:
// Update sends move events only while this node is active.
void DragController::_Park() {
    if (engine::RectNode* parent = _dragParent.Get()) {
        parent->SetAnchoredPosition({ParkedPosition, ParkedPosition});
        parent->GetSceneObject()->SetActive(false);
    }
}

engine::Vector2 DragController::_ToCanvas(const engine::Vector2& screenPoint) const {
    // Starts as the screen point, which is what the caller gets back when there is no canvas rect.
    engine::Vector2 local = screenPoint;
    if (const engine::RectNode* canvas = _canvasRect.Get()) canvas->ScreenPointToLocalPoint(screenPoint, nullptr, local);
    return local;
}

GridPointer* DragController::_GridPointer() {
    // Looked up on first need and kept; a failed search is tried again at the next call.
    if (!_gridPointer) _gridPointer = engine::FindAnyOf<GridPointer>(true);
    return _gridPointer.Get();
}

// Adds up the directions of the footprint, then limits each axis to one step. With an offset of
// 40, Top, Right and TopRight add up to (80, 80) and end at (40, 40), while Top and Bot cancel out
// to 0.
engine::Vector2 DragController::_CalculateAnchoredPosition(GamePieceLayoutSlot layout) const {
    engine::Vector2 offset{0.0f, 0.0f};
    for (const auto& [flag, direction] : LayoutDirections) {
        if (EnumFlagsHelper::ContainsFlag(layout, flag)) offset += _layoutOffset * direction;
    }
    // The absolute value keeps the lower bound below the upper one for a negative offset, as
    // std::clamp requires.
    const float limit = std::abs(_layoutOffset);
    offset.x = std::clamp(offset.x, -limit, limit);
    offset.y = std::clamp(offset.y, -limit, limit);
    return offset;
}

// Prepares the icon, the background and the range circle and arms the drag, but shows nothing yet.
// Update starts the drag once the pointer has travelled far enough, or _ReleaseStep cancels it.
void DragController::SetDrag(const std::string& icon, const std::string& background, DragObject* draggedObject,
                             int level, float range, GamePieceLayoutSlot layout) {
    // A running drag keeps its object and pictures; a call that comes before the drag has started
    // replaces the armed one.
    if (_isDragging) return;
    // Any cell will do: its position is only the reference point at which the range is converted
    // to a size.
    if (!_worldRef) {
        if (const CellBehaviour* cell = engine::FindAnyOf<CellBehaviour>(true)) _worldRef = cell->GetTransform();
    }
    // The press that arms the drag may come before this frame's pointer record: take the
    // pointer now, so that a press without travel never counts as travel.
    if (ClickInput::IsHolding()) DragPointer = ClickInput::GetClickPosition();
    // The origin from which Update measures the travel.
    _startPointerPosition = DragPointer;

    engine::Image* iconImage = _dragImage.Get();
    engine::Image* backgroundImage = _backgroundImage.Get();
    if (iconImage) iconImage->SetSprite(icon);
    // Without a background the icon takes the size of its own sprite. With one, the icon is sized
    // from the background's sprite, so that the two keep their proportion.
    if (background.empty() || !backgroundImage) {
        if (backgroundImage) backgroundImage->SetEnabled(false);
        if (iconImage) SetSize(_iconRect.Get(), SpriteSize(*iconImage, _iconAuthoredSize));
    } else {
        backgroundImage->SetEnabled(true);
        backgroundImage->SetSprite(background);
        const engine::Vector2 size = SpriteSize(*backgroundImage, _backgroundAuthoredSize);
        // Below UltimateLevel the icon and the background share one size. From that level on they
        // scale apart, and the icon's size also depends on whether the footprint reaches up.
        if (level < UltimateLevel) {
            SetSize(_backgroundRect.Get(), SmallLevelScale * size);
            SetSize(_iconRect.Get(), SmallLevelScale * size);
        } else {
            SetSize(_backgroundRect.Get(), UltimateBackgroundScale * size);
            const bool top = EnumFlagsHelper::ContainsFlag(layout, GamePieceLayoutSlot::Top);
            SetSize(_iconRect.Get(), top ? size : UltimateIconScaleWithoutTop * size);
        }
    }

    // The same shift goes to the background and the range circle, so both stay centred on the
    // footprint. It must be applied before the icon is placed, as the icon reads the background's
    // position further down.
    const engine::Vector2 footprint = _CalculateAnchoredPosition(layout);
    if (engine::RectNode* rect = _backgroundRect.Get()) rect->SetAnchoredPosition(footprint);
    if (engine::RectNode* circle = _draggedRange.Get()) circle->SetAnchoredPosition(footprint);
    if (MatchWorldSize* setter = _rangeSetter.Get()) {
        const engine::Transform* reference = _worldRef.Get();
        // Without a cell on the board the size is worked out at the world origin.
        setter->UpdateSize(reference ? reference->Position() : engine::Vector3{0.0f}, range);
    }

    // From here on a release counts as a cancel until the travel turns the press into a drag.
    _checkDragDistance = true;
    _draggedObject = draggedObject;

    if (engine::RectNode* iconRect = _iconRect.Get()) {
        engine::Vector3 position{0.0f};
        // With five positions, levels 0 to 4 are valid; level 5, a negative level or an empty
        // entry logs the error. The icon then starts from zero and still takes the shift below.
        if (level >= 0 && level < static_cast<int>(_positions.size()) && _positions[level]) {
            position = _positions[level]->LocalPosition();
        } else {
            engine::Console::Error("[DragController] No icon position for level " + std::to_string(level) + ".");
        }
        if (const engine::RectNode* backgroundRect = _backgroundRect.Get()) {
            const engine::Vector3 shift = backgroundRect->LocalPosition();
            // Carries the icon along with the background: an authored position of (10, 20) and a
            // shift of (40, 40) give (50, 60).
            if (shift != engine::Vector3{0.0f}) position += shift;
        }
        iconRect->SetLocalPosition(position);
    }

    // Plays when the drag is armed, so a press that is later cancelled has sounded too.
    if (ABShortcuts::GameplayEffectsOn() && !_dragStartAudioClip.empty()) Audio::AudioManager::PlaySfx(_dragStartAudioClip);
}

void DragController::_ActivateDrag() {
    if (_isDragging) return;
    _isDragging = true;
    // The grid pointer gets the same vertical offset as the icon, so that the cell it picks
    // matches where the icon is drawn.
    if (GridPointer* pointer = _GridPointer()) pointer->SetPointerOffset({0.0f, _onDragOffset});
    if (engine::RectNode* parent = _dragParent.Get()) {
        // Moved before it is switched on, so that the icon does not flash at its parked spot.
        parent->SetAnchoredPosition(_ToCanvas(DragPointer));
        parent->GetSceneObject()->SetActive(true);
    }
}

void DragController::_Release() {
    _isDragging = false;
    if (GridPointer* pointer = _GridPointer()) pointer->SetPointerOffset({0.0f, 0.0f});
    _Park();
    // Raised after the flag, the pointer offset and the icon are reset, so listeners find the drag
    // already over and may arm a new one.
    _onFinishedDragging.Raise();
    if (ABShortcuts::GameplayEffectsOn() && !_dragEndAudioClip.empty()) Audio::AudioManager::PlaySfx(_dragEndAudioClip);
}

void DragController::_ReleaseStep() {
    // Armed but never started means a press without enough travel: it ends with the cancel event,
    // and neither the finish event nor the end sound follows.
    if (_checkDragDistance && !_isDragging) {
        // Disarmed here, or the next hold would measure its travel from the old press and start a
        // drag nobody asked for.
        _checkDragDistance = false;
        _draggedObject = nullptr;
        _onCancelDragging.Raise();
        return;
    }
    // A release with nothing armed or dragged, such as a tap elsewhere, raises no event.
    if (!_isDragging) return;
    // The visual leaves its drag state before the reference is dropped and before the finish event
    // is raised in _Release.
    if (DragObject* visual = _draggedObject.Get()) visual->SetDragState(false);
    _draggedObject = nullptr;
    _Release();
}

void DragController::HideObject(bool isHidden) {
    // Hides only the icon picture; the background, the range circle and the drag itself go on.
    if (engine::Image* icon = _dragImage.Get()) icon->SetEnabled(!isHidden);
}

void DragController::Update() {
    // The release is handled before the holding check, which would otherwise end the update in the
    // frame the pointer goes up.
    if (ClickInput::IsUp()) _ReleaseStep();
    if (!ClickInput::IsHolding()) return;
    DragPointer = ClickInput::GetClickPosition();
    if (_checkDragDistance) {
        const engine::Vector2 travel = DragPointer - _startPointerPosition;
        // The travel must exceed the distance: with 10, a move of (6, 8) is exactly 10 and does
        // not start a drag, while (8, 8) is about 11.3 and does.
        if (glm::length(travel) > _startDragDistance) {
            // Activation comes before the start event, so listeners find the icon in place and the
            // drag running.
            _ActivateDrag();
            _checkDragDistance = false;
            _onStartDragging.Raise();
            if (DragObject* visual = _draggedObject.Get()) visual->SetDragState(true);
        }
    }
    engine::RectNode* parent = _dragParent.Get();
    // True from _ActivateDrag until _Park, so the frame that starts a drag also sends its first
    // move event, after the start event.
    if (parent && parent->GetSceneObject()->ActiveSelf()) {
        // Added to the pointer itself. It does not build up, because the pointer is read afresh
        // above in each held frame.
        DragPointer.y += _onDragOffset;
        const engine::Vector2 point = _ToCanvas(DragPointer);
        parent->SetAnchoredPosition(point);
        // Listeners receive the point in the canvas's local space, the same value the icon was
        // moved to.
        _onDraggingMoved.Raise(point);
    }
}

// Only authored references and tuning values are listed; the armed and dragging flags, the cached
// rects and the dragged object belong to the run.
ENGINE_TEMPLATE_FIELDS(DragController, fields) {
    fields.Add("_dragParent", &DragController::_dragParent)
        .Add("_rangeSetter", &DragController::_rangeSetter)
        .Add("_dragImage", &DragController::_dragImage)
        .Add("_backgroundImage", &DragController::_backgroundImage)
        .Add("_draggedRange", &DragController::_draggedRange)
        .Add("_startDragDistance", &DragController::_startDragDistance)
        .Add("_positions", &DragController::_positions)
        .Add("_layoutOffset", &DragController::_layoutOffset)
        .Add("_dragStartAudioClip", &DragController::_dragStartAudioClip)
        .Add("_dragEndAudioClip", &DragController::_dragEndAudioClip);
}
