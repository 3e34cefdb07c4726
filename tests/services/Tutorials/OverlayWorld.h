// A headless world with the tutorial overlay on an overlay canvas filling the default portrait
// screen (1080 x 1920, so world units are pixels): a button-like target, the cover with its
// cut-out graphic, the pointer, the hint graphics and the overlay that runs them.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UI.h"
#include "src/core/BetterTimer.h"
#include "src/services/Tutorials/CoverImage.h"
#include "src/services/Tutorials/CutoutGraphic.h"
#include "src/services/Tutorials/Indicator.h"
#include "src/services/Tutorials/IndicatorGraphics.h"
#include "src/services/Tutorials/TutorialManager.h"
#include "tests/support/HeadlessWorld.h"

namespace tutorialtest {

using engine::Vector2;
using engine::Vector3;

// Frames of 1/8 s add up exactly, so a 0.5 s fade ends on its fourth frame.
constexpr float Frame = 0.125f;
constexpr float OverlayAlpha = 0.8f;

class OverlayWorld : public testsupport::HeadlessWorld {
protected:
    OverlayWorld() {
        engine::Input::Reset();
        engine::Screen::Reset();
        BetterTimer::Timescale = 1.0f;
    }
    ~OverlayWorld() override {
        BetterTimer::Timescale = 1.0f;
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    void SetUp() override {
        HeadlessWorld::SetUp();
        runner->SetFrameTime(Frame);
        canvas = engine::UI::CreateCanvas("Canvas");
        events = engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // The target first, so that the cover above it is drawn and hit on top.
        target = engine::RectOf(Element("target", canvas->GetSceneObject(), {200, 300}, {100, 50}));
        target->GetSceneObject()->AddComponent<engine::Image>();

        engine::SceneObject* root = engine::UI::CreateElement("Tutorial", canvas->GetSceneObject());
        FillParent(root);
        engine::SceneObject* coverObject = engine::UI::CreateElement("Cover", root);
        FillParent(coverObject);
        graphic = coverObject->AddComponent<Tutorials::CutoutGraphic>();
        graphic->SetColor({0.0f, 0.0f, 0.0f, OverlayAlpha});
        cover = coverObject->AddComponent<Tutorials::CoverImage>();
        indicator = Element("Pointer", root, {0, 0}, {40, 40})->AddComponent<Tutorials::Indicator>();
        graphics = Element("Hint", root, {0, 0}, {20, 20})->AddComponent<Tutorials::IndicatorGraphics>();
        graphics->SetVisibility(false);
        overlay = root->AddComponent<Tutorials::TutorialManager>();
        overlay->SetParts(cover, indicator, graphics);
    }

    void TearDown() override {
        engine::Runtime::Reset();
        HeadlessWorld::TearDown();
    }

    // Anchored at the parent's bottom-left corner with the pivot there, so that the position
    // is the bottom-left corner in screen pixels.
    static engine::SceneObject* Element(const char* name, engine::SceneObject* parent, Vector2 position, Vector2 size) {
        engine::SceneObject* object = engine::UI::CreateElement(name, parent);
        engine::RectNode* rect = engine::RectOf(object);
        rect->SetAnchors(Vector2(0.0f), Vector2(0.0f));
        rect->SetPivot(Vector2(0.0f));
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return object;
    }
    static void FillParent(engine::SceneObject* object) {
        engine::RectNode* rect = engine::RectOf(object);
        rect->SetAnchors(Vector2(0.0f), Vector2(1.0f));
        rect->SetSizeDelta(Vector2(0.0f));
        rect->SetAnchoredPosition(Vector2(0.0f));
    }

    // The cover's visibility from its colour.
    float Visibility() const { return graphic->GetColor().a / OverlayAlpha; }

    // The top element the event system finds at a screen point, or none.
    engine::SceneObject* TopHit(Vector2 point) {
        engine::Canvas::ForceUpdateCanvases();
        std::vector<engine::PointerHit> hits;
        events->RaycastAll(point, hits);
        return hits.empty() ? nullptr : hits.front().sceneObject.Get();
    }

    // The cut-out as x, y, width, height in fractions for a pixel rectangle.
    static engine::Rect Fractions(float x, float y, float xMax, float yMax) {
        const float w = static_cast<float>(engine::Screen::Width());
        const float h = static_cast<float>(engine::Screen::Height());
        return engine::Rect(x / w, y / h, xMax / w - x / w, yMax / h - y / h);
    }

    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
    engine::RectNode* target = nullptr;
    Tutorials::CutoutGraphic* graphic = nullptr;
    Tutorials::CoverImage* cover = nullptr;
    Tutorials::Indicator* indicator = nullptr;
    Tutorials::IndicatorGraphics* graphics = nullptr;
    Tutorials::TutorialManager* overlay = nullptr;
};

inline void ExpectRectNear(const engine::Rect& actual, const engine::Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
    EXPECT_NEAR(actual.width, expected.width, 1e-6f);
    EXPECT_NEAR(actual.height, expected.height, 1e-6f);
}

}  // namespace tutorialtest
