// ExplodingBallProjectile: the direct hit, the one blast and the reset; the ricochet fan.
#include "src/towers/Projectiles/ExplodingBallProjectile.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Lines.h"
#include "engine/templates/TemplateTypes.h"
#include "src/match/Health/Health.h"
#include "src/match/Pooling/PoolsManager.h"

// Carries a ball from its straight flight through contact and blast back to the pool.
// OnContactEnter deals the direct hit and passes on to HitTarget, which returns a ball without
// blast damage, spends a pierce or explodes. _hit limits the blast to one per flight, and the
// return clears it with the rest of the flight's state, so _blastDamage has to be set again for
// each launch. The ricochet kind keeps its aim point at SetTarget and throws its fan from the
// _AfterExplosion hook.
void ExplodingBallProjectile::ReturnToPool() {
    if (engine::TrailRenderer* trail = _trail.Get()) trail->Clear();
    _DropStraightFlight();
    if (engine::ParticleSystem* effect = _explosionEffect.Get()) {
        effect->StopAndClear();
        // Also runs for a ball that never exploded, so _startSize must already hold the effect's
        // own scale by then; that is why it is a template field too.
        effect->GetTransform()->SetLocalScale(_startSize);
    }
    _hit = false;
    // Shows again what the blast hid; otherwise the next flight of this object would be invisible.
    for (const auto& art : _art)
        if (engine::SceneObject* object = art.Get()) object->SetActive(true);
    _blastDamage = 0.0f;
    Projectile::ReturnToPool();
}

void ExplodingBallProjectile::SetTarget(const engine::Vector3& target) { _StartStraightFlight(target); }

void ExplodingBallProjectile::OnContactEnter(engine::Collider& other) {
    // Contacts reported once the ball is inactive are dropped, so a ball already put away can't
    // hit again.
    if (!GetSceneObject()->ActiveInHierarchy()) return;
    const Target target = FindTarget(other.GetSceneObject());
    // A health of the wrong side is ignored entirely: no damage, no pierce spent, no blast.
    if (target && !target.sameSide) return;
    if (target) {
        target.health->Damage(Damage, GetSourceId(), _damageType);
        PlayHitAudio();
    }
    // Anything solid without a health is an impact too.
    HitTarget();
}

void ExplodingBallProjectile::HitTarget() {
    if (_hit) return;
    // Tested before the pierce, so a plain ball ends at its first impact even with pierces left.
    if (_blastDamage <= 0.0f) {
        ReturnToPool();
        return;
    }
    // With two pierces, the first two impacts only deal their direct hit and the third explodes.
    if (PeirceTarget()) return;
    if (engine::ParticleSystem* effect = _explosionEffect.Get()) {
        // The scale is saved before it is multiplied, and ReturnToPool puts it back. Without that,
        // a radius of 2 would grow the effect from 1 to 2 on the first flight and to 4 on the
        // next.
        _startSize = effect->GetTransform()->LocalScale();
        effect->GetTransform()->SetLocalScale(_startSize * _blastRadius);
    }
    // Set before the area damage, so a contact during the sweep can't start a second blast.
    _hit = true;
    // A copy, because a kill in the sweep may return the ball, which zeroes _blastDamage; the
    // remaining targets still take the full amount.
    const float blastDamage = _blastDamage;
    _AreaHit(_blastRadius, MaxBlastColliders,
             [&](const Target& target) { target.health->Damage(blastDamage, GetSourceId(), _damageType); });
    PlayHitAudio();
    for (const auto& art : _art)
        if (engine::SceneObject* object = art.Get()) object->SetActive(false);
    if (engine::ParticleSystem* effect = _explosionEffect.Get()) effect->Play();
    // It flies on unseen until its life timer ends; later contacts still deal the direct hit.
    _AfterExplosion(GetTransform()->Position());
}

void RicochetExplodingBallProjectile::SetTarget(const engine::Vector3& target) {
    // Holds a point, not a direction: the aim point at the ball's own height, so the ball must be
    // positioned before this call.
    _ricochetDirection = {target.x, GetTransform()->Position().y, target.z};
    ExplodingBallProjectile::SetTarget(target);
}

void RicochetExplodingBallProjectile::_AfterExplosion(const engine::Vector3& point) {
    if (_numberOfRicochets <= 0) return;
    ProjectilePool* pool = PoolsManager::BasicBallProjectilePool();
    if (!pool) return;
    // Each new ball aims as far from the blast as the blast was from the aim point, so an early
    // impact gives a longer reach.
    const float distance = engine::Distance(point, _ricochetDirection);
    const engine::Vector3 forward = engine::Normalized(GetTransform()->Forward());
    const int n = _numberOfRicochets;
    // Since i starts at 1, the fan leans to the positive side: at a spread of 30, one ball goes
    // out at +15 degrees and two at 0 and +15.
    for (int i = 1; i <= n; ++i) {
        // Not symmetric: three at a spread of 30 go out at -5, +5 and +15 degrees.
        const float angle = _spread * std::min(static_cast<float>(i) / static_cast<float>(n), 1.0f) - _spread / 2.0f;
        const engine::Vector3 direction = engine::AngleAxis(angle, engine::Vector3Up) * forward;
        // The fan carries the direct-hit damage, not the blast damage.
        Projectile* ball = pool->Get(Damage, RicochetSpeed, engine::Vector3(1.0f), RicochetColor, RicochetTrailColor,
                                     _sourceId, _damageType, _aiProjectile);
        if (!ball) continue;
        engine::Transform* node = ball->GetTransform();
        node->SetPosition(point);
        // Headed along its direction first, so that a blast right at the aim point still fans out.
        if (engine::Magnitude(direction) > 0.0f) node->SetRotation(engine::LookRotation(direction));
        // The target stays at the blast's height: from (2, 1, 3) with distance 4 and direction (0,
        // 0, 1) it is (2, 1, 7).
        ball->SetTarget({point.x + distance * direction.x, point.y, point.z + distance * direction.z});
        ball->GetSceneObject()->SetActive(true);
    }
}

ENGINE_TEMPLATE_FIELDS(ExplodingBallProjectile, fields) {
    fields.Inherit<Projectile>()
        .Add("_blastRadius", &ExplodingBallProjectile::_blastRadius)
        .Add("_blastDamage", &ExplodingBallProjectile::_blastDamage)
        .Add("_startSize", &ExplodingBallProjectile::_startSize)
        .Add("_art", &ExplodingBallProjectile::_art)
        .Add("_explosionEffect", &ExplodingBallProjectile::_explosionEffect);
}

ENGINE_TEMPLATE_FIELDS(RicochetExplodingBallProjectile, fields) {
    // _ricochetDirection isn't registered because SetTarget writes it at each launch.
    fields.Inherit<ExplodingBallProjectile>()
        .Add("_numberOfRicochets", &RicochetExplodingBallProjectile::_numberOfRicochets)
        .Add("_spread", &RicochetExplodingBallProjectile::_spread);
}
