// The health indicators: the damped bars (image and sprite fill, the sprite bar's jump when
// refilled from empty) and the short number, each built from a scene template and finding
// the health on its own object.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/json/Json.h"
#include "engine/render/Renderers.h"
#include "engine/templates/SceneTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "src/match/Fill/SpriteFillController.h"
#include "src/match/Health/HealthBarIndicators.h"
#include "tests/match/Health/HealthTestWorld.h"

namespace {

// An eighth of a second, which a float holds exactly, so the expected damping steps add no
// rounding of their own.
constexpr float Frame = 0.125f;

// The sprite bar and the number sit on the root beside the health, while the image bar sits on a
// child. One change of health therefore exercises indicators on the same object and one linked
// across objects.
class HealthBarIndicatorsTest : public healthtest::MatchWorld {
protected:
    void SetUp() override {
        MatchWorld::SetUp();
        engine::SceneTemplate::RegisterType();
        // Ids tie the parts together: the image bar's _health names the id on the root, and _text
        // names the label in the second child. Only the image bar sets a damp speed, 2; the sprite
        // bar keeps its default, which the tests below take to be 1.
        auto tree = engine::SceneTemplate::Read(engine::Json::Parse(R"({
            "Name": "Enemy",
            "Components": [{"Type": "Health", "Fields": {"MaxHealth": 100, "CurrentHealth": 100}},
                           {"Type": "SpriteRenderer"},
                           {"Type": "HealthBarSpriteIndicator"},
                           {"Type": "HealthTextIndicator", "Fields": {"_text": "label"}}],
            "Children": [{"Name": "Bar", "Components": [
                             {"Type": "Image", "Id": "image"},
                             {"Type": "HealthBarImageIndicator", "Fields": {"_health": "health", "_image": "image",
                                                                            "_dampSpeed": 2}}]},
                         {"Name": "Label", "Components": [{"Type": "TextLabel", "Id": "label"}]}],
            "Id": "health"})"),
                                                "Templates/Enemy");
        root = tree->Clone();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may use these
        // pointers unchecked.
        ASSERT_NE(root, nullptr);
        health = root->GetComponent<Health>();
        spriteBar = root->GetComponent<HealthBarSpriteIndicator>();
        // The fill controller has no template registration yet: wired by code.
        fill = root->AddComponent<SpriteFillController>();
        // Guarded so that a missing sprite bar reaches the assertion at the end instead of
        // crashing here.
        if (spriteBar) spriteBar->_SetFillControllerForTests(fill);
        // Children are taken by index, so 0 and 1 must keep to the order of Bar and Label in the
        // template.
        imageBar = root->GetTransform()->GetChild(0)->GetSceneObject()->GetComponent<HealthBarImageIndicator>();
        image = root->GetTransform()->GetChild(0)->GetSceneObject()->GetComponent<engine::Image>();
        label = root->GetTransform()->GetChild(1)->GetSceneObject()->GetComponent<engine::TextLabel>();
        ASSERT_TRUE(health && spriteBar && fill && imageBar && image && label);
    }

    engine::SceneObject* root = nullptr;
    Health* health = nullptr;
    HealthBarSpriteIndicator* spriteBar = nullptr;
    SpriteFillController* fill = nullptr;
    HealthBarImageIndicator* imageBar = nullptr;
    engine::Image* image = nullptr;
    engine::TextLabel* label = nullptr;
};

