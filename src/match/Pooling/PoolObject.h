// PoolObject: the base of every pooled scene object of a match (enemies, projectiles, short-lived
// effects); it knows the pool that made it and whether it is in play.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ObjectPool;

class PoolObject : public engine::Component {
public:
    PoolObject() = default;
    // A copy (a pool's new object) starts idle and belongs to no pool until its pool says so.
    PoolObject(const PoolObject& other) : engine::Component(other) {}

    // The one way an object leaves play. A second hand-back does nothing; an object without a
    // live pool is destroyed. Subclasses that override it stop their own effects first, then
    // call this.
    virtual void ReturnToPool();

    bool IsInUse() const { return _isInUse; }
    ObjectPool* GetPool() const { return _pool.Get(); }

    // For completeness; the pools write the fields themselves in their common steps.
    void SetPool(ObjectPool* pool);
    void TakeFromPool() { _isInUse = true; }
    void BackToPool() { _isInUse = false; }

private:
    friend class ObjectPool;

    engine::Ref<ObjectPool> _pool;
    bool _isInUse = false;
};
