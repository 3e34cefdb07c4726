// HexPool and HexBreakEffectPool: their typed Get, their hooks and their registrations.
#include "src/match/Pooling/HexPool.h"

#include "engine/templates/TemplateTypes.h"
#include "src/match/Bodies/HexBreakEffect.h"
#include "src/match/Bodies/HexObject.h"

// Hands out hexes and their break effects in a requested colour, and quiets them when they come
// back. Both typed Get methods go through Take, which draws from the common ObjectPool store and
// casts the result; the hooks are called by that store's release and destroy steps.
HexPool::~HexPool() = default;
HexBreakEffectPool::~HexBreakEffectPool() = default;

namespace {
// A template without the class on it hands its object straight back.
template <class T>
T* Take(ObjectPool& pool) {
    PoolObject* taken = pool.Get();
    auto* object = dynamic_cast<T*>(taken);
    // An empty pool result also fails the cast, so taken is tested before it is handed back.
    if (!object && taken) taken->ReturnToPool();
    return object;
}
}  // namespace

HexObject* HexPool::Get(const engine::Color& color) {
    // Take receives the pool as an ObjectPool&, which reaches the untyped Get that this typed one
    // hides.
    HexObject* hex = Take<HexObject>(*this);
    if (hex) hex->SetColor(color);
    return hex;
}

void HexPool::OnReturnedToPool(PoolObject* obj) {
    if (auto* hex = dynamic_cast<HexObject*>(obj)) {
        hex->StopEffect();
        hex->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        // Drops the link to the last user, so an idle hex does not keep pointing at it.
        hex->SetOwner(nullptr);
    }
}

void HexPool::OnDestroyPoolObject(PoolObject* obj) {
    if (auto* hex = dynamic_cast<HexObject*>(obj)) hex->StopEffect();
}

HexBreakEffect* HexBreakEffectPool::Get(const engine::Color& color) {
    HexBreakEffect* effect = Take<HexBreakEffect>(*this);
    if (effect) effect->SetColor(color);
    return effect;
}

void HexBreakEffectPool::OnReturnedToPool(PoolObject* obj) {
    if (auto* effect = dynamic_cast<HexBreakEffect*>(obj)) effect->Stop();
}

ENGINE_TEMPLATE_FIELDS(HexPool, fields) { fields.Inherit<SerializedPool>(); }
ENGINE_TEMPLATE_FIELDS(HexBreakEffectPool, fields) { fields.Inherit<SerializedPool>(); }
