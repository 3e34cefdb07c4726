// A headless world for the pointer readers: a portrait screen, a main camera looking straight
// down on the board plane (120 pixels a world unit, the world origin at the screen centre), a
// stand-in physics world of spheres, an overlay canvas, and pointer steps between frames.
#pragma once

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UI.h"
#include "tests/support/FakeWorldRaycaster.h"
#include "tests/support/HeadlessWorld.h"

namespace inputtest {

using engine::Vector2;
using engine::Vector3;

class PointerWorld : public testsupport::HeadlessWorld {
protected:
    static constexpr int BlockingLayer = 9;

    PointerWorld() {
        engine::Input::Reset();
        engine::Screen::Reset();
    }
    ~PointerWorld() override {
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::SceneObject* object = engine::SceneObject::Create("Main Camera");
        object->SetTag(engine::Camera::MainCameraTag);
        object->GetTransform()->SetPosition({0, 10, 0});
        camera = object->AddComponent<engine::Camera>();
        camera->LookDown();
        camera->SetOrthographicSize(8.0f);  // 16 units over 1920 pixels
        canvas = engine::UI::CreateCanvas("Canvas");
    }

    void TearDown() override {
        engine::Runtime::Reset();
        HeadlessWorld::TearDown();
    }

    // The screen point above a point of the board plane.
    static Vector2 ScreenOf(float x, float z) { return {540.0f + 120.0f * x, 960.0f + 120.0f * z}; }

    // An interface image that takes touches, by its bottom-left corner in screen pixels.
    engine::SceneObject* Panel(Vector2 bottomLeft, Vector2 size) {
        engine::SceneObject* object = engine::UI::CreateElement("Panel", canvas->GetSceneObject());
        engine::RectNode* rect = engine::RectOf(object);
        rect->SetAnchors(Vector2(0.0f), Vector2(0.0f));
        rect->SetPivot(Vector2(0.0f));
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(bottomLeft);
        object->AddComponent<engine::Image>();
        return object;
    }

    void Press(Vector2 at) {
        engine::Input::PointerDown(at);
        Step();
    }
    void Hold(Vector2 at, int frames = 1) {
        engine::Input::SetPointerPosition(at);
        Step(frames);
    }
    void Release(Vector2 at) {
        engine::Input::PointerUp(at);
        Step();
    }
    void SecondFinger(Vector2 first, Vector2 second) {
        engine::Input::SetTouches({engine::Touch{0, first, {}, engine::TouchStage::Stationary},
                                   engine::Touch{1, second, {}, engine::TouchStage::Began}});
        Step();
        engine::Input::SetTouches({});
    }

    testsupport::FakeWorldScope world;
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace inputtest
