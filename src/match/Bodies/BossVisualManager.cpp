// BossVisualManager: colour, sway, bob and the hit flash of a boss body.
#include "src/match/Bodies/BossVisualManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderers.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterTimer.h"
#include "src/gamedata/ABTests/ABShortcuts.h"

namespace {

// Between 0 and 1 and back over a period of 2.
float Triangle(float t) {
    // The absolute value mirrors negative times. For example 0.5, 1.5 and 2.5 all give 0.5: 1.5 is
    // on the way back, and 2.5 wraps to 0.5 in the next cycle.
    const float cycle = std::fmod(std::abs(t), 2.0f);
    return cycle <= 1.0f ? cycle : 2.0f - cycle;
}

}  // namespace

// Only the template values are copied. The recorded poses, timers, colour, running flash and
// _initialised keep their defaults, so the copy goes through _Init for itself.
BossVisualManager::BossVisualManager(const BossVisualManager& other)
    : engine::Component(other),
      _mainSprite(other._mainSprite),
      _idleMovementObject(other._idleMovementObject),
      _idleMovementDistance(other._idleMovementDistance),
      _idleMovementSpeed(other._idleMovementSpeed),
      _idleMovementInfluenceReduction(other._idleMovementInfluenceReduction),
      _idlePositionObject(other._idlePositionObject),
      _idlePositionSpeed(other._idlePositionSpeed),
      _idlePositionDistance(other._idlePositionDistance),
      _hitFeedback(other._hitFeedback) {}

float BossVisualManager::_EaseInOutSin(float t) { return (1.0f - std::cos(std::numbers::pi_v<float> * t)) / 2.0f; }

float BossVisualManager::SwayAngle(float timer) const {
    // Triangle gives the position in the swing and the easing slows it near both ends. With a
    // distance of 5, timer 0 gives -5, 0.5 gives 0, 1 gives +5 and 2 is back at -5. The clamp
    // keeps rounding from pushing the angle past the distance.
    const float eased = std::clamp(_EaseInOutSin(Triangle(timer)), 0.0f, 1.0f);
    return _idleMovementDistance * 2.0f * eased - _idleMovementDistance;
}

void BossVisualManager::_Record(engine::Transform* node, float influence) {
    _initialRotations.push_back({node, node->LocalEulerAngles(), influence});
    // The reduction multiplies at each level: with 0.7 the root sways by the full angle, its
    // children by 0.7 of it and their children by 0.49. These are local turns, so each comes on
    // top of the parent's.
    for (engine::Transform* child : node->Children()) _Record(child, influence * _idleMovementInfluenceReduction);
}

void BossVisualManager::_Init() {
    if (_initialised) return;
    // Set before the work below, because ChangeColor calls _Init again and would otherwise recurse
    // without end.
    _initialised = true;
    if (engine::Transform* root = _idleMovementObject.Get()) _Record(root, 1.0f);
    if (ABShortcuts::GameplayEffectsOn() && _idlePositionObject) _originPos = _idlePositionObject->LocalPosition();
    ChangeColor({1.0f, 1.0f, 1.0f, 1.0f});
}

// A pooled copy may wake only when first activated, after its boss has set its colour.
void BossVisualManager::OnWake() { _Init(); }

void BossVisualManager::ChangeColor(const engine::Color& color) {
    // Must come before the colour is stored: the first _Init paints white, which would otherwise
    // overwrite the boss colour when the body wakes or updates later.
    _Init();
    if (engine::SpriteRenderer* sprite = _mainSprite.Get()) sprite->color = color;
    _color = color;
    std::vector<engine::GradientColorKey> keys = _hitFeedback.Colors.ColorKeys();
    // A gradient with a single colour key has no key 1 to recolour and is left as it is.
    if (keys.size() > 1) {
        keys[1].color = color;
        _hitFeedback.Colors.SetKeys(std::move(keys), _hitFeedback.Colors.AlphaKeys());
    }
}

// Also restarts a flash that is still running. The sprite itself changes in the next Update.
void BossVisualManager::RunHitEffect() { _hitTime = 0.0f; }

void BossVisualManager::Update() {
    // A visual animation: it runs whether or not the match plays.
    const float dt = BetterTimer::DeltaTime();
    _Init();

    // The camera looks straight down, so the body sways about the vertical axis: the turn a
    // top-down view shows.
    _timerRotation += dt * _idleMovementSpeed;
    const float angle = SwayAngle(_timerRotation);
    for (const SwayingNode& entry : _initialRotations) {
        engine::Transform* node = entry.node.Get();
        if (!node) continue;
        // Each frame starts from the recorded angles, not the current ones, so the sway can't
        // build up into a steady spin.
        engine::Vector3 angles = entry.initialAngles;
        angles.y += angle * entry.influence;
        node->SetLocalEulerAngles(angles);
    }

    if (ABShortcuts::GameplayEffectsOn() && _idlePositionObject) {
        _timerPosition += dt * _idlePositionSpeed;
        engine::Vector3 position = _originPos;
        // The bob goes one way only, from the origin to the full distance along z and back. With a
        // distance of 0.5 and a speed of 0.5, one round takes 4 seconds.
        position.z += Triangle(_timerPosition) * _idlePositionDistance;
        _idlePositionObject->SetLocalPosition(position);
    }

    if (_hitTime >= 0.0f) {
        _hitTime += dt;
        engine::SpriteRenderer* sprite = _mainSprite.Get();
        // Checked before the division, so a duration of 0 ends the flash at once and the ratio
        // below stays under 1. With a duration of 0.25, a time of 0.1 samples the gradient at 0.4.
        if (_hitTime >= _hitFeedback.Duration) {
            _hitTime = -1.0f;
            // Restores the exact boss colour, whatever the last sampled frame left on the sprite.
            if (sprite) sprite->color = _color;
        } else if (sprite) {
            sprite->color = _hitFeedback.Colors.Evaluate(_hitTime / _hitFeedback.Duration);
        }
    }
}

ENGINE_TEMPLATE_FIELDS(BossVisualManager, fields) {
    fields.Add("_mainSprite", &BossVisualManager::_mainSprite)
        .Add("_idleMovementObject", &BossVisualManager::_idleMovementObject)
        .Add("_idleMovementDistance", &BossVisualManager::_idleMovementDistance)
        .Add("_idleMovementSpeed", &BossVisualManager::_idleMovementSpeed)
        .Add("_idleMovementInfluenceReduction", &BossVisualManager::_idleMovementInfluenceReduction)
        .Add("_idlePositionObject", &BossVisualManager::_idlePositionObject)
        .Add("_idlePositionSpeed", &BossVisualManager::_idlePositionSpeed)
        .Add("_idlePositionDistance", &BossVisualManager::_idlePositionDistance)
        .Add("_hitFeedback", &BossVisualManager::_hitFeedback);
}
