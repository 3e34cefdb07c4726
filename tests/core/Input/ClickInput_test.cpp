// The primary pointer (first touch over mouse), its button edges within a frame, and whether
// it is over the interface (the event system's word, else a hit test).
#include "src/core/Input/ClickInput.h"

#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "tests/core/Input/PointerWorld.h"

namespace {

using engine::Input;
using engine::Vector2;

// Writes down what ClickInput says during each frame.
struct ClickProbe : engine::Component {
    struct Frame {
        bool down, up, holding;
        Vector2 position;
    };
    std::vector<Frame> frames;
    void Update() override {
        frames.push_back({ClickInput::IsDown(), ClickInput::IsUp(), ClickInput::IsHolding(), ClickInput::GetClickPosition()});
    }
};

class ClickInputTest : public inputtest::PointerWorld {};

TEST_F(ClickInputTest, TheFirstTouchIsThePointerWhileTheScreenIsTouched) {
    Input::SetPointerPosition({10, 20});
    EXPECT_EQ(ClickInput::GetClickPosition(), Vector2(10, 20));
    Input::SetTouches({engine::Touch{3, {300, 400}, {}, engine::TouchStage::Began}});
    EXPECT_EQ(ClickInput::GetClickPosition(), Vector2(300, 400)) << "one finger wins over a connected mouse";
    Input::SetTouches({engine::Touch{3, {300, 400}, {}, engine::TouchStage::Moved},
                       engine::Touch{4, {900, 100}, {}, engine::TouchStage::Began}});
    EXPECT_EQ(ClickInput::GetClickPosition(), Vector2(300, 400));
    Input::SetTouches({});
    EXPECT_EQ(ClickInput::GetClickPosition(), Vector2(10, 20));
}

TEST_F(ClickInputTest, DownAndUpLastOneFrameAndHoldingLastsBetween) {
    auto* probe = engine::SceneObject::Create("Probe")->AddComponent<ClickProbe>();
    Step();
    Press({100, 200});
    Hold({110, 210}, 2);
    Release({120, 220});
    Step();
    ASSERT_EQ(probe->frames.size(), 6u);
    struct Expect {
        bool down, up, holding;
    };
    const Expect expected[] = {{false, false, false}, {true, false, true}, {false, false, true},
                               {false, false, true},  {false, true, false}, {false, false, false}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(probe->frames[i].down, expected[i].down) << "frame " << i;
        EXPECT_EQ(probe->frames[i].up, expected[i].up) << "frame " << i;
        EXPECT_EQ(probe->frames[i].holding, expected[i].holding) << "frame " << i;
    }
    EXPECT_EQ(probe->frames[1].position, Vector2(100, 200));
    EXPECT_EQ(probe->frames[4].position, Vector2(120, 220));
}

// A window reports a press and the moves after it before the next frame (a quick flick): the
// frame of the press still sees it where it went down, the next frame where it is now.
TEST_F(ClickInputTest, ThePressFrameSeesThePressWhereItWentDownThoughThePointerMovedOn) {
    auto* probe = engine::SceneObject::Create("Probe")->AddComponent<ClickProbe>();
    Input::PointerDown({100, 200});
    Input::SetPointerPosition({300, 500});
    Input::SetTouches({engine::Touch{0, {300, 500}, {}, engine::TouchStage::Began}});
    Step();
    Step();
    ASSERT_EQ(probe->frames.size(), 2u);
    EXPECT_TRUE(probe->frames[0].down);
    EXPECT_EQ(probe->frames[0].position, Vector2(100, 200));
    EXPECT_EQ(probe->frames[1].position, Vector2(300, 500));
}

TEST_F(ClickInputTest, OverTheInterfaceByHitTestOrByTheEventSystemsWord) {
    Panel({0, 0}, {200, 200});
    EXPECT_TRUE(ClickInput::IsOverUI(Vector2(100, 100)));
    EXPECT_TRUE(ClickInput::IsOverUI(Vector2(200, 200))) << "edges belong to the element";
    EXPECT_FALSE(ClickInput::IsOverUI(Vector2(500, 500)));
    Input::SetPointerPosition({50, 50});
    EXPECT_TRUE(ClickInput::IsOverUI()) << "no event system: a hit test at the pointer";
    Input::SetPointerPosition({600, 600});
    EXPECT_FALSE(ClickInput::IsOverUI());

    engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    Input::SetPointerPosition({50, 50});
    Step();  // the event system finds the pointer over the panel
    Input::SetPointerPosition({600, 600});
    EXPECT_TRUE(ClickInput::IsOverUI()) << "the event system's last word counts until it looks again";
    Step();
    EXPECT_FALSE(ClickInput::IsOverUI());
}

}  // namespace
