// DiscProjectile: the out-and-back projectile that damages everything of its side around it at
// a fixed tick interval, flying the side of its ellipse that turns with the nearest path; and
// its variants: DiscProjectile_Drone spawns explosions instead, DiscProjectile_Saw_Frenzy also
// throws fragments around it every fourth tick.
#pragma once

#include "src/towers/Projectiles/OutAndBackProjectile.h"

class ExplosionOnSpawn;

class DiscProjectile : public OutAndBackProjectile {
public:
    DiscProjectile() = default;
    DiscProjectile(const DiscProjectile&) = default;

    void ReturnToPool() override;
    // The tick clock runs on frame time.
    void Update() override;
    // One area tick.
    virtual void Tick();

    float GetRadius() const { return _radius; }
    bool IsTicking() const { return _tickTimer >= 0.0f; }

protected:
    friend struct engine::TemplateFieldsOf<DiscProjectile>;
    void _BeforeLaunch(const engine::Vector3& target) override;
    void _AfterLaunch() override;
    void _AfterMove(float step) override { _Spin(step); }
    bool _CanTick() const;

    engine::Ref<engine::Collider> _collider;
    float _radius = 0.0f;
    float _tickTimer = -1.0f;

private:
    // The nearest path's direction at the target point, asked before the launch resets the
    // rotation.
    engine::Vector3 _pathDirection{0.0f};
};

class DiscProjectile_Drone : public DiscProjectile {
public:
    DiscProjectile_Drone() = default;
    DiscProjectile_Drone(const DiscProjectile_Drone&) = default;

    // An explosion near each collider around it; the drone deals no damage of its own.
    void Tick() override;

    void SetBlastDamage(float blastDamage) { _blastDamage = blastDamage; }
    void SetBlastRadius(float blastRadius) { _blastRadius = blastRadius; }
    void SetSpread(float spread) { _spread = spread; }
    float GetBlastDamage() const { return _blastDamage; }
    float GetBlastRadius() const { return _blastRadius; }
    float GetSpread() const { return _spread; }

protected:
    friend struct engine::TemplateFieldsOf<DiscProjectile_Drone>;
    Projectile* _GetExplosionOnSpawn();

    float _blastDamage = 0.0f;
    float _blastRadius = 0.0f;
    float _spread = 0.0f;
};

class DiscProjectile_Saw_Frenzy : public DiscProjectile {
public:
    // Fragments go out on the tick after this many ticks; they fly at this speed.
    static constexpr int TicksPerBurst = 3;
    static constexpr float FragmentSpeed = 6.0f;

    DiscProjectile_Saw_Frenzy() = default;
    DiscProjectile_Saw_Frenzy(const DiscProjectile_Saw_Frenzy&) = default;

    void Tick() override;
    // Fragments evenly around the full circle, the last one straight back from the target.
    void Fire(const engine::Vector3& source, const engine::Vector3& target);

    void SetShotPerSpread(int shotsPerSpread) { _shotsPerSpread = shotsPerSpread; }
    void SetShotDamage(float shotDamage) { _shotDamage = shotDamage; }
    int GetShotPerSpread() const { return _shotsPerSpread; }
    float GetShotDamage() const { return _shotDamage; }

protected:
    friend struct engine::TemplateFieldsOf<DiscProjectile_Saw_Frenzy>;
    // Kept across flights of the same object.
    int _counter = 0;
    int _shotsPerSpread = 0;
    float _shotDamage = 0.0f;
};
