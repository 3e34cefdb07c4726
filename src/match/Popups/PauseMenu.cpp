// The pause menu's opening rules, switches, restart and give-up.
#include "src/match/Popups/PauseMenu.h"

#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Scene.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/TextLabel.h"
#include "src/core/TextHelpers.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/gamedata/Design/Levels/LevelData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Screens/AudioEffects.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/match/Level/GameplayScene.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/services/AdsManager.h"
#include "src/services/AnalyticsEvents.h"
#include "src/services/AnalyticsManager.h"
#include "src/services/Haptics/HapticsManager.h"
#include "src/services/LevelLoader.h"
#include "src/services/SettingsManager.h"
#include "src/services/TranslationsService.h"
#include "src/services/UI/UIToggle.h"

namespace {

// Governs the life of the pause menu, from the request to open it to resuming, restarting or
// losing the match. Show checks that the match is playing and fills the controls; AfterScreenOpen
// then pauses the match, and OnHide either resumes it or opens the menu again. The flag
// _shouldOpen links these steps: Show sets it, Hide clears it, and OnHide reads it once closing is
// done. The switches write straight to SettingsManager, while a restart goes through _Reload,
// directly or after an interstitial.
void ButtonFeedback() {
    AudioEffects::Button();
    HapticsManager::LightImpact();
}

// One event serves both directions; the PauseStatus value tells a pause (true) from a resume
// (false).
void ReportPaused(bool paused) {
    AnalyticsManager::Custom(AnalyticsEvents::CustomEvent::GameplayPaused,
                             GameplayAnalytics::GenerateExtraParameters(
                                 AnalyticsParameters{{std::string(AnalyticsEvents::Key::PauseStatus), paused}}));
}

}  // namespace

void PauseMenu::OnWake() {
    // The switches report the player's changes; OverrideValue in Show raises nothing.
    if (UIToggle* toggle = _bgmToggle.Get()) toggle->ValueChanged().AddListener([this](bool v) { BGMToggle(v); });
    if (UIToggle* toggle = _sfxToggle.Get()) toggle->ValueChanged().AddListener([this](bool v) { SFXToggle(v); });
    if (UIToggle* toggle = _vibrationToggle.Get())
        toggle->ValueChanged().AddListener([this](bool v) { HapticsToggle(v); });
}

void PauseMenu::Show(bool withEffect) {
    if (!LevelManager::IsPlaying()) return;
    if (GameData::StageMode_Selected == StageMode::Preview) {
        // The demo stage has no menu: pausing it ends the demo as a loss.
        LevelManager::Pause(true);
        // Missing level data is tolerated: the end screen is then given 0 waves.
        const auto level = LevelManager::GetLevelData();
        const int waves = level ? static_cast<int>(level->Waves.size()) : 0;
        // Stage and wave are passed one higher than stored, so stage 4 and wave 0 go out as 5 and
        // 1. The last argument asks the screen to skip its delay.
        MatchSeams::ShowEndLevelScreen(false, GameData::Stage_Selected() + 1, LevelManager::CurrentWave() + 1, waves,
                                       LevelManager::Loops(), true);
        // Leaves before _shouldOpen is set, so a later OnHide can't take the demo's pause for a
        // request to open the menu.
        return;
    }
    _shouldOpen = true;
    ButtonFeedback();
    // The settings are read at each opening, so the switches also show changes made elsewhere
    // since the last one.
    if (UIToggle* toggle = _bgmToggle.Get()) toggle->OverrideValue(SettingsManager::Sound_Background());
    if (UIToggle* toggle = _sfxToggle.Get()) toggle->OverrideValue(SettingsManager::Sound_SFX());
    if (UIToggle* toggle = _vibrationToggle.Get()) toggle->OverrideValue(SettingsManager::Haptics());
    if (engine::TextLabel* text = _txtStage.Get()) {
        const std::string number = TextHelpers::NumberToText(GameData::Stage_Selected() + 1);
        const std::vector<ParameterPair> values{{std::string(StageValueParameter), number}};
        const std::string translated = TranslationsService::GetValue(StageValueKey, values);
        // With a stored stage of 4 and no translation, the line reads "Stage 5".
        text->SetText(translated.empty() ? std::string(StageFallback) + number : translated);
    }
    PopupBase::Show(withEffect);
}

