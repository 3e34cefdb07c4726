// The entrance of one board cell.
#include "src/matchui/BoardEffects/GridCellAnimator.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/CurveJson.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterTimer.h"
#include "src/matchui/BoardEffects/BoardEffectsGate.h"
#include "src/matchui/BoardEffects/SpriteColorController.h"

// Animates the cell with independent tracks: Update steps each running one and uses the eased
// value to blend between stored ends. Init hides sprite and content once; PlayEntranceAnimation
// calls it, takes the current transform as the start and begins scale, position and fade. The
// content waits out its own delay before _ShowContent begins the last track. A step 0.25 s into a
// 0.5 s track evaluates the ease at 0.5, a duration of 0 goes straight to 1, and the final step
// still returns the ease at 1.
float GridCellAnimator::Track::Step(float delta, const engine::Curve& ease) {
    elapsed += delta;
    const float t = duration > 0.0f ? std::min(elapsed / duration, 1.0f) : 1.0f;
    if (t >= 1.0f) running = false;
    return ease.Evaluate(t);
}

void GridCellAnimator::OnWake() { Init(); }
void GridCellAnimator::Start() { Init(); }

void GridCellAnimator::Init() {
    // The flag is set only once the gate is open, so a call made too early changes nothing and a
    // later one can still hide the parts.
    if (_isInitialized || !BoardEffectsGate::EffectsOn()) return;
    _isInitialized = true;
    if (SpriteColorController* sprite = _spriteColorController.Get()) {
        sprite->Init();
        sprite->GetSceneObject()->SetActive(false);
    }
    if (engine::Transform* content = _parentContent.Get()) content->GetSceneObject()->SetActive(false);
}

bool GridCellAnimator::IsPlaying() const {
    // The pending flag counts too: with a content delay longer than the other durations, no track
    // runs while the delay is still counting.
    return _scale.running || _position.running || _fade.running || _content.running || _contentPending;
}

void GridCellAnimator::PlayEntranceAnimation() {
    Init();
    engine::Transform* own = GetTransform();
    _scale = _position = _fade = _content = Track{};
    _contentPending = false;

    _scaleFrom = own->LocalScale();
    // The end is relative to the scale found at this call: 1 with a factor of 1.2 ends at 1.2.
    _scaleTo = _scaleFrom * _scaleFactor;
    _scale.Begin(_scaleDuration);
    _positionFrom = own->LocalPosition();
    _positionTo = _positionFrom + _positionOffset;
    _position.Begin(_positionDuration);
    if (SpriteColorController* sprite = _spriteColorController.Get()) {
        // The start colour goes on before the object is shown, so the sprite does not appear in
        // its own colour first.
        sprite->AnimateFromColor(_startColor, 0.0f);
        sprite->GetSceneObject()->SetActive(true);
        _fade.Begin(_fadeDuration);
    }
    _contentPending = true;
    _contentDelay = _delayEnableContent;
    if (_contentDelay <= 0.0f) _ShowContent();
}

void GridCellAnimator::_ShowContent() {
    _contentPending = false;
    engine::Transform* content = _parentContent.Get();
    if (!content) return;
    content->GetSceneObject()->SetActive(true);
    // The content's own scale is the end of the pop, so it must be read before the start scale
    // overwrites it.
    _contentTo = content->LocalScale();
    _contentFrom = engine::Vector3(_contentStartScale);
    content->SetLocalScale(_contentFrom);
    _content.Begin(_contentScaleDuration);
}

void GridCellAnimator::Update() {
    const float delta = BetterTimer::DeltaTime();
    engine::Transform* own = GetTransform();
    if (_scale.running) {
        const float v = _scale.Step(delta, _scaleCurve);
        own->SetLocalScale(_scaleFrom + (_scaleTo - _scaleFrom) * v);
    }
    if (_position.running) {
        const float v = _position.Step(delta, _positionCurve);
        own->SetLocalPosition(_positionFrom + (_positionTo - _positionFrom) * v);
    }
    if (_fade.running) {
        const float v = _fade.Step(delta, _fadeCurve);
        if (SpriteColorController* sprite = _spriteColorController.Get()) {
            // Step has already cleared the flag on the last step, so the fade ends by restoring
            // the sprite's colour, whatever the curve gives at 1.
            if (_fade.running)
                sprite->AnimateFromColor(_startColor, v);
            else
                sprite->ResetColor();
        }
    }
    // Content shown in this frame is first scaled in the next one, so the delta that ended the
    // delay is not also spent on the pop.
    if (_contentPending) {
        _contentDelay -= delta;
        if (_contentDelay <= 0.0f) _ShowContent();
    } else if (_content.running) {
        const float v = _content.Step(delta, _contentScaleCurve);
        if (engine::Transform* content = _parentContent.Get())
            content->SetLocalScale(_contentFrom + (_contentTo - _contentFrom) * v);
    }
}

ENGINE_TEMPLATE_FIELDS(GridCellAnimator, fields) {
    fields.Add("_scaleDuration", &GridCellAnimator::_scaleDuration)
        .Add("_scaleFactor", &GridCellAnimator::_scaleFactor)
        .Add("_scaleCurve", &GridCellAnimator::_scaleCurve)
        .Add("_fadeDuration", &GridCellAnimator::_fadeDuration)
        .Add("_spriteColorController", &GridCellAnimator::_spriteColorController)
        .Add("_fadeCurve", &GridCellAnimator::_fadeCurve)
        .Add("_startColor", &GridCellAnimator::_startColor)
        .Add("_positionDuration", &GridCellAnimator::_positionDuration)
        .Add("_positionOffset", &GridCellAnimator::_positionOffset)
        .Add("_positionCurve", &GridCellAnimator::_positionCurve)
        .Add("_parentContent", &GridCellAnimator::_parentContent)
        .Add("_delayEnableContent", &GridCellAnimator::_delayEnableContent)
        .Add("_contentScaleDuration", &GridCellAnimator::_contentScaleDuration)
        .Add("_contentStartScale", &GridCellAnimator::_contentStartScale)
        .Add("_contentScaleCurve", &GridCellAnimator::_contentScaleCurve);
}
