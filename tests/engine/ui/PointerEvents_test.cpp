// Pointer event sequences from the event system: down, up and click; enter and exit; the
// drag threshold; bubbling to the nearest handler; drags passed on to a scroll view; and the
// frame in which input is seen.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/EventDelivery.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiWorld.h"

namespace {

using engine::SceneObject;
using engine::Image;
using engine::PointerEvent;
using engine::Vector2;
using uitest::UiWorld;

using Log = std::vector<std::string>;

// Writes "name:event" for every pointer event it gets.
struct Recorder : engine::Component,
                  engine::IPressHandler,
                  engine::IReleaseHandler,
                  engine::ITapHandler,
                  engine::IHoverEnterHandler,
                  engine::IHoverExitHandler,
                  engine::IDragBeginHandler,
                  engine::IDragMoveHandler,
                  engine::IDragEndHandler {
    Log* log = nullptr;
    Vector2 lastDelta{0.0f};
    void Note(const char* what) { log->push_back(GetSceneObject()->Name() + ":" + what); }
    void OnPress(PointerEvent&) override { Note("down"); }
    void OnRelease(PointerEvent&) override { Note("up"); }
    void OnTap(PointerEvent& data) override {
        Note("click");
        EXPECT_EQ(data.pressTarget.Get(), GetSceneObject());
    }
    void OnHoverEnter(PointerEvent&) override { Note("enter"); }
    void OnHoverExit(PointerEvent&) override { Note("exit"); }
    void OnDragBegin(PointerEvent& data) override {
        Note("begin-drag");
        EXPECT_TRUE(data.dragging);
    }
    void OnDragMove(PointerEvent& data) override {
        Note("drag");
        lastDelta = data.delta;
    }
    void OnDragEnd(PointerEvent&) override { Note("end-drag"); }
};

// Only clicks; drags over it go on up the tree.
struct ClickOnly : engine::Component, engine::ITapHandler {
    int clicks = 0;
    void OnTap(PointerEvent&) override { ++clicks; }
};

class PointerEvents : public UiWorld {
protected:
    Recorder* Recorded(const std::string& name, SceneObject* parent, Vector2 position, Vector2 size) {
        SceneObject* object = Element(name, parent, position, size);
        object->AddComponent<Image>();
        auto* recorder = object->AddComponent<Recorder>();
        recorder->log = &log;
        return recorder;
    }
    Log Take() { return std::exchange(log, {}); }
    Log log;
};

TEST_F(PointerEvents, TapSendsDownUpClickAndHoverEntersAndExits) {
    Recorded("button", nullptr, {100, 100}, {100, 100});
    MoveTo({150, 150});
    EXPECT_EQ(Take(), (Log{"button:enter"}));
    Press({150, 150});
    EXPECT_EQ(Take(), (Log{"button:down"}));
    EXPECT_TRUE(events->IsPointerOverSceneObject());
    Release({155, 150});
    EXPECT_EQ(Take(), (Log{"button:up", "button:click"}));
    MoveTo({500, 500});
    EXPECT_EQ(Take(), (Log{"button:exit"}));
    EXPECT_FALSE(events->IsPointerOverSceneObject());

    // Released elsewhere: up to the pressed handler, no click.
    Press({150, 150});
    Release({500, 500});
    EXPECT_EQ(Take(), (Log{"button:enter", "button:down", "button:up", "button:exit"}));

    // A press and release between two frames still clicks where it went down.
    engine::Input::PointerDown({150, 150});
    engine::Input::PointerUp({150, 150});
    Step();
    EXPECT_EQ(Take(), (Log{"button:enter", "button:down", "button:up", "button:click"}));

    // A press followed by moves before the next frame (a quick flick at a low frame rate, as a
    // window's event queue delivers it) is pressed where it went down.
    MoveTo({500, 500});
    Take();
    engine::Input::PointerDown({150, 150});
    engine::Input::SetPointerPosition({300, 400});
    Step();
    EXPECT_EQ(Take(), (Log{"button:enter", "button:down"}));
    Release({300, 400});
    EXPECT_EQ(Take(), (Log{"button:up", "button:exit"}));

    // On a touch screen the finger is over the button only while it touches.
    MoveTo({500, 500});
    Take();
    engine::Input::SetMousePresent(false);
    MoveTo({150, 150});
    EXPECT_EQ(Take(), Log{});
    Tap({150, 150});
    EXPECT_EQ(Take(), (Log{"button:enter", "button:down", "button:up", "button:click", "button:exit"}));
}

TEST_F(PointerEvents, EventsBubbleToTheNearestHandler) {
    Recorder* card = Recorded("card", nullptr, {0, 0}, {400, 400});
    Element("label", card->GetSceneObject(), {10, 10}, {100, 100})->AddComponent<Image>();
    Tap({50, 50});
    EXPECT_EQ(Take(), (Log{"card:enter", "card:down", "card:up", "card:click"}));

    // Moving between a parent and its child enters and leaves only below the common parent.
    Recorder* icon = Recorded("icon", card->GetSceneObject(), {200, 200}, {100, 100});
    MoveTo({250, 250});
    EXPECT_EQ(Take(), (Log{"icon:enter"}));
    MoveTo({350, 50});
    EXPECT_EQ(Take(), (Log{"icon:exit"}));
    MoveTo({900, 900});
    EXPECT_EQ(Take(), (Log{"card:exit"}));
    (void)icon;
}

TEST_F(PointerEvents, DragStartsPastTheThresholdAndCancelsTheClick) {
    Recorder* handle = Recorded("handle", nullptr, {0, 0}, {400, 400});
    events->SetPixelDragThreshold(10);
    Press({100, 100});
    Take();
    MoveTo({106, 106});  // 8.5 px from the press
    EXPECT_EQ(Take(), Log{});
    MoveTo({110, 100});  // 10 px: the threshold is reached
    EXPECT_EQ(Take(), (Log{"handle:begin-drag", "handle:drag"}));
    MoveTo({130, 90});
    EXPECT_EQ(Take(), (Log{"handle:drag"}));
    EXPECT_EQ(handle->lastDelta, Vector2(20, -10));
    MoveTo({130, 90});
    EXPECT_EQ(Take(), Log{}) << "no drag event without movement";
    Release({130, 90});
    EXPECT_EQ(Take(), (Log{"handle:up", "handle:click", "handle:end-drag"}))
        << "the dragged handler took the press, so its click stays";
}

TEST_F(PointerEvents, DragOverAClickOnlyChildGoesToTheScrollView) {
    // A scroll view whose content holds a button that handles only clicks.
    SceneObject* view = Element("view", nullptr, {0, 0}, {400, 400});
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ScrollRect::ScrollBounds::Unrestricted);
    scroll->SetInertia(false);
    SceneObject* content = Element("content", view, {0, -600}, {400, 1000});
    scroll->SetContent(engine::RectOf(content));
    SceneObject* row = Element("row", content, {0, 800}, {400, 100});
    row->AddComponent<Image>();
    auto* button = row->AddComponent<ClickOnly>();

