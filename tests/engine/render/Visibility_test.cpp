// Visibility of objects made of several renderers, headless: the object's components hear
// one notice when the first renderer comes into view and one when the last leaves it.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Lines.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Screen.h"
#include "tests/support/HeadlessWorld.h"

namespace {

struct VisibilityProbe : engine::Component {
    int shown = 0, hidden = 0;
    void OnVisible() override { ++shown; }
    void OnHidden() override { ++hidden; }
};

class Visibility : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::Screen::SetSize(1080, 1920);
        auto* object = engine::SceneObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->GetTransform()->SetPosition({0, 10, 0});
        auto* camera = object->AddComponent<engine::Camera>();
        camera->LookDown();
        camera->SetOrthographicSize(8.0f);  // 16 units tall, 9 wide
    }
    void TearDown() override {
        engine::Screen::Reset();
        HeadlessWorld::TearDown();
    }
};

TEST_F(Visibility, AnObjectOfTwoRenderersIsSeenWhileEitherIs) {
    auto* enemy = engine::SceneObject::Create("enemy");
    auto* probe = enemy->AddComponent<VisibilityProbe>();
    auto* body = enemy->AddComponent<engine::ShapeRenderer>();
    auto* bar = enemy->AddComponent<engine::LineRenderer>();  // a health bar drawn as a line
    bar->positions = {{20, 0, 0}, {21, 0, 0}};                // off screen at first
    body->shape.center = {20, 0, 0};
    Step();
    EXPECT_EQ(probe->shown, 0);

    struct Move {
        const char* what;
        float body, bar;  // x of each
        int shown, hidden;
    };
    for (const Move& m : {Move{"the bar comes into view", 20, 0, 1, 0},
                          Move{"the body follows: no second notice", 0, 0, 1, 0},
                          Move{"the bar leaves, the body stays", 0, 20, 1, 0},
                          Move{"the body leaves too", 20, 20, 1, 1},
                          Move{"both come back at once", 0, 1, 2, 1}}) {
        body->shape.center = {m.body, 0, 0};
        bar->positions = {{m.bar, 0, 0}, {m.bar + 1, 0, 0}};
        Step();
        EXPECT_EQ(probe->shown, m.shown) << m.what;
        EXPECT_EQ(probe->hidden, m.hidden) << m.what;
    }
    bar->SetEnabled(false);
    EXPECT_EQ(probe->hidden, 1) << "one renderer going away while the other is seen";
    enemy->SetActive(false);
    EXPECT_EQ(probe->hidden, 2) << "the whole object going away: one notice";
}

TEST_F(Visibility, EachPartOfAStackReportsForItself) {
    // A column of hexes: each hex is its own object with its renderer and probe.
    auto* stack = engine::SceneObject::Create("stack");
    std::vector<VisibilityProbe*> probes;
    for (int i = 0; i < 3; ++i) {
        auto* hex = engine::SceneObject::Create("hex");
        hex->GetTransform()->SetParent(stack->GetTransform());
        hex->GetTransform()->SetLocalPosition({0, 0, 3.0f * static_cast<float>(i)});
        hex->AddComponent<engine::ShapeRenderer>();
        probes.push_back(hex->AddComponent<VisibilityProbe>());
    }
    stack->GetTransform()->SetPosition({0, 0, 3});  // hexes at z 3, 6 and 9: the last is out of view
    Step();
    EXPECT_EQ(probes[0]->shown, 1);
    EXPECT_EQ(probes[1]->shown, 1);
    EXPECT_EQ(probes[2]->shown, 0);
}

}  // namespace

namespace {

TEST_F(Visibility, ACopyOfAVisibleObjectHearsWhenItComesIntoView) {
    auto* original = engine::SceneObject::Create("enemy");
    original->AddComponent<engine::ShapeRenderer>();
    original->AddComponent<VisibilityProbe>();
    Step();
    ASSERT_TRUE(original->GetComponent<engine::ShapeRenderer>()->IsVisible());
    auto* copy = engine::Clone(original);
    EXPECT_FALSE(copy->GetComponent<engine::ShapeRenderer>()->IsVisible()) << "the copy has not been drawn yet";
    auto* probe = copy->GetComponent<VisibilityProbe>();
    int before = probe->shown;  // the copy took the original's count
    Step();
    EXPECT_EQ(probe->shown, before + 1);
}

}  // namespace
