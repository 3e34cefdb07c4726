// Window, event pump and frame loop on SDL2.
#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Console.h"
#include "engine/core/Runtime.h"
#include "engine/haptics/Haptics.h"
#include "engine/sdl/Png.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlCameraCapture.h"
#include "engine/sdl/SdlHapticsBackend.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindowCanvas.h"
#include "engine/sdl/SdlTextMeasurer.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

// A finger on the screen (or the held mouse button standing in for one) between frames.
struct Contact {
    // SDL's own id, used to match later events to this contact. The game sees touch.fingerId
    // instead, a small number from FreeFingerId. The mouse contact is not looked up by id.
    SDL_FingerID id = 0;
    Touch touch;
    bool endLater = false;  // went down and up between two frames: Began now, Ended next time
};

// The one state behind the static SdlPlatform methods and the event helpers. The window and
// renderer are raw SDL handles that Stop destroys by hand; a non-null window is what counts as
// started.
struct PlatformState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlWindowCanvas> canvas;  // what the drawer draws into, shown in the window
    std::unique_ptr<SdlRenderer> drawer;
    std::shared_ptr<SdlAudioBackend> audio;
    std::shared_ptr<SdlHapticsBackend> haptics;
    bool paused = false;
    // Canvas size in pixels, taken from the options in Start. Pointer positions are flipped
    // against the height, and finger fractions are multiplied by both, so it must match the
    // renderer's logical size.
    int logicalWidth = 1080;
    int logicalHeight = 1920;
    std::vector<Contact> fingers;  // in the order they went down
    std::optional<Contact> mouse;  // the primary button held, as a touch
    // SDL id of the finger that drives the pointer, empty when none does. If it lifts while others
    // are still down, none of those takes over; the next finger to go down does.
    std::optional<SDL_FingerID> pointerFinger;
};

PlatformState& State() {
    static PlatformState state;
    return state;
}

// Flips y, because SDL counts down from the top and the engine up from the bottom: on a 1920 high
// canvas y = 100 becomes 1820.
Vector2 ToScreen(float x, float y) { return {x, static_cast<float>(State().logicalHeight) - y}; }

// The renderer's event watch has already moved pointer events of its window onto the logical
// canvas (letterboxed): mouse events in canvas pixels, finger events as fractions of the canvas.
// Converting them again would put every click of a window smaller than the canvas far off.
Vector2 CanvasToScreen(int x, int y) { return ToScreen(static_cast<float>(x), static_cast<float>(y)); }

// Several events can report the same change, such as the two for entering the background, so only
// a real change of state is passed on to the runtime.
void SetPaused(bool paused) {
    auto& state = State();
    if (state.paused == paused) return;
    state.paused = paused;
    Runtime::SendApplicationPause(paused);
}

void HandleKey(const SDL_KeyboardEvent& key, bool down) {
    switch (key.keysym.sym) {
        case SDLK_ESCAPE:
        // Android's back button arrives as SDLK_AC_BACK and acts as Escape.
        case SDLK_AC_BACK: Input::SetKey(KeyId::Escape, down); break;
        case SDLK_RETURN: Input::SetKey(KeyId::Return, down); break;
        case SDLK_KP_ENTER: Input::SetKey(KeyId::KeypadEnter, down); break;
        case SDLK_BACKSPACE: Input::SetKey(KeyId::Backspace, down); break;
        case SDLK_DELETE: Input::SetKey(KeyId::Delete, down); break;
        case SDLK_TAB: Input::SetKey(KeyId::Tab, down); break;
        case SDLK_LEFT: Input::SetKey(KeyId::LeftArrow, down); break;
        case SDLK_RIGHT: Input::SetKey(KeyId::RightArrow, down); break;
        case SDLK_UP: Input::SetKey(KeyId::UpArrow, down); break;
        case SDLK_DOWN: Input::SetKey(KeyId::DownArrow, down); break;
        case SDLK_HOME: Input::SetKey(KeyId::Home, down); break;
        case SDLK_END: Input::SetKey(KeyId::End, down); break;
        case SDLK_SPACE: Input::SetKey(KeyId::Space, down); break;
        default: break;
    }
}

// Last frame's contacts move on: ended ones go, the others stand still until an event moves them.
void AgeContact(Contact& contact) {
    // Movement is counted per frame: MoveContact adds to this from zero as the new frame's events
    // come in.
    contact.touch.deltaPosition = Vector2(0.0f);
    if (contact.endLater) {
        contact.endLater = false;
        contact.touch.phase = TouchStage::Ended;
    } else {
        contact.touch.phase = TouchStage::Stationary;
    }
}

