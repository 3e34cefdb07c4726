// SerializedPool: its template fields for the scene templates.
#include "src/match/Pooling/SerializedPool.h"

#include "engine/templates/TemplateTypes.h"

PoolTemplate SerializedPool::GetTemplate() const { return PoolTemplate(_template, _templateObject); }

// "_template" names a template of design data, "_templateObject" an object of the same scene
// template (usually an inactive prototype).
ENGINE_TEMPLATE_FIELDS(SerializedPool, fields) {
    fields.Inherit<ObjectPool>()
        .Add("_template", &SerializedPool::_template)
        .Add("_templateObject", &SerializedPool::_templateObject);
}
