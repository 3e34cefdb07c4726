// EnemyVisibilityObject: the renderer's view changes, passed on to its enemy.
#include "src/match/Bodies/EnemyVisibilityObject.h"

#include "engine/templates/TemplateTypes.h"

void EnemyVisibilityObject::OnVisible() {
    _isVisible = true;
    _visibleEvent.Raise();
}

void EnemyVisibilityObject::OnHidden() {
    _isVisible = false;
    _hiddenEvent.Raise();
}

ENGINE_TEMPLATE_FIELDS(EnemyVisibilityObject, fields) {}
