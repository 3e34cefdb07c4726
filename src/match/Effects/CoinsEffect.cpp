// CoinsEffect and SkillsEffect: the icons' flight, the shares they credit, and the two pools'
// typed Get forms.
#include "src/match/Effects/CoinsEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "src/core/BetterTimer.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Pooling/CoinsEffectPool.h"

namespace {

// Icons appear on a sunflower spiral around the start, so a burst of any size looks even.
engine::Vector3 SpreadOffset(int index, int count, float radius) {
    constexpr float golden = 2.3999632f;  // radians
    // The square root spreads the icons evenly over the area instead of crowding the middle, and
    // the half keeps the first one off the exact centre: with 4 icons and radius 36 it sits about
    // 12.7 away. The max guards the division against a count of 0.
    const float share = std::sqrt((static_cast<float>(index) + 0.5f) / static_cast<float>(std::max(count, 1)));
    const float angle = golden * static_cast<float>(index);
    return {std::cos(angle) * radius * share, std::sin(angle) * radius * share, 0.0f};
}

}  // namespace

// Copies the template values only. A copy starts with no icons, callback or running flight, since
// shared icon references would let two effects move the same icons. A new template value must be
// added here as well.
FlightEffect::FlightEffect(const FlightEffect& other)
    : PoolObject(other),
      _iconTemplate(other._iconTemplate),
      _iconInterval(other._iconInterval),
      _flightTime(other._flightTime),
      _spreadRadius(other._spreadRadius) {}

engine::Vector3 FlightEffect::_Target() const {
    engine::RectNode* attractor = _attractor.Get();
    // If the interface element is gone, the icons head back to the start, and the flight still
    // ends and credits everything.
    return attractor ? attractor->Position() : _start;
}

void FlightEffect::_Start(engine::RectNode* attractor, int amount, std::function<void()> onFinish) {
    _attractor = attractor;
    _onFinish = std::move(onFinish);
    _amount = amount;
    // An amount of 50 gives 20 icons worth 2 each and leaves 10 for _Finish; 7 gives 7 icons worth
    // 1. Zero or less gives no icons.
    _iconCount = std::clamp(amount, 0, MaxIcons);
    _perIcon = _iconCount > 0 ? amount / _iconCount : 0;
    _arrived = _credited = 0;
    _time = 0.0f;
    _finishCalled = false;
    _flying = true;
    // The start is read here, so the effect must be placed before Setup is called, as the pools'
    // Get forms do.
    _start = GetTransform()->Position();

    engine::SceneObject* prototype = _iconTemplate.Get();
    // Copies only what earlier flights have not already made. Without a template no icons appear,
    // but the flight keeps its timing and credits all the same.
    while (prototype && static_cast<int>(_icons.size()) < _iconCount) {
        engine::SceneObject* copy = engine::Clone(prototype, GetTransform());
        _icons.emplace_back(copy->GetTransform());
    }
    for (std::size_t i = 0; i < _icons.size(); ++i) {
        engine::Transform* icon = _icons[i].Get();
        if (!icon) continue;
        // A smaller flight after a bigger one has icons left over, which are hidden here.
        const bool used = static_cast<int>(i) < _iconCount;
        icon->GetSceneObject()->SetActive(used);
        if (!used) continue;
        icon->SetPosition(_start + SpreadOffset(static_cast<int>(i), _iconCount, _spreadRadius));
        if (!_iconSprite.empty())
            if (auto* image = icon->GetSceneObject()->GetComponent<engine::Image>()) image->SetSprite(_iconSprite);
    }
    // Nothing to fly: the whole amount is the rest.
    if (_iconCount == 0) _Finish();
}

void FlightEffect::_CreditShare(int amount) {
    // Counted even when nothing can be credited, so the rest worked out in _Finish and
    // ReturnToPool stays right.
    _credited += amount;
    // Without a controller (the scene is going) there is nothing left to credit.
    if (amount != 0 && (LevelManager::HasInstance() || engine::FindAnyOf<LevelManager>(true))) _Credit(amount);
}

void FlightEffect::_Finish() {
    // Lowered before ReturnToPool, which would otherwise take this for a flight cut short.
    _flying = false;
    _CreditShare(_amount - _credited);
    ReturnToPool();
}

void FlightEffect::Update() {
    if (!_flying) return;
    // Interface animation on frame game time.
    _time += BetterTimer::DeltaTime();
    // Looked up on each update, so the icons follow an element that moves.
    const engine::Vector3 target = _Target();
    for (int i = _arrived; i < _iconCount; ++i) {
        // With the default times, icon 5 starts at 0.2 seconds and lands at 0.65. A flight time of
        // zero or less lands all icons at once.
        const float progress = _flightTime > 0.0f
                                   ? std::clamp((_time - _iconInterval * static_cast<float>(i)) / _flightTime, 0.0f, 1.0f)
                                   : 1.0f;
        engine::Transform* icon = static_cast<std::size_t>(i) < _icons.size() ? _icons[static_cast<std::size_t>(i)].Get() : nullptr;
        if (progress < 1.0f) {
            if (icon) {
                const engine::Vector3 from = _start + SpreadOffset(i, _iconCount, _spreadRadius);
                // Squaring the progress makes an icon start slowly and speed up: after half its
                // time it has covered a quarter of the way.
                icon->SetPosition(from + (target - from) * (progress * progress));
            }
            continue;
        }
        // Icons start in order and fly equally long, so they arrive in order.
        if (i != _arrived) break;
        // Moved on before the credit and the callback, so code called from them already sees this
        // icon as arrived.
        ++_arrived;
        if (icon) icon->GetSceneObject()->SetActive(false);
        _CreditShare(_perIcon);
        if (!_finishCalled) {
            _finishCalled = true;
            if (_onFinish) _onFinish();
        }
    }
    // The callback may have returned the effect to its pool during the loop; checking _flying
    // keeps it from being returned a second time.
    if (_flying && _arrived >= _iconCount) _Finish();
}

