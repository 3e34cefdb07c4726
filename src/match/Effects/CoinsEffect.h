// CoinsEffect and SkillsEffect: pooled flights of up to 20 icons from where a gain happened to
// an interface element (the cash counter, the skill button). Each arriving icon credits an
// equal share, floor(amount / icons); the rest is credited when the last one has arrived, and
// the flight returns to its pool. The first arrival runs the caller's callback.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "src/match/Pooling/ObjectPool.h"

namespace engine {
class RectNode;
class SceneObject;
class Transform;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

// The flight both effects share; each credits its own kind of gain.
class FlightEffect : public PoolObject {
public:
    static constexpr int MaxIcons = 20;

    FlightEffect() = default;
    FlightEffect(const FlightEffect& other);

    // Credits what has not arrived yet, so a flight cut short loses nothing.
    void ReturnToPool() override;

    int Amount() const { return _amount; }
    int IconCount() const { return _iconCount; }
    int Arrived() const { return _arrived; }
    int Credited() const { return _credited; }
    bool IsFlying() const { return _flying; }

    void Update() override;

    // ---- Template values ----
    // The icon copied for every flying coin or charge (an inactive child of the effect).
    engine::Ref<engine::SceneObject> _iconTemplate;
    float _iconInterval = 0.04f;  // seconds between two icons' starts
    float _flightTime = 0.45f;    // seconds each icon flies
    float _spreadRadius = 36.0f;  // how far around the start the icons appear

protected:
    void _Start(engine::RectNode* attractor, int amount, std::function<void()> onFinish);
    virtual void _Credit(int amount) = 0;
    // The icons show this sprite (the skill's icon); empty keeps the template's.
    std::string _iconSprite;

private:
    friend struct engine::TemplateFieldsOf<FlightEffect>;

    void _CreditShare(int amount);
    void _Finish();
    engine::Vector3 _Target() const;

    engine::Ref<engine::RectNode> _attractor;
    std::function<void()> _onFinish;
    std::vector<engine::Ref<engine::Transform>> _icons;  // reused from flight to flight
    engine::Vector3 _start{0.0f};
    int _amount = 0;
    int _iconCount = 0;
    int _perIcon = 0;
    int _arrived = 0;
    int _credited = 0;
    float _time = 0.0f;
    bool _flying = false;
    bool _finishCalled = false;
};

class CoinsEffect final : public FlightEffect {
public:
    // Flies min(amount, 20) coins to the attractor, crediting match cash as they arrive.
    void Setup(engine::RectNode* attractor, int amount, std::function<void()> onFinish);

protected:
    void _Credit(int amount) override;
};

class SkillsEffect final : public FlightEffect {
public:
    // As the coins, with the given icon, crediting skill charges.
    void Setup(engine::RectNode* attractor, const std::string& effectIcon, int amount, std::function<void()> onFinish);

protected:
    void _Credit(int amount) override;
};