bool Finished(const Contact& contact) {
    return contact.touch.phase == TouchStage::Ended || contact.touch.phase == TouchStage::Canceled;
}

// Runs once per frame before new events are read. Ended contacts must be removed before the rest
// are aged, because ageing would turn Ended back into Stationary and the touch would never go
// away.
void AgeContacts() {
    auto& state = State();
    std::erase_if(state.fingers, [](const Contact& finger) { return Finished(finger) && !finger.endLater; });
    for (auto& finger : state.fingers) AgeContact(finger);
    if (state.mouse && Finished(*state.mouse) && !state.mouse->endLater) state.mouse.reset();
    if (state.mouse) AgeContact(*state.mouse);
}

// The smallest finger number no finger of this frame has (one that just ended keeps its
// number until it is gone), as phones number them.
int FreeFingerId() {
    const auto& fingers = State().fingers;
    // With numbers 0 and 2 taken the next finger gets 1. The loop ends because the list is finite.
    for (int id = 0;; ++id) {
        bool taken = std::any_of(fingers.begin(), fingers.end(), [&](const Contact& finger) { return finger.touch.fingerId == id; });
        if (!taken) return id;
    }
}

// Several motions in one frame add up: from x = 10 to 14 and then 20 leaves a delta of 10. A
// contact that began this frame stays Began even when it moves, so the game doesn't miss its
// start.
void MoveContact(Contact& contact, const Vector2& at) {
    contact.touch.deltaPosition += at - contact.touch.position;
    contact.touch.position = at;
    if (contact.touch.phase == TouchStage::Stationary) contact.touch.phase = TouchStage::Moved;
}

// Takes the final position first, then ends the contact. A tap that goes down and up within frame
// 1 is published as Began in frame 1 and, through endLater, as Ended in frame 2; it is gone in
// frame 3.
void EndContact(Contact& contact, const Vector2& at) {
    MoveContact(contact, at);
    if (contact.touch.phase == TouchStage::Began) {
        contact.endLater = true;
    } else {
        contact.touch.phase = TouchStage::Ended;
    }
}

// Skips contacts that have ended but are still listed for this frame, so a new press that reuses
// the SDL id isn't taken for the old one. The pointer is good only until the finger list changes.
Contact* FindFinger(SDL_FingerID id) {
    for (auto& finger : State().fingers) {
        if (finger.id == id && !Finished(finger)) return &finger;
    }
    return nullptr;
}

void HandleFinger(const SDL_TouchFingerEvent& event, Uint32 type) {
    auto& state = State();
    // Fractions to pixels, then flipped: (0.5, 0.25) on a 1080 by 1920 canvas is (540, 480) from
    // the top, and (540, 1440) on the engine's screen.
    Vector2 at = ToScreen(event.x * static_cast<float>(state.logicalWidth), event.y * static_cast<float>(state.logicalHeight));
    Contact* finger = FindFinger(event.fingerId);
    if (type == SDL_FINGERDOWN && !finger) {
        Contact contact;
        contact.id = event.fingerId;
        contact.touch.fingerId = FreeFingerId();
        contact.touch.position = at;
        contact.touch.phase = TouchStage::Began;
        state.fingers.push_back(contact);
        // The first finger is the pointer, as on a phone; later fingers only touch.
        if (!state.pointerFinger) {
            state.pointerFinger = event.fingerId;
            Input::PointerDown(at);
        }
        return;
    }
    // A move or release of a finger whose press was not recorded is dropped.
    if (!finger) return;
    // Compared before the release below empties pointerFinger; an empty optional equals no id, so
    // later fingers don't move the pointer.
    bool isPointer = state.pointerFinger == event.fingerId;
    if (type == SDL_FINGERUP) {
        EndContact(*finger, at);
        if (isPointer) {
            state.pointerFinger.reset();
            Input::PointerUp(at);
        }
    } else {
        MoveContact(*finger, at);
        if (isPointer) Input::SetPointerPosition(at);
    }
}

// The touches of this frame: every finger, or the mouse as the one touch when no finger is down.
void PublishTouches() {
    auto& state = State();
    std::vector<Touch> touches;
    // A finger that ended this frame is still in the list and still hides the mouse. With neither,
    // an empty list is published, which replaces the touches of the frame before.
    if (!state.fingers.empty()) {
        touches.reserve(state.fingers.size());
        for (const auto& finger : state.fingers) touches.push_back(finger.touch);
    } else if (state.mouse) {
        touches.push_back(state.mouse->touch);
    }
    Input::SetTouches(std::move(touches));
}

}  // namespace

