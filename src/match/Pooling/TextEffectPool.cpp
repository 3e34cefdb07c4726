// TextEffectPool: its registration for the scene templates.
#include "src/match/Pooling/TextEffectPool.h"

#include "engine/templates/TemplateTypes.h"

TextEffectPool::~TextEffectPool() = default;

ENGINE_TEMPLATE_FIELDS(TextEffectPool, fields) { fields.Inherit<SerializedPool>(); }
