// EnemyVisibilityObject: sits on a renderer's object of an enemy's body and tells the enemy
// when that part comes into or leaves the main camera's view.
#pragma once

#include "engine/core/AtomicEvent.h"
#include "engine/core/Component.h"

class EnemyVisibilityObject : public engine::Component {
public:
    using Event = engine::AtomicEvent<>;

    EnemyVisibilityObject() = default;
    // A copy has not been seen yet and has no listeners of its own.
    EnemyVisibilityObject(const EnemyVisibilityObject& other) : engine::Component(other) {}

    bool IsVisible() const { return _isVisible; }
    void SetVisibility(bool set) { _isVisible = set; }
    Event& VisibleEvent() { return _visibleEvent; }
    Event& HiddenEvent() { return _hiddenEvent; }

    void OnVisible() override;
    void OnHidden() override;

private:
    bool _isVisible = false;
    Event _visibleEvent;
    Event _hiddenEvent;
};
