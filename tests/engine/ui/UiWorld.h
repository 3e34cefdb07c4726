// A headless world with a clean screen and input, an overlay canvas filling the default
// portrait screen (1080 x 1920, so canvas units are pixels) and an event system, plus
// helpers to place elements and to press, move and release the pointer between frames.
#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UI.h"
#include "tests/support/HeadlessWorld.h"

namespace uitest {

using engine::Vector2;

class UiWorld : public testsupport::HeadlessWorld {
protected:
    UiWorld() {
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::TextMeasurer::Set(nullptr);
    }
    ~UiWorld() override {
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    void SetUp() override {
        HeadlessWorld::SetUp();
        canvas = engine::UI::CreateCanvas("Canvas");
        events = engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    // The objects go while the test's members still live: their handlers may capture them.
    void TearDown() override {
        engine::Runtime::Reset();
        HeadlessWorld::TearDown();
    }

    engine::SceneObject* CanvasObject() const { return canvas->GetSceneObject(); }

    // An element anchored at its parent's bottom-left corner with its pivot there too, so that
    // in the overlay canvas its position is its bottom-left corner in screen pixels.
    engine::SceneObject* Element(const std::string& name, engine::SceneObject* parent, Vector2 position, Vector2 size) {
        engine::SceneObject* object = engine::UI::CreateElement(name, parent ? parent : CanvasObject());
        engine::RectNode* rect = engine::RectOf(object);
        rect->SetAnchors(Vector2(0.0f), Vector2(0.0f));
        rect->SetPivot(Vector2(0.0f));
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return object;
    }

    template <class T>
    T* ElementWith(const std::string& name, engine::SceneObject* parent, Vector2 position, Vector2 size) {
        return Element(name, parent, position, size)->AddComponent<T>();
    }

    void Press(Vector2 at) {
        engine::Input::PointerDown(at);
        Step();
    }
    void MoveTo(Vector2 at) {
        engine::Input::SetPointerPosition(at);
        Step();
    }
    void Release(Vector2 at) {
        engine::Input::PointerUp(at);
        Step();
    }
    void Tap(Vector2 at) {
        Press(at);
        Release(at);
    }

    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
};

}  // namespace uitest
