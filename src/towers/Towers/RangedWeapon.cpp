// Range, target search and focus rule, support modifiers and aiming of a ranged weapon.
#include "src/towers/Towers/RangedWeapon.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Stats/StatsManager.h"

namespace {

engine::Vector3 PositionOf(const Health& health) { return health.GetTransform()->Position(); }

}  // namespace

// Relies on its callers for a valid Level; only the design data is checked here. The modifiers are
// left out of _range, so a change to them needs no refresh.
void RangedWeapon::RefreshData() {
    if (!Data) return;
    _range = Data->GetRange(_metaLevel, Level);
}

// Multiplied on each call, so new modifiers count at once: a _range of 4 with a RangeModifier of
// 1.25 and a run stat of 1 gives 5.
float RangedWeapon::GetRange() const {
    return _range * RangeModifier * StatsManager::GetRangeStat(_isAiTower);
}

// Aiming and firing both ask here, so they agree on the target. The focus is tested on each call,
// while the natural target is the one stored by the last physics step. A focus exactly at the
// range limit still counts.
Health* RangedWeapon::CurrentTarget() const {
    Health* natural = _currentTarget.Get();
    Health* focus = OverrideTarget();
    if (_isAiTower || !focus || focus->IsDead()) return natural;
    const float distance = engine::Distance(GetBasePosition(), PositionOf(*focus));
    return GetRange() >= distance ? focus : natural;
}

// The stored target can die between two physics steps, so a non-null target alone is not enough to
// fire.
bool RangedWeapon::HasTarget() const {
    const Health* target = CurrentTarget();
    return target && !target->IsDead();
}

Health* RangedWeapon::FindTarget() {
    const float range = GetRange();
    if (range <= 0.0f) return nullptr;
    EnemyBase* first = EnemiesManager::GetFirstEnemyInRange(GetBasePosition(), range, true, _isAiTower);
    // The cast gives null when the enemy's health is not a Health, which callers treat as no
    // target.
    return first ? dynamic_cast<Health*>(first->GetHealth()) : nullptr;
}

void RangedWeapon::PhysicsUpdate() {
    Health* found = FindTarget();
    // The focus target is reached only through the focus rule, which tests its range.
    if (found && found == OverrideTarget()) found = nullptr;
    // Overwritten on every step, also with null, so a target set through SetCurrentTarget lasts
    // only until the next search.
    _currentTarget = found;
}

// Looks the rotation base up only while no head is set, then keeps it in _followHead, which
// ProjectileWeapon::_SideAxis reads directly.
engine::Transform* RangedWeapon::_Head() {
    if (!_followHead) {
        if (const GamePieceObject* piece = _gamePieceObject.Get()) _followHead = piece->GetRotationBase();
    }
    return _followHead.Get();
}

void RangedWeapon::Update() {
    if (!LevelManager::IsPlaying() || _isPaused) return;
    // Pausing the aim stops only the turning; the base update below can still fire.
    if (_followTarget && !_isPausedAiming && _Head()) {
        if (const Health* target = CurrentTarget()) UpdateAim(PositionOf(*target));
    }
    // Comes after aiming, so a shot fired this frame leaves from the head as already turned.
    WeaponBase::Update();
}

void RangedWeapon::UpdateAim(const engine::Vector3& target) {
    engine::Transform* head = _Head();
    if (!head) return;
    const engine::Vector3 from = head->Position();
    // The height difference is dropped, so the head turns only in the horizontal plane.
    const engine::Vector3 d = engine::Normalized(engine::Vector3(target.x - from.x, 0.0f, target.z - from.z));
    // LookRotation needs a forward vector at right angles to d. The cross product shrinks towards
    // zero as d nears the forward axis, so within about 8 degrees of it (a dot product of 0.99 or
    // more) the right axis is used instead.
    const engine::Vector3 f = std::abs(glm::dot(d, engine::Vector3Forward)) < 0.99f
                                  ? engine::Normalized(glm::cross(d, engine::Vector3Forward))
                                  : engine::Normalized(glm::cross(d, engine::Vector3Right));
    // A target straight above or below the head leaves no horizontal direction; the head then
    // keeps its rotation.
    if (engine::SqrMagnitude(d) == 0.0f || engine::SqrMagnitude(f) == 0.0f) return;
    head->SetRotation(engine::LookRotation(f, d));
}

void RangedWeapon::RefreshModifiers() {
    // Bonuses are percentages summed onto 100, not multiplied together: two groups giving 25 and
    // 10 make 135, a modifier of 1.35. Starting from 100 on each call keeps repeated refreshes
    // from piling up.
    float damage = 100.0f;
    float rate = 100.0f;
    float range = 100.0f;
    // A group counts once however many of its towers touch the weapon; ungrouped towers (-1)
    // count as one group with each other.
    std::vector<int> seen;
    const std::vector<engine::Transform*> anchors = GetLinkPositions();
    for (const auto& entry : _linkedSupportTowers) {
        LinkedSupportLink* support = entry.Get();
        if (!support) continue;
        const int id = support->GetLinkedGroupId();
        // Skips the link as well as the bonus, so the first listed tower of a group supplies both.
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
        seen.push_back(id);
        damage += support->DamagePer() + support->GroupDamage();
        rate += support->RatePer() + support->GroupRate();
        range += support->RangePer() + support->GroupRange();

        // The link runs from the support tower to the weapon's anchor nearest to it.
        engine::Vector3 from = GetBasePosition();
        // The support list holds the link interface, so a cast is needed to reach the tower's
        // anchors. If it fails, the weapon's own base position stands in.
        if (const auto* tower = dynamic_cast<const TowerBase*>(support)) {
            const auto supportAnchors = tower->GetLinkPositions();
            from = !supportAnchors.empty() && supportAnchors.front() ? supportAnchors.front()->Position()
                                                                     : tower->GetBasePosition();
        }
        const engine::Transform* nearest = nullptr;
        float best = 0.0f;
        for (const engine::Transform* anchor : anchors) {
            if (!anchor) continue;
            const float distance = engine::Distance(anchor->Position(), from);
            // The first usable anchor is taken whatever its distance, since best means nothing
            // until nearest is set.
            if (!nearest || distance < best) {
                nearest = anchor;
                best = distance;
            }
        }
        if (nearest) support->SetLink(nearest->Position());
    }
    DamageModifier = damage / 100.0f;
    RateModifier = rate / 100.0f;
    RangeModifier = range / 100.0f;

    // The indicators are fetched once, on the first refresh that finds a piece, and reused
    // afterwards.
    if (!_damageImage) {
        if (const GamePieceObject* piece = _gamePieceObject.Get()) {
            auto [arc, boost, watch] = piece->GetIndicatorObjects();
            _damageImage = arc;
            _rateImage = boost;
            _rangeImage = watch;
        }
    }
    // Strictly above 1, so a weapon without a bonus shows no indicator.
    if (engine::SceneObject* image = _damageImage.Get()) image->SetActive(DamageModifier > 1.0f);
    if (engine::SceneObject* image = _rateImage.Get()) image->SetActive(RateModifier > 1.0f);
    if (engine::SceneObject* image = _rangeImage.Get()) image->SetActive(RangeModifier > 1.0f);
}

ENGINE_TEMPLATE_FIELDS(RangedWeapon, fields) {
    fields.Inherit<WeaponBase>()
        .Add("_followTarget", &RangedWeapon::_followTarget)
        .Add("_followHead", &RangedWeapon::_followHead);
}
