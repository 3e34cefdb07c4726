// GridCellAnimator: the entrance of one board cell. The cell's colour sprite and content start
// hidden; the entrance grows and slides the cell, fades its sprite in from a start colour and
// then pops its content in. Game time, as the tween package steps.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"

class SpriteColorController;
namespace engine {
class Transform;
}

class GridCellAnimator : public engine::Component {
public:
    // The first time the match is known with the effects on: hides the colour sprite's object
    // and the content; after that it does nothing.
    void Init();
    void PlayEntranceAnimation();
    bool IsPlaying() const;

    void OnWake() override;
    void Start() override;
    void Update() override;

    // ---- Scene-set values ----
    float _scaleDuration = 0.5f;
    float _scaleFactor = 1.2f;
    engine::Curve _scaleCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float _fadeDuration = 0.5f;
    engine::Ref<SpriteColorController> _spriteColorController;
    engine::Curve _fadeCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Color _startColor = engine::Color::White;
    float _positionDuration = 0.5f;
    engine::Vector3 _positionOffset{0.0f};
    engine::Curve _positionCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Ref<engine::Transform> _parentContent;
    float _delayEnableContent = 0.5f;
    float _contentScaleDuration = 0.5f;
    float _contentStartScale = 1.2f;
    engine::Curve _contentScaleCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

private:
    // One running value between 0 and 1 along its ease.
    struct Track {
        bool running = false;
        float elapsed = 0.0f;
        float duration = 0.0f;
        void Begin(float seconds) { running = true, elapsed = 0.0f, duration = seconds; }
        // The eased value after this step; ends the track at its last step.
        float Step(float delta, const engine::Curve& ease);
    };
    void _ShowContent();

    Track _scale, _position, _fade, _content;
    engine::Vector3 _scaleFrom{1.0f}, _scaleTo{1.0f}, _positionFrom{0.0f}, _positionTo{0.0f};
    engine::Vector3 _contentFrom{1.0f}, _contentTo{1.0f};
    bool _contentPending = false;
    float _contentDelay = 0.0f;
    bool _isInitialized = false;
};
