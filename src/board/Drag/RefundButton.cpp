// The sell button and its pointer detector.
#include "src/board/Drag/RefundButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/TextLabel.h"
#include "src/board/Drag/DragController.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/core/TextHelpers.h"
#include "src/gamedata/Tutorials/TutorialsManager.h"

// Sells the dragged board piece when its drag ends over the button. The board calls Setup first
// and DisplayButton for a drag; the slide also switches on the detector, which compares the drag
// pointer with its rectangle and passes the result on as the entered flag. When the drag control
// reports the end of a drag, the button slides out, then reads and clears that flag to decide
// whether to refund.
int RefundButton::KEY_SlideIn() {
    static const int key = engine::Animator::StringToHash(SlideIn);
    return key;
}

// The finish subscription is not copied: with the original's id, the copy would take itself for
// subscribed and its OnDisable would ask to remove the original's handler.
RefundButton::RefundButton(const RefundButton& other)
    : engine::Component(other),
      BoardLinks::IRefundButton(other),
      _priceToRefundText(other._priceToRefundText),
      _refundButtonAnimator(other._refundButtonAnimator),
      _refundDetector(other._refundDetector),
      _rect(other._rect),
      _onShow(other._onShow),
      _onHide(other._onHide) {}

void RefundButton::OnEnable() { _Subscribe(); }

void RefundButton::OnDisable() {
    if (_finishSubscription == 0) return;
    if (BoardLinks::IDragControl* drag = BoardLinks::DragControl()) drag->OnFinishedDragging().Remove(_finishSubscription);
    // Reset even when the drag control is gone, so that the next enable can subscribe again.
    _finishSubscription = 0;
}

// The sell button decides before the board: it subscribes when enabled, and at the latest when
// the board sets it up, both before any board drag subscribes.
void RefundButton::_Subscribe() {
    // An id of 0 means not subscribed. OnEnable and Setup can both come here, yet only one handler
    // is added.
    if (_finishSubscription != 0) return;
    BoardLinks::IDragControl* drag = BoardLinks::DragControl();
    if (!drag) return;
    engine::Ref<RefundButton> self(this);
    _finishSubscription = drag->OnFinishedDragging().Add([self] {
        if (RefundButton* button = self.Get()) button->_RefundButtonAction();
    });
}

void RefundButton::Setup(PlacementSystem& placementSystem) {
    _placementSystem = &placementSystem;
    _tutorialsManager = engine::FindAnyOf<TutorialsManager>(true);
    if (IsActiveAndEnabled()) _Subscribe();
    // Starts hidden without raising _onHide, which is kept for the end of a drag.
    _Slide(false);
}

engine::Transform* RefundButton::GetRect() const {
    if (engine::RectNode* rect = _rect.Get()) return rect;
    return GetTransform();
}

void RefundButton::_Slide(bool in) {
    _shown = in;
    if (engine::Animator* animator = _refundButtonAnimator.Get()) {
        animator->SetBool(KEY_SlideIn(), in);
    } else if (engine::RectNode* rect = _rect.Get(); rect && rect != GetTransform()) {
        // Only a rectangle on another node is switched off; switching off the button's own node
        // would disable this component and drop its finish subscription.
        rect->GetSceneObject()->SetActive(in);
    }
    if (RefundDetector* detector = _refundDetector.Get()) detector->SetCheck(in);
}

void RefundButton::DisplayButton() {
    const TutorialsManager* tutorials = _tutorialsManager.Get();
    if (tutorials && tutorials->IsRunning()) return;
    PlacementSystem* board = _placementSystem.Get();
    if (!board || !board->CanRefund()) return;
    if (engine::TextLabel* text = _priceToRefundText.Get()) text->SetText(TextHelpers::NumberToText(board->GetRefundPrice()));
    _Slide(true);
    _onShow.Raise();
}

void RefundButton::_RefundButtonAction() {
    // Runs for every finished drag, so _onHide can be raised without an earlier _onShow.
    _Slide(false);
    _onHide.Raise();
    if (!_entered) return;
    // Cleared before the refund, so one entry over the button sells at most once.
    _entered = false;
    if (PlacementSystem* board = _placementSystem.Get()) board->RefundObject();
}

void RefundDetector::OnHoverEnter(engine::PointerEvent&) {
    if (RefundButton* button = _refundButton.Get()) button->SetEntered(true);
}

void RefundDetector::OnHoverExit(engine::PointerEvent&) {
    if (RefundButton* button = _refundButton.Get()) button->SetEntered(false);
}

void RefundDetector::Update() {
    if (!_checkInput) return;
    const engine::RectNode* rect = engine::RectOf(this);
    if (!rect) return;
    const bool inside = rect->ContainsScreenPoint(DragController::DragPointer, nullptr);
    // Only a crossing of the edge is reported; between crossings the button keeps the last flag it
    // was given.
    if (inside == _isPointerOver) return;
    _isPointerOver = inside;
    if (RefundButton* button = _refundButton.Get()) button->SetEntered(inside);
}

ENGINE_TEMPLATE_FIELDS(RefundButton, fields) {
    fields.Add("_priceToRefundText", &RefundButton::_priceToRefundText)
        .Add("_refundButtonAnimator", &RefundButton::_refundButtonAnimator)
        .Add("_refundDetector", &RefundButton::_refundDetector)
        .Add("_rect", &RefundButton::_rect)
        .AddEvent("_onShow", &RefundButton::_onShow)
        .AddEvent("_onHide", &RefundButton::_onHide);
}

ENGINE_TEMPLATE_FIELDS(RefundDetector, fields) { fields.Add("_refundButton", &RefundDetector::_refundButton); }