void PauseMenu::AfterScreenOpen(bool /*wasOpen*/) {
    LevelManager::Pause(true);
    ReportPaused(true);
}

void PauseMenu::Hide() {
    // Cleared before the base class closes the popup: an OnHide raised from inside that call would
    // otherwise still see true and open the menu again.
    _shouldOpen = false;
    PopupBase::Hide();
}

void PauseMenu::OnHide() {
    ReportPaused(false);
    // A request to open that came while the menu was closing opens it again.
    if (_shouldOpen)
        Show(true);
    else
        LevelManager::Pause(false);
}

void PauseMenu::HapticsToggle(bool value) {
    // Stored before the feedback, so the button's own vibration already falls under the new
    // setting.
    SettingsManager::SetHaptics(value);
    ButtonFeedback();
}

void PauseMenu::BGMToggle(bool value) {
    SettingsManager::SetSound_Background(value);
    ButtonFeedback();
}

void PauseMenu::SFXToggle(bool value) {
    SettingsManager::SetSound_SFX(value);
    ButtonFeedback();
}

void PauseMenu::Button_Restart() {
    ButtonFeedback();
    using namespace AnalyticsEvents;
    const AnalyticsParameters reason{{std::string(Key::Reason), std::string(FalkrimReason::Restart)}};
    const int stage = GameData::Stage_Selected();
    // A restart is reported as a give-up, and only the extra reason marks it as a restart. The
    // stage goes out as stored, the wave one higher.
    AnalyticsManager::StageFailed(stage, LevelManager::CurrentWave() + 1, Reason::GiveUp,
                                  GameplayAnalytics::GenerateExtraParameters(reason));
    AnalyticsManager::LevelFailed(stage, Reason::GiveUp, GameplayAnalytics::GenerateExtraParameters(reason));
    // When ShowInterstitial returns true, the reload is left to the callback; reloading here as
    // well would count the attempt twice. When no ad is due or it returns false, the reload
    // follows at once.
    if (ABShortcuts::ShouldShowInter(ABShortcuts::InterPlacement::LevelReset) &&
        AdsManager::ShowInterstitial(AnalyticsEvents::Interstitial::RestartLevel, &PauseMenu::_Reload))
        return;
    _Reload();
}

void PauseMenu::_Reload() {
    // Counted before the start is reported, so whatever that report reads from the progress store
    // includes the new attempt.
    GameData::SetTotalAttempts(GameData::TotalAttempts() + 1);
    MatchSeams::StageStartAnalyticsEvent(false);
    if (MatchSeams::BootControllerExists()) {
        LevelLoader::LoadLevel(GameplayScene::BuildIndex);
        return;
    }
    // Without the boot controller the active scene itself is loaded again, which also works when
    // the match scene was started on its own.
    if (engine::Scene* active = engine::Scenes::ActiveScene()) engine::Scenes::LoadScene(active->BuildIndex());
}

void PauseMenu::Button_GiveUp() {
    ButtonFeedback();
    // Hide clears _shouldOpen, so the closing menu resumes through OnHide instead of opening
    // again.
    Hide();
    LevelManager::Lose();
}

void PauseMenu::RegisterMethods(engine::MethodTable& table) {
    // Adds the inherited entries first; the strings below are separate from the C++ names and
    // don't follow a rename.
    Popup::RegisterMethods(table);
    table.Add("Show", &PauseMenu::Show);
    table.Add("Hide", &PauseMenu::Hide);
    table.Add("HapticsToggle", &PauseMenu::HapticsToggle);
    table.Add("BGMToggle", &PauseMenu::BGMToggle);
    table.Add("SFXToggle", &PauseMenu::SFXToggle);
    table.Add("Button_Restart", &PauseMenu::Button_Restart);
    table.Add("Button_GiveUp", &PauseMenu::Button_GiveUp);
}

ENGINE_TEMPLATE_FIELDS(PauseMenu, fields) {
    fields.Inherit<Popup>()
        .Add("_bgmToggle", &PauseMenu::_bgmToggle)
        .Add("_sfxToggle", &PauseMenu::_sfxToggle)
        .Add("_vibrationToggle", &PauseMenu::_vibrationToggle)
        .Add("_txtStage", &PauseMenu::_txtStage);
}
