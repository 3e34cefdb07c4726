// Opacity groups: alpha and interaction walked up the tree.
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"

namespace engine {

// Answers opacity and interaction queries by walking from a transform up to the root on each call.
// Nothing is cached, so a changed setting counts at the next query. Disabled groups are skipped,
// and a null transform gives full alpha and allowed interaction.
void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

bool CanvasGroup::IsRaycastLocationValid(const Vector2&) const { return _blocksRaycasts; }

float CanvasGroup::AlphaAt(const Transform* transform) {
    float alpha = 1.0f;
    for (const Transform* node = transform; node; node = node->Parent()) {
        for (const auto& component : node->GetSceneObject()->Components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (!group || !group->IsActiveAndEnabled()) continue;
            alpha *= group->_alpha;
            // This group's own alpha is already in the product: 0.5 here under a parent's 0.4
            // gives 0.5, not 0.2.
            if (group->_ignoreParentGroups) return alpha;
        }
    }
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const Transform* transform) {
    for (const Transform* node = transform; node; node = node->Parent()) {
        for (const auto& component : node->GetSceneObject()->Components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (!group || !group->IsActiveAndEnabled()) continue;
            // Tested before the ignore flag, so a group that ignores its parents can still refuse
            // interaction itself.
            if (!group->_interactable) return false;
            if (group->_ignoreParentGroups) return true;
        }
    }
    return true;
}

}  // namespace engine

// The fields scene templates may set on an opacity group.
namespace engine {
ENGINE_TEMPLATE_FIELDS(CanvasGroup, fields) {
    // Going through the setter clamps template values too: 1.5 is stored as 1.
    fields.AddSetter("Alpha", &CanvasGroup::SetAlpha)
        .AddSetter("Interactable", &CanvasGroup::SetInteractable)
        .AddSetter("BlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}
}  // namespace engine
