// Screen state and the canvas refresh that a change of it asks for.
#include "engine/ui/Screen.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace engine {
namespace {

struct ScreenState {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    Rect safeArea{0.0f, 0.0f, static_cast<float>(Screen::DefaultWidth), static_cast<float>(Screen::DefaultHeight)};
    DeviceOrientation orientation = DeviceOrientation::Portrait;
    float dpi = 0.0f;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
Rect Screen::SafeArea() { return State().safeArea; }
DeviceOrientation Screen::Orientation() { return State().orientation; }
float Screen::Dpi() { return State().dpi; }

void Screen::SetSize(int width, int height) {
    auto& state = State();
    state.width = std::max(width, 1);
    state.height = std::max(height, 1);
    state.safeArea = Rect(0.0f, 0.0f, static_cast<float>(state.width), static_cast<float>(state.height));
    // Screen-space canvases follow the screen at once, so positions read right after are current.
    Canvas::ForceUpdateCanvases();
}

void Screen::SetSafeArea(const Rect& area) { State().safeArea = area; }
void Screen::SetOrientation(DeviceOrientation orientation) { State().orientation = orientation; }
void Screen::SetDpi(float dpi) { State().dpi = std::max(dpi, 0.0f); }

void Screen::Reset() {
    State() = ScreenState{};
    Canvas::ForceUpdateCanvases();
}

}  // namespace engine
