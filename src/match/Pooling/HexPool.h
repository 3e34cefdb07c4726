// HexPool and HexBreakEffectPool: the pools of the hexes that enemy stacks are drawn with and
// of the bursts they break into. Their typed Get and their hooks (stop the effect, paint
// white) need the hex classes and come with them.
#pragma once

#include "engine/math/Color.h"
#include "src/match/Pooling/SerializedPool.h"

class HexObject;
class HexBreakEffect;

class HexPool final : public SerializedPool {
public:
    ~HexPool() override;
    // Takes a hex and paints it.
    HexObject* Get(const engine::Color& color);

protected:
    // A hex comes back white with no effect running; one destroyed stops its effect.
    void OnReturnedToPool(PoolObject* obj) override;
    void OnDestroyPoolObject(PoolObject* obj) override;
};

class HexBreakEffectPool final : public SerializedPool {
public:
    ~HexBreakEffectPool() override;
    // Takes a burst and sets its particle colour.
    HexBreakEffect* Get(const engine::Color& color);

protected:
    // A burst that comes back stops at once.
    void OnReturnedToPool(PoolObject* obj) override;
};
