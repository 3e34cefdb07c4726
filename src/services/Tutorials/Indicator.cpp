// Indicator: the target point of an alignment, the glide on game time and the following of a
// moving target.
#include "src/services/Tutorials/Indicator.h"

#include "engine/templates/TemplateTypes.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "src/core/BetterTimer.h"
#include "src/services/Tutorials/CoverImage.h"

namespace Tutorials {

engine::Vector3 Indicator::_TargetPoint() const {
    const engine::RectNode* target = _lastTarget.Get();
    if (!target) return _targetPosition;
    const engine::Rect rect = target->GetRect();
    engine::Vector2 point = rect.Center();
    switch (_lastAlign) {
        case TargetAlign::Center: break;
        case TargetAlign::TopLeft: point = {rect.XMin(), rect.YMax()}; break;
        case TargetAlign::TopRight: point = {rect.XMax(), rect.YMax()}; break;
        case TargetAlign::BottomLeft: point = {rect.XMin(), rect.YMin()}; break;
        case TargetAlign::BottomRight: point = {rect.XMax(), rect.YMin()}; break;
    }
    const engine::Vector3 world = target->TransformPoint(engine::Vector3(point, 0.0f));
    return engine::Vector3(world.x + _lastOffset.x, world.y + _lastOffset.y, 0.0f);
}

void Indicator::SetIndicator(engine::RectNode* target, TargetAlign targetAlign, const engine::Vector2& offset,
                             bool instant) {
    _lastTarget = target;
    _lastAlign = targetAlign;
    _lastOffset = offset;
    engine::Transform* own = GetTransform();
    _startScale = _targetScale = own->LocalScale();
    if (!target) {
        // Nothing to point at: the pointer stays where it is.
        _moveT = -1.0f;
        return;
    }
    _lastPosition = target->Position();
    _lastScale = target->LocalScale();
    _targetPosition = _TargetPoint();
    _startPosition = own->Position();
    if (!instant && _moveTime > 0.0f && glm::distance(_startPosition, _targetPosition) >= 0.01f) {
        _moveT = 0.0f;
    } else {
        own->SetPosition(_targetPosition);
        _moveT = -1.0f;
    }
}

void Indicator::SetIndicatorFlip(bool x, bool y) {
    engine::Transform* own = GetTransform();
    _startScale = own->LocalScale();
    _targetScale = engine::Vector3(x ? -1.0f : 1.0f, y ? -1.0f : 1.0f, 1.0f);
    // A glide that is set up, even one not yet advanced, brings the scale there itself;
    // snapping now would make its first step jump back to the old scale.
    if (_moveT < 0.0f) own->SetLocalScale(_targetScale);
}

void Indicator::Update() {
    if (engine::RectNode* target = _lastTarget.Get()) {
        const engine::Vector3 position = target->Position();
        const engine::Vector3 scale = target->LocalScale();
        if (glm::distance(position, _lastPosition) >= CoverImage::FollowDistance ||
            glm::length(scale - _lastScale) >= CoverImage::FollowScale) {
            _lastPosition = position;
            _lastScale = scale;
            _targetPosition = _TargetPoint();
            if (_moveT < 0.0f) {
                GetTransform()->SetPosition(_targetPosition);
                _startPosition = _targetPosition;
            } else {
                // Lands on the new point in the glide's next step.
                _moveT = _moveTime;
            }
        }
    }
    _Glide();
}

void Indicator::_Glide() {
    if (_moveT < 0.0f) return;
    _moveT += BetterTimer::DeltaTime();
    const float p = _moveTime > 0.0f ? _moveT / _moveTime : 1.0f;
    const float c = std::clamp(_moveCurve.Evaluate(p), 0.0f, 1.0f);
    engine::Transform* own = GetTransform();
    own->SetPosition(_startPosition + (_targetPosition - _startPosition) * c);
    own->SetLocalScale(_startScale + (_targetScale - _startScale) * c);
    if (_moveT >= _moveTime) _moveT = -1.0f;
}

}  // namespace Tutorials

ENGINE_TEMPLATE_FIELDS_NAMED(Tutorials::Indicator, "Indicator", fields) {
    fields.AddSetter("MoveTime", &Tutorials::Indicator::SetMoveTime);
}
