// Graphic: the base of every visible interface element (images, text): colour, the tint that
// state cross-fades animate, participation in hit tests, a material, and its draw items.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/DrawList.h"

namespace engine {

class Canvas;
class Material;
class RectNode;

class Graphic : public Component {
public:
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    // A graphic that is no hit-test target lets touches through (the rest still hits).
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

    // The multiplier that cross-fades move; the colour drawn is colour x tint.
    const Color& TintColor() const { return _tint; }
    Color DrawColor() const { return _color * _tint; }
    // Moves the tint to the target over the duration on the scaled clock, or on real time
    // with ignoreTimeScale. The first step is taken at once with this frame's time; an
    // inactive graphic or a duration of 0 takes the target at once. A new fade replaces a
    // running one.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool IsCrossFading() const { return !_fade.IsDone(); }

    RectNode* GetRectNode() const;
    Canvas* GetCanvas() const;

    // Whether the point lies on the graphic (filters of parents are checked by the caller).
    virtual bool IsHitAt(const Vector2& screenPoint, const IScreenProjector* camera) const;
    // Appends what the graphic draws; the default is one quad of its rectangle.
    virtual void PopulateDrawItems(const UIDrawContext& context, std::vector<UIDrawItem>& out) const;

    // Asks the layout containing this element to run again before the next frame is drawn.
    void SetLayoutDirty() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Graphic() = default;
    Graphic(const Graphic& other);

    // A quad of a rectangle in the element's own space, filled into item (kind, sprite and
    // colour set by the caller); false when it lies outside the clip.
    bool _FillQuad(const UIDrawContext& context, const Rect& localRect, UIDrawItem& item) const;
    void _FillCommon(const UIDrawContext& context, UIDrawItem& item) const;

private:
    Routine _Fade(Color from, Color to, float duration, bool unscaled);

    Color _color = Color::White;
    Color _tint = Color::White;
    Color _fadeGoal = Color::White;
    bool _raycastTarget = true;
    std::shared_ptr<Material> _material;
    RoutineHandle _fade;
};

}  // namespace engine
