// Tests of the clickable scroll-view element: taps click, drags move the scroll view and reach
// the forwarder on its object, and a click that arrives while dragging is swallowed.
#include "src/services/UI/PassthroughScrollElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/UI.h"
#include "tests/services/UI/UIWorld.h"

namespace {

using engine::Vector2;

// Stands in for an event forwarder on the scroll view's object.
class RecordingTrigger : public engine::Component, public IEventTrigger {
public:
    // Each handler appends its own name, so calls keeps the order in which drag events arrive and
    // the tests can compare the sequence as well as the count.
    void OnDragBegin(engine::PointerEvent&) override { calls.push_back("begin"); }
    void OnDragMove(engine::PointerEvent&) override { calls.push_back("drag"); }
    void OnDragEnd(engine::PointerEvent&) override { calls.push_back("end"); }
    std::vector<std::string> calls;
};

// Tests drive the element in two ways: Press, MoveTo and Release change the global input and run a
// frame, while others call the element's handlers directly with a hand-made event.
class PassthroughScrollElementTest : public testsupport::UIWorld {
protected:
    void SetUp() override {
        UIWorld::SetUp();
        engine::Input::Reset();
        auto* canvas = engine::UI::CreateCanvas("canvas");
        engine::SceneObject::Create("events")->AddComponent<engine::EventSystem>();

        // A 400 x 400 view at (300, 800); its content hangs from the view's top, 1200 high, and
        // the element is the content's top row of 100, so it spans y 1100..1200 on screen.
        auto* view = Place("view", canvas->GetSceneObject(), {0, 0}, {0, 0}, {300, 800}, {400, 400});
        view->AddComponent<engine::Image>();
        scroll = view->AddComponent<engine::ScrollRect>();
        // Only vertical movement is left, and the content is 800 taller than the view, so the 50
        // unit drag below stays well inside the scroll range.
        scroll->SetHorizontal(false);
        trigger = view->AddComponent<RecordingTrigger>();
        auto* content = Place("content", view, {0, 1}, {0, 1}, {0, 0}, {400, 1200});
        scroll->SetContent(RectOf(content));
        auto* row = Place("row", content, {0, 1}, {0, 1}, {0, 0}, {400, 100});
        row->AddComponent<engine::Image>();
        element = row->AddComponent<PassthroughScrollElement>();
        element->OnClick().AddListener([this](engine::PointerEvent&) { ++clicks; });
        Step();
    }
    void TearDown() override {
        // Input is global state: a pointer left down by a failed test would otherwise still be
        // down in the next one.
        engine::Input::Reset();
        UIWorld::TearDown();
    }

    // Both anchors are the same point, so the size delta is the full size and the position is
    // measured from that point to the pivot. For the content, anchor and pivot {0, 1} at {0, 0}
    // put its top at 800 + 400 = 1200 and its bottom at 0.
    static engine::SceneObject* Place(const std::string& name, engine::SceneObject* parent, Vector2 anchor, Vector2 pivot,
                                     Vector2 position, Vector2 size) {
        auto* object = engine::UI::CreateElement(name, parent);
        engine::RectNode* rect = engine::RectOf(object);
        rect->SetAnchors(anchor, anchor);
        rect->SetPivot(pivot);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return object;
    }
    void Press(Vector2 at) {
        engine::Input::PointerDown(at);
        Step();
    }
    void MoveTo(Vector2 at) {
        engine::Input::SetPointerPosition(at);
        Step();
    }
    void Release(Vector2 at) {
        engine::Input::PointerUp(at);
        Step();
    }
    // Grows as the content moves up; tests compare it with a value read before the drag.
    float ContentY() const { return scroll->Content()->AnchoredPosition().y; }

    engine::ScrollRect* scroll = nullptr;
    RecordingTrigger* trigger = nullptr;
    PassthroughScrollElement* element = nullptr;
    int clicks = 0;
};

// Press and release share one point inside the row, so no drag starts and the forwarder must hear
// nothing.
TEST_F(PassthroughScrollElementTest, FindsTheScrollViewAndATapClicks) {
    EXPECT_EQ(element->ScrollRect(), scroll);
    Press({500, 1150});
    Release({500, 1150});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(trigger->calls.empty());
}

TEST_F(PassthroughScrollElementTest, ADragOnTheElementScrollsTheViewAndReachesTheForwarder) {
    const float start = ContentY();
    Press({500, 1150});
    MoveTo({500, 1200});
    EXPECT_TRUE(element->IsDragging());
    EXPECT_TRUE(scroll->IsDragging());
    MoveTo({500, 1250});
    // The scroll view follows from where the drag began (1200), not from the press.
    EXPECT_NEAR(ContentY() - start, 50.0f, 1e-3f);
    Release({500, 1250});
    EXPECT_FALSE(element->IsDragging());
    EXPECT_FALSE(scroll->IsDragging());
    // The number of drag calls is left open, and the assert stops the test before calls[1] could
    // read past the end.
    ASSERT_GE(trigger->calls.size(), 3u);
    EXPECT_EQ(trigger->calls.front(), "begin");
    EXPECT_EQ(trigger->calls[1], "drag");
    EXPECT_EQ(trigger->calls.back(), "end");
    EXPECT_EQ(clicks, 0);
}

// With the handlers called directly, the order is exact: the tap between begin and end is dropped,
// and the one after the end counts, so ending a drag must lift the block. No move is sent, hence
// just two recorded calls.
TEST_F(PassthroughScrollElementTest, AClickWhileDraggingIsSwallowedAndPressesDoNothing) {
    engine::PointerEvent data;
    data.position = {500, 1150};
    element->OnPress(data);
    element->OnDragBegin(data);
    element->OnTap(data);
    EXPECT_EQ(clicks, 0);
    element->OnDragEnd(data);
    element->OnRelease(data);
    element->OnTap(data);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(trigger->calls, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(PassthroughScrollElementTest, WithoutForwarderOnlyTheScrollViewIsTold) {
    auto* lone = engine::UI::CreateElement("lone", scroll->Content()->GetSceneObject());
    // The forwarder goes before the new element is added, so that element has none to find. The
    // fixture's trigger pointer dangles from here on and must not be read.
    engine::DestroyNow(trigger);
    auto* other = lone->AddComponent<PassthroughScrollElement>();
    engine::PointerEvent data;
    data.position = {500, 1150};
    other->OnDragBegin(data);
    other->OnDragMove(data);
    EXPECT_TRUE(scroll->IsDragging());
    other->OnDragEnd(data);
    EXPECT_FALSE(scroll->IsDragging());
}

}  // namespace
