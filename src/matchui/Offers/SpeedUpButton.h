// SpeedUpButton: the match's double-speed control. The built-in A/B entry "DoubleSpeed" says
// whether it shows, at which of the two places, and whether it is held or toggled; the speed
// itself is the match controller's game-speed factor. SpeedUpButtonActivator moves the button
// to the second place, and SpeedButton_iOS_Is_A_Bitch presses it on touch-down.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/match/Level/MatchLinks.h"
#include "src/services/ABParameters.h"

class ButtonScaler;
class LevelManager;
namespace engine {
class SceneObject;
class TextLabel;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class SpeedUpButton : public engine::Component, public MatchLinks::ISpeedUpButton {
public:
    enum class ButtonMode : int { None = 0, Hold = 1, Toggle = 2 };

    static constexpr const char* SpeedUpText = "x2";
    static constexpr const char* NormalSpeedText = "x1";
    static constexpr const char* PositionName = "Position";
    static constexpr const char* ModeName = "Mode";
    static constexpr const char* ButtonModeName = "ButtonMode";

    // Where the entry puts the button (0 = nowhere) and how it reacts; a value that is missing
    // or does not parse reads as 0.
    struct Placement {
        int position = 0;
        ButtonMode mode = ButtonMode::None;
    };
    static Placement ReadPlacement(const ABParameters& doubleSpeed);

    // The button's press: Hold switches on until the press ends, Toggle flips.
    void ToggleSpeedUpButton();
    // The revive offer switches double speed off.
    void ForceOff();
    void Pause(bool pause) override;
    void SetSpeed(bool toggle) override;
    // Takes the state from the running game speed (after the button moved places).
    void RefreshData();

    bool IsSpeedUp() const { return _isSpeedUp; }
    ButtonMode Mode() const { return _buttonMode; }

    void Start() override;
    void Update() override;

    // ---- Scene-set values ----
    engine::Ref<LevelManager> _levelManager;
    engine::Ref<engine::SceneObject> _speedUpIndicator;
    engine::Ref<engine::TextLabel> _speedText;
    engine::Ref<engine::SceneObject> _button;
    int _positionId = 1;
    // The mode the entry gave; scene controls and tests may set it after the first frame.
    ButtonMode _buttonMode = ButtonMode::None;

private:
    friend struct engine::TemplateFieldsOf<SpeedUpButton>;

    void _ToggleSpeedUp(bool on);
    void _ShowSpeed();
    LevelManager* _Level();

    bool _isSpeedUp = false;
    bool _currentStatus = false;
};

// Swaps the placeholder at the top for the button below once the entry puts the button at the
// second place.
class SpeedUpButtonActivator : public engine::Component {
public:
    static constexpr const char* ActiveTimeName = "ActiveTime";
    static constexpr int SecondPosition = 2;

    bool IsOn() const { return _isOn; }
    float ActiveTime() const { return _activeTime; }
    // Switches on when the entry puts the button at the second place (the first frame's step).
    void Activate(const ABParameters& doubleSpeed);

    void Start() override;
    void Update() override;

    // ---- Scene-set values ----
    engine::Ref<engine::SceneObject> _buttonTop;
    engine::Ref<engine::SceneObject> _buttonBottom;  // holds the SpeedUpButton

private:
    friend struct engine::TemplateFieldsOf<SpeedUpButtonActivator>;

    float _activeTime = -1.0f;  // read from the entry; nothing uses it yet
    bool _isOn = false;
};

// On the button's graphic: presses the button as the pointer goes down on it rather than on
// release, so that a hold starts at once.
class SpeedButton_iOS_Is_A_Bitch : public engine::Component {
public:
    void Update() override;

    // ---- Scene-set values ----
    engine::Ref<SpeedUpButton> _speedUpButton;
    engine::Ref<ButtonScaler> _buttonScaler;

private:
    friend struct engine::TemplateFieldsOf<SpeedButton_iOS_Is_A_Bitch>;

    bool _isDown = false;
};
