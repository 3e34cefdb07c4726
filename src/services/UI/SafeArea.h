// SafeArea: keeps the anchors of its panel on the part of the screen free of notches and
// rounded corners, and tells listeners each time it moves them.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIEvent.h"

class SafeArea : public engine::Component {
public:
    // The devices whose outlines the design tools can simulate; no effect on a device.
    enum class SimDevice { None, iPhoneX, iPhoneXsMax, Pixel3XL_LSL, Pixel3XL_LSR };

    using SafeAreaChangedHandler = std::function<void(engine::RectNode* panel)>;
    using SubscriptionId = engine::UIEvent<engine::RectNode*>::ListenerId;

    // The panel this component sizes: the rectangle on its own object, none before creation.
    engine::RectNode* Panel() const { return _panel.Get(); }
    const engine::Rect& LastSafeArea() const { return _lastSafeArea; }
    const engine::Vector2Int& LastScreenSize() const { return _lastScreenSize; }
    engine::DeviceOrientation LastOrientation() const { return _lastOrientation; }

    // Authoring: an axis that does not conform spans the whole screen.
    bool ConformX() const { return _conformX; }
    void SetConformX(bool conform) { _conformX = conform; }
    bool ConformY() const { return _conformY; }
    void SetConformY(bool conform) { _conformY = conform; }

    // The new handler is called at once with the panel when there is one.
    SubscriptionId AddOnSafeAreaChanged(SafeAreaChangedHandler handler);
    bool RemoveOnSafeAreaChanged(SubscriptionId id) { return _onSafeAreaChanged.RemoveListener(id); }

    // Without a rectangle on its object it logs an error and destroys that object.
    void OnWake() override;
    void Update() override;

private:
    void _Refresh();
    void _ApplySafeArea(engine::Rect area);

    engine::Ref<engine::RectNode> _panel;
    engine::Rect _lastSafeArea{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector2Int _lastScreenSize{0, 0};
    engine::DeviceOrientation _lastOrientation = engine::DeviceOrientation::Portrait;
    bool _conformX = true;
    bool _conformY = true;
    engine::UIEvent<engine::RectNode*> _onSafeAreaChanged;
};
