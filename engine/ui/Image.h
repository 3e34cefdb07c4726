// Image: an interface element that shows a sprite (named by its asset path) in a colour,
// plainly or filled part-way, optionally with a rectangular hole cut out of it that lets
// touches through (a tutorial cover).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class Image : public Graphic, public ILayoutSized {
public:
    // Answers a sprite's size in pixels; the front end installs it. Without it sprites have
    // no native size and images report no preferred size to layouts.
    using SpriteSizeLookup = std::function<bool(std::string_view sprite, Vector2& size)>;
    static void SetSpriteSizeLookup(SpriteSizeLookup lookup);

    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite);
    // The sprite's pixel size, or zero when it is unknown.
    Vector2 NativeSize() const;
    void SetNativeSize();

    ImageMode Type() const { return _type; }
    void SetType(ImageMode type) { _type = type; }
    FillKind GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillKind method) { _fillMethod = method; }
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    // 0 to 1; only a Filled image shows it.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

    // A hole given in fractions of the screen (x, y, width, height from the bottom left):
    // nothing is drawn there and touches inside it, edges included, pass through.
    void SetCutout(const Rect& screenFractions, float edgeSoftness = 0.0f);
    void ClearCutout() { _hasCutout = false; }
    bool HasCutout() const { return _hasCutout; }
    const Rect& Cutout() const { return _cutout; }
    float CutoutSoftness() const { return _cutoutSoftness; }

    bool IsHitAt(const Vector2& screenPoint, const IScreenProjector* camera) const override;
    void PopulateDrawItems(const UIDrawContext& context, std::vector<UIDrawItem>& out) const override;

    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override { return NativeSize().x; }
    float FlexibleWidth() const override { return -1.0f; }
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override { return NativeSize().y; }
    float FlexibleHeight() const override { return -1.0f; }
    int LayoutPriority() const override { return 0; }

private:
    bool _InCutout(const Vector2& screenPoint) const;

    std::string _sprite;
    ImageMode _type = ImageMode::Simple;
    FillKind _fillMethod = FillKind::Radial360;
    int _fillOrigin = 0;
    float _fillAmount = 1.0f;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    bool _hasCutout = false;
    Rect _cutout;
    float _cutoutSoftness = 0.0f;
};

}  // namespace engine
