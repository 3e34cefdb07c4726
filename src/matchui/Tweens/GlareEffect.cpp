// The sweeping shine.
#include "src/matchui/Tweens/GlareEffect.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "src/core/BetterTimer.h"

// Gives the image a material of its own on wake, then slides one value in it from START_VALUE to
// END_VALUE as Update advances the timer. Without an image no material is made, and Update and
// Shine both check for that.
void GlareEffect::OnWake() {
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    // Its own copy, so that shining one button leaves the others that share the material.
    _material = image->GetMaterial() ? std::make_shared<engine::Material>(*image->GetMaterial())
                                     : std::make_shared<engine::Material>();
    image->SetMaterial(_material);
}

float GlareEffect::Shine() const { return _material ? _material->GetFloat(ShineLocation) : START_VALUE; }

void GlareEffect::Update() {
    if (!_material) return;
    _timer += BetterTimer::DeltaTime();
    const auto* button = GetComponent<engine::Button>();
    // Reaching the end drops the overshoot and begins again at 0. A button that is not
    // interactable resets the timer on every frame, while an object without a button keeps
    // sweeping.
    if (_timer >= _effectTimer || (button && !button->Interactable())) _timer = 0.0f;
    // With _effectTimer 2 and _timer 0.5, t is 0.25 and the value written is 1 + (0 - 1) * 0.25 =
    // 0.75. A zero _effectTimer holds the start value instead of dividing by it.
    const float t = _effectTimer > 0.0f ? std::clamp(_timer / _effectTimer, 0.0f, 1.0f) : 0.0f;
    _material->SetFloat(ShineLocation, START_VALUE + (END_VALUE - START_VALUE) * t);
}

ENGINE_TEMPLATE_FIELDS(GlareEffect, fields) { fields.Add("_effectTimer", &GlareEffect::_effectTimer); }
