// HexStack: the column that follows the health, the spawn and hit scaling, the hit flash,
// visibility through the hexes and the break burst at death.
#include "src/match/Bodies/HexStack.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/CurveJson.h"
#include "engine/render/Renderers.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterTimer.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/match/Bodies/HexBreakEffect.h"
#include "src/match/Bodies/HexObject.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Pooling/PoolsManager.h"

namespace {

// Up and back down: the shape of both scale pulses unless the template authors its own.
engine::Curve Pulse() { return engine::Curve({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}}); }

const engine::Curve& FlashCurve() {
    static const engine::Curve curve = engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    return curve;
}

}  // namespace

HexStack::HexStack() : _hitEffectCurve(Pulse()), _spawnEffectCurve(Pulse()) {}

HexStack::HexStack(const HexStack& other)
    : EnemyBase(other),
      engine::ViewGroup(other),
      _maxStackSize(other._maxStackSize),
      _stackSpacing(other._stackSpacing),
      _hitEffectScaleDuration(other._hitEffectScaleDuration),
      _hitEffectScaleTarget(other._hitEffectScaleTarget),
      _hitEffectCurve(other._hitEffectCurve),
      _spawnScaleDuration(other._spawnScaleDuration),
      _spawnEffectScaleTarget(other._spawnEffectScaleTarget),
      _spawnEffectCurve(other._spawnEffectCurve),
      _spawnSpeed(other._spawnSpeed) {}

void HexStack::_TakeOrigins() {
    if (_originsTaken) return;
    _originsTaken = true;
    _startScale = GetTransform()->LocalScale();
    if (engine::Transform* bar = _healthIndicator.Get()) _healthIndicatorOrigin = bar->LocalPosition();
    _hexes.reserve(static_cast<std::size_t>(std::max(_maxStackSize, 0)));
    _FindBarParts();
    _NotePoses();
}

namespace {

// A transform's own matrix, composed as the transforms compose it.
glm::mat4 LocalMatrix(const engine::Transform& node) {
    const glm::mat3 turn = glm::mat3_cast(node.LocalRotation());
    const engine::Vector3& scale = node.LocalScale();
    return glm::mat4(glm::vec4(turn[0] * scale.x, 0.0f), glm::vec4(turn[1] * scale.y, 0.0f), glm::vec4(turn[2] * scale.z, 0.0f),
                     glm::vec4(node.LocalPosition(), 1.0f));
}

// A sprite's box about its place (its radius, flat in y) added to a box, with a little room for
// rounding between this product and the sprite's own.
void AddSpriteBox(const engine::Vector3& at, const engine::Vector2& size, const engine::Vector3& scale,
                  engine::Vector3& min, engine::Vector3& max) {
    const float sx = size.x * scale.x, sz = size.y * scale.z;
    const float radius = 0.5f * std::sqrt(sx * sx + sz * sz) * 1.001f + 0.01f;
    const engine::Vector3 reach(radius, 0.02f, radius);
    min = glm::min(min, at - reach);
    max = glm::max(max, at + reach);
}

}  // namespace

void HexStack::_FindBarParts() {
    engine::Transform* bar = _healthIndicator.Get();
    if (!bar || bar->Parent() != GetTransform()) return;
    struct Walk {
        HexStack& stack;
        void Visit(engine::Transform& node, const glm::mat4& place, const engine::Vector3& scale) {
            for (engine::Transform* child : node.Children()) {
                const glm::mat4 childPlace = place * LocalMatrix(*child);
                const engine::Vector3 childScale = scale * child->LocalScale();
                auto* sprite = child->GetSceneObject()->GetComponent<engine::SpriteRenderer>();
                if (sprite && stack._barPartCount < MaxBarParts) {
                    stack._barParts[stack._barPartCount++] = {engine::Vector3(childPlace[3]), glm::abs(childScale), sprite->size};
                    sprite->JoinViewGroup(stack);
                }
                Visit(*child, childPlace, childScale);
            }
        }
    };
    Walk{*this}.Visit(*bar, glm::mat4(1.0f), engine::Vector3(1.0f));
}

// A pooled copy may wake only when first activated, after its first set-up.
void HexStack::OnWake() { _TakeOrigins(); }

void HexStack::Setup(int wave, float health, const engine::Color& color, int coinsWorth, bool waitForPush,
                     float visibilityOverrideTime) {
    _TakeOrigins();
    _NotePoses();
    _stackColor = color;
    _spawnTimer = 0.0f;
    _t = -1.0f;
    // The base set-up subscribes to the health, whose first report builds the column.
    EnemyBase::Setup(wave, health, color, coinsWorth, waitForPush, visibilityOverrideTime);
}

int HexStack::TargetSize(float currentHealth, float maxHealth) const {
    if (currentHealth <= 0.0f) return 0;
    if (maxHealth < static_cast<float>(_maxStackSize)) return static_cast<int>(std::ceil(currentHealth));
    const float perHex = maxHealth / static_cast<float>(_maxStackSize);
    return std::clamp(static_cast<int>(std::ceil(currentHealth / perHex)), 0, _maxStackSize);
}

