// CountDownTimer and TimerCounter: minute:second labels of match layouts, one counting down to
// an event, one counting up; both only run while the match plays. Game time.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class LevelManager;
namespace engine {
class TextLabel;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

// "<mspace=0.6em>{0:D2}:{1:D2}</mspace>" for whole minutes and seconds of t >= 0.
std::string MatchClockText(float seconds);

class CountDownTimer : public engine::Component {
public:
    void StartTimer();
    void StopTimer() { _isRunning = false; }
    void ResetTimer();
    bool IsRunning() const { return _isRunning; }
    float TimeLeft() const { return _elapsedTime; }

    void Update() override;

    // ---- Scene-set values ----
    engine::Ref<engine::TextLabel> _timerText;
    float _countDownTime = 60.0f;
    std::function<void()> OnFinishedCountDown;

private:
    friend struct engine::TemplateFieldsOf<CountDownTimer>;
    void _Write();

    float _elapsedTime = 0.0f;
    bool _isRunning = false;
    engine::Ref<LevelManager> _levelManager;
    bool _searched = false;
};

class TimerCounter : public engine::Component {
public:
    void StartTimer() { _isRunning = true; }
    void StopTimer() { _isRunning = false; }
    void ResetTimer();
    float Elapsed() const { return _elapsedTime; }

    void Start() override { _isRunning = true; }
    void Update() override;

    // ---- Scene-set values ----
    engine::Ref<engine::TextLabel> _timerText;

private:
    friend struct engine::TemplateFieldsOf<TimerCounter>;
    void _Write();

    float _elapsedTime = 0.0f;
    bool _isRunning = false;
    engine::Ref<LevelManager> _levelManager;
    bool _searched = false;
};
