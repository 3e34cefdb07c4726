// The boss and gold-rush banners pop when the controller reports their waves, and hide again.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UI.h"
#include "src/matchui/Hud/GameplayHudIndicator.h"
#include "tests/matchui/MatchUiWorld.h"

namespace {

class GameplayHudIndicatorTest : public matchuitests::MatchUiWorld {};

TEST_F(GameplayHudIndicatorTest, EachReportPopsItsBannerFromEnlargedBackToItsSizeThenHides) {
    StartController();
    auto* hudObject = engine::SceneObject::Create("Hud");
    // The object sleeps while its fields are filled in, so the component is first enabled with its
    // banners, scale and time in place.
    hudObject->SetActive(false);
    auto* hud = hudObject->AddComponent<GameplayHudIndicator>();
    auto* boss = engine::UI::CreateElementAt("Boss", nullptr, {0, 0}, {100, 40});
    auto* rush = engine::UI::CreateElementAt("Rush", nullptr, {0, 0}, {100, 40});
    boss->SetActive(false);
    rush->SetActive(false);
    hud->_bossIndicator = engine::RectOf(boss);
    hud->_goldRushIndicator = engine::RectOf(rush);
    hud->_startScale = 2.0f;
    hud->_animationTime = 1.0f;
    hudObject->SetActive(true);

    struct Case {
        // The accessor returns a reference, so the loop raises the controller's own event and not
        // a copy.
        engine::AtomicEvent<>& (*report)();
        engine::SceneObject* banner;
        engine::SceneObject* other;
    };
    const Case cases[] = {{&LevelManager::OnSpawnedBoss, boss, rush}, {&LevelManager::OnSpawnedGoldRush, rush, boss}};
    for (const Case& c : cases) {
        c.report().Raise();
        EXPECT_TRUE(c.banner->ActiveSelf());
        EXPECT_FALSE(c.other->ActiveSelf());
        // No frame has run since the report: raising the event itself shows the banner and puts it
        // at the start scale.
        EXPECT_FLOAT_EQ(c.banner->GetTransform()->LocalScale().x, 2.0f);
        // Half of the 1 s animation. The checks ask for a scale strictly between 1 and 2, so they
        // hold for any easing that is still under way here.
        Step(5, 0.1f);
        const float halfWay = c.banner->GetTransform()->LocalScale().x;
        EXPECT_GT(halfWay, 1.0f);
        EXPECT_LT(halfWay, 2.0f);
        // Eleven frames make 1.1 s, one frame past the end, so rounding in the sum of 0.1 s steps
        // cannot leave the pop unfinished.
        Step(6, 0.1f);
        EXPECT_FALSE(c.banner->ActiveSelf());
        EXPECT_FLOAT_EQ(c.banner->GetTransform()->LocalScale().x, 1.0f);
    }

    // The boss banner is already hidden by now, so if it shows after this report, the disabled
    // component still received the event.
    hudObject->SetActive(false);
    LevelManager::OnSpawnedBoss().Raise();
    EXPECT_FALSE(boss->ActiveSelf()) << "unsubscribed while disabled";
}

}  // namespace
