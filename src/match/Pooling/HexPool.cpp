// HexPool and HexBreakEffectPool: their registrations for the scene templates.
#include "src/match/Pooling/HexPool.h"

#include "engine/templates/TemplateTypes.h"

HexPool::~HexPool() = default;
HexBreakEffectPool::~HexBreakEffectPool() = default;

ENGINE_TEMPLATE_FIELDS(HexPool, fields) { fields.Inherit<SerializedPool>(); }
ENGINE_TEMPLATE_FIELDS(HexBreakEffectPool, fields) { fields.Inherit<SerializedPool>(); }
