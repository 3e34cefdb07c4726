// SafeAreaStretch: lets a background inside a safe-area panel reach past it to the screen
// edges chosen by its flags.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UIEvent.h"
#include "src/services/UI/SafeArea.h"

class SafeAreaStretch : public engine::Component {
public:
    enum class StretchArea : int { None = 0, Top = 1, Bottom = 2, Left = 4, Right = 8 };

    using ScaleChangedHandler = std::function<void(engine::RectNode* rect)>;
    using SubscriptionId = engine::UIEvent<engine::RectNode*>::ListenerId;

    // Authoring. The safe area among the parents when none is set; all four edges by default.
    void SetSafeArea(SafeArea* safeArea) { _safeArea = safeArea; }
    StretchArea GetStretchArea() const { return _stretchArea; }
    void SetStretchArea(StretchArea area) { _stretchArea = area; }

    // Raised after every refresh with this element's rectangle; the new handler is called at
    // once when the rectangle is known.
    SubscriptionId AddOnScaleChanged(ScaleChangedHandler handler);
    bool RemoveOnScaleChanged(SubscriptionId id) { return _onScaleChanged.RemoveListener(id); }

    // Moves the flagged edges' offsets out by the screen pixels between the safe panel's
    // anchors and the screen's edge.
    void Refresh(engine::RectNode* safePanel);

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _Has(StretchArea edge) const { return (static_cast<int>(_stretchArea) & static_cast<int>(edge)) != 0; }

    engine::Ref<engine::RectNode> _rect;
    engine::Ref<SafeArea> _safeArea;
    StretchArea _stretchArea = static_cast<StretchArea>(15);  // all four edges
    SafeArea::SubscriptionId _subscription = 0;
    engine::Ref<SafeArea> _subscribedTo;
    engine::UIEvent<engine::RectNode*> _onScaleChanged;
};

constexpr SafeAreaStretch::StretchArea operator|(SafeAreaStretch::StretchArea a, SafeAreaStretch::StretchArea b) {
    return static_cast<SafeAreaStretch::StretchArea>(static_cast<int>(a) | static_cast<int>(b));
}
