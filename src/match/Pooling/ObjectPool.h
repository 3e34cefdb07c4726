// ObjectPool: the scene component that hands out pooled objects of one kind and takes them
// back, over the engine's last-in-first-out store with a size limit. Each step splits into a
// fixed common part (activation, parenting, in-use bookkeeping) and a virtual hook.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Pool.h"
#include "engine/templates/SceneTemplate.h"
#include "src/match/Pooling/PoolObject.h"

// What a pool copies: a template of design data, or a live object of the scene (an authored
// prototype, copied with engine::Clone); the design-data template wins when both are set.
struct PoolTemplate {
    PoolTemplate() = default;
    PoolTemplate(std::shared_ptr<engine::SceneTemplate> tree) : asset(std::move(tree)) {}
    PoolTemplate(engine::Ref<PoolObject> prototype) : object(prototype) {}
    PoolTemplate(std::shared_ptr<engine::SceneTemplate> tree, engine::Ref<PoolObject> prototype)
        : asset(std::move(tree)), object(prototype) {}

    std::shared_ptr<engine::SceneTemplate> asset;
    engine::Ref<PoolObject> object;

    explicit operator bool() const { return asset || object; }
};

class ObjectPool : public engine::Component {
public:
    // The kind of store. Both hand out the most recently stored object first, which is all the
    // match relies on, so both use the engine's store.
    enum class PoolType : std::int32_t { Stack = 0, LinkedList = 1 };

    using Store = engine::Pool<engine::Ref<PoolObject>>;

    ObjectPool() = default;
    ObjectPool(const ObjectPool& other);
    ~ObjectPool() override;

    // A pooled object, inactive and at the scene's top level, marked in use; none when there is
    // nothing to copy or the store was refused. The typed pools set it up and activate it.
    PoolObject* Get();

    // The store, built on first use; none when its size limit was refused.
    Store* Pool();
    // Makes idle objects ahead of a peak (the limit rises to count when below): for a frame that
    // is not hot, such as a wave's start.
    void Prefill(int count);
    // Builds copies set aside (engine::AsideCopy) for the pool's next new objects, so that
    // count objects can be handed out beyond those idle without building one in a hot frame.
    // Unlike Prefill it changes nothing in play: a copy comes into play only when a hand-out
    // needs a new object, exactly as the one built then would. For a template of design data only.
    void PrefillAside(int count);
    int CountAside() const { return static_cast<int>(_aside.size()); }
    // Sets copies aside (PrefillAside) for the next stretch of play, from what this pool has
    // met: room to rise to half again its busiest moment so far, and twice the objects it had
    // to make since the last call (a pool whose use swings past its limit destroys returns and
    // makes them again). For a moment that is not hot, such as a wave's start.
    void KeepAsideForPeak();
    // The most objects handed out at once so far, and those made since the last KeepAsideForPeak.
    int PeakInUse() const { return _peakInUse; }
    int MadeSinceKept() const { return _madeSinceKept; }

    PoolType GetPoolType() const { return _poolType; }
    // The limit the scene set; the store's own limit may have risen since by Prefill.
    int MaxPoolSize() const { return _maxPoolSize; }
    // Idle objects held by the store.
    int CountInactive() const { return _pool ? _pool->CountInactive() : 0; }

    void OnWake() override;

protected:
    virtual PoolTemplate GetTemplate() const = 0;
    // The hooks the common steps call; a made object passes through OnCreateObject, which
    // returns the object to store.
    virtual PoolObject* OnCreateObject(PoolObject* obj) { return obj; }
    virtual void OnReturnedToPool(PoolObject* /*obj*/) {}
    virtual void OnTakeFromPool(PoolObject* /*obj*/) {}
    virtual void OnDestroyPoolObject(PoolObject* /*obj*/) {}

    PoolType _poolType = PoolType::Stack;
    // Handed to the store by the design; the in-use flag already keeps double returns out.
    bool _collectionChecks = true;
    int _maxPoolSize = engine::Pool<int>::DefaultMaxSize;
    bool _initOnCreate = true;

private:
    friend class PoolObject;
    friend struct engine::TemplateFieldsOf<ObjectPool>;

    // Reached only through PoolObject::ReturnToPool, which keeps a second return out.
    void Return(PoolObject* obj);

    void _BuildStore();
    engine::Ref<PoolObject> _Make();
    void _TakeStep(engine::Ref<PoolObject>& obj);
    void _ReleaseStep(engine::Ref<PoolObject>& obj);
    void _DestroyStep(engine::Ref<PoolObject>& obj);

    std::unique_ptr<Store> _pool;
    bool _storeRefused = false;
    std::vector<engine::AsideCopy> _aside;
    int _peakInUse = 0;
    int _madeSinceKept = 0;
    std::shared_ptr<engine::SceneTemplate> _asideTree;  // what the set-aside copies are of
};
