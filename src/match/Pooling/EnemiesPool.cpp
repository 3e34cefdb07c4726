// EnemiesPool: the pool of one enemy type.
#include "src/match/Pooling/EnemiesPool.h"

EnemiesPool::~EnemiesPool() = default;
