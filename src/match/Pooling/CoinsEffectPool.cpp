// CoinsEffectPool and SkillsEffectPool: their registrations for the scene templates.
#include "src/match/Pooling/CoinsEffectPool.h"

#include "engine/templates/TemplateTypes.h"

CoinsEffectPool::~CoinsEffectPool() = default;
SkillsEffectPool::~SkillsEffectPool() = default;

ENGINE_TEMPLATE_FIELDS(CoinsEffectPool, fields) { fields.Inherit<SerializedPool>(); }
ENGINE_TEMPLATE_FIELDS(SkillsEffectPool, fields) { fields.Inherit<SerializedPool>(); }
