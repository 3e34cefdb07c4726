// CycleTween and its four kinds (ScaleTween, FadeTween, FillTween, MoveTween): looping
// interface tweens on the engine's own frame time, which the match speed-up does not change.
// The base runs the cycle and the ease; each kind only reads and writes its own property.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "src/services/Sequencer/EaseType.h"

namespace engine {
class Image;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class CycleTween : public engine::Component {
public:
    enum class CycleType : int { Once = 0, PingPong = 1, Repeat = 2 };

    // Restarts the tween from its start.
    void Play();
    bool IsRunning() const { return _running; }

    void OnWake() override;
    void OnEnable() override;
    void Update() override;

    // ---- Design values ----
    bool _playOnCreate = true;
    bool _playWhenEnabled = false;
    bool _stopOnFinish = false;
    EaseType _easeType = EaseType::InOutCirc;
    float _cycleTime = 1.0f;
    CycleType _cycleType = CycleType::PingPong;
    // Raised on every update that reaches the target.
    std::function<void()> Finished;

protected:
    // The kind stores the property's value as found at creation.
    virtual void _TakeOrigin() = 0;
    // Writes the property at ease value e (unclamped; a kind that must not overshoot clamps).
    virtual void _Apply(float e) = 0;
    void _Stop() { _running = false; }

private:
    friend struct engine::TemplateFieldsOf<CycleTween>;
    void _Step();

    engine::Curve _ease;
    float _timer = 0.0f;
    bool _up = true;
    bool _running = false;
};

// Local scale; the ease may overshoot the target (a back ease passes beyond it).
class ScaleTween final : public CycleTween {
public:
    bool _originUseExisting = true;
    bool _originIsUniform = true;
    float _originValueUniform = 1.0f;
    engine::Vector3 _originValue{1.0f};
    bool _targetUseExisting = false;
    bool _targetIsUniform = true;
    float _targetValueUniform = 1.0f;
    engine::Vector3 _targetValue{1.0f};

protected:
    void _TakeOrigin() override;
    void _Apply(float e) override;

private:
    engine::Vector3 _origin{1.0f};
};

// The alpha of the image on the same object; the other channels stay. Without an image at
// creation the tween switches itself off.
class FadeTween final : public CycleTween {
public:
    bool _originUseExisting = true;
    float _originValue = 1.0f;
    bool _targetUseExisting = false;
    float _targetValue = 0.0f;

protected:
    void _TakeOrigin() override;
    void _Apply(float e) override;

private:
    engine::Ref<engine::Image> _image;
    float _origin = 1.0f;
};

// The fill amount of an image (its own when unset).
class FillTween final : public CycleTween {
public:
    engine::Ref<engine::Image> _image;
    float _originValue = 0.0f;
    float _targetValue = 1.0f;

protected:
    void _TakeOrigin() override;
    void _Apply(float e) override;
};

// The anchored position of its interface element.
class MoveTween final : public CycleTween {
public:
    // Back at the origin, stopped.
    void ResetTween();

    bool _originUseExisting = true;
    engine::Vector2 _originValue{0.0f};
    bool _targetUseExisting = false;
    engine::Vector2 _targetValue{0.0f};
    bool _useAsOffset = true;

protected:
    void _TakeOrigin() override;
    void _Apply(float e) override;

private:
    engine::Vector2 _origin{0.0f};
};
