// Graphic: tint cross-fades as routines, hit test on the rectangle, quads in screen space.
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/ScreenProjector.h"

namespace engine {

// Without a camera, world x and y are taken as screen pixels directly.
Vector2 UIDrawContext::ToScreen(const Vector3& world) const {
    return camera ? Vector2(camera->WorldToScreenPoint(world)) : Vector2(world);
}

// The fade handle and its goal are left out: the running routine belongs to the source. A copy
// made during a fade keeps the tint reached at that moment.
Graphic::Graphic(const Graphic& other)
    : Component(other),
      _color(other._color),
      _tint(other._tint),
      _raycastTarget(other._raycastTarget),
      _material(other._material) {}

RectNode* Graphic::GetRectNode() const { return RectOf(this); }

Canvas* Graphic::GetCanvas() const { return Canvas::CanvasOf(GetTransform()); }

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    if (!useAlpha && !useRGB) return;
    Color goal = target;
    // Channels that are not faded take their current tint as the goal, so one interpolation serves
    // all cases. Fading only alpha to 0.5 from (1, 1, 1, 1) gives the goal (1, 1, 1, 0.5).
    if (!useAlpha) goal.a = _tint.a;
    if (!useRGB) {
        goal.r = _tint.r;
        goal.g = _tint.g;
        goal.b = _tint.b;
    }
    // The old routine has to stop first, or two would write _tint in turn.
    if (_fade.Valid()) StopRoutine(_fade);
    _fade = {};
    // Also keeps a duration of 0 away from the division in _Fade.
    if (duration <= 0.0f || !IsActiveAndEnabled() || goal == _tint) {
        _tint = goal;
        return;
    }
    // Kept outside the routine so that OnDisable can jump to it.
    _fadeGoal = goal;
    _fade = StartRoutine(_Fade(_tint, goal, duration, ignoreTimeScale));
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(Color(_tint.r, _tint.g, _tint.b, alpha), duration, ignoreTimeScale, true, false);
}

Routine Graphic::_Fade(Color from, Color to, float duration, bool unscaled) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += unscaled ? Clock::UnscaledDeltaTime() : Clock::DeltaTime();
        _tint = Color::Lerp(from, to, elapsed / duration);
        co_await Wait::NextFrame{};
    }
    // The last step can overshoot, such as 0.06 elapsed of 0.05, so the exact goal is set at the
    // end.
    _tint = to;
}

void Graphic::OnEnable() { SetLayoutDirty(); }

void Graphic::OnDisable() {
    // A fade cut short by deactivation ends where it was headed.
    if (!_fade.IsDone()) {
        StopRoutine(_fade);
        _tint = _fadeGoal;
    }
    SetLayoutDirty();
}

void Graphic::SetLayoutDirty() const {
    if (RectNode* rect = GetRectNode()) LayoutPass::MarkLayoutForRebuild(rect);
}

bool Graphic::IsHitAt(const Vector2& screenPoint, const IScreenProjector* camera) const {
    RectNode* rect = GetRectNode();
    return rect && rect->ContainsScreenPoint(screenPoint, camera);
}

void Graphic::_FillCommon(const UIDrawContext& context, UIDrawItem& item) const {
    item.objectId = GetSceneObject()->InstanceId();
    item.clipped = context.clipped;
    item.clipRect = context.clipRect;
    item.sortingOrder = context.sortingOrder;
    // The item only borrows the material; the pointer holds as long as something, such as this
    // graphic, still owns it.
    item.material = _material.get();
}

bool Graphic::_FillQuad(const UIDrawContext& context, const Rect& localRect, UIDrawItem& item) const {
    RectNode* rect = GetRectNode();
    if (!rect) return false;
    // A matrix in the context takes the place of the element's own.
    const glm::mat4 toWorld = context.toWorld ? *context.toWorld : rect->LocalToWorldMatrix();
    const Vector3 local[4] = {{localRect.XMin(), localRect.YMin(), 0.0f},
                              {localRect.XMin(), localRect.YMax(), 0.0f},
                              {localRect.XMax(), localRect.YMax(), 0.0f},
                              {localRect.XMax(), localRect.YMin(), 0.0f}};
    // Starting from the opposite extremes lets the first corner set both limits.
    Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (int i = 0; i < 4; ++i) {
        item.corners[i] = context.ToScreen(Vector3(toWorld * glm::vec4(local[i], 1.0f)));
        low = glm::min(low, item.corners[i]);
        high = glm::max(high, item.corners[i]);
    }
    // The box encloses the transformed corners, so it is larger than a rotated quad.
    item.bounds = Rect::MinMaxRect(low.x, low.y, high.x, high.y);
    if (context.clipped) {
        const Rect& clip = context.clipRect;
        // Tests the enclosing box, so a rotated quad may pass though none of it shows; one that
        // merely touches the clip edge passes too. On false the item is already partly filled and
        // must be dropped, as PopulateDrawItems does.
        if (high.x < clip.XMin() || low.x > clip.XMax() || high.y < clip.YMin() || low.y > clip.YMax()) return false;
    }
    _FillCommon(context, item);
    return true;
}

void Graphic::PopulateDrawItems(const UIDrawContext& context, std::vector<UIDrawItem>& out) const {
    RectNode* rect = GetRectNode();
    if (!rect) return;
    UIDrawItem item;
    item.kind = UIDrawKind::Quad;
    item.color = DrawColor();
    // The context's alpha goes into the item alone; the stored colour and tint stay as they are.
    item.color.a *= context.alpha;
    if (_FillQuad(context, rect->GetRect(), item)) out.push_back(item);
}

}  // namespace engine
