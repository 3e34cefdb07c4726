// EnemiesPool: the pool of one enemy type, made by the pool registry at run time with the
// template the enemy template map gives. Get and the hooks (clear the enemy, then drop it
// from the enemy registry) need the enemy class and come with it.
#pragma once

#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "src/match/Pooling/ObjectPool.h"

class EnemyBase;

class EnemiesPool final : public ObjectPool {
public:
    ~EnemiesPool() override;

    void SetTemplate(PoolTemplate source) { _template = std::move(source); }

    // An enemy set up, registered and put on the side's next spawn path, still inactive; none,
    // taking nothing, when the side has no path.
    EnemyBase* Get(int wave, float health, const engine::Color& color, const engine::Vector3& pathOffset, int coinsWorth,
                   bool waitForPush, int currentEnemyLine, float visibilityOverrideTime, bool isAi);

protected:
    PoolTemplate GetTemplate() const override { return _template; }
    void OnTakeFromPool(PoolObject* obj) override;
    void OnReturnedToPool(PoolObject* obj) override;
    void OnDestroyPoolObject(PoolObject* obj) override;

private:
    PoolTemplate _template;
};
