// ObjectPool: building the store and the common take, release, make and destroy steps.
#include "src/match/Pooling/ObjectPool.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/Logger.h"

namespace {

// Pending delayed calls outlive a deactivation (routines do not); an object back in its pool
// must not receive a call meant for its previous use. Walks the tree without a list, since
// returns happen on every hit.
void CancelDelayedCalls(engine::SceneObject& object) {
    for (const auto& component : object.Components()) component->CancelCall();
    for (engine::Transform* child : object.GetTransform()->Children()) CancelDelayedCalls(*child->GetSceneObject());
}

}  // namespace

// Copies the settings only. The store's callbacks capture the this of the pool that built it, so a
// copy has to build its own store and begin with its own counts.
ObjectPool::ObjectPool(const ObjectPool& other)
    : engine::Component(other),
      _poolType(other._poolType),
      _collectionChecks(other._collectionChecks),
      _maxPoolSize(other._maxPoolSize),
      _initOnCreate(other._initOnCreate) {}

ObjectPool::~ObjectPool() = default;

void ObjectPool::OnWake() {
    if (_initOnCreate) _BuildStore();
}

// Builds the store on first use when OnWake did not. Gives null once building has been refused, so
// callers test the result.
ObjectPool::Store* ObjectPool::Pool() {
    _BuildStore();
    return _pool.get();
}

void ObjectPool::Prefill(int count) {
    Store* store = Pool();
    if (!store) return;
    // Made ahead, not for want of an idle one.
    const int made = _madeSinceKept;
    store->Prefill(count);
    // _Make counted the prefilled objects; left in, they would look like demand to
    // KeepAsideForPeak.
    _madeSinceKept = made;
}

void ObjectPool::PrefillAside(int count) {
    PoolTemplate source = GetTemplate();
    if (!source.asset) return;
    // Copies of a former template must not be placed for the new one, so they are dropped first.
    if (_asideTree != source.asset) {
        _aside.clear();
        _asideTree = source.asset;
    }
    std::erase_if(_aside, [](const engine::AsideCopy& copy) { return !copy; });
    // The count covers idle objects and aside copies together: a count of 10 with 4 idle keeps 6
    // aside. Dead copies were removed above so that they do not fill a place.
    const int wanted = count - CountInactive();
    while (static_cast<int>(_aside.size()) < wanted) {
        engine::AsideCopy copy = source.asset->CloneAside();
        // Without this stop, a template that cannot be copied would keep the loop running forever.
        if (!copy) break;
        _aside.push_back(std::move(copy));
    }
}

void ObjectPool::KeepAsideForPeak() {
    // Reads _pool directly, so a pool not used yet is not built just for this.
    Store* store = _pool.get();
    if (!store) return;
    // Aims at one and a half times the peak. With a peak of 10, 6 active and 2 idle this gives 10
    // + 5 - 6 - 2 = 7; 3 objects made since the last call give 6 below, so 7 are wanted.
    const int rise = _peakInUse + _peakInUse / 2 - store->CountActive() - CountInactive();
    const int remade = 2 * _madeSinceKept;
    _madeSinceKept = 0;
    const int wanted = std::max(rise, remade);
    // PrefillAside subtracts the idle objects again, so they are added here.
    if (wanted > CountAside()) PrefillAside(wanted + CountInactive());
}

void ObjectPool::_BuildStore() {
    // A refused store is not tried again, which also keeps the error below to one log entry per
    // pool.
    if (_pool || _storeRefused) return;
    try {
        _pool = std::make_unique<Store>([this] { return _Make(); },
                                        [this](engine::Ref<PoolObject>& obj) { _TakeStep(obj); },
                                        [this](engine::Ref<PoolObject>& obj) { _ReleaseStep(obj); },
                                        [this](engine::Ref<PoolObject>& obj) { _DestroyStep(obj); }, _maxPoolSize);
    } catch (const std::invalid_argument& error) {
        _storeRefused = true;
        Logger::LogError("Pool {0}: {1} (size limit {2})", this, {Name(), error.what(), std::to_string(_maxPoolSize)});
    }
}

