// ProjectilePool: its registration for the scene templates (the Get forms are defined with
// the projectile class).
#include "src/match/Pooling/ProjectilePool.h"

#include "engine/templates/TemplateTypes.h"

ProjectilePool::~ProjectilePool() = default;

ENGINE_TEMPLATE_FIELDS(ProjectilePool, fields) { fields.Inherit<SerializedPool>(); }