void HexStack::_Grow(int size) {
    HexPool* pool = PoolsManager::HexPool();
    engine::Transform* stack = _stack ? _stack.Get() : GetTransform();
    for (int i = HexCount(); i < size && pool; ++i) {
        HexObject* hex = pool->Get(_stackColor);
        if (!hex) return;
        engine::Transform* node = hex->GetTransform();
        node->SetParent(stack, false);
        node->SetLocalPosition(StackDirection * (_stackSpacing * static_cast<float>(i)));
        hex->GetSceneObject()->SetActive(true);
        // The hit flash's timer and curve storage are made as the hex joins, not on its first hit.
        hex->ReadyEffect(HitFlashDuration, FlashCurve(), true);
        // The hex tells its stack of its view changes itself: no handler per hex joining.
        hex->SetOwner(this);
        if (engine::SpriteRenderer* sprite = hex->Sprite()) {
            const engine::Vector3 scale = glm::abs(node->LocalScale());
            _hexExtent = glm::max(_hexExtent, engine::Vector2(sprite->size.x * scale.x, sprite->size.y * scale.z));
            sprite->JoinViewGroup(*this);
        }
        _hexes.emplace_back(hex);
    }
}

// The hexes sit on a line of the column from its origin: the box spans its two ends plus a
// sprite's reach, and the bar's parts where the bar is now. Worked out from the stack's own pose
// and the local values below it, so that no cached pose below the stack is refreshed.
bool HexStack::MembersBounds(engine::Vector3& min, engine::Vector3& max) const {
    if (_hexes.empty() || _column.where == Pose::Elsewhere || _bar.where == Pose::Elsewhere) return false;
    const engine::Transform* root = GetTransform();
    const glm::mat4 world = root->LocalToWorldMatrix();
    const engine::Vector3 rootScale = root->LossyScale();
    // Through the stack's matrix: a direction, and a point.
    const auto turned = [&](const engine::Vector3& v) {
        return engine::Vector3(world[0]) * v.x + engine::Vector3(world[1]) * v.y + engine::Vector3(world[2]) * v.z;
    };
    const auto placed = [&](const engine::Vector3& p) { return turned(p) + engine::Vector3(world[3]); };
    const engine::Vector3 height = StackDirection * (_stackSpacing * static_cast<float>(_hexes.size() - 1));
    engine::Vector3 first, last, scale = rootScale;
    if (_column.where == Pose::Absent) {
        first = placed(engine::Vector3(0.0f));
        last = placed(height);
    } else {
        first = placed(_column.position);
        last = first + turned(_column.rotation * (_column.scale * height));
        scale *= _column.scale;
    }
    min = glm::min(first, last);
    max = glm::max(first, last);
    AddSpriteBox(first, _hexExtent, scale, min, max);
    AddSpriteBox(last, _hexExtent, scale, min, max);
    if (_barPartCount > 0 && _bar.where == Pose::Child) {
        const engine::Vector3 barAt = placed(_bar.position);
        const engine::Vector3 barScale = glm::abs(rootScale * _bar.scale);
        for (int i = 0; i < _barPartCount; ++i) {
            const BarPart& part = _barParts[i];
            AddSpriteBox(barAt + turned(_bar.rotation * (_bar.scale * part.offset)), part.size, barScale * part.scale, min, max);
        }
    }
    return true;
}

void HexStack::_NotePoses() {
    const auto note = [this](const engine::Ref<engine::Transform>& handle, Pose& pose) {
        const engine::Transform* node = handle.Get();
        pose.where = !node ? Pose::Absent : node == GetTransform() ? Pose::Absent : node->Parent() == GetTransform() ? Pose::Child : Pose::Elsewhere;
        if (pose.where != Pose::Child) return;
        pose.position = node->LocalPosition();
        pose.rotation = node->LocalRotation();
        pose.scale = node->LocalScale();
    };
    note(_stack, _column);
    note(_healthIndicator, _bar);
}

void HexStack::_ReleaseHex(std::size_t index) {
    HexObject* hex = _hexes[index].Get();
    if (!hex) return;
    if (hex->Owner() == this) hex->SetOwner(nullptr);
}

void HexStack::_LetGo(HexObject& hex) {
    if (engine::SpriteRenderer* sprite = hex.Sprite()) sprite->LeaveViewGroup();
    hex.ReturnToPool();
}

void HexStack::_Shrink(int size) {
    while (HexCount() > std::max(size, 0)) {
        const std::size_t top = _hexes.size() - 1;
        _ReleaseHex(top);
        engine::Ref<HexObject> hex = _hexes[top];
        _hexes.pop_back();
        if (hex) _LetGo(*hex);
    }
}

void HexStack::OnHealthChanged(float currentHealth, float maxHealth) {
    const int before = HexCount();
    const int size = TargetSize(currentHealth, maxHealth);
    if (size > before)
        _Grow(size);
    else
        _Shrink(size);
    const int after = HexCount();
    if (after != before) {
        if (engine::Transform* bar = _healthIndicator.Get()) {
            bar->SetLocalPosition(_healthIndicatorOrigin + StackDirection * (_stackSpacing * static_cast<float>(after)));
            _bar.position = bar->LocalPosition();
        }
    }

    if (currentHealth <= 0.0f) {
        _OnDeath();
        return;
    }
    if (currentHealth < maxHealth) PlayHitAudio();
    if (after <= before && after > 0) {
        if (HexObject* top = _hexes.back().Get())
            top->ModifyColor({1.0f, 1.0f, 1.0f, 1.0f}, HitFlashDuration, FlashCurve(), true);
    }
    _t = 0.0f;
}