TEST_F(HealthBarIndicatorsTest, BarsStartAtTheHealthShareAndDampTowardsEachNewShare) {
    EXPECT_FLOAT_EQ(spriteBar->Fill(), 1.0f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
    health->Damage(50.0f, "tower.cannon", DamageType::None);
    // The target follows the hit at once; the fill moves only as frames pass.
    EXPECT_FLOAT_EQ(spriteBar->TargetFillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(spriteBar->Fill(), 1.0f) << "a hit does not jump the bar";
    Step(1, Frame);
    // |target - fill| x damp speed x frame time per frame.
    EXPECT_FLOAT_EQ(spriteBar->Fill(), 1.0f - 0.5f * 1.0f * Frame);
    EXPECT_FLOAT_EQ(fill->FillAmount(), spriteBar->Fill());
    // With damp speed 2 the first frame takes 0.5 x 2 x 0.125 = 0.125 and leaves 0.875, while the
    // sprite bar is still at 0.9375.
    EXPECT_FLOAT_EQ(imageBar->Fill(), 1.0f - 0.5f * 2.0f * Frame);
    EXPECT_FLOAT_EQ(image->FillAmount(), imageBar->Fill());
    // The bars settle within the 0.0001 gap and stop moving there.
    Step(400, Frame);
    EXPECT_NEAR(spriteBar->Fill(), 0.5f, 0.0001f);
    EXPECT_NEAR(imageBar->Fill(), 0.5f, 0.0001f);
    // Compared exactly afterwards, so even a movement smaller than the settle gap fails. The
    // slower bar keeps 7/8 of its gap per frame and needs about 64 frames to get from 0.5 below
    // 0.0001, so 400 are ample.
    const float settled = spriteBar->Fill();
    Step(10, Frame);
    EXPECT_EQ(spriteBar->Fill(), settled);
}

TEST_F(HealthBarIndicatorsTest, AStepThatCoversTheGapLandsOnTheTarget) {
    health->Damage(50.0f, "tower.cannon", DamageType::None);
    // Speed 8 times a frame of 0.125 is 1, so a single step covers the whole gap of 0.5.
    imageBar->_SetDampSpeedForTests(1.0f / Frame);
    Step(1, Frame);
    EXPECT_FLOAT_EQ(imageBar->Fill(), 0.5f);
}

TEST_F(HealthBarIndicatorsTest, OnlyTheSpriteBarJumpsWhenRefilledFromEmpty) {
    // More damage than the 100 health there is, so both bars head for a share of 0.
    health->Damage(150.0f, "tower.cannon", DamageType::None);
    Step(2000, Frame);
    ASSERT_LT(spriteBar->Fill(), 0.0001f);
    ASSERT_LT(imageBar->Fill(), 0.0001f);
    // The damping stops short of 0 by less than the settle gap; an empty bar is at 0.
    spriteBar->_SetFillForTests(0.0f);
    // Setting the maximum also refills the health, so the share goes from 0 to 1. No frame is
    // stepped before the checks: the sprite bar has to jump on the change itself, while the image
    // bar waits for its damping.
    health->SetMaxHealth(100.0f);
    EXPECT_FLOAT_EQ(spriteBar->Fill(), 1.0f);
    EXPECT_LT(imageBar->Fill(), 0.0001f);
}

TEST_F(HealthBarIndicatorsTest, ADisabledBarNoLongerFollowsTheHealth) {
    spriteBar->SetEnabled(false);
    health->Damage(50.0f, "tower.cannon", DamageType::None);
    // Health is already 50 of 100 here, yet the disabled bar keeps its old target of 1. Enabling
    // has to read the share itself, as no further change is raised.
    EXPECT_FLOAT_EQ(spriteBar->TargetFillAmount(), 1.0f);
    spriteBar->SetEnabled(true);
    EXPECT_FLOAT_EQ(spriteBar->TargetFillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(spriteBar->Fill(), 0.5f) << "enabling starts at the current share";
}

TEST_F(HealthBarIndicatorsTest, AHealthWithoutAMaximumGivesNoNumberlessFill) {
    auto* object = engine::SceneObject::Create("Crate");
    // Switched off while the parts are added, so that activation finds the health and both
    // indicators in place.
    object->SetActive(false);
    object->AddComponent<Health>();
    auto* sprite = object->AddComponent<HealthBarSpriteIndicator>();
    auto* imageIndicator = object->AddComponent<HealthBarImageIndicator>();
    object->SetActive(true);
    EXPECT_FLOAT_EQ(sprite->Fill(), 1.0f) << "a sprite bar without a maximum starts full";
    EXPECT_FLOAT_EQ(imageIndicator->Fill(), 0.0f);
    // A maximum of 0 makes the share 0 / 0, which is NaN in floating point. Once in the fill it
    // would survive every later damping step, so the target has to be a plain 0.
    object->GetComponent<Health>()->SetMaxHealth(0.0f);
    Step(1, Frame);
    EXPECT_FLOAT_EQ(sprite->TargetFillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(imageIndicator->Fill(), 0.0f);
    EXPECT_FALSE(std::isnan(sprite->Fill()));
}

TEST_F(HealthBarIndicatorsTest, TheTextShowsTheHealthRoundedUpAndShortenedFromAThousand) {
    const std::pair<float, const char*> cases[] = {
        {100.0f, "100"}, {12.1f, "13"}, {999.2f, "1K"}, {1234.0f, "1.2K"}, {25600.0f, "25.6K"}, {3.2e6f, "3.2M"}};
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(value);
        // The refill makes the current health equal to the value, and the label must follow
        // without a frame. Rounding up comes before shortening: 999.2 becomes 1000 and then 1K.
        health->SetMaxHealth(value);
        EXPECT_EQ(label->Text(), text);
    }
}

}  // namespace
