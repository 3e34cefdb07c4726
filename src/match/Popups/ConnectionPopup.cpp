// The lost-connection notice: when it is due, its countdown on the device clock, the close
// after the connection returns and the give-up message once the time has run out.
#include "src/match/Popups/ConnectionPopup.h"

#include <algorithm>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Rounding.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/TextLabel.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Popups/NetworkReachability.h"
#include "src/services/AnalyticsEvents.h"
#include "src/services/AnalyticsManager.h"

namespace {

// Runs the notice as a small state machine. CheckConnectionStatus opens it when due; Show stamps
// the opening time, pauses the match and freezes the notice until AfterScreenOpen. OnUpdate then
// refreshes the countdown or, past the target time, switches to the final message. If the
// connection returns first, a delayed Hide closes the notice, and OnHide lifts the pause or opens
// it afresh if it is due again.
void ReportLostConnection(bool paused) {
    AnalyticsManager::Custom(AnalyticsEvents::CustomEvent::GameplayLostConnection,
                             GameplayAnalytics::GenerateExtraParameters(
                                 AnalyticsParameters{{std::string(AnalyticsEvents::Key::PauseStatus), paused}}));
}

void SetScale(engine::RectNode* rect, float scale) {
    if (rect) rect->SetLocalScale(engine::Vector3(scale, scale, scale));
}

}  // namespace

bool ConnectionPopup::ShouldShow() {
    return !NetworkReachability::IsReachable() || !engine::App::IsFocused() || LevelManager::IsApplicationPaused();
}

void ConnectionPopup::CheckConnectionStatus() {
    if (_finishedCount || _freeze) return;
    if (!IsOpen()) {
        if (ShouldShow()) Show(true);
        return;
    }
    // While a close is already scheduled, further checks must not schedule a second one. A
    // connection lost again during that delay is picked up by OnHide.
    if (_ResumeShown() || ShouldShow()) return;
    // The time may have run out before OnUpdate noticed: back after 12 s with a target of 10.3 s,
    // the player gets the message, not a close.
    if (_SecondsSinceOpen() > _targetTime) {
        _ShowMessage();
        return;
    }
    _ShowSecondsLeft();
    _SetResumeShown(true);
    CallLater(HideMethod, ResumeDelay);
}

void ConnectionPopup::Show(bool withEffect) {
    _openTime = engine::Clock::DeviceUtcNow();
    if (engine::TextLabel* text = _countDownText.Get()) text->SetText(std::to_string(engine::RoundToIntHalfEven(_targetTime)));
    LevelManager::Pause(true);
    ReportLostConnection(true);
    _finishedCount = false;
    _SetResumeShown(false);
    if (engine::RectNode* message = _messageContent.Get()) message->GetSceneObject()->SetActive(false);
    _messageTimer.reset();
    // Set before the base call, so that an AfterScreenOpen made from within it would still have
    // the last word.
    _freeze = true;
    PopupBase::Show(withEffect);
}

void ConnectionPopup::AfterScreenOpen(bool /*wasOpen*/) {
    _freeze = false;
    _ShowSecondsLeft();
}

void ConnectionPopup::OnUpdate() {
    if (_freeze) return;
    if (!_finishedCount && !_ResumeShown()) {
        if (_SecondsSinceOpen() <= _targetTime)
            _ShowSecondsLeft();
        else
            _ShowMessage();
    }
    // Outside the countdown branch, because _ShowMessage sets _finishedCount and the message still
    // has to grow afterwards.
    if (_messageTimer) _TickMessage(BetterTimer::DeltaTime());
}

void ConnectionPopup::Hide() {
    // A closed notice has no close to wait for: frozen, it would never check again.
    if (!IsOpen()) return;
    // Holds off checks and updates while the notice closes; OnHide releases it.
    _freeze = true;
    if (GetSceneObject()->ActiveSelf()) ReportLostConnection(false);
    PopupBase::Hide();
}

void ConnectionPopup::OnHide() {
    LevelManager::Pause(false);
    _SetResumeShown(false);
    _finishedCount = false;
    _freeze = false;
    // Must come last: Show pauses the match again and sets _freeze, which the lines above would
    // otherwise undo. The new notice counts from the full target time.
    if (ShouldShow()) Show(true);
}

void ConnectionPopup::Button_Continue() { LevelManager::TriggerGiveUp(); }

// A clock difference rather than a sum of frame times, so time that passes without updates counts
// too.
double ConnectionPopup::_SecondsSinceOpen() const { return (engine::Clock::DeviceUtcNow() - _openTime).TotalSeconds(); }

void ConnectionPopup::_ShowSecondsLeft() {
    // With a target of 10.3 s, 3.2 s after opening leaves 7.1 and shows 7.
    const double left = std::max(static_cast<double>(_targetTime) - _SecondsSinceOpen(), 0.0);
    if (engine::TextLabel* text = _countDownText.Get()) text->SetText(std::to_string(engine::RoundToIntHalfEven(left)));
}

void ConnectionPopup::_ShowMessage() {
    // From here on the notice stays whatever the connection does: the player can only give up.
    _finishedCount = true;
    if (engine::TextLabel* text = _countDownText.Get()) text->SetText("0");
    engine::RectNode* message = _messageContent.Get();
    if (message) message->GetSceneObject()->SetActive(true);
    const float effectTime = EffectSettings().EffectTime;
    // Without an effect time the message appears at full size at once; a timer with a goal of zero
    // would make _TickMessage divide by zero.
    if (effectTime <= 0.0f) {
        SetScale(message, 1.0f);
        _messageTimer.reset();
        return;
    }
    SetScale(message, 0.0f);
    _messageTimer = std::make_shared<BetterTimer::GoalTimer>(effectTime);
}

void ConnectionPopup::_TickMessage(float elapsed) {
    _messageTimer->Tick(elapsed);
    const auto& settings = EffectSettings();
    const float goal = _messageTimer->Goal();
    // Capped at 1 so that a long frame ends exactly on the curves' end: with a goal of 0.4 s, 0.1
    // s gives 0.25 and 0.5 s gives 1. That last scale is applied before the timer is dropped.
    const float t = std::min(_messageTimer->GetTime() / goal, 1.0f);
    SetScale(_messageContent.Get(), settings.ScaleCurve.Evaluate(settings.TimeCurve.Evaluate(t)));
    if (t >= 1.0f) _messageTimer.reset();
}

bool ConnectionPopup::_ResumeShown() const { return _resuming; }

void ConnectionPopup::_SetResumeShown(bool shown) {
    // The state lives in its own flag, so the closing logic works even when no indicator is set.
    _resuming = shown;
    if (engine::SceneObject* indicator = _resumeIndicator.Get()) indicator->SetActive(shown);
}

void ConnectionPopup::RegisterMethods(engine::MethodTable& table) {
    Popup::RegisterMethods(table);
    // Registered under the same constant that CheckConnectionStatus passes to CallLater, so the
    // two names cannot drift apart.
    table.Add(std::string(HideMethod), &ConnectionPopup::Hide);
    table.Add("Button_Continue", &ConnectionPopup::Button_Continue);
}

ENGINE_TEMPLATE_FIELDS(ConnectionPopup, fields) {
    fields.Inherit<Popup>()
        .Add("_countDownText", &ConnectionPopup::_countDownText)
        .Add("_messageContent", &ConnectionPopup::_messageContent)
        .Add("_resumeIndicator", &ConnectionPopup::_resumeIndicator)
        .Add("_targetTime", &ConnectionPopup::_targetTime);
}
