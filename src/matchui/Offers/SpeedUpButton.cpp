// The double-speed button, its second-place activator and its touch-down press.
#include "src/matchui/Offers/SpeedUpButton.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextLabel.h"
#include "src/core/BetterTimer.h"
#include "src/core/Input/ClickInput.h"
#include "src/gamedata/ABTests/ABRef.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/match/Level/LevelManager.h"
#include "src/matchui/Tweens/ButtonScaler.h"
#include "src/services/Mobile/GameManager.h"
#include "src/services/Sequencer/EasySequencer.h"

namespace {

// Runs the double-speed control in three cooperating parts. SpeedUpButton reads its place and mode
// from the A/B entry on Start, and every later change of speed ends in the level manager, with the
// label redrawn from the same flag. The activator waits for an entry that names the second place,
// then swaps the two scene objects and has the lower button adopt the speed already running. The
// touch-down component raycasts the pointer itself and calls the button's press, while the end of
// a hold is noticed separately in SpeedUpButton's own Update.
int ReadInt(const ABParameters& entry, std::string_view name) {
    const ABValue* value = entry.Find(name);
    if (!value) return 0;
    return ABParameters::ParseInt(ABParameters::ValueText(*value)).value_or(0);
}

}  // namespace

// Mode is the switch and ButtonMode the kind of press. Position 2, Mode 1, ButtonMode 2 gives
// place 2 with Toggle; the same entry with Mode 0 keeps place 2 but leaves the mode at None, so
// Start hides the button.
SpeedUpButton::Placement SpeedUpButton::ReadPlacement(const ABParameters& doubleSpeed) {
    if (!doubleSpeed.IsEnabled) return {};
    Placement placement;
    placement.position = ReadInt(doubleSpeed, PositionName);
    if (ReadInt(doubleSpeed, ModeName) > 0)
        placement.mode = static_cast<ButtonMode>(ReadInt(doubleSpeed, ButtonModeName));
    return placement;
}

// Uses the scene-set manager if there is one, otherwise searches on first need and keeps the
// result. It can still return null, so callers check it.
LevelManager* SpeedUpButton::_Level() {
    if (!_levelManager) _levelManager = engine::FindAnyOf<LevelManager>(true);
    return _levelManager.Get();
}

void SpeedUpButton::Start() {
    if (!Mobile::GameManager::IsLoaded()) {
        if (_button) _button->SetActive(false);
        return;
    }
    const Placement placement = ReadPlacement(ABRef::DoubleSpeed());
    _buttonMode = placement.mode;
    // Each button compares the entry's place with its own _positionId, so a button set up for
    // another place hides itself.
    if (_buttonMode != ButtonMode::None && placement.position == _positionId) {
        if (_button) _button->SetActive(true);
        _isSpeedUp = false;
        if (_speedUpIndicator) _speedUpIndicator->SetActive(false);
        _ShowSpeed();
    } else if (_button) {
        _button->SetActive(false);
    }
}

void SpeedUpButton::Update() {
    // A release anywhere ends a hold, not just one over the button. In Toggle mode the release is
    // ignored and the speed stays.
    if (_isSpeedUp && _buttonMode == ButtonMode::Hold && ClickInput::IsUp()) _ToggleSpeedUp(false);
}

void SpeedUpButton::ToggleSpeedUpButton() {
    if (_buttonMode == ButtonMode::Hold)
        _ToggleSpeedUp(true);
    else if (_buttonMode == ButtonMode::Toggle)
        _ToggleSpeedUp(!_isSpeedUp);
}

void SpeedUpButton::ForceOff() { _ToggleSpeedUp(false); }

// Pausing remembers the current state before switching off, because _ToggleSpeedUp overwrites
// _isSpeedUp. At x2, Pause(true) stores true and drops to x1, and Pause(false) brings x2 back.
void SpeedUpButton::Pause(bool pause) {
    if (pause) {
        _currentStatus = _isSpeedUp;
        _ToggleSpeedUp(false);
    } else {
        _ToggleSpeedUp(_currentStatus);
    }
}

void SpeedUpButton::SetSpeed(bool toggle) { _ToggleSpeedUp(toggle); }

void SpeedUpButton::RefreshData() {
    // The running time scale decides here, not this button's own flag: 2.0 reads as on, 1.0 as
    // off. _currentStatus follows too, so that a later Pause(false) does not bring back an
    // outdated state.
    _currentStatus = _isSpeedUp = BetterTimer::Timescale > 1.0f;
    if (LevelManager* level = _Level()) level->SetSpeedUp(_isSpeedUp);
    _ShowSpeed();
    if (_speedUpIndicator && ABShortcuts::GameplayEffectsOn()) _speedUpIndicator->SetActive(false);
}

