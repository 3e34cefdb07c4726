// Finding the parts of the match the board asks things of.
#include "src/board/Links/BoardLinks.h"

#include "engine/core/SceneObject.h"

namespace BoardLinks {
namespace {

// The cached instance while it lives, else a new search of the loaded scenes.
template <class T>
T* FindCached(engine::Ref<T>& cache) {
    if (T* found = cache.Get()) return found;
    T* found = engine::FindAnyOf<T>(true);
    cache = found;
    return found;
}

}  // namespace

IDragControl* DragControl() {
    static engine::Ref<IDragControl> cache;
    return FindCached(cache);
}

IRefundButton* RefundButton() {
    static engine::Ref<IRefundButton> cache;
    return FindCached(cache);
}

IShopGate* ShopGate() {
    static engine::Ref<IShopGate> cache;
    return FindCached(cache);
}

bool IsActionBlocked() {
    const IShopGate* shop = ShopGate();
    return shop && shop->IsActionBlocked();
}

bool IsDragging() {
    const IDragControl* drag = DragControl();
    return drag && drag->IsDragging();
}

}  // namespace BoardLinks
