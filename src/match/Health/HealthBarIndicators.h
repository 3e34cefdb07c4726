// The health indicators: a damped bar as an interface image fill or as a board sprite fill,
// and the current health as a short number. Each finds the health on its own object when
// none is set.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/match/Health/Health.h"

class SpriteFillController;
namespace engine {
template <class T>
struct TemplateFieldsOf;
class Image;
class TextLabel;
}  // namespace engine

// The damped fill both bars share; Fill is what the bar shows.
class HealthBarIndicatorBase : public engine::Component {
public:
    float Fill() const { return _fill; }
    float TargetFillAmount() const { return _targetFillAmount; }
    void _SetDampSpeedForTests(float speed) { _dampSpeed = speed; }
    void _SetFillForTests(float fill) { _SetFill(fill); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    HealthBarIndicatorBase() = default;
    HealthBarIndicatorBase(const HealthBarIndicatorBase& other);

    // current / maximum; 0 for a health without a maximum, where the division gives no number.
    static float _Share(float current, float maximum) { return maximum > 0.0f ? current / maximum : 0.0f; }
    virtual float _StartFill(float current, float maximum) const = 0;
    virtual void _OnTarget() {}
    virtual void _Show(float fill) = 0;
    void _SetFill(float fill);

    engine::Ref<Health> _health;
    float _dampSpeed = 1.0f;
    float _targetFillAmount = 0.0f;
    float _fill = 0.0f;

private:
    Health::SubscriptionId _subscription = 0;
};

class HealthBarImageIndicator final : public HealthBarIndicatorBase {
private:
    friend struct engine::TemplateFieldsOf<HealthBarImageIndicator>;
    float _StartFill(float current, float maximum) const override { return _Share(current, maximum); }
    void _Show(float fill) override;

    engine::Ref<engine::Image> _image;
};

class HealthBarSpriteIndicator final : public HealthBarIndicatorBase {
public:
    void _SetFillControllerForTests(SpriteFillController* controller) { _spriteFillController = controller; }

private:
    friend struct engine::TemplateFieldsOf<HealthBarSpriteIndicator>;
    // A bar without a maximum starts full.
    float _StartFill(float current, float maximum) const override { return maximum > 0.0f ? current / maximum : 1.0f; }
    // A bar refilled from empty jumps instead of animating.
    void _OnTarget() override;
    void _Show(float fill) override;

    engine::Ref<SpriteFillController> _spriteFillController;
};

class HealthTextIndicator final : public engine::Component {
public:
    HealthTextIndicator() = default;
    HealthTextIndicator(const HealthTextIndicator& other)
        : engine::Component(other), _health(other._health), _text(other._text) {}

    static constexpr int StartThreshold = 1000;
    static constexpr int Decimals = 1;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct engine::TemplateFieldsOf<HealthTextIndicator>;
    void _Show(float current);

    engine::Ref<Health> _health;
    engine::Ref<engine::TextLabel> _text;
    Health::SubscriptionId _subscription = 0;
};
