// PoolObject: handing an object back to the pool that made it.
#include "src/match/Pooling/PoolObject.h"

#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "src/match/Pooling/ObjectPool.h"

void PoolObject::SetPool(ObjectPool* pool) { _pool = pool; }

void PoolObject::ReturnToPool() {
    // The in-use flag is what keeps one object from being stored twice.
    if (!_isInUse) return;
    ObjectPool* pool = _pool.Get();
    // A pool on its way out counts as gone: its node would take the object down with it.
    if (!pool || pool->IsDestroyRequested() || pool->GetSceneObject()->IsDestroyRequested()) {
        _isInUse = false;
        engine::Destroy(GetSceneObject());
        return;
    }
    pool->Return(this);
}

ENGINE_TEMPLATE_FIELDS(PoolObject, fields) {}
