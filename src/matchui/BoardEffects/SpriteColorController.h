// SpriteColorController: the colour of one sprite while the board effects run. The sprite
// starts hidden in its initial colour; a fade blends from a start colour to the target, and a
// tint set meanwhile becomes the colour the fade ends on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "src/board/Links/BoardLinks.h"

namespace engine {
class SpriteRenderer;
}

class SpriteColorController : public engine::Component, public BoardLinks::ICellTint {
public:
    // Only the first call acts: the target becomes the sprite's colour of that moment; with
    // the effects on, this object is hidden and shows the initial colour.
    void Init();
    // The colour the sprite should end with; shown at once unless a fade is running.
    void SetColor(const engine::Color& color) override;
    // Shows from + (target - from) x clamp01(lerp) and marks the sprite as animating.
    void AnimateFromColor(const engine::Color& from, float lerp);
    // Shows the target and ends the animating mark.
    void ResetColor();

    const engine::Color& TargetColor() const { return _targetColor; }
    bool IsAnimating() const { return _isAnimating; }

    void OnWake() override;

    // ---- Scene-set values ----
    engine::Color _initialColor = engine::Color::White;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;

private:
    void _Show(const engine::Color& color);
    engine::Color _targetColor = engine::Color::White;
    bool _isInitialized = false;
    bool _isAnimating = false;
};
