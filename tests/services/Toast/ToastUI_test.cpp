// Tests of the toast bar: finding it, the fades on game time against the display time on the
// platform clock, replacing and killing a toast, and a bar that is active from the start.
#include "src/services/Toast/ToastUI.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/RichTextLabel.h"
#include "src/core/BetterTimer.h"
#include "tests/support/HeadlessWorld.h"

namespace {

class ToastUITest : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        BetterTimer::Timescale = 1.0f;
    }
    void TearDown() override {
        BetterTimer::Timescale = 1.0f;
        HeadlessWorld::TearDown();
    }

    // A hidden bar whose opacity group is found by the first toast.
    ToastUI* MakeBar(bool active = false) {
        auto* object = engine::SceneObject::CreateWithTransform<engine::RectNode>("toast");
        object->SetActive(active);
        group = object->AddComponent<engine::CanvasGroup>();
        group->SetAlpha(0.0f);
        label = object->AddComponent<engine::RichTextLabel>();
        auto* bar = object->AddComponent<ToastUI>();
        bar->SetText(label);
        return bar;
    }
    float Opacity() const { return group->Alpha(); }

    engine::CanvasGroup* group = nullptr;
    engine::RichTextLabel* label = nullptr;
};

TEST_F(ToastUITest, WithoutBarNothingHappens) {
    ToastUI::RaiseToast("Not enough gold", 1.0f);
    ToastUI::KillToast();
    EXPECT_EQ(ToastUI::GetToastMessage(), "");

    // KillToast and GetToastMessage never look for a bar; RaiseToast does, inactive ones too.
    ToastUI* bar = MakeBar();
    label->SetText("left over");
    ToastUI::KillToast();
    EXPECT_EQ(ToastUI::GetToastMessage(), "");
    ToastUI::RaiseToast("Not enough cards", 1.0f);
    EXPECT_EQ(ToastUI::GetToastMessage(), "Not enough cards");
    EXPECT_TRUE(bar->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(bar->CanvasGroup(), group) << "fetched from the bar's own object";
}

// At speed factor 2 each fade of 0.25 s of game time takes 0.125 s of real time, while the
// display time of 0.5 s stays 0.5 s: the close comes 0.25 + 0.5 s after the raise.
TEST_F(ToastUITest, FadesFollowTheSpeedFactorButTheDisplayTimeDoesNot) {
    MakeBar();
    BetterTimer::Timescale = 2.0f;
    const float frame = 0.0125f;  // 10 frames make 0.125 s
    ToastUI::RaiseToast("Not enough gold", 0.5f);
    EXPECT_FLOAT_EQ(Opacity(), 0.0f);
    Step(5, frame);
    EXPECT_NEAR(Opacity(), 0.5f, 1e-4f);
    Step(5, frame);
    EXPECT_NEAR(Opacity(), 1.0f, 1e-4f);

    Step(45, frame);  // 0.6875 s since the raise
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);
    Step(6, frame);   // 0.7625 s: the close has come
    ToastUI* bar = engine::FindAnyOf<ToastUI>(true);
    EXPECT_TRUE(bar->IsClosing());
    EXPECT_LT(Opacity(), 1.0f);
    Step(10, frame);
    EXPECT_FLOAT_EQ(Opacity(), 0.0f);
    EXPECT_FALSE(bar->IsFading());
    EXPECT_TRUE(bar->GetSceneObject()->ActiveSelf()) << "the bar stays active, transparent";
}

TEST_F(ToastUITest, TimeZeroMeansTheDefaultTwoSeconds) {
    ToastUI* bar = MakeBar();
    ToastUI::RaiseToast("Not enough gold", 0.0f);
    runner->RunFor(0.25f + 2.0f - 0.05f);
    EXPECT_FALSE(bar->IsClosing());
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);
    runner->RunFor(0.1f);
    EXPECT_TRUE(bar->IsClosing());
}

TEST_F(ToastUITest, KillDuringFadeInFadesOutFromTheOpacityReached) {
    ToastUI* bar = MakeBar();
    const float frame = 0.025f;  // a tenth of a fade
    ToastUI::RaiseToast("Not enough gold", 1.0f);
    Step(4, frame);
    ASSERT_NEAR(Opacity(), 0.4f, 1e-4f);
    ToastUI::KillToast();
    EXPECT_TRUE(bar->IsClosing());
    Step(1, frame);
    EXPECT_NEAR(Opacity(), 0.3f, 1e-4f);
    Step(3, frame);
    EXPECT_NEAR(Opacity(), 0.0f, 1e-4f);
    EXPECT_FALSE(bar->IsFading());
    // The cancelled close does not come back later to start a second fade.
    Step(80, frame);
    EXPECT_FLOAT_EQ(Opacity(), 0.0f);
    EXPECT_FALSE(bar->IsFading());
}

// A new toast replaces the text at once, continues from the opacity it finds and restarts the
// display time.
TEST_F(ToastUITest, NewToastReplacesTheShownOne) {
    ToastUI* bar = MakeBar();
    ToastUI::RaiseToast("first", 1.0f);
    runner->RunFor(0.8f);
    ASSERT_FLOAT_EQ(Opacity(), 1.0f);
    ToastUI::RaiseToast("second", 1.0f);
    EXPECT_EQ(ToastUI::GetToastMessage(), "second");
    Step();
    EXPECT_FLOAT_EQ(Opacity(), 1.0f) << "no restart from transparent";
    runner->RunFor(0.9f);  // past the first toast's close at 1.25 s
    EXPECT_FALSE(bar->IsClosing());
    runner->RunFor(0.2f);  // past the second's at 1.8 s
    EXPECT_TRUE(bar->IsClosing());

    // Raised again while fading out: the fade-in continues from the opacity reached.
    while (Opacity() > 0.5f) Step(1, 1.0f / 64.0f);
    const float reached = Opacity();
    ASSERT_GT(reached, 0.4f);
    ToastUI::RaiseToast("third", 1.0f);
    EXPECT_FALSE(bar->IsClosing());
    Step(1, 1.0f / 64.0f);
    EXPECT_NEAR(Opacity(), reached + (1.0f / 64.0f) / 0.25f, 1e-4f);
}

// An authored bar that is active from the start fades from full to transparent in its first
// 0.25 s of game time.
TEST_F(ToastUITest, ActiveBarFadesOutAtTheStart) {
    ToastUI* bar = MakeBar(true);
    group->SetAlpha(1.0f);
    bar->SetCanvasGroup(group);
    Step(6, 0.025f);
    EXPECT_NEAR(Opacity(), 0.4f, 1e-4f);
    Step(4, 0.025f);
    EXPECT_NEAR(Opacity(), 0.0f, 1e-4f);
    EXPECT_FALSE(bar->IsFading());
}

}  // namespace
