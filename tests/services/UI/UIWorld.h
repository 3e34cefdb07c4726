// A headless world for the interface kit: frames of a hundredth of a second, a 1000 x 2000
// portrait screen, and the game-speed factor and engine time scale put back after each test.
#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Clock.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"
#include "src/core/BetterTimer.h"
#include "tests/support/HeadlessWorld.h"

namespace testsupport {

class UIWorld : public HeadlessWorld {
protected:
    static constexpr float kFrame = 0.01f;
    static constexpr int kWidth = 1000;
    static constexpr int kHeight = 2000;

    void SetUp() override {
        HeadlessWorld::SetUp();
        BetterTimer::Timescale = 1.0f;
        engine::Clock::SetTimeScale(1.0f);
        engine::Screen::SetSize(kWidth, kHeight);
        runner->SetFrameTime(kFrame);
        Step();  // a frame time for fades started between frames
    }
    void TearDown() override {
        BetterTimer::Timescale = 1.0f;
        engine::Clock::SetTimeScale(1.0f);
        engine::Screen::Reset();
        HeadlessWorld::TearDown();
    }

    static engine::SceneObject* MakeElement(const std::string& name, engine::Transform* parent = nullptr) {
        auto* object = engine::SceneObject::CreateWithTransform<engine::RectNode>(name);
        if (parent) object->GetTransform()->SetParent(parent, false);
        return object;
    }
    static engine::RectNode* RectOf(const engine::SceneObject* object) { return engine::RectOf(object); }

    // An orthographic main camera at the origin looking along +z: half a view 5 high.
    static engine::Camera* MakeMainCamera(const engine::Vector3& position = {0.0f, 0.0f, 0.0f}) {
        auto* object = engine::SceneObject::Create("camera");
        object->SetTag("MainCamera");
        object->GetTransform()->SetPosition(position);
        return object->AddComponent<engine::Camera>();
    }
};

}  // namespace testsupport
