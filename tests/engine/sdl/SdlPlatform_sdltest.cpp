// The SDL front end's input: finger events become the frame's touches (the first finger also
// drives the pointer), and the mouse is the one touch when no finger is down. Events are
// pushed into SDL's queue under the dummy video driver, as a device would deliver them.
#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Input.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::Input;
using engine::TouchStage;
using engine::Vector2;

// Logical canvas and window of the same size, so that window pixels are canvas pixels.
constexpr int Width = 270;
constexpr int Height = 480;

class SdlInput : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::Input::Reset();
        engine::SdlOptions options;
        options.logicalWidth = options.windowWidth = Width;
        options.logicalHeight = options.windowHeight = Height;
        options.software = true;
        ASSERT_TRUE(engine::SdlPlatform::Start(options)) << SDL_GetError();
        engine::SdlPlatform::PumpEvents();  // the window's own start-up events
    }
    void TearDown() override {
        engine::SdlPlatform::Stop();
        engine::Input::Reset();
        HeadlessWorld::TearDown();
    }

    // A finger event at a point given in window fractions, top-left origin as SDL has it.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        event.tfinger.pressure = 1.0f;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    static void Mouse(Uint32 type, int x, int y, Uint32 windowId = 0) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = windowId;
            event.motion.x = x;
            event.motion.y = y;
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.windowID = windowId;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    static std::vector<engine::Touch> Touches() {
        std::vector<engine::Touch> touches;
        for (int i = 0; i < Input::TouchCount(); ++i) touches.push_back(Input::TouchAt(i));
        return touches;
    }
    static void ExpectTouch(const engine::Touch& touch, int fingerId, TouchStage phase, Vector2 at) {
        EXPECT_EQ(touch.fingerId, fingerId);
        EXPECT_EQ(touch.phase, phase);
        EXPECT_NEAR(touch.position.x, at.x, 1.0f);
        EXPECT_NEAR(touch.position.y, at.y, 1.0f);
    }
};

TEST_F(SdlInput, EveryFingerIsATouchAndTheFirstDrivesThePointer) {
    Finger(SDL_FINGERDOWN, 100, 0.5f, 0.25f);
    engine::SdlPlatform::PumpEvents();
    auto touches = Touches();
    ASSERT_EQ(touches.size(), 1u);
    ExpectTouch(touches[0], 0, TouchStage::Began, {135, 360});  // the engine's origin is the bottom left
    EXPECT_TRUE(Input::PointerHeld(0));
    EXPECT_NEAR(Input::PointerPosition().y, 360.0f, 1.0f);

    Finger(SDL_FINGERDOWN, 200, 0.25f, 0.5f);
    Finger(SDL_FINGERMOTION, 100, 0.6f, 0.25f);
    engine::SdlPlatform::PumpEvents();
    touches = Touches();
    ASSERT_EQ(touches.size(), 2u);
    ExpectTouch(touches[0], 0, TouchStage::Moved, {162, 360});
    EXPECT_NEAR(touches[0].deltaPosition.x, 27.0f, 1.0f);
    ExpectTouch(touches[1], 1, TouchStage::Began, {67.5f, 240});
    EXPECT_NEAR(Input::PointerPosition().x, 162.0f, 1.0f) << "the pointer follows the first finger only";

    engine::SdlPlatform::PumpEvents();
    touches = Touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].phase, TouchStage::Stationary);
    EXPECT_EQ(touches[0].deltaPosition, Vector2(0.0f));
    EXPECT_EQ(touches[1].phase, TouchStage::Stationary);

    Finger(SDL_FINGERUP, 100, 0.6f, 0.25f);
    engine::SdlPlatform::PumpEvents();
    touches = Touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].phase, TouchStage::Ended);
    EXPECT_EQ(touches[1].phase, TouchStage::Stationary);
    EXPECT_FALSE(Input::PointerHeld(0)) << "the pointer is released with the first finger";

    // The second finger does not take the pointer over; an ended finger is gone next time.
    Finger(SDL_FINGERMOTION, 200, 0.1f, 0.5f);
    engine::SdlPlatform::PumpEvents();
    touches = Touches();
    ASSERT_EQ(touches.size(), 1u);
    ExpectTouch(touches[0], 1, TouchStage::Moved, {27, 240});
    EXPECT_FALSE(Input::PointerHeld(0));
    EXPECT_NEAR(Input::PointerPosition().x, 162.0f, 1.0f);

    // A new finger takes the smallest free number and, with no pointer finger down, the pointer.
    Finger(SDL_FINGERDOWN, 300, 0.5f, 0.5f);
    engine::SdlPlatform::PumpEvents();
    touches = Touches();
    ASSERT_EQ(touches.size(), 2u);
    ExpectTouch(touches[1], 0, TouchStage::Began, {135, 240});
    EXPECT_TRUE(Input::PointerHeld(0));
}

