// The wave counter, its progress bar and the gold-rush banner, and their wave calls.
#include "src/match/Popups/WaveDisplay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "src/core/BetterTimer.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Level/LevelManager.h"

// Connects the match controller to the wave counter through three static hooks in
// LevelManager::WaveCalls, which look up the display held in _current. Start takes over the mode
// and the total once the match is set up; after that the hooks change the number, the banner and
// the target progress. Update moves the bar towards that target frame by frame, and OnDestroy
// takes the hooks down again.
void WaveDisplay::OnWake() {
    _current = this;
    // Plain function pointers, so the calls reach whichever display is current.
    LevelManager::WaveCalls::ShowWave = [](int wave) {
        if (WaveDisplay* display = Current()) display->UpdateCurrentWave(wave);
    };
    LevelManager::WaveCalls::ShowGoldRush = [] {
        if (WaveDisplay* display = Current()) display->SetGoldRush();
    };
    LevelManager::WaveCalls::ShowWaveProgress = [](float progress) {
        if (WaveDisplay* display = Current()) display->UpdateCurrentProgress(progress);
    };
}

void WaveDisplay::Start() {
    // The controller sets the match up when it wakes; the display then takes its mode and total.
    const LevelManager* level = engine::FindAnyOf<LevelManager>(true);
    if (!level || !level->IsSetUp()) return;
    // The mode comes first, because both calls below redraw the text and the mode decides whether
    // the total is part of it.
    UpdateMode();
    UpdateTotalWaves(level->TotalDisplayWaves());
    UpdateCurrentWave(0);
}

void WaveDisplay::OnDestroy() {
    // A display that a newer one has replaced must leave the hooks alone, or it would disconnect
    // its successor.
    if (_current.Get() != this) return;
    _current = nullptr;
    LevelManager::WaveCalls::ShowWave = nullptr;
    LevelManager::WaveCalls::ShowGoldRush = nullptr;
    LevelManager::WaveCalls::ShowWaveProgress = nullptr;
}

void WaveDisplay::UpdateMode() {
    _stageMode = GameData::StageMode_Selected;
    if (_stageMode != StageMode::Preview) return;
    for (auto& object : _waveTextsDisplay)
        if (object) object->SetActive(false);
}

void WaveDisplay::UpdateTotalWaves(int totalWaves) {
    _totalWaves = totalWaves;
    _RefreshText();
}

void WaveDisplay::UpdateCurrentWave(int wave) {
    // The argument's size doesn't matter beyond zero: calls with 0, 5 and 5 show 1, 2 and 3, so a
    // repeated call still counts on.
    _currentWave = wave == 0 ? 1 : _currentWave + 1;
    _RefreshText();
    _SetBar(0.0f);
    if (!_scaleTween || !ABShortcuts::GameplayEffectsOn()) return;
    if (auto* tween = _scaleTween->GetComponent<IScaleTween>()) tween->Scale();
}

void WaveDisplay::SetGoldRush() {
    if (_goldRushPanel) _goldRushPanel->SetActive(true);
}

void WaveDisplay::UpdateCurrentProgress(float progress) {
    _targetProgress = progress;
    // Zero empties the bar at once; any higher target is left for Update to approach.
    if (progress <= 0.0f) _SetBar(0.0f);
}

engine::RectNode* WaveDisplay::GetRectTransform() {
    // Looked up on first use; the cast gives null when the transform is no RectNode, and the next
    // call then tries again.
    if (!_rectTransform) _rectTransform = dynamic_cast<engine::RectNode*>(GetTransform());
    return _rectTransform.Get();
}

void WaveDisplay::Update() {
    engine::Slider* bar = _waveProgressSlider.Get();
    if (!bar || !LevelManager::IsPlaying()) return;
    const float value = bar->Value();
    if (std::abs(value - _targetProgress) < ProgressTolerance) return;
    // Covers a share of the remaining distance: from 0.2 towards 0.6 with _fillTime 0.5 and a
    // frame of 0.02 s, the share is 0.01 and the bar reaches 0.204. A larger _fillTime thus fills
    // faster, and the clamp keeps a long frame from overshooting.
    bar->SetValue(value + (_targetProgress - value) * std::clamp(_fillTime * BetterTimer::DeltaTime(), 0.0f, 1.0f));
}

void WaveDisplay::_RefreshText() {
    if (engine::TextLabel* text = _wavesText.Get()) {
        std::string shown = std::to_string(_currentWave);
        if (_stageMode != StageMode::Endless && _stageMode != StageMode::Preview)
            shown += WaveSeparator + std::to_string(_totalWaves);
        text->SetText(shown);
    }
    // Each redraw hides the banner, so SetGoldRush has to come after the wave's own update.
    if (_goldRushPanel) _goldRushPanel->SetActive(false);
}

void WaveDisplay::_SetBar(float value) {
    if (engine::Slider* bar = _waveProgressSlider.Get()) bar->SetValue(value);
}

ENGINE_TEMPLATE_FIELDS(WaveDisplay, fields) {
    fields.Add("_wavesText", &WaveDisplay::_wavesText)
        .Add("_waveTextsDisplay", &WaveDisplay::_waveTextsDisplay)
        .Add("_scaleTween", &WaveDisplay::_scaleTween)
        .Add("_waveProgressSlider", &WaveDisplay::_waveProgressSlider)
        .Add("_goldRushPanel", &WaveDisplay::_goldRushPanel)
        .Add("_fillTime", &WaveDisplay::_fillTime);
}
