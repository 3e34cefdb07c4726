// Visibility of a scene object made of several renderers: its components hear "became
// visible" when the first of its renderers comes into the main camera's view and "became
// invisible" when the last one leaves it (or goes away), never once per renderer.
#include "engine/core/SceneObject.h"
#include "engine/render/Renderers.h"

namespace engine {
namespace {

// Whether another renderer of the object is in view; the changed one has its flag set already.
bool OtherRendererVisible(const SceneObject& object, const Renderer* changed) {
    for (const auto& component : object.Components()) {
        if (component.get() == changed) continue;
        // Through the type's kinship bits: asked for every change of view, mostly of non-renderers.
        const Renderer* renderer = detail::ComponentAs<Renderer>(component.get());
        if (renderer && renderer->IsVisible()) return true;
    }
    return false;
}

}  // namespace

void RenderWorld::_VisibilityChanged(Renderer* renderer, bool visible) {
    SceneObject* object = renderer->GetSceneObject();
    if (OtherRendererVisible(*object, renderer)) return;
    // Handlers may destroy or add components, or deactivate the object.
    Ref<SceneObject> alive(object);
    const auto& components = object->Components();
    for (std::size_t i = 0; i < components.size() && alive; ++i) {
        if (visible) {
            components[i]->OnVisible();
        } else {
            components[i]->OnHidden();
        }
    }
}

}  // namespace engine