// Opens the window and installs the SDL backends for drawing, capture, text, sound and haptics.
// Returns true at once, ignoring the options, when a window is already open. Failing to get a
// display, window or renderer returns false; missing sound or haptics does not.
bool SdlPlatform::Start(const SdlOptions& options) {
    auto& state = State();
    if (state.window) return true;
    // Asks for linear filtering. SDL reads this hint when a texture is created, so it has to be
    // set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Console::Warning(std::string("No display for a window: ") + SDL_GetError());
        return false;
    }
    state.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.windowWidth, options.windowHeight,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!state.window) {
        Console::Warning(std::string("Cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    Uint32 flags = options.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    state.renderer = SDL_CreateRenderer(state.window, -1, flags);
    // When the chosen kind of renderer can't be made, software drawing is tried before giving up.
    if (!state.renderer) state.renderer = SDL_CreateRenderer(state.window, -1, SDL_RENDERER_SOFTWARE);
    if (!state.renderer) {
        Console::Warning(std::string("Cannot draw in the window: ") + SDL_GetError());
        // The window already exists here, so Stop is used to undo it; its checks skip the parts
        // that were not created yet.
        Stop();
        return false;
    }
    SDL_RenderSetLogicalSize(state.renderer, options.logicalWidth, options.logicalHeight);
    state.logicalWidth = options.logicalWidth;
    state.logicalHeight = options.logicalHeight;
    Screen::SetSize(options.logicalWidth, options.logicalHeight);
    // Frames are filled in software at the canvas size and shown scaled, as on any target.
    state.canvas = std::make_unique<SdlWindowCanvas>(state.renderer, options.logicalWidth, options.logicalHeight);
    // Without a working canvas the drawer draws straight to the window's renderer and gets no
    // surface.
    SDL_Renderer* drawing = state.canvas->Ok() ? state.canvas->Renderer() : state.renderer;
    state.drawer = std::make_unique<SdlRenderer>(drawing, state.canvas->Ok() ? state.canvas->Surface() : nullptr);
    // The capture keeps a reference to the drawer, so Stop has to unregister it before the drawer
    // goes.
    CameraCapture::Set(std::make_shared<SdlCameraCapture>(drawing, *state.drawer));
    // Layout measures text with the fonts it is drawn in.
    if (auto measurer = std::make_shared<SdlTextMeasurer>(); measurer->Ok()) TextMeasurer::Set(measurer);
    state.audio = std::make_shared<SdlAudioBackend>();
    // Registered only when the device opened; otherwise the backend set before stays in place.
    if (state.audio->Ok()) AudioBackend::Set(state.audio);
    // Rumbles a haptic device when one is present, else records and logs like the headless one.
    state.haptics = std::make_shared<SdlHapticsBackend>();
    Haptics::Set(state.haptics);
    // Lets SDL send the SDL_TEXTINPUT events that PumpEvents turns into typed text.
    SDL_StartTextInput();
    return true;
}

// Takes down what Start built, users before what they use: the registered backends first, then the
// drawer, the canvas, the renderer and last the window. Contacts are cleared so that a finger held
// during shutdown doesn't reappear after a new Start.
void SdlPlatform::Stop() {
    auto& state = State();
    TextMeasurer::Set(nullptr);
    if (state.audio) {
        AudioBackend::Set(nullptr);
        state.audio.reset();
    }
    if (state.haptics) {
        Haptics::Set(nullptr);
        state.haptics.reset();
    }
    if (state.drawer) CameraCapture::Set(nullptr);
    state.drawer.reset();
    state.canvas.reset();
    if (state.renderer) SDL_DestroyRenderer(state.renderer);
    if (state.window) SDL_DestroyWindow(state.window);
    state.renderer = nullptr;
    state.window = nullptr;
    state.fingers.clear();
    state.mouse.reset();
    state.pointerFinger.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlPlatform::IsStarted() { return State().window != nullptr; }
// Null until Start has succeeded and again after Stop. The pointer belongs to the platform state,
// so it must not be kept across a Stop.
SdlRenderer* SdlPlatform::Renderer() { return State().drawer.get(); }

std::uint32_t SdlPlatform::WindowId() { return State().window ? SDL_GetWindowID(State().window) : 0; }

// Ages the old contacts, applies all waiting events to them, then publishes the touches once, so
// the game sees one settled list per frame. Returns false when the window was asked to close, but
// still handles the rest of the queue.
bool SdlPlatform::PumpEvents() {
    SDL_Event event;
    bool open = true;
    AgeContacts();
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: open = false; break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND: SetPaused(true); break;
            case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: Runtime::SendApplicationFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: Runtime::SendApplicationFocus(false); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN: SetPaused(true); break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN: SetPaused(false); break;
                    default: break;
                }
                break;
            case SDL_MOUSEMOTION:
                // SDL can also report a finger as a mouse. Those copies are skipped, or one finger
                // would count as both a touch and a mouse contact.
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    Vector2 at = CanvasToScreen(event.motion.x, event.motion.y);
                    Input::SetPointerPosition(at);
                    // Only a held primary button has a contact to move; a hovering mouse just
                    // moves the pointer.
                    if (State().mouse && !Finished(*State().mouse)) MoveContact(*State().mouse, at);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (event.button.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry touches
                // Left is 0 and right is 1; the middle button and any further ones all become 2.
                int button = event.button.button == SDL_BUTTON_LEFT ? 0 : event.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                Vector2 at = CanvasToScreen(event.button.x, event.button.y);
                bool down = event.type == SDL_MOUSEBUTTONDOWN;
                if (button == 0) {
                    auto& mouse = State().mouse;
                    if (down) {
                        Input::PointerDown(at);
                        if (!mouse || Finished(*mouse)) {
                            mouse = Contact{};
                            mouse->touch.position = at;
                        }
                    } else {
                        Input::PointerUp(at);
                        if (mouse && !Finished(*mouse)) EndContact(*mouse, at);
                    }
                } else {
                    // Other buttons move the pointer and set their own state but make no touch.
                    Input::SetPointerPosition(at);
                    Input::SetMouseButton(button, down);
                }
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: HandleFinger(event.tfinger, event.type); break;
            case SDL_MOUSEWHEEL: Input::AddScrollDelta({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)}); break;
            case SDL_KEYDOWN:
                // Repeats from a held key are ignored, so holding Delete reports one press until
                // it is released.
                if (!event.key.repeat) HandleKey(event.key, true);
                break;
            case SDL_KEYUP: HandleKey(event.key, false); break;
            case SDL_TEXTINPUT: Input::AddTypedText(event.text.text); break;
            default: break;
        }
    }
    PublishTouches();
    return open;
}

