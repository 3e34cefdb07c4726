// Tests of the background stretch: only the flagged edges reach out to the screen, it follows
// the safe area while enabled, and its scale-changed event.
#include "src/services/UI/SafeAreaStretch.h"

#include <gtest/gtest.h>

#include "tests/services/UI/UIWorld.h"

namespace {

using engine::Vector2;
using Area = SafeAreaStretch::StretchArea;

class SafeAreaStretchTest : public testsupport::UIWorld {
protected:
    void SetUp() override {
        UIWorld::SetUp();
        // 50 pixels off each side, 40 off the bottom and 100 off the top.
        engine::Screen::SetSafeArea(engine::Rect(50.0f, 40.0f, 900.0f, 1860.0f));
        safeObject = MakeElement("safe");
        safeArea = safeObject->AddComponent<SafeArea>();
    }

    // A full-stretch background below the safe panel, its offsets zero, made inactive so that
    // its flags are set before it first subscribes.
    SafeAreaStretch* MakeStretch(Area area) {
        auto* object = MakeElement("background", safeObject->GetTransform());
        RectOf(object)->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        RectOf(object)->SetOffsetMin({0.0f, 0.0f});
        RectOf(object)->SetOffsetMax({0.0f, 0.0f});
        object->SetActive(false);
        auto* stretch = object->AddComponent<SafeAreaStretch>();
        stretch->SetStretchArea(area);
        object->SetActive(true);
        return stretch;
    }

    engine::SceneObject* safeObject = nullptr;
    SafeArea* safeArea = nullptr;
};

TEST_F(SafeAreaStretchTest, OnlyTheFlaggedEdgesReachTheScreen) {
    struct Case {
        const char* name;
        Area area;
        Vector2 offsetMin, offsetMax;
    };
    const Case cases[] = {
        {"left only", Area::Left, {-50.0f, 0.0f}, {0.0f, 0.0f}},
        {"top only", Area::Top, {0.0f, 0.0f}, {0.0f, 100.0f}},
        {"bottom and right", Area::Bottom | Area::Right, {0.0f, -40.0f}, {50.0f, 0.0f}},
        {"all (the default)", static_cast<Area>(15), {-50.0f, -40.0f}, {50.0f, 100.0f}},
        {"none", Area::None, {0.0f, 0.0f}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* stretch = MakeStretch(c.area);
        engine::RectNode* rect = engine::RectOf(stretch);
        EXPECT_NEAR(rect->OffsetMin().x, c.offsetMin.x, 1e-3f);
        EXPECT_NEAR(rect->OffsetMin().y, c.offsetMin.y, 1e-3f);
        EXPECT_NEAR(rect->OffsetMax().x, c.offsetMax.x, 1e-3f);
        EXPECT_NEAR(rect->OffsetMax().y, c.offsetMax.y, 1e-3f);
    }
}

TEST_F(SafeAreaStretchTest, FollowsTheSafeAreaOnlyWhileEnabledAndReportsEachRefresh) {
    auto* stretch = MakeStretch(Area::Left);
    int scaled = 0;
    stretch->AddOnScaleChanged([&](engine::RectNode* rect) {
        EXPECT_EQ(rect, engine::RectOf(stretch));
        ++scaled;
    });
    EXPECT_EQ(scaled, 1);  // the rectangle is known: called at once

    engine::Screen::SetSafeArea(engine::Rect(100.0f, 40.0f, 800.0f, 1860.0f));
    Step();
    EXPECT_NEAR(engine::RectOf(stretch)->OffsetMin().x, -100.0f, 1e-3f);
    EXPECT_EQ(scaled, 2);

    stretch->SetEnabled(false);
    engine::Screen::SetSafeArea(engine::Rect(0.0f, 0.0f, 1000.0f, 2000.0f));
    Step();
    EXPECT_NEAR(engine::RectOf(stretch)->OffsetMin().x, -100.0f, 1e-3f);
    EXPECT_EQ(scaled, 2);

    // Enabling again subscribes again, which refreshes at once.
    stretch->SetEnabled(true);
    EXPECT_NEAR(engine::RectOf(stretch)->OffsetMin().x, 0.0f, 1e-3f);
    EXPECT_EQ(scaled, 3);
}

TEST_F(SafeAreaStretchTest, OutlivesTheSafeAreaItListensTo) {
    auto* stretch = MakeStretch(Area::Left);
    engine::Ref<SafeAreaStretch> handle(stretch);
    engine::DestroyNow(safeArea);
    stretch->SetEnabled(false);
    stretch->SetEnabled(true);
    Step();
    EXPECT_TRUE(handle);
}

TEST_F(SafeAreaStretchTest, ADestroyedStretchLeavesTheSafeAreasListeners) {
    auto* stretch = MakeStretch(Area::Left);
    engine::Destroy(stretch->GetSceneObject());
    Step();
    int calls = 0;
    safeArea->AddOnSafeAreaChanged([&](engine::RectNode*) { ++calls; });
    engine::Screen::SetSafeArea(engine::Rect(100.0f, 40.0f, 800.0f, 1860.0f));
    Step();  // would reach the destroyed stretch if it had stayed subscribed
    EXPECT_EQ(calls, 2);
}

}  // namespace
