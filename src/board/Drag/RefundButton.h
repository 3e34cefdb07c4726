// RefundButton: the sell button that slides in while a piece from the board is dragged, and
// sells the piece when the drag ends over it. RefundDetector, on the button's area, tells it
// whether the drag pointer is over it.
#pragma once

#include <string_view>

#include "engine/core/AtomicEvent.h"
#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "src/board/Links/BoardLinks.h"
#include "src/board/Placement/PlacementSystem.h"

class RefundDetector;
class TutorialsManager;
namespace engine {
class Animator;
class RectNode;
class TextLabel;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class RefundButton : public engine::Component, public BoardLinks::IRefundButton {
public:
    // The animator's bool that slides the button in.
    static constexpr std::string_view SlideIn = "SlideIn";
    static int KEY_SlideIn();

    RefundButton() = default;
    // A copy keeps the authored values; subscriptions and state start afresh.
    RefundButton(const RefundButton& other);

    void Setup(PlacementSystem& placementSystem) override;
    void DisplayButton() override;
    engine::Transform* GetRect() const override;
    void SetEntered(bool entered) { _entered = entered; }
    bool IsEntered() const { return _entered; }
    bool IsShown() const { return _shown; }

    void OnEnable() override;
    void OnDisable() override;

    // ---- scene values ----
    engine::Ref<engine::TextLabel> _priceToRefundText;
    engine::Ref<engine::Animator> _refundButtonAnimator;
    engine::Ref<RefundDetector> _refundDetector;
    // The button's rectangle; without an animator it is shown and hidden in place of the slide.
    engine::Ref<engine::RectNode> _rect;
    engine::EventList<> _onShow{"_onShow"};
    engine::EventList<> _onHide{"_onHide"};

private:
    friend struct engine::TemplateFieldsOf<RefundButton>;

    void _Subscribe();
    void _RefundButtonAction();
    void _Slide(bool in);

    engine::Ref<TutorialsManager> _tutorialsManager;
    engine::Ref<PlacementSystem> _placementSystem;
    bool _entered = false;
    bool _shown = false;
    engine::AtomicEvent<>::SubscriptionId _finishSubscription = 0;
};

class RefundDetector : public engine::Component, public engine::IHoverEnterHandler, public engine::IHoverExitHandler {
public:
    void SetCheck(bool checkInput) { _checkInput = checkInput; }
    bool IsPointerOver() const { return _isPointerOver; }

    void OnHoverEnter(engine::PointerEvent& eventData) override;
    void OnHoverExit(engine::PointerEvent& eventData) override;
    void Update() override;

    engine::Ref<RefundButton> _refundButton;

private:
    friend struct engine::TemplateFieldsOf<RefundDetector>;

    bool _isPointerOver = false;
    bool _checkInput = false;
};