void FlightEffect::ReturnToPool() {
    // With 50 coins at 2 per icon, a flight cut short after 8 arrivals has credited 16 and adds
    // the other 34 here.
    if (IsInUse() && _flying) {
        _flying = false;
        _CreditShare(_amount - _credited);
    }
    PoolObject::ReturnToPool();
}

void CoinsEffect::Setup(engine::RectNode* attractor, int amount, std::function<void()> onFinish) {
    _Start(attractor, amount, std::move(onFinish));
}

void CoinsEffect::_Credit(int amount) { LevelManager::ChangeCash(amount); }

void SkillsEffect::Setup(engine::RectNode* attractor, const std::string& effectIcon, int amount,
                         std::function<void()> onFinish) {
    // Set before _Start, which puts the sprite on the icons.
    _iconSprite = effectIcon;
    _Start(attractor, amount, std::move(onFinish));
}

void SkillsEffect::_Credit(int amount) { LevelManager::ChangeSkill(amount); }

// ---- The pools' typed Get forms ----

namespace {

template <class T>
T* TakeFlight(ObjectPool& pool, engine::Transform* parent) {
    PoolObject* taken = pool.Get();
    auto* effect = dynamic_cast<T*>(taken);
    if (!effect) {
        // An object of another type goes back to the pool, so it does not stay marked as taken.
        if (taken) taken->ReturnToPool();
        return nullptr;
    }
    // Parenting comes before the callers set the position, so a change of parent cannot shift it
    // afterwards.
    if (parent) effect->GetTransform()->SetParent(parent, false);
    effect->GetSceneObject()->SetActive(true);
    return effect;
}

void PlaceAnchored(FlightEffect& effect, const engine::Vector2& position) {
    // An effect without a RectNode stays where it is and flies from there.
    if (engine::RectNode* rect = engine::RectOf(&effect)) rect->SetAnchoredPosition(position);
}

}  // namespace

CoinsEffect* CoinsEffectPool::Get3D(engine::Transform* parent, engine::RectNode* attractor,
                                    const engine::Vector3& position, int amount, std::function<void()> onFinish) {
    // Nothing is taken from the pool for zero or less, and onFinish does not run.
    if (amount <= 0) return nullptr;
    CoinsEffect* effect = TakeFlight<CoinsEffect>(*this, parent);
    if (!effect) return nullptr;
    effect->GetTransform()->SetPosition(position);
    effect->Setup(attractor, amount, std::move(onFinish));
    return effect;
}

CoinsEffect* CoinsEffectPool::Get2D(engine::Transform* parent, engine::RectNode* attractor,
                                    const engine::Vector2& position, int amount, std::function<void()> onFinish) {
    if (amount <= 0) return nullptr;
    CoinsEffect* effect = TakeFlight<CoinsEffect>(*this, parent);
    if (!effect) return nullptr;
    PlaceAnchored(*effect, position);
    effect->Setup(attractor, amount, std::move(onFinish));
    return effect;
}

SkillsEffect* SkillsEffectPool::Get3D(engine::Transform* parent, const std::string& effectIcon,
                                      engine::RectNode* attractor, const engine::Vector3& position, int amount,
                                      std::function<void()> onFinish) {
    SkillsEffect* effect = TakeFlight<SkillsEffect>(*this, parent);
    if (!effect) return nullptr;
    effect->GetTransform()->SetPosition(position);
    effect->Setup(attractor, effectIcon, amount, std::move(onFinish));
    return effect;
}

SkillsEffect* SkillsEffectPool::Get2D(engine::Transform* parent, const std::string& effectIcon,
                                      engine::RectNode* attractor, const engine::Vector2& position, int amount,
                                      std::function<void()> onFinish) {
    SkillsEffect* effect = TakeFlight<SkillsEffect>(*this, parent);
    if (!effect) return nullptr;
    PlaceAnchored(*effect, position);
    effect->Setup(attractor, effectIcon, amount, std::move(onFinish));
    return effect;
}

// Lists the same four values as the copy constructor; the state of a running flight stays out of
// the template.
ENGINE_TEMPLATE_FIELDS(FlightEffect, fields) {
    fields.Inherit<PoolObject>()
        .Add("_iconTemplate", &FlightEffect::_iconTemplate)
        .Add("_iconInterval", &FlightEffect::_iconInterval)
        .Add("_flightTime", &FlightEffect::_flightTime)
        .Add("_spreadRadius", &FlightEffect::_spreadRadius);
}
ENGINE_TEMPLATE_FIELDS(CoinsEffect, fields) { fields.Inherit<FlightEffect>(); }
ENGINE_TEMPLATE_FIELDS(SkillsEffect, fields) { fields.Inherit<FlightEffect>(); }
