// PingPongScale: an endless sine pulse of an element's scale between its own scale and a
// target, on the engine's time since start; AutoRectMove: an endless back-and-forth of an
// element by an offset, and SpriteRotator: a steady spin, both on game time.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"

namespace engine {
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class PingPongScale : public engine::Component {
public:
    // The pulse's share of the way to the target at engine time t.
    static float Phase(double t, float cycleTime);

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    engine::Vector3 _targetScale{1.0f};
    float _cycleTime = 1.0f;

private:
    friend struct engine::TemplateFieldsOf<PingPongScale>;
    engine::Vector3 _startScale{1.0f};
};

class AutoRectMove : public engine::Component {
public:
    void OnEnable() override;
    void Update() override;

    float _moveTime = 1.0f;
    engine::Curve _moveCurve = engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Vector2 _moveDistance{0.0f};

private:
    friend struct engine::TemplateFieldsOf<AutoRectMove>;
    engine::Vector2 _start{0.0f};
    bool _initialized = false;
    bool _forward = true;
    float _timer = 0.0f;
};

class SpriteRotator : public engine::Component {
public:
    void Update() override;

    float _rotationSpeed = 100.0f;          // degrees per second
    engine::Vector3 _direction{0, 0, 1.0f};  // axis weights

private:
    friend struct engine::TemplateFieldsOf<SpriteRotator>;
};
