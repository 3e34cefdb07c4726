// SafeAreaStretch: follows the safe area's changes while enabled.
#include "src/services/UI/SafeAreaStretch.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Screen.h"

// Listens to a safe area while enabled and, on each change, pushes the flagged edges of its own
// rectangle out to the screen edges, then tells its own listeners. OnWake finds the rectangle and
// the safe area, so it has to run before OnEnable subscribes. Refresh does nothing until both
// rectangles are known.
SafeAreaStretch::SubscriptionId SafeAreaStretch::AddOnScaleChanged(ScaleChangedHandler handler) {
    if (!handler) return 0;
    const SubscriptionId id = _onScaleChanged.AddListener(handler);
    if (engine::RectNode* rect = _rect.Get()) handler(rect);
    return id;
}

void SafeAreaStretch::OnWake() {
    _rect = engine::RectOf(this);
    if (!_safeArea && GetSceneObject()) _safeArea = GetSceneObject()->ComponentInParents<SafeArea>(true);
}

void SafeAreaStretch::OnEnable() {
    SafeArea* safeArea = _safeArea.Get();
    if (!safeArea) return;
    // Remembered apart from _safeArea, which SetSafeArea may replace while enabled; OnDisable must
    // unsubscribe from the one that issued the id.
    _subscribedTo = safeArea;
    // If the safe area already has its panel, this runs Refresh at once, before the id is stored.
    _subscription = safeArea->AddOnSafeAreaChanged([this](engine::RectNode* panel) { Refresh(panel); });
}

void SafeAreaStretch::OnDisable() {
    // The safe area may have gone first; its listeners went with it.
    if (SafeArea* safeArea = _subscribedTo.Get()) safeArea->RemoveOnSafeAreaChanged(_subscription);
    _subscribedTo = nullptr;
    _subscription = 0;
}

void SafeAreaStretch::Refresh(engine::RectNode* safePanel) {
    engine::RectNode* rect = _rect.Get();
    if (!rect || !safePanel) return;
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const engine::Vector2 anchorMin = safePanel->AnchorMin();
    const engine::Vector2 anchorMax = safePanel->AnchorMax();
    // Starting from the current offsets keeps the edges without a flag where they are.
    engine::Vector2 offsetMin = rect->OffsetMin();
    engine::Vector2 offsetMax = rect->OffsetMax();
    // With a left anchor of 0.05 on a screen 1000 pixels wide, the offset is -50; a right anchor
    // of 0.95 gives +50.
    if (_Has(StretchArea::Left)) offsetMin.x = -anchorMin.x * width;
    if (_Has(StretchArea::Bottom)) offsetMin.y = -anchorMin.y * height;
    if (_Has(StretchArea::Right)) offsetMax.x = (1.0f - anchorMax.x) * width;
    if (_Has(StretchArea::Top)) offsetMax.y = (1.0f - anchorMax.y) * height;
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    _onScaleChanged.Raise(rect);
}
