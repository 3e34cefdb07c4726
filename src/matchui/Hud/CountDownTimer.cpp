// The match clocks and their label.
#include "src/matchui/Hud/CountDownTimer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/TextLabel.h"
#include "src/core/BetterTimer.h"
#include "src/match/Level/LevelManager.h"

namespace {
// The clocks stand still outside a playing match; the controller is looked up once.
bool MatchPlaying(engine::Ref<LevelManager>& level, bool& searched) {
    // The flag is set whether or not the lookup finds anything, so it is not repeated each frame;
    // a clock that found no controller stands still.
    if (!searched) {
        level = engine::FindAnyOf<LevelManager>(true);
        searched = true;
    }
    return level && LevelManager::IsPlaying();
}
}  // namespace

// The minimum width of two pads but does not cut: 125.7 s gives 2 minutes and 5 seconds, "02:05",
// while 6000 s gives "100:00".
std::string MatchClockText(float seconds) {
    const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    const int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "<mspace=0.6em>%02d:%02d</mspace>", minutes, rest);
    return buffer;
}

// Restarts from the full _countDownTime even after StopTimer, so it never resumes a stopped count.
// The label follows with the next Update that runs.
void CountDownTimer::StartTimer() {
    _elapsedTime = _countDownTime;
    _isRunning = true;
}

void CountDownTimer::ResetTimer() {
    _elapsedTime = 0.0f;
    _Write();
}

void CountDownTimer::_Write() {
    // Below 0 on the last frame the label shows 00:00.
    if (_timerText) _timerText->SetText(MatchClockText(_elapsedTime > 0.0f ? _elapsedTime : 0.0f));
}

void CountDownTimer::Update() {
    if (!_isRunning || !MatchPlaying(_levelManager, _searched)) return;
    _elapsedTime -= BetterTimer::DeltaTime();
    if (_elapsedTime < 0.0f) {
        // Cleared before the callback so that the callback may call StartTimer for another round;
        // clearing it afterwards would stop that new round. The write below then shows the new
        // time.
        _isRunning = false;
        if (OnFinishedCountDown) OnFinishedCountDown();
    }
    _Write();
}

// The running flag is left alone, so a running counter carries on from 00:00.
void TimerCounter::ResetTimer() {
    _elapsedTime = 0.0f;
    _Write();
}

void TimerCounter::_Write() {
    if (_timerText) _timerText->SetText(MatchClockText(_elapsedTime));
}

void TimerCounter::Update() {
    if (!_isRunning || !MatchPlaying(_levelManager, _searched)) return;
    _elapsedTime += BetterTimer::DeltaTime();
    _Write();
}

ENGINE_TEMPLATE_FIELDS(CountDownTimer, fields) {
    fields.Add("_timerText", &CountDownTimer::_timerText).Add("_countDownTime", &CountDownTimer::_countDownTime);
}

ENGINE_TEMPLATE_FIELDS(TimerCounter, fields) { fields.Add("_timerText", &TimerCounter::_timerText); }