    Tap({200, 250});
    EXPECT_EQ(button->clicks, 1);

    Press({200, 250});
    MoveTo({200, 280});
    MoveTo({200, 330});
    Release({200, 330});
    EXPECT_EQ(button->clicks, 1) << "a drag is no click";
    // The content follows from where the drag began, past the threshold.
    EXPECT_FLOAT_EQ(engine::RectOf(content)->AnchoredPosition().y, -600.0f + 50.0f);
}

TEST_F(PointerEvents, ForwardedDragsReachTheScrollViewFromAHandlerChild) {
    SceneObject* view = Element("view", nullptr, {0, 0}, {400, 400});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetMovementType(engine::ScrollRect::ScrollBounds::Unrestricted);
    scroll->SetInertia(false);
    SceneObject* content = Element("content", view, {0, 0}, {1000, 1000});
    scroll->SetContent(engine::RectOf(content));

    // A child that handles drags itself and passes them on, as pass-through elements do.
    struct Forwarder : engine::Component, engine::IDragBeginHandler, engine::IDragMoveHandler, engine::IDragEndHandler {
        SceneObject* to = nullptr;
        void OnDragBegin(PointerEvent& data) override {
            engine::EventDelivery::Deliver<engine::IDragBeginHandler>(to, [&](auto& h) { h.OnDragBegin(data); });
        }
        void OnDragMove(PointerEvent& data) override {
            engine::EventDelivery::Deliver<engine::IDragMoveHandler>(to, [&](auto& h) { h.OnDragMove(data); });
        }
        void OnDragEnd(PointerEvent& data) override {
            engine::EventDelivery::Deliver<engine::IDragEndHandler>(to, [&](auto& h) { h.OnDragEnd(data); });
        }
    };
    SceneObject* item = Element("item", content, {0, 0}, {200, 200});
    item->AddComponent<Image>();
    item->AddComponent<Forwarder>()->to = view;
    EXPECT_EQ(engine::EventDelivery::HandlerOf<engine::IDragMoveHandler>(item), item);
    EXPECT_EQ(engine::EventDelivery::HandlerOf<engine::IDragMoveHandler>(content), view);

    Press({100, 100});
    MoveTo({130, 120});
    EXPECT_TRUE(scroll->IsDragging());
    MoveTo({160, 140});
    Release({160, 140});
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_EQ(engine::RectOf(content)->AnchoredPosition(), Vector2(30, 20));
}

TEST_F(PointerEvents, InputIsSeenInTheFrameAfterItWasFed) {
    engine::Input::PointerDown({10, 10});
    EXPECT_FALSE(engine::Input::PointerPressed(0)) << "not before the frame starts";
    EXPECT_TRUE(engine::Input::PointerHeld(0));
    Step();
    EXPECT_TRUE(engine::Input::PointerPressed(0));
    Step();
    EXPECT_FALSE(engine::Input::PointerPressed(0));
    EXPECT_TRUE(engine::Input::PointerHeld(0));

    engine::Input::TapKey(engine::KeyId::Escape);
    engine::Input::AddTypedText("ab");
    engine::Input::AddTypedText("c");
    Step();
    EXPECT_TRUE(engine::Input::BackKeyDown());
    EXPECT_TRUE(engine::Input::KeyReleased(engine::KeyId::Escape));
    EXPECT_EQ(engine::Input::TypedText(), "abc");
    Step();
    EXPECT_FALSE(engine::Input::BackKeyDown());
    EXPECT_EQ(engine::Input::TypedText(), "");

    engine::Input::SetTouches({engine::Touch{3, {5, 6}, {1, 0}, engine::TouchStage::Moved}});
    EXPECT_EQ(engine::Input::TouchCount(), 1);
    EXPECT_EQ(engine::Input::TouchAt(0).fingerId, 3);
    EXPECT_EQ(engine::Input::TouchAt(1).fingerId, 0) << "out of range reads as a default touch";
}

}  // namespace
