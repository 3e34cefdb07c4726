// CanvasGroup: one opacity, interactable switch and hit-test switch for a whole subtree.
// Alphas multiply down the tree; a group that ignores its parents starts afresh.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/HitFilter.h"

namespace engine {

class Transform;

class CanvasGroup : public Component, public IHitFilter {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

    bool IsRaycastLocationValid(const Vector2& screenPoint) const override;

    // The product of the enabled groups' alphas at and above a transform.
    static float AlphaAt(const Transform* transform);
    // False when an enabled group at or above a transform is not interactable.
    static bool AllowsInteraction(const Transform* transform);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
