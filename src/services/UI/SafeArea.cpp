// SafeArea: the platform's safe area in pixels turned into anchor fractions of the screen.
#include "src/services/UI/SafeArea.h"

#include <string>

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"

SafeArea::SubscriptionId SafeArea::AddOnSafeAreaChanged(SafeAreaChangedHandler handler) {
    if (!handler) return 0;
    const SubscriptionId id = _onSafeAreaChanged.AddListener(handler);
    if (engine::RectNode* panel = _panel.Get()) handler(panel);
    return id;
}

void SafeArea::OnWake() {
    _panel = engine::RectOf(this);
    if (!_panel) {
        engine::Console::Error("SafeArea: no rectangle to fit on '" + GetSceneObject()->Name() + "', the object is removed");
        engine::Destroy(GetSceneObject());
        return;
    }
    _Refresh();
}

void SafeArea::Update() { _Refresh(); }

void SafeArea::_Refresh() {
    if (!_panel) return;
    const engine::Rect area = engine::Screen::SafeArea();
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    const engine::DeviceOrientation orientation = engine::Screen::Orientation();
    if (area == _lastSafeArea && width == _lastScreenSize.x && height == _lastScreenSize.y &&
        orientation == _lastOrientation)
        return;
    _lastScreenSize = {width, height};
    _lastOrientation = orientation;
    _ApplySafeArea(area);
}

void SafeArea::_ApplySafeArea(engine::Rect area) {
    // The area as the platform gave it, so that a non-conforming axis does not look like a
    // change in the next frame.
    _lastSafeArea = area;
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    if (!_conformX) {
        area.x = 0.0f;
        area.width = width;
    }
    if (!_conformY) {
        area.y = 0.0f;
        area.height = height;
    }
    if (width < 1.0f || height < 1.0f) return;
    const engine::Vector2 anchorMin(area.x / width, area.y / height);
    const engine::Vector2 anchorMax((area.x + area.width) / width, (area.y + area.height) / height);
    // A platform that reports an area off the screen would throw the panel away.
    if (anchorMin.x < 0.0f || anchorMin.y < 0.0f || anchorMax.x < 0.0f || anchorMax.y < 0.0f) return;
    engine::RectNode* panel = _panel.Get();
    panel->SetAnchors(anchorMin, anchorMax);
    _onSafeAreaChanged.Raise(panel);
}

ENGINE_TEMPLATE_FIELDS(SafeArea, fields) {
    fields.AddSetter("ConformX", &SafeArea::SetConformX).AddSetter("ConformY", &SafeArea::SetConformY);
}
