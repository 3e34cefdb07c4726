// The screen base: open state, close button, back key, Show's quest value and the screen views.
#include "src/gamedata/Screens/Screen.h"

#include "engine/core/SceneObject.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Screens/AudioEffects.h"
#include "src/services/AnalyticsManager.h"
#include "src/services/Haptics/HapticsManager.h"

// Ties a screen's open state to its scene object's own active flag, so showing and closing come
// down to switching that flag, and the enable and disable callbacks report the screen views.
bool Screen::IsOpen() const { return GetSceneObject()->ActiveSelf(); }

void Screen::Hide() { _Deactivate(); }

void Screen::_Deactivate() { GetSceneObject()->SetActive(false); }

void Screen::Button_Close() {
    AudioEffects::Button();
    HapticsManager::LightImpact();
    // Virtual, so a popup starts its animated close here while a plain screen is deactivated at
    // once.
    Hide();
}

void Screen::HandleEscape() { Button_Close(); }

void Screen::_ShowScreen() {
    // Counted before activation, so the quest value is already raised when OnEnable reports the
    // view.
    GameData::AddQuestValue(std::string(QUEST_SCREEN_PREFIX) + AnalyticsScreenName(), 1);
    GetSceneObject()->SetActive(true);
}

void Screen::OnEnable() {
    const std::string name = AnalyticsScreenName();
    if (!name.empty()) AnalyticsManager::ScreenView(name, true);
}

void Screen::OnDisable() {
    const std::string name = AnalyticsScreenName();
    if (!name.empty()) AnalyticsManager::ScreenView(name, false);
}