void SpeedUpButton::_ToggleSpeedUp(bool on) {
    _isSpeedUp = on;
    if (LevelManager* level = _Level())
        level->SetSpeedUp(on);
    else
        BetterTimer::Timescale = 1.0f;  // no match to speed up
    _ShowSpeed();
    if (_speedUpIndicator && ABShortcuts::GameplayEffectsOn()) _speedUpIndicator->SetActive(false);
}

void SpeedUpButton::_ShowSpeed() {
    if (_speedText) _speedText->SetText(_isSpeedUp ? SpeedUpText : NormalSpeedText);
}

// ---- Activator ----

void SpeedUpButtonActivator::Start() {
    if (Mobile::GameManager::IsLoaded()) Activate(ABRef::DoubleSpeed());
}

void SpeedUpButtonActivator::Activate(const ABParameters& entry) {
    if (!entry.IsEnabled || ReadInt(entry, SpeedUpButton::PositionName) != SecondPosition) return;
    _activeTime = -1.0f;
    if (const ABValue* value = entry.Find(ActiveTimeName))
        _activeTime = ABParameters::ParseFloat(ABParameters::ValueText(*value)).value_or(-1.0f);
    _isOn = true;
}

void SpeedUpButtonActivator::Update() {
    if (!_isOn || !_buttonTop || !_buttonBottom) return;
    // True just for the frame of the swap, while the top object still shows. The lower button is
    // brought up to date before it is activated below.
    if (_buttonTop->ActiveSelf() && !_buttonBottom->ActiveSelf()) {
        if (auto* sequencer = _buttonBottom->GetComponent<EasySequencer>()) sequencer->ClearStartDelay();
        if (auto* button = _buttonBottom->ComponentInChildren<SpeedUpButton>(true)) button->RefreshData();
    }
    _buttonTop->SetActive(false);
    _buttonBottom->SetActive(true);
}

// ---- Touch-down press ----

void SpeedButton_iOS_Is_A_Bitch::Update() {
    // _isDown marks a press that began on this graphic, so a release that started elsewhere does
    // not reach the scaler.
    if (ClickInput::IsDown() && !_isDown) {
        if (engine::EventSystem* events = engine::EventSystem::Current()) {
            static std::vector<engine::PointerHit> hits;  // reused: the match allocates nothing per frame
            hits.clear();
            events->RaycastAll(ClickInput::GetClickPosition(), hits);
            for (const auto& hit : hits) {
                // The graphic counts wherever it stands in the hit list, not just in first place.
                // The break keeps one touch from pressing twice, which in Toggle mode would cancel
                // itself.
                if (hit.sceneObject.Get() != GetSceneObject()) continue;
                if (_speedUpButton) _speedUpButton->ToggleSpeedUpButton();
                if (_buttonScaler) _buttonScaler->OnPointerDownEvent();
                _isDown = true;
                break;
            }
        }
    }
    // Checked after the press, so a tap that goes down and up within one frame still gets both
    // scaler events.
    if (_isDown && ClickInput::IsUp()) {
        _isDown = false;
        if (_buttonScaler) _buttonScaler->OnPointerUpEvent();
    }
}

// _buttonMode is not listed, as its value comes from the A/B entry in Start.
ENGINE_TEMPLATE_FIELDS(SpeedUpButton, fields) {
    fields.Add("_levelManager", &SpeedUpButton::_levelManager)
        .Add("_speedUpIndicator", &SpeedUpButton::_speedUpIndicator)
        .Add("_speedText", &SpeedUpButton::_speedText)
        .Add("_button", &SpeedUpButton::_button)
        .Add("_positionId", &SpeedUpButton::_positionId);
}

ENGINE_TEMPLATE_FIELDS(SpeedUpButtonActivator, fields) {
    fields.Add("_buttonTop", &SpeedUpButtonActivator::_buttonTop)
        .Add("_buttonBottom", &SpeedUpButtonActivator::_buttonBottom);
}

ENGINE_TEMPLATE_FIELDS(SpeedButton_iOS_Is_A_Bitch, fields) {
    fields.Add("_speedUpButton", &SpeedButton_iOS_Is_A_Bitch::_speedUpButton)
        .Add("_buttonScaler", &SpeedButton_iOS_Is_A_Bitch::_buttonScaler);
}