HexObject* HexStack::Hex(int index) const {
    return index >= 0 && index < HexCount() ? _hexes[static_cast<std::size_t>(index)].Get() : nullptr;
}

engine::Vector3 HexStack::GetTopPart() const {
    for (auto it = _hexes.rbegin(); it != _hexes.rend(); ++it)
        if (HexObject* hex = it->Get()) return hex->GetTransform()->Position();
    return GetTransform()->Position();
}

void HexStack::_ScaleTowards(const engine::Vector3& target, const engine::Curve& curve, float progress) {
    GetTransform()->SetLocalScale(_startScale + (target - _startScale) * curve.Evaluate(progress));
}

void HexStack::Update() {
    EnemyBase::Update();
    // The scaling is a visual animation: it runs whether or not the match plays.
    const float dt = BetterTimer::DeltaTime();
    if (_spawnTimer < _spawnScaleDuration) {
        _spawnTimer += dt;
        _ScaleTowards(_spawnEffectScaleTarget, _spawnEffectCurve,
                      _spawnScaleDuration > 0.0f ? std::min(_spawnTimer / _spawnScaleDuration, 1.0f) : 1.0f);
        return;
    }
    if (_t >= 0.0f) {
        _t += dt;
        if (_t >= _hitEffectScaleDuration) {
            _t = -1.0f;
            GetTransform()->SetLocalScale(_startScale);
            return;
        }
        _ScaleTowards(_hitEffectScaleTarget, _hitEffectCurve, _t / _hitEffectScaleDuration);
    }
}

float HexStack::GetBaseSpeed() {
    // While it grows in, the stack walks at its own spawn speed, which slows do not touch.
    if (_spawnTimer < _spawnScaleDuration && _spawnSpeed > 0.0f) return _spawnSpeed * LevelManager::SpeedMultiplier();
    return EnemyBase::GetBaseSpeed();
}

void HexStack::PlayHitAudio() {
    if (!ABShortcuts::GameplayEffectsOn()) EnemyBase::PlayHitAudio();
}

void HexStack::_CheckVisibility() {
    bool visible = false;
    for (const auto& hex : _hexes)
        if (hex && hex->IsVisible()) visible = true;
    IsVisible = visible;
}

void HexStack::ResetVisibilityObjects() {
    EnemyBase::ResetVisibilityObjects();
    for (std::size_t i = 0; i < _hexes.size(); ++i) {
        _ReleaseHex(i);
        if (HexObject* hex = _hexes[i].Get()) hex->SetVisibility(false);
    }
}

void HexStack::PlayDeathEffect() {
    HexBreakEffectPool* pool = PoolsManager::HexBreakEffectPool();
    HexBreakEffect* effect = pool ? pool->Get(_stackColor) : nullptr;
    if (!effect) return;
    effect->GetTransform()->SetPosition(GetTransform()->Position());
    effect->GetSceneObject()->SetActive(true);
    effect->Play();
}

void HexStack::Clear() {
    for (std::size_t i = 0; i < _hexes.size(); ++i) _ReleaseHex(i);
    // Taken out of the list first: a hex's return must not find itself still listed.
    for (std::size_t i = _hexes.size(); i-- > 0;) {
        engine::Ref<HexObject> hex = _hexes[i];
        _hexes.pop_back();
        if (hex) _LetGo(*hex);
    }
    // Whatever else was left under the stack (a hex whose pool is gone) goes too.
    if (engine::Transform* stack = _stack.Get()) {
        while (stack->ChildCount() > 0) engine::DestroyNow(stack->GetChild(stack->ChildCount() - 1)->GetSceneObject());
    }
    EnemyBase::Clear();
    _t = -1.0f;
}

ENGINE_TEMPLATE_FIELDS(HexStack, fields) {
    fields.Inherit<EnemyBase>()
        .Add("_stack", &HexStack::_stack)
        .Add("_healthIndicator", &HexStack::_healthIndicator)
        .Add("_maxStackSize", &HexStack::_maxStackSize)
        .Add("_stackSpacing", &HexStack::_stackSpacing)
        .Add("_hitEffectScaleDuration", &HexStack::_hitEffectScaleDuration)
        .Add("_hitEffectScaleTarget", &HexStack::_hitEffectScaleTarget)
        .Add("_hitEffectCurve", &HexStack::_hitEffectCurve)
        .Add("_spawnScaleDuration", &HexStack::_spawnScaleDuration)
        .Add("_spawnEffectScaleTarget", &HexStack::_spawnEffectScaleTarget)
        .Add("_spawnEffectCurve", &HexStack::_spawnEffectCurve)
        .Add("_spawnSpeed", &HexStack::_spawnSpeed);
}
