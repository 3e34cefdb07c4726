// WaveDisplay: the match's wave counter ("3 / 20", the number alone in endless and demo play),
// its progress bar that eases towards the share of the wave's enemies killed, and the
// gold-rush banner. The match controller drives it through its wave calls.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/gamedata/Progress/StageMode.h"

namespace engine {
class RectNode;
class SceneObject;
class Slider;
class TextLabel;
}  // namespace engine

class WaveDisplay : public engine::Component {
public:
    // The counter's pop, played by the match interface's scale tween on its element.
    class IScaleTween {
    public:
        virtual ~IScaleTween() = default;
        virtual void Scale() = 0;
    };

    static constexpr const char* WaveSeparator = " / ";
    // The bar snaps to its target once closer than this.
    static constexpr float ProgressTolerance = 0.01f;

    void UpdateMode();
    void UpdateTotalWaves(int totalWaves);
    // 0 marks the first wave (the number becomes 1); any other value counts one wave on.
    void UpdateCurrentWave(int wave);
    void SetGoldRush();
    void UpdateCurrentProgress(float progress);
    // The counter's own interface element, where the wave-reward flights start.
    engine::RectNode* GetRectTransform();
    // The display of the running match, if any.
    static WaveDisplay* Current() { return _current.Get(); }

    int DisplayedWave() const { return _currentWave; }
    int TotalWaves() const { return _totalWaves; }
    float TargetProgress() const { return _targetProgress; }

    void OnWake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- Scene-set values ----
    engine::Ref<engine::TextLabel> _wavesText;
    std::vector<engine::Ref<engine::SceneObject>> _waveTextsDisplay;
    engine::Ref<engine::SceneObject> _scaleTween;  // an object with an IScaleTween
    engine::Ref<engine::Slider> _waveProgressSlider;
    engine::Ref<engine::SceneObject> _goldRushPanel;
    float _fillTime = 0.5f;

private:
    void _RefreshText();
    void _SetBar(float value);

    static inline engine::Ref<WaveDisplay> _current;
    engine::Ref<engine::RectNode> _rectTransform;
    int _totalWaves = 0;
    int _currentWave = 0;
    float _targetProgress = 0.0f;
    StageMode _stageMode = StageMode::Normal;
};
