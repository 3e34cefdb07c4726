// ConnectionPopup: the PvP lost-connection notice. While the network is unreachable, the game
// unfocused or the application paused, it pauses the match and counts down on the device
// clock; it closes 2 s after the connection returns, and once the countdown has run out only
// giving up remains.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/text/DateTime.h"
#include "src/core/BetterTimer.h"
#include "src/gamedata/Screens/PopupBase.h"
#include "src/match/Level/MatchLinks.h"

namespace engine {
class MethodTable;
class RectNode;
class SceneObject;
class TextLabel;
}  // namespace engine

class ConnectionPopup : public PopupBase, public MatchLinks::IConnectionPopup {
public:
    static constexpr std::string_view ScreenName = "popup.lostconnection";
    // The delayed call that closes the notice after the connection came back.
    static constexpr std::string_view HideMethod = "Hide";
    static constexpr float ResumeDelay = 2.0f;

    std::string AnalyticsScreenName() const override { return std::string(ScreenName); }

    void CheckConnectionStatus() override;
    void Show(bool withEffect) override;
    void Hide() override;
    void AfterScreenOpen(bool wasOpen) override;
    void OnUpdate() override;
    void OnHide() override;
    // Bound to the give-up control of the message.
    void Button_Continue();

    // The notice is due: no network, the game not focused, or an application pause.
    static bool ShouldShow();
    bool FinishedCount() const { return _finishedCount; }
    bool Frozen() const { return _freeze; }
    static void RegisterMethods(engine::MethodTable& table);

    // ---- Scene-set values ----
    engine::Ref<engine::TextLabel> _countDownText;
    engine::Ref<engine::RectNode> _messageContent;
    engine::Ref<engine::SceneObject> _resumeIndicator;
    float _targetTime = 10.3f;

private:
    double _SecondsSinceOpen() const;
    // Shows the seconds left, rounded half to even and never below 0.
    void _ShowSecondsLeft();
    void _ShowMessage();
    void _TickMessage(float elapsed);
    bool _ResumeShown() const;
    void _SetResumeShown(bool shown);

    std::shared_ptr<BetterTimer::GoalTimer> _messageTimer;
    engine::DateTime _openTime;
    bool _finishedCount = false;
    bool _freeze = false;
    bool _resuming = false;  // the resume indicator is shown: the notice is closing
};
