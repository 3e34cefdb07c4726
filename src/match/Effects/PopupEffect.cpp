// PopupEffect: the rise and fade of a floating text, and the text pool's typed Get.
#include "src/match/Effects/PopupEffect.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/TextLabel.h"
#include "src/core/BetterTimer.h"
#include "src/match/Pooling/TextEffectPool.h"

// Runs a floating text from pool to pool. TextEffectPool::Get parents, places and activates an
// object, then TriggerEffect records that place as the start and sets the clock to 0; Update moves
// and fades the text until its lifetime is over and returns it. A copy takes only the template
// values, so it starts idle whatever its source was doing.
PopupEffect::PopupEffect(const PopupEffect& other)
    : PoolObject(other),
      _text(other._text),
      _lifetime(other._lifetime),
      _riseDistance(other._riseDistance),
      _fadeStart(other._fadeStart) {}

engine::TextLabel* PopupEffect::Label() {
    // The label found is kept for later calls; a failed search is repeated on the next one.
    if (!_text) _text = GetSceneObject()->ComponentInChildren<engine::TextLabel>(true);
    return _text.Get();
}

void PopupEffect::TriggerEffect(const std::string& text, const engine::Color& color) {
    _color = color;
    if (engine::TextLabel* label = Label()) {
        label->SetText(text);
        label->SetColor(color);
    }
    if (engine::RectNode* rect = engine::RectOf(this)) _startPosition = rect->AnchoredPosition();
    _time = 0.0f;
}

void PopupEffect::Update() {
    if (_time < 0.0f) return;
    // Interface animation on frame game time.
    _time += BetterTimer::DeltaTime();
    if (_time >= _lifetime) {
        // Marked idle before going back, so the object does not sit in the pool as running.
        _time = -1.0f;
        ReturnToPool();
        return;
    }
    const float share = _lifetime > 0.0f ? _time / _lifetime : 1.0f;
    if (engine::RectNode* rect = engine::RectOf(this))
        rect->SetAnchoredPosition(_startPosition + engine::Vector2(0.0f, _riseDistance * share));
    if (engine::TextLabel* label = Label()) {
        // With the defaults, 0.6 s is a share of 0.75: the text has risen 45 units and its fade is
        // 0.5. A _fadeStart of 1 never reaches the division by zero, since the first case takes
        // every share.
        const float fade = share <= _fadeStart ? 1.0f : std::clamp((1.0f - share) / (1.0f - _fadeStart), 0.0f, 1.0f);
        // Starts from the triggered colour, not the label's current one, or the fade would
        // compound every frame.
        engine::Color color = _color;
        color.a *= fade;
        label->SetColor(color);
    }
}

PopupEffect* TextEffectPool::Get(engine::RectNode* parent, const engine::Vector2& position, const std::string& text,
                                 const engine::Color& color) {
    PoolObject* taken = ObjectPool::Get();
    auto* effect = dynamic_cast<PopupEffect*>(taken);
    if (!effect) {
        // An object of another type goes back to the pool instead of being lost to it.
        if (taken) taken->ReturnToPool();
        return nullptr;
    }
    engine::RectNode* rect = engine::RectOf(effect);
    engine::Transform* node = rect ? static_cast<engine::Transform*>(rect) : effect->GetTransform();
    if (parent) node->SetParent(parent, false);
    // Must come before TriggerEffect, which reads the anchored position as the start of the rise.
    if (rect) rect->SetAnchoredPosition(position);
    effect->GetSceneObject()->SetActive(true);
    effect->TriggerEffect(text, color);
    return effect;
}

ENGINE_TEMPLATE_FIELDS(PopupEffect, fields) {
    fields.Inherit<PoolObject>()
        .Add("_text", &PopupEffect::_text)
        .Add("_lifetime", &PopupEffect::_lifetime)
        .Add("_riseDistance", &PopupEffect::_riseDistance)
        .Add("_fadeStart", &PopupEffect::_fadeStart);
}