void SdlPlatform::RenderFrame() {
    auto& state = State();
    if (!state.drawer) return;
    state.drawer->DrawFrame();
    state.canvas->Present();
}

// Runs the game loop until a quit is requested or maxFrames frames have been shown, and returns
// how many were. A negative maxFrames means no limit, and 0 starts the runtime but shows nothing.
long SdlPlatform::Run(long maxFrames) {
    using Steady = std::chrono::steady_clock;
    Runtime::Start();
    long frames = 0;
    auto last = Steady::now();
    while (!App::QuitRequested() && (maxFrames < 0 || frames < maxFrames)) {
        // Closing the window only requests the quit; this frame is still run and drawn, and the
        // loop condition ends it afterwards.
        if (!PumpEvents()) App::Quit();
        auto now = Steady::now();
        // The cap sets how often the picture is drawn; the game runs in fixed steps, the first
        // at once rather than after a step has passed.
        float delta = frames == 0 ? Clock::SimulationStep() : std::chrono::duration<float>(now - last).count();
        last = now;
        Runtime::DisplayFrame(delta);
        RenderFrame();
        ++frames;
        int target = App::TargetFrameRate();
        if (target <= 0) target = 60;  // a window never spins faster than the display needs
        // Counted from the start of the frame, so time spent working is not added to the wait: at
        // 60 frames a second a frame lasts about 16.7 ms, and 5 ms of work leaves 11.7 ms of
        // sleep. After a slow frame the moment has passed and it returns at once.
        std::this_thread::sleep_until(now + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(1.0 / target)));
    }
    return frames;
}

// Saves what the drawer holds and returns the path written, or an empty path when nothing is
// started or writing failed. With no file given the name is made from the UTC time to the second,
// so a second shot within the same second replaces the first.
std::filesystem::path SdlPlatform::SaveScreenshot(const std::filesystem::path& file) {
    auto& state = State();
    if (!state.drawer) return {};
    std::filesystem::path target = file;
    if (target.empty()) {
        std::string stamp = DateTime::UtcNow().ToString("yyyyMMdd-HHmmss");
        target = App::DataFolder() / "screenshots" / ("hexguard-" + stamp + ".png");
    }
    return WritePng(target, state.drawer->ReadPixels()) ? target : std::filesystem::path{};
}

}  // namespace engine
