// PauseMenu: the match's pause menu. It opens only while the match plays (in the demo stage
// the pause ends the demo instead), pauses the match while open, carries the sound and
// vibration switches, and restarts or gives up the match.
#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "src/gamedata/Screens/PopupBase.h"
#include "src/match/Level/MatchLinks.h"

class UIToggle;
namespace engine {
class MethodTable;
class TextLabel;
}  // namespace engine

class PauseMenu : public PopupBase, public MatchLinks::IPauseMenu {
public:
    static constexpr std::string_view ScreenName = "popup.pause-menu";
    // The stage line: "Stage [Value]" with the stage's number.
    static constexpr std::string_view StageValueKey = "StageValue";
    static constexpr std::string_view StageValueParameter = "Value";
    // The stage line without a translation.
    static constexpr std::string_view StageFallback = "Stage ";

    std::string AnalyticsScreenName() const override { return std::string(ScreenName); }

    void Show(bool withEffect) override;
    void Hide() override;
    void AfterScreenOpen(bool wasOpen) override;
    void OnHide() override;

    // Bound to the menu's controls.
    void HapticsToggle(bool value);
    void BGMToggle(bool value);
    void SFXToggle(bool value);
    void Button_Restart();
    void Button_GiveUp();

    bool ShouldOpen() const { return _shouldOpen; }
    static void RegisterMethods(engine::MethodTable& table);

    // ---- Scene-set values ----
    engine::Ref<UIToggle> _bgmToggle;
    engine::Ref<UIToggle> _sfxToggle;
    engine::Ref<UIToggle> _vibrationToggle;
    engine::Ref<engine::TextLabel> _txtStage;

    void OnWake() override;

private:
    // Counts the attempt, reports the new start and loads the gameplay scene again.
    static void _Reload();
    bool _shouldOpen = false;
};
