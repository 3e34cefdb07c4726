// Input state: edges are stamped with the frame that will see them.
#include "engine/ui/Input.h"

#include <utility>

#include "engine/core/Clock.h"

namespace engine {
namespace {

// Keeps all input in one shared state, which the feeding calls write and the reading calls query.
// One-frame events carry the number of the frame that may see them, and readers compare it with
// the clock, so no step has to clear them when a frame ends. Held states, positions and touches
// carry no stamp and read as last fed. The largest 64-bit value marks an event that has not
// happened.
constexpr std::uint64_t kNever = ~std::uint64_t{0};

// Down and up have separate stamps, so a quick click is not lost. Pressed and released during
// frame 9, a button has both stamps at 10 and held false, and frame 10 sees a press and a release.
struct Edges {
    bool held = false;
    std::uint64_t downFrame = kNever;
    std::uint64_t upFrame = kNever;
};

struct InputState {
    Vector2 position{0.0f};
    std::array<Edges, Input::ButtonCount> buttons{};
    std::array<Vector2, Input::ButtonCount> downPositions{};
    std::array<Vector2, Input::ButtonCount> upPositions{};
    std::array<Edges, Input::KeyCount> keys{};
    std::vector<Touch> touches;
    std::string text;
    std::uint64_t textFrame = kNever;
    Vector2 scroll{0.0f};
    std::uint64_t scrollFrame = kNever;
    bool mousePresent = true;
};

InputState& State() {
    static InputState state;
    return state;
}

// Whatever is fed now belongs to the next frame that starts.
std::uint64_t FeedFrame() { return Clock::FrameCount() + 1; }
bool ThisFrame(std::uint64_t frame) { return frame == Clock::FrameCount(); }

bool ValidButton(int button) { return button >= 0 && button < Input::ButtonCount; }
// The enum value is the array index and KeyCount is taken from Space, so Space has to stay the
// last key.
Edges& KeyEdges(KeyId key) { return State().keys[static_cast<std::size_t>(key)]; }

void SetEdges(Edges& edges, bool down) {
    // A repeated "down" for a held key is no new press and leaves the stamp alone.
    if (edges.held == down) return;
    edges.held = down;
    (down ? edges.downFrame : edges.upFrame) = FeedFrame();
}

}  // namespace

Vector2 Input::PointerPosition() { return State().position; }

bool Input::PointerPressed(int button) {
    return ValidButton(button) && ThisFrame(State().buttons[button].downFrame);
}
bool Input::PointerHeld(int button) { return ValidButton(button) && State().buttons[button].held; }
bool Input::PointerReleased(int button) { return ValidButton(button) && ThisFrame(State().buttons[button].upFrame); }

Vector2 Input::MouseDownPosition(int button) {
    return ValidButton(button) ? State().downPositions[button] : State().position;
}
Vector2 Input::MouseUpPosition(int button) {
    return ValidButton(button) ? State().upPositions[button] : State().position;
}

// The old sum stays stored after its frame, but reads as zero.
Vector2 Input::MouseScrollDelta() { return ThisFrame(State().scrollFrame) ? State().scroll : Vector2(0.0f); }

bool Input::MousePresent() { return State().mousePresent; }
void Input::SetMousePresent(bool present) { State().mousePresent = present; }

int Input::TouchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::TouchAt(int index) {
    const auto& touches = State().touches;
    return index >= 0 && index < static_cast<int>(touches.size()) ? touches[static_cast<std::size_t>(index)] : Touch{};
}

bool Input::KeyPressed(KeyId key) { return ThisFrame(KeyEdges(key).downFrame); }
bool Input::KeyHeld(KeyId key) { return KeyEdges(key).held; }
bool Input::KeyReleased(KeyId key) { return ThisFrame(KeyEdges(key).upFrame); }

// The reference points into the shared state, and later feeding changes that string; copy the text
// to keep it.
const std::string& Input::TypedText() {
    static const std::string empty;
    return ThisFrame(State().textFrame) ? State().text : empty;
}

void Input::SetPointerPosition(const Vector2& position) { State().position = position; }

void Input::SetMouseButton(int button, bool down) {
    if (!ValidButton(button)) return;
    auto& state = State();
    // SetEdges makes the same test, but it is needed here first, or a repeated press would
    // overwrite the point where the button really went down.
    if (state.buttons[button].held == down) return;
    (down ? state.downPositions : state.upPositions)[button] = state.position;
    SetEdges(state.buttons[button], down);
}

void Input::PointerDown(const Vector2& position) {
    // The position goes first because SetMouseButton records the current one as the point of the
    // press.
    SetPointerPosition(position);
    SetMouseButton(0, true);
}

void Input::PointerUp(const Vector2& position) {
    SetPointerPosition(position);
    SetMouseButton(0, false);
}

// Replaces the whole list; it stays as it is until the next call, whatever the frame.
void Input::SetTouches(std::vector<Touch> touches) { State().touches = std::move(touches); }

void Input::SetKey(KeyId key, bool down) { SetEdges(KeyEdges(key), down); }

void Input::TapKey(KeyId key) {
    Edges& edges = KeyEdges(key);
    edges.held = false;
    // Both stamps are set directly, since SetEdges would ignore a press of a key already held.
    edges.downFrame = edges.upFrame = FeedFrame();
}

void Input::AddTypedText(std::string_view text) {
    auto& state = State();
    // The first text for a coming frame discards the old text and later pieces are added: "a" and
    // then "b" fed during frame 4 read as "ab" in frame 5.
    if (state.textFrame != FeedFrame()) {
        state.text.clear();
        state.textFrame = FeedFrame();
    }
    state.text.append(text);
}

void Input::AddScrollDelta(const Vector2& delta) {
    auto& state = State();
    // As with typed text, the first delta for a frame starts a new sum and the others add to it.
    if (state.scrollFrame != FeedFrame()) {
        state.scroll = Vector2(0.0f);
        state.scrollFrame = FeedFrame();
    }
    state.scroll += delta;
}

void Input::Reset() { State() = InputState{}; }

}  // namespace engine
