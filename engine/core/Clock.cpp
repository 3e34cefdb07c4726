// Frame clock state, written by the runtime's main loop.
#include "engine/core/Clock.h"

#include "engine/text/DateTime.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace engine {
namespace {

// Holds the frame clock's single state and the steps that advance it. _BeginFrame adds a frame's
// time to the totals; then, while _FixedStepDue says so, each physics step is bracketed by
// _BeginFixedStep and _EndFixedStep, which swap the frame delta for the step length and back. Real
// time runs apart from this, as the real clock's reading less a start offset. Only the published
// time is atomic, for readers on other threads.
struct ClockState {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float smoothDelta = 0.0f;
    float fixedDelta = 0.02f;
    float maximumDelta = 1.0f / 3.0f;
    float timeScale = 1.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double startReal = 0.0;
    std::uint64_t frameCount = 0;
    bool inFixed = false;
    float savedDelta = 0.0f;
    std::atomic<double> published{0.0};
    std::shared_ptr<IRealClock> realClock = std::make_shared<SteadyClock>();
};

ClockState& State() {
    static ClockState clock;
    return clock;
}

}  // namespace

double SteadyClock::Seconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

float Clock::DeltaTime() { return State().delta; }
float Clock::UnscaledDeltaTime() { return State().unscaledDelta; }
float Clock::SmoothedDeltaTime() { return State().smoothDelta; }
float Clock::FixedDeltaTime() { return State().fixedDelta; }
// The floor keeps the step above zero; with a zero step, _FixedStepDue would stay true forever.
void Clock::SetFixedDeltaTime(float seconds) { State().fixedDelta = std::max(seconds, 0.0001f); }
float Clock::MaximumDeltaTime() { return State().maximumDelta; }
// The cap is never set below one physics step.
void Clock::SetMaximumDeltaTime(float seconds) { State().maximumDelta = std::max(seconds, State().fixedDelta); }
float Clock::TimeScale() { return State().timeScale; }
void Clock::SetTimeScale(float scale) { State().timeScale = std::max(scale, 0.0f); }
double Clock::ElapsedTime() { return State().time; }
double Clock::UnscaledTime() { return State().unscaledTime; }
double Clock::FixedTime() { return State().fixedTime; }
double Clock::RealSeconds() { return State().realClock->Seconds() - State().startReal; }
std::uint64_t Clock::FrameCount() { return State().frameCount; }
bool Clock::InPhysicsStep() { return State().inFixed; }
double Clock::PublishedTime() { return State().published.load(std::memory_order_acquire); }

std::shared_ptr<IRealClock> Clock::SetRealClock(std::shared_ptr<IRealClock> clock) {
    auto& state = State();
    // Elapsed time must be read before the old clock is moved out. If 5 s have passed and the new
    // clock reads 0, the start becomes -5 and RealSeconds still gives 5.
    double elapsed = RealSeconds();
    auto previous = std::move(state.realClock);
    state.realClock = clock ? std::move(clock) : std::make_shared<SteadyClock>();
    state.startReal = state.realClock->Seconds() - elapsed;
    return previous;
}

DateTime Clock::DeviceNow() { return DateTime::Now(); }
DateTime Clock::DeviceUtcNow() { return DateTime::UtcNow(); }

IRealClock& Clock::RealClock() { return *State().realClock; }

// Starts a new run from frame zero with default settings. The installed real clock stays, and its
// current reading becomes the new zero.
void Clock::_Reset() {
    auto& state = State();
    state.delta = state.unscaledDelta = state.smoothDelta = 0.0f;
    state.fixedDelta = 0.02f;
    state.maximumDelta = 1.0f / 3.0f;
    state.timeScale = 1.0f;
    state.time = state.unscaledTime = state.fixedTime = 0.0;
    state.frameCount = 0;
    state.inFixed = false;
    state.published = 0.0;
    state.startReal = state.realClock->Seconds();
}

void Clock::_BeginFrame(float unscaledDelta) {
    auto& state = State();
    // A negative length counts as zero, so the time totals never run backwards.
    unscaledDelta = std::max(unscaledDelta, 0.0f);
    ++state.frameCount;
    state.unscaledDelta = unscaledDelta;
    // The cap applies before the scale. A 0.5 s frame under the default cap adds about 0.333 s of
    // game time at scale 1, while unscaled time still gains the full 0.5 s.
    state.delta = std::min(unscaledDelta, state.maximumDelta) * state.timeScale;
    // The first frame seeds the smoothing; later ones move a fifth of the way.
    state.smoothDelta = state.frameCount == 1 ? state.delta : state.smoothDelta + 0.2f * (state.delta - state.smoothDelta);
    state.time += state.delta;
    state.unscaledTime += unscaledDelta;
    state.published.store(state.time, std::memory_order_release);
}

bool Clock::_FixedStepDue() {
    auto& state = State();
    // The small tolerance keeps a step from slipping to the next frame through rounding in the
    // sums. With 0.02 s steps and game time at 0.05, two steps run and the remaining 0.01 s waits.
    return state.fixedTime + state.fixedDelta <= state.time + 1e-9;
}

void Clock::_BeginFixedStep() {
    auto& state = State();
    state.fixedTime += state.fixedDelta;
    // The frame's delta is saved before being overwritten, so each begin needs its matching end
    // before the next begin.
    state.savedDelta = state.delta;
    state.delta = state.fixedDelta;
    state.inFixed = true;
}

void Clock::_EndFixedStep() {
    auto& state = State();
    state.delta = state.savedDelta;
    state.inFixed = false;
}

}  // namespace engine
