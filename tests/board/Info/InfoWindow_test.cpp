// The tower info window: its values' texts, and the slide in and out on game time, reversing
// from where it is.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UI.h"
#include "src/board/Info/InfoWindow.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Builds a window by hand on an inactive panel, with real labels and images in its fields, and
// drives it with Show, Hide and fixed frame steps. The tests watch two values: the panel's x,
// which travels between 1200 hidden and 400 shown, and the timer, which is negative while no slide
// runs. A slide takes about one second, so a run of 1.1 s finishes it and shorter runs stop it
// midway.
class InfoWindowTest : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::Canvas* canvas = engine::UI::CreateCanvas("Interface");
        panel = engine::UI::CreateElement("InfoWindow", canvas->GetSceneObject());
        // Set before the component is added: this x of 1200 is the hidden end that the slides
        // leave from and return to, and y must stay 300.
        engine::RectOf(panel)->SetAnchoredPosition({1200.0f, 300.0f});
        window = panel->AddComponent<InfoWindow>();
        window->_damageText = engine::UI::Create<engine::TextLabel>("Damage", panel);
        window->_fireRateText = engine::UI::Create<engine::TextLabel>("FireRate", panel);
        window->_rangeText = engine::UI::Create<engine::TextLabel>("Range", panel);
        window->_levelText = engine::UI::Create<engine::TextLabel>("Level", panel);
        window->_weaponBackground = engine::UI::Create<engine::Image>("Background", panel);
        window->_weaponIcon = engine::UI::Create<engine::Image>("Icon", panel);
        // Starts hidden, so Show has to activate the panel itself and a first Hide has nothing to
        // do.
        panel->SetActive(false);
    }

    float X() const { return engine::RectOf(panel)->AnchoredPosition().x; }
    // Steps frames of 1/60 s for about that much game time.
    void Run(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    engine::SceneObject* panel = nullptr;
    InfoWindow* window = nullptr;
};

TEST_F(InfoWindowTest, ShowsTheValuesWithOneDecimalAndTheLevelAsAWholeNumber) {
    window->UpdateInfo(12.34f, 1.26f, 3.0f, 4);
    EXPECT_EQ(window->_damageText->Text(), "12.3");
    // 1.26 becomes 1.3, so the text is rounded, not cut off after one decimal.
    EXPECT_EQ(window->_fireRateText->Text(), "1.3");
    EXPECT_EQ(window->_rangeText->Text(), "3.0");
    EXPECT_EQ(window->_levelText->Text(), "4");
    window->SetIcon("Sprites/bg", "Sprites/icon");
    EXPECT_EQ(window->_weaponBackground->Sprite(), "Sprites/bg");
    EXPECT_EQ(window->_weaponIcon->Sprite(), "Sprites/icon");
}

TEST_F(InfoWindowTest, SlidesInFromItsStartingPointAndOutUntilHidden) {
    window->Show();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FLOAT_EQ(X(), 1200.0f);
    EXPECT_FLOAT_EQ(engine::RectOf(panel)->AnchoredPosition().y, 300.0f);
    // 30 frames. The slide averages 800 / 60, about 13 units a frame, so the tolerance of 5 leaves
    // little room for a miscounted frame.
    Run(0.5f);
    EXPECT_NEAR(X(), 800.0f, 5.0f);  // halfway along the symmetric ease
    Run(0.6f);
    EXPECT_FLOAT_EQ(X(), 400.0f);
    EXPECT_LT(window->GetTimer(), 0.0f);

    window->Hide();
    Run(0.5f);
    EXPECT_NEAR(X(), 800.0f, 5.0f);
    EXPECT_TRUE(panel->ActiveSelf());
    Run(0.6f);
    EXPECT_FLOAT_EQ(X(), 1200.0f);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(InfoWindowTest, AShowDuringASlideOutContinuesTheSlideInFromWhereItIs) {
    window->Show();
    Run(1.1f);
    window->Hide();
    Run(0.3f);
    const float atTurn = X();
    window->Show();
    EXPECT_TRUE(window->IsOn());
    // The turn mirrors the elapsed time: 0.3 s out of a one-second slide becomes 1 - 0.3 = 0.7 s
    // in, which on a symmetric ease is the same position.
    EXPECT_NEAR(window->GetTimer(), 0.7f, 0.02f);
    Step();
    // One frame further in, no jump back to either end.
    EXPECT_LT(X(), atTurn);
    EXPECT_GT(X(), atTurn - 20.0f);
    // With the frame above this makes 22 frames, about 0.37 s, enough for the remaining 0.3 s but
    // not for a slide restarted from zero.
    Run(0.35f);
    EXPECT_FLOAT_EQ(X(), 400.0f);
}

TEST_F(InfoWindowTest, HideOnAHiddenPanelAndShowOnAShownPanelDoNothing) {
    window->Hide();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_LT(window->GetTimer(), 0.0f);
    window->Show();
    Run(1.1f);
    window->Show();
    // A restarted slide would have set the timer to zero or more.
    EXPECT_LT(window->GetTimer(), 0.0f);
    EXPECT_FLOAT_EQ(X(), 400.0f);
}

}  // namespace