engine::Ref<PoolObject> ObjectPool::_Make() {
    PoolTemplate source = GetTemplate();
    if (!source) return {};
    engine::Transform* node = GetTransform();
    PoolObject* made = nullptr;
    if (source.asset) {
        engine::SceneObject* root = nullptr;
        // A copy may fail to give a root, so copies are used up until one does; only then is a
        // fresh clone made.
        while (!root && !_aside.empty() && _asideTree == source.asset) {
            root = _aside.back().Place(node);
            _aside.pop_back();
        }
        if (!root) root = source.asset->Clone(node);
        made = root ? root->GetComponent<PoolObject>() : nullptr;
        if (root && !made) {
            Logger::LogError("Pool {0}: its template has no pooled object at its root", this, {Name()});
            // The clone already sits under the pool's node and would stay there unused.
            engine::DestroyNow(root);
        }
    } else {
        made = engine::Clone(source.object.Get(), node);
    }
    if (!made) return {};
    ++_madeSinceKept;
    // Set before OnCreateObject, so the hook already sees which pool owns the object.
    made->_pool = this;
    return engine::Ref<PoolObject>(OnCreateObject(made));
}

PoolObject* ObjectPool::Get() {
    Store* store = Pool();
    if (!store) return nullptr;
    // An idle object destroyed from outside comes out of the store as none: skip it.
    for (;;) {
        // Read before the take, which changes the count. With nothing idle, a missing object means
        // that making one failed, and trying again would not end.
        const bool hadIdle = store->CountInactive() > 0;
        engine::Ref<PoolObject> obj = store->Get();
        if (PoolObject* live = obj.Get()) {
            _peakInUse = std::max(_peakInUse, store->CountActive());
            return live;
        }
        if (!hadIdle) return nullptr;
    }
}

void ObjectPool::_TakeStep(engine::Ref<PoolObject>& ref) {
    PoolObject* obj = ref.Get();
    engine::SceneObject* object = obj->GetSceneObject();
    // The object leaves inactive and without a parent, so the caller can set it up before
    // switching it on.
    object->SetActive(false);
    object->GetTransform()->SetParent(nullptr);
    obj->_isInUse = true;
    OnTakeFromPool(obj);
}

void ObjectPool::Return(PoolObject* obj) {
    Store* store = Pool();
    if (!store) {
        // With no store to hold it, the object is destroyed instead of being left behind.
        obj->_isInUse = false;
        engine::Destroy(obj->GetSceneObject());
        return;
    }
    store->Release(engine::Ref<PoolObject>(obj));
}

void ObjectPool::_ReleaseStep(engine::Ref<PoolObject>& ref) {
    PoolObject* obj = ref.Get();
    // The scene is being torn down: nothing to tidy.
    if (!obj) return;
    engine::SceneObject* object = obj->GetSceneObject();
    // When the object or the pool is about to be destroyed, nothing is moved and the return hook
    // does not run.
    if (!object || object->IsDestroyRequested() || IsDestroyRequested() || GetSceneObject()->IsDestroyRequested()) return;
    object->SetActive(false);
    // Follows the deactivation, so a call scheduled while the object is switched off is cancelled
    // too.
    CancelDelayedCalls(*object);
    object->GetTransform()->SetParent(GetTransform());
    obj->_isInUse = false;
    // Runs last: the hook finds the object inactive, back under the pool and no longer in use.
    OnReturnedToPool(obj);
}

void ObjectPool::_DestroyStep(engine::Ref<PoolObject>& ref) {
    PoolObject* obj = ref.Get();
    if (!obj) return;
    // The hook comes before the destroy request, while the object can still be used for clearing
    // up.
    OnDestroyPoolObject(obj);
    engine::Destroy(obj->GetSceneObject());
}

ENGINE_TEMPLATE_FIELDS(ObjectPool, fields) {
    fields.Add("_poolType", &ObjectPool::_poolType)
        .Add("_collectionChecks", &ObjectPool::_collectionChecks)
        .Add("_maxPoolSize", &ObjectPool::_maxPoolSize)
        .Add("_initOnCreate", &ObjectPool::_initOnCreate);
}
