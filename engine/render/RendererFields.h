// The fields scene templates may set on every renderer kind, shared by their registrations.
#pragma once

#include "engine/render/Renderers.h"
#include "engine/templates/TemplateTypes.h"

namespace engine {

template <class R>
void AddRendererFields(TemplateFields<R>& fields) {
    fields.AddSetter("SortingOrder", &Renderer::SetSortingOrder);
}

}  // namespace engine
