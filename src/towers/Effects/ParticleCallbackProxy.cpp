// ParticleCallbackProxy: its authored event for the scene templates.
#include "src/towers/Effects/ParticleCallbackProxy.h"

#include "engine/templates/TemplateTypes.h"

ENGINE_TEMPLATE_FIELDS(ParticleCallbackProxy, fields) { fields.AddEvent("_onStop", &ParticleCallbackProxy::_onStop); }
