// Tests of the popup's show and hide: the phases and their timing on game time, the hooks,
// the extras (staggered, inactive, at zero scale), the settings in use, and the quest values
// and screen views of a show and a close.
#include "src/gamedata/Screens/Popup.h"

#include <gtest/gtest.h>

#include "src/gamedata/Setup/RegisterLevelAndMetaTypes.h"
#include "tests/gamedata/Screens/ScreenWorld.h"

namespace {

using testsupport::TestPopup;
using Calls = std::vector<std::string>;

class PopupTest : public testsupport::ScreenWorld {};

// Own settings: a 0.3 s content phase, then extras of 0.1 s each, 0.05 s apart. With frames of
// 0.035 s the content phase ends in frame 9, the extras phase starts one frame later and, with
// three active extras (0.05 x 2 + 0.1 = 0.2 s), ends six frames after that.
TEST_F(PopupTest, ShowRunsTheContentPhaseAFrameGapAndTheStaggeredExtras) {
    TestPopup* popup = MakePopup();
    popup->Show(true);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(QuestValue("Popup_popup.test"), 1);
    EXPECT_EQ(Views(), (Calls{"ScreenView(popup.test|True)"}));
    // The first state shows at once.
    EXPECT_FLOAT_EQ(ContentScale(popup), 0.0f);
    EXPECT_FLOAT_EQ(BackgroundColor(popup).a, 0.0f);
    EXPECT_FLOAT_EQ(BackgroundColor(popup).r, kBackground.r) << "the authored colour is the open one";
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(ExtraScale(popup, i), 0.0f);

    Step(4);  // 0.14 s of 0.3
    EXPECT_NEAR(ContentScale(popup), 0.14f / 0.3f, 1e-4f);
    EXPECT_NEAR(BackgroundColor(popup).a, kBackground.a * 0.14f / 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(ExtraScale(popup, 0), 0.0f);
    Step(5);  // frame 9: the content phase is over, the extras wait a frame
    EXPECT_FLOAT_EQ(ContentScale(popup), 1.0f);
    EXPECT_EQ(BackgroundColor(popup), kBackground);
    EXPECT_FALSE(popup->IsAnimating());
    EXPECT_FLOAT_EQ(ExtraScale(popup, 0), 0.0f);
    Step();  // frame 10: the extras phase starts
    EXPECT_TRUE(popup->IsAnimating());
    Step(2);  // 0.07 s into it: extra 0 at 0.7, extra 1 (starting at 0.05) at 0.2, extra 2 not yet
    EXPECT_NEAR(ExtraScale(popup, 0), 0.7f, 1e-4f);
    EXPECT_NEAR(ExtraScale(popup, 1), 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(ExtraScale(popup, 2), 0.0f);
    EXPECT_TRUE(popup->calls.empty());
    Step(3);  // frame 15: 0.175 s of 0.2
    EXPECT_TRUE(popup->calls.empty());
    Step();   // frame 16
    EXPECT_EQ(popup->calls, (Calls{"open false active"}));
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(ExtraScale(popup, i), 1.0f);
    EXPECT_FALSE(popup->IsAnimating());
}

// The reverse: extras from last to first (0.2 s), one frame, then the content phase (0.3 s),
// and the close with its screen view and OnHide.
TEST_F(PopupTest, HideRunsTheExtrasInReverseThenTheContentPhase) {
    TestPopup* popup = MakePopup();
    popup->Show(false);
    popup->calls.clear();
    analytics->Clear();

    popup->Hide();
    EXPECT_TRUE(popup->IsOpen());
    Step(2);  // 0.07 s: the last extra leaves first
    EXPECT_NEAR(ExtraScale(popup, 2), 0.3f, 1e-4f);
    EXPECT_NEAR(ExtraScale(popup, 1), 0.8f, 1e-4f);
    EXPECT_FLOAT_EQ(ExtraScale(popup, 0), 1.0f);
    EXPECT_FLOAT_EQ(ContentScale(popup), 1.0f);
    Step(4);  // frame 6: extras done, the content waits a frame
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(ExtraScale(popup, i), 0.0f);
    EXPECT_FLOAT_EQ(ContentScale(popup), 1.0f);
    Step(5);  // frames 7 to 11: 0.14 s of the content phase
    EXPECT_NEAR(ContentScale(popup), 1.0f - 0.14f / 0.3f, 1e-4f);
    EXPECT_NEAR(BackgroundColor(popup).a, kBackground.a * (1.0f - 0.14f / 0.3f), 1e-4f);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(Views().empty());
    Step(4);  // frame 15
    EXPECT_TRUE(popup->IsOpen());
    Step();   // frame 16
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(popup->calls, (Calls{"hide inactive"}));
    EXPECT_EQ(Views(), (Calls{"ScreenView(popup.test|False)"}));
    EXPECT_FLOAT_EQ(ContentScale(popup), 0.0f);
    EXPECT_FLOAT_EQ(BackgroundColor(popup).a, 0.0f);

    // A second show starts from the same authored colour.
    popup->Show(false);
    EXPECT_EQ(BackgroundColor(popup), kBackground);
}

TEST_F(PopupTest, WithoutEffectTheFinalStateComesBeforeTheActivation) {
    struct Case {
        const char* name;
        bool withEffect;
        float effectTime;
    };
    const Case cases[] = {{"Show(false)", false, 0.3f}, {"EffectTime 0", true, 0.0f}};
    for (const Case& c : cases) {
        TestPopup* popup = MakePopup();
        popup->OwnEffectSettings().EffectTime = c.effectTime;
        popup->Show(c.withEffect);
        EXPECT_EQ(popup->calls, (Calls{"open false inactive"})) << c.name;
        EXPECT_TRUE(popup->IsOpen()) << c.name;
        EXPECT_FALSE(popup->IsAnimating()) << c.name;
        EXPECT_FLOAT_EQ(ContentScale(popup), 1.0f) << c.name;
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(ExtraScale(popup, i), 1.0f) << c.name;
        EXPECT_EQ(BackgroundColor(popup), kBackground) << c.name;
        Step(20);
        EXPECT_EQ(popup->calls.size(), 1u) << c.name;
    }
    // With EffectTime 0 the hide is a silent one, at once.
    TestPopup* popup = MakePopup();
    popup->OwnEffectSettings().EffectTime = 0.0f;
    popup->Show(true);
    popup->Hide();
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(popup->calls.back(), "hide inactive");
}

TEST_F(PopupTest, ShowOnAnOpenPopupCountsAgainAndOnlyReportsWasOpen) {
    TestPopup* popup = MakePopup();
    popup->Show(false);
    popup->calls.clear();
    popup->Show(true);
    EXPECT_EQ(popup->calls, (Calls{"open true active"}));
    EXPECT_EQ(QuestValue("Popup_popup.test"), 2);
    EXPECT_FALSE(popup->IsAnimating());
    EXPECT_EQ(Views().size(), 1u) << "no second screen view";

    // Shown again during its hide: it was open, and the running hide still closes it.
    popup->Hide();
    Step(3);
    popup->Show(true);
    EXPECT_EQ(popup->calls.back(), "open true active");
    EXPECT_GT(FramesUntil([&] { return !popup->IsOpen(); }), 0);
    EXPECT_EQ(popup->calls.back(), "hide inactive");
    EXPECT_EQ(QuestValue("Popup_popup.test"), 3);
}

TEST_F(PopupTest, HideOnAClosedPopupDoesNothing) {
    TestPopup* popup = MakePopup();
    popup->Hide();
    Step(30);
    EXPECT_TRUE(popup->calls.empty());
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_TRUE(Views().empty());
}

// Inactive extras get no start: the phase lasts one extra's time and ends with them at scale 1.
TEST_F(PopupTest, InactiveExtrasAreNotStaggered) {
    TestPopup* popup = MakePopup();
    for (auto& extra : popup->EffectReferences().Extras) extra->GetSceneObject()->SetActive(false);
    popup->Show(true);
    Step(10);  // content phase and gap
    ASSERT_TRUE(popup->IsAnimating());
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(ExtraScale(popup, i), 1.0f);
    Step(2);  // 0.07 s of 0.1
    EXPECT_TRUE(popup->calls.empty());
    Step();    // 0.105 s
    EXPECT_EQ(popup->calls, (Calls{"open false active"}));
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(ExtraScale(popup, i), 1.0f);

    // One active extra among inactive ones starts at 0.
    TestPopup* second = MakePopup();
    second->EffectReferences().Extras[0]->GetSceneObject()->SetActive(false);
    second->EffectReferences().Extras[2]->GetSceneObject()->SetActive(false);
    second->Show(true);
    Step(12);  // 0.07 s into the extras phase
    EXPECT_NEAR(ExtraScale(second, 1), 0.7f, 1e-4f);
    EXPECT_FLOAT_EQ(ExtraScale(second, 0), 1.0f);
    Step();
    EXPECT_EQ(second->calls, (Calls{"open false active"}));
}

// An active extra already at zero scale gets no start in the hide and stays at zero; the others
// close up the gap.
TEST_F(PopupTest, HideSkipsExtrasAtZeroScale) {
    TestPopup* popup = MakePopup();
    popup->Show(false);
    popup->EffectReferences().Extras[1]->SetLocalScale(engine::Vector3Zero);
    popup->Hide();
    Step(2);  // 0.07 s: extra 2 at 0.3, extra 0 (second visible from the end) at 0.8
    EXPECT_NEAR(ExtraScale(popup, 2), 0.3f, 1e-4f);
    EXPECT_NEAR(ExtraScale(popup, 0), 0.8f, 1e-4f);
    EXPECT_FLOAT_EQ(ExtraScale(popup, 1), 0.0f);
    Step(2);  // 0.14 s of 0.15: still in the extras phase
    EXPECT_FLOAT_EQ(ContentScale(popup), 1.0f);
    EXPECT_FLOAT_EQ(ExtraScale(popup, 1), 0.0f);
    Step(3);  // frame 5 ended it, frame 6 started the content phase, frame 7 moved it
    EXPECT_TRUE(popup->IsAnimating());
    EXPECT_LT(ContentScale(popup), 1.0f);
    EXPECT_EQ(FramesUntil([&] { return !popup->IsOpen(); }), 9 - 1);
}

// With no extra visible the reverse phase lasts one extra's time and the popup still closes.
TEST_F(PopupTest, HideWithEveryExtraHiddenStillCloses) {
    TestPopup* popup = MakePopup();
    popup->Show(false);
    popup->calls.clear();
    for (auto& extra : popup->EffectReferences().Extras) extra->SetLocalScale(engine::Vector3Zero);
    popup->EffectReferences().Extras[0]->GetSceneObject()->SetActive(false);
    popup->Hide();
    // 3 frames of extras (0.105 s > 0.1), the gap, 9 frames of content.
    EXPECT_EQ(FramesUntil([&] { return !popup->IsOpen(); }), 3 + 1 + 9);
    EXPECT_EQ(popup->calls, (Calls{"hide inactive"}));
}

// A hide that comes in the frame between the show's two phases is not undone by the extras
// phase that was waiting.
TEST_F(PopupTest, HideDuringTheShowsFrameGapWins) {
    TestPopup* popup = MakePopup();
    popup->Show(true);
    Step(9);
    ASSERT_FALSE(popup->IsAnimating());
    popup->Hide();
    EXPECT_GT(FramesUntil([&] { return !popup->IsOpen(); }), 0);
    Step(20);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(popup->calls, (Calls{"hide inactive"}));
}

TEST_F(PopupTest, SilentHideClosesAtOnceFromAnyState) {
    TestPopup* popup = MakePopup();
    popup->Show(true);
    Step(3);
    popup->SilentHide();
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(popup->IsAnimating());
    EXPECT_EQ(popup->calls, (Calls{"hide inactive"}));
    EXPECT_FLOAT_EQ(ContentScale(popup), 0.0f);
    EXPECT_FLOAT_EQ(BackgroundColor(popup).a, 0.0f);
    // The interrupted show does not go on when the popup is shown without effect.
    popup->Show(false);
    Step(20);
    EXPECT_FLOAT_EQ(ContentScale(popup), 1.0f);
    EXPECT_EQ(popup->calls, (Calls{"hide inactive", "open false inactive"}));
}

// The phases follow the game-speed factor and stand still with it.
TEST_F(PopupTest, PhasesRunOnGameTime) {
    TestPopup* popup = MakePopup(0);
    BetterTimer::Timescale = 0.0f;
    popup->Show(true);
    Step(50);
    EXPECT_FLOAT_EQ(ContentScale(popup), 0.0f);
    BetterTimer::Timescale = 2.0f;
    Step(2);  // 0.14 s of game time
    EXPECT_NEAR(ContentScale(popup), 0.14f / 0.3f, 1e-4f);
    // 0.35 s after 5 frames. The gap is one game frame time on the platform's clock, two frames
    // at double speed; without extras the open follows it at once.
    EXPECT_EQ(FramesUntil([&] { return !popup->calls.empty(); }), 3 + 2);
}

TEST_F(PopupTest, EffectSettingsComeFromTheGeneralSettingsUnlessOverridden) {
    TestPopup* popup = MakePopup();
    EXPECT_FLOAT_EQ(popup->EffectSettings().EffectTime, 0.3f) << "own defaults without the asset";
    EXPECT_FLOAT_EQ(popup->EffectSettings().ExtraEffectTime, 0.1f);
    EXPECT_FLOAT_EQ(popup->EffectSettings().ExtraEffectTimeGap, 0.05f);

    RegisterLevelRewardAndRivalTypes();
    content.WriteAsset("GeneralSettings", "GeneralSettings", R"({"PopupEffect":{"EffectTime":0.5}})");
    EXPECT_FLOAT_EQ(popup->EffectSettings().EffectTime, 0.5f);
    popup->SetOverrideValues(true);
    EXPECT_FLOAT_EQ(popup->EffectSettings().EffectTime, 0.3f);
    popup->SetOverrideValues(false);
    // A 0.5 s content phase from the asset: 15 frames, the gap, 6 frames of extras.
    popup->Show(true);
    EXPECT_EQ(FramesUntil([&] { return !popup->calls.empty(); }), 15 + 1 + 6);
}

TEST_F(PopupTest, MissingReferencesAreSkipped) {
    auto* object = engine::SceneObject::Create("bare");
    object->SetActive(false);
    auto* popup = object->AddComponent<TestPopup>();
    EXPECT_EQ(popup->Content(), nullptr);
    popup->Show(true);
    EXPECT_EQ(FramesUntil([&] { return !popup->calls.empty(); }), 9 + 1);
    popup->Hide();
    EXPECT_EQ(FramesUntil([&] { return !popup->IsOpen(); }), 9);
    EXPECT_EQ(popup->calls, (Calls{"open false active", "hide inactive"}));
}

// The typed forms open the same way; their settings are for the subclass.
TEST_F(PopupTest, TypedFormsShowLikeThePlainOne) {
    class Counted : public PopupBaseOf<int, std::string> {
    public:
        std::string AnalyticsScreenName() const override { return "popup.counted"; }
        void Show(int amount, std::string title, bool withEffect) override {
            seen = title + std::to_string(amount);
            PopupBaseOf::Show(amount, title, withEffect);
        }
        std::string seen;
    };
    auto* object = engine::SceneObject::Create("counted");
    object->SetActive(false);
    auto* popup = object->AddComponent<Counted>();
    popup->Show(3, "gems x", false);
    EXPECT_EQ(popup->seen, "gems x3");
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(QuestValue("Popup_popup.counted"), 1);
    EXPECT_EQ(Views(), (Calls{"ScreenView(popup.counted|True)"}));
}

}  // namespace

namespace {

// A copy of a popup's object (as from a template) animates its own parts, not the original's.
TEST_F(PopupTest, CopiesAnimateTheirOwnParts) {
    TestPopup* original = MakePopup(1);
    original->SetOverrideValues(true);
    auto* object = engine::Clone(original->GetSceneObject());
    auto* copy = object->GetComponent<TestPopup>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->OverrideValues());
    ASSERT_NE(copy->Content(), nullptr);
    EXPECT_NE(copy->Content(), original->Content());
    EXPECT_EQ(copy->Content()->GetSceneObject()->GetTransform()->Parent(), object->GetTransform());
    copy->Show(true);
    Step(4);
    EXPECT_LT(ContentScale(copy), 1.0f);
    EXPECT_GT(ContentScale(copy), 0.0f);
    EXPECT_FLOAT_EQ(ContentScale(original), 1.0f) << "untouched";
    EXPECT_FALSE(original->IsOpen());
}

}  // namespace