TEST_F(SdlInput, ATapBetweenTwoFramesIsSeenBeganThenEnded) {
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    engine::SdlPlatform::PumpEvents();
    auto touches = Touches();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchStage::Began);
    engine::SdlPlatform::PumpEvents();
    touches = Touches();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchStage::Ended);
    engine::SdlPlatform::PumpEvents();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(SdlInput, TheMouseIsTheOneTouchWhenNoFingerIsDown) {
    engine::SdlPlatform::PumpEvents();
    EXPECT_EQ(Input::TouchCount(), 0) << "a mouse that is not pressed touches nothing";

    Mouse(SDL_MOUSEBUTTONDOWN, 50, 100);
    engine::SdlPlatform::PumpEvents();
    auto touches = Touches();
    ASSERT_EQ(touches.size(), 1u);
    ExpectTouch(touches[0], 0, TouchStage::Began, {50, 380});

    Mouse(SDL_MOUSEMOTION, 60, 100);
    engine::SdlPlatform::PumpEvents();
    touches = Touches();
    ASSERT_EQ(touches.size(), 1u);
    ExpectTouch(touches[0], 0, TouchStage::Moved, {60, 380});
    EXPECT_NEAR(touches[0].deltaPosition.x, 10.0f, 1e-3f);

    // While a finger is down the fingers are the touches.
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    engine::SdlPlatform::PumpEvents();
    touches = Touches();
    ASSERT_EQ(touches.size(), 1u);
    ExpectTouch(touches[0], 0, TouchStage::Began, {135, 240});
    Finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    engine::SdlPlatform::PumpEvents();
    engine::SdlPlatform::PumpEvents();

    Mouse(SDL_MOUSEBUTTONUP, 60, 100);
    engine::SdlPlatform::PumpEvents();
    touches = Touches();
    ASSERT_EQ(touches.size(), 1u);
    ExpectTouch(touches[0], 0, TouchStage::Ended, {60, 380});
    engine::SdlPlatform::PumpEvents();
    EXPECT_EQ(Input::TouchCount(), 0);
}

// The game's window is smaller than its canvas (450 x 800 on 1080 x 1920). Events of the
// window reach the platform already moved onto the canvas by the renderer; a press at the
// window's centre and a drag to its top-left quarter are there on the canvas.
class SdlInputScaled : public SdlInput {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::Input::Reset();
        engine::SdlOptions options;
        options.logicalWidth = 1080;
        options.logicalHeight = 1920;
        options.windowWidth = 450;
        options.windowHeight = 800;
        options.software = true;
        ASSERT_TRUE(engine::SdlPlatform::Start(options)) << SDL_GetError();
        engine::SdlPlatform::PumpEvents();
    }
};

TEST_F(SdlInputScaled, AWindowSmallerThanTheCanvasPressesWhereThePointerIs) {
    const Uint32 window = engine::SdlPlatform::WindowId();
    ASSERT_NE(window, 0u);
    Mouse(SDL_MOUSEBUTTONDOWN, 225, 400, window);
    engine::SdlPlatform::PumpEvents();
    EXPECT_NEAR(Input::PointerPosition().x, 540.0f, 3.0f);
    EXPECT_NEAR(Input::PointerPosition().y, 960.0f, 3.0f);
    Mouse(SDL_MOUSEMOTION, 112, 200, window);
    engine::SdlPlatform::PumpEvents();
    EXPECT_NEAR(Input::PointerPosition().x, 270.0f, 4.0f);
    EXPECT_NEAR(Input::PointerPosition().y, 1440.0f, 4.0f);
    Mouse(SDL_MOUSEBUTTONUP, 112, 200, window);
    engine::SdlPlatform::PumpEvents();
    EXPECT_NEAR(Input::PointerPosition().x, 270.0f, 4.0f);
}

}  // namespace
