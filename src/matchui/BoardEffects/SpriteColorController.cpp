// The colour animator of a board cell's sprite.
#include "src/matchui/BoardEffects/SpriteColorController.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Renderers.h"
#include "engine/templates/TemplateTypes.h"
#include "src/matchui/BoardEffects/BoardEffectsGate.h"

// Keeps a sprite's end colour apart from the colour it shows at the moment. Every public method
// that changes the colour runs Init first, so a tint or fade arriving before OnWake still finds
// the sprite's own colour recorded. The caller drives a fade by repeated AnimateFromColor calls
// and must end it with ResetColor, because SetColor only stores the tint while _isAnimating is
// set.
void SpriteColorController::OnWake() { Init(); }

void SpriteColorController::Init() {
    if (_isInitialized) return;
    _isInitialized = true;
    // Read before _Show(_initialColor) below overwrites the renderer's colour, which would
    // otherwise become the target.
    if (engine::SpriteRenderer* renderer = _spriteRenderer.Get()) _targetColor = renderer->color;
    if (!BoardEffectsGate::EffectsOn()) return;
    GetSceneObject()->SetActive(false);
    _Show(_initialColor);
}

void SpriteColorController::SetColor(const engine::Color& color) {
    Init();
    _targetColor = color;
    if (!_isAnimating) _Show(color);
}

void SpriteColorController::AnimateFromColor(const engine::Color& from, float lerp) {
    Init();
    _isAnimating = true;
    _Show(from + (_targetColor - from) * std::clamp(lerp, 0.0f, 1.0f));
}

void SpriteColorController::ResetColor() {
    Init();
    _isAnimating = false;
    _Show(_targetColor);
}

void SpriteColorController::_Show(const engine::Color& color) {
    if (engine::SpriteRenderer* renderer = _spriteRenderer.Get()) renderer->color = color;
}

ENGINE_TEMPLATE_FIELDS(SpriteColorController, fields) {
    fields.Add("_initialColor", &SpriteColorController::_initialColor)
        .Add("_spriteRenderer", &SpriteColorController::_spriteRenderer);
}
