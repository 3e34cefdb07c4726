// Image: native size, fill, and the cut-out split into the quads around the hole.
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"
#include "engine/templates/TemplateTypes.h"

namespace engine {
namespace {

// Keeps what an image shows and turns it into draw items, one for a plain image and up to four
// when a hole is cut out. Sprite sizes come from one lookup shared by all images, which feeds
// NativeSize and through it the preferred size that layouts read. The hole is stored in screen
// fractions and turned into pixels again on each hit test and each draw, so both follow a change
// of screen size.
Image::SpriteSizeLookup& Lookup() {
    static Image::SpriteSizeLookup lookup;
    return lookup;
}

}  // namespace

void Image::SetSpriteSizeLookup(SpriteSizeLookup lookup) { Lookup() = std::move(lookup); }

void Image::SetSprite(std::string sprite) {
    if (_sprite == sprite) return;
    _sprite = std::move(sprite);
    // The preferred size comes from the sprite, so another sprite can change the layout around the
    // image.
    SetLayoutDirty();
}

Vector2 Image::NativeSize() const {
    Vector2 size(0.0f);
    // The order matters: calling an empty std::function throws, so it is tested before the call.
    // When the lookup answers false, whatever it wrote to size is dropped.
    if (_sprite.empty() || !Lookup() || !Lookup()(_sprite, size)) return Vector2(0.0f);
    return size;
}

void Image::SetNativeSize() {
    RectNode* rect = GetRectNode();
    Vector2 size = NativeSize();
    // Zero stands for an unknown size, and the rect then stays as it was instead of collapsing.
    if (!rect || size == Vector2(0.0f)) return;
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(size);
}

// 1.3 is stored as 1 and -0.2 as 0, the value at which PopulateDrawItems draws nothing for a
// Filled image.
void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetCutout(const Rect& screenFractions, float edgeSoftness) {
    _hasCutout = true;
    _cutout = screenFractions;
    _cutoutSoftness = edgeSoftness;
}

bool Image::_InCutout(const Vector2& screenPoint) const {
    if (!_hasCutout) return false;
    // Compared in pixels with a little slack, so that a touch on the edge passes whatever
    // the rounding of the fractions.
    constexpr float slack = 1e-3f;
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    // On a screen 1000 pixels wide, a hole from 0.2 to 0.5 takes x from 199.999 to 500.001.
    return screenPoint.x >= _cutout.XMin() * width - slack && screenPoint.x <= _cutout.XMax() * width + slack &&
           screenPoint.y >= _cutout.YMin() * height - slack && screenPoint.y <= _cutout.YMax() * height + slack;
}

bool Image::IsHitAt(const Vector2& screenPoint, const IScreenProjector* camera) const {
    return !_InCutout(screenPoint) && Graphic::IsHitAt(screenPoint, camera);
}

void Image::PopulateDrawItems(const UIDrawContext& context, std::vector<UIDrawItem>& out) const {
    RectNode* rect = GetRectNode();
    if (!rect) return;
    UIDrawItem item;
    item.kind = UIDrawKind::Image;
    item.color = DrawColor();
    item.color.a *= context.alpha;
    item.sprite = _sprite;
    item.imageType = _type;
    item.fillMethod = _fillMethod;
    item.fillOrigin = _fillOrigin;
    item.fillAmount = _fillAmount;
    item.fillClockwise = _fillClockwise;
    item.preserveAspect = _preserveAspect;
    const Rect area = rect->GetRect();
    // A Filled image at zero adds no item at all, hole or not.
    if (_type == ImageMode::Filled && _fillAmount <= 0.0f) return;

    Rect hole;
    bool cut = false;
    // The size test also protects the divisions by the area's width and height further down.
    if (_hasCutout && area.width > 0.0f && area.height > 0.0f) {
        // The hole's screen corners in the image's own space.
        const float width = static_cast<float>(Screen::Width());
        const float height = static_cast<float>(Screen::Height());
        Vector2 low, high;
        if (rect->ScreenPointToLocalPoint({_cutout.XMin() * width, _cutout.YMin() * height}, context.camera, low) &&
            rect->ScreenPointToLocalPoint({_cutout.XMax() * width, _cutout.YMax() * height}, context.camera, high)) {
            // A mirrored image can swap the two corners, so they are sorted before being cut to
            // the area. With an area from 0 to 100 and a hole from 120 to 150, from is 120 and to
            // is 100, so the image is drawn whole.
            Vector2 from = glm::max(glm::min(low, high), area.Min());
            Vector2 to = glm::min(glm::max(low, high), area.Max());
            if (from.x < to.x && from.y < to.y) {
                hole = Rect::MinMaxRect(from.x, from.y, to.x, to.y);
                cut = true;
            }
        }
    }
    if (!cut) {
        if (_FillQuad(context, area, item)) out.push_back(item);
        return;
    }
    // The frame around the hole: full-width bands below and above, side pieces between.
    const Rect pieces[4] = {
        Rect::MinMaxRect(area.XMin(), area.YMin(), area.XMax(), hole.YMin()),
        Rect::MinMaxRect(area.XMin(), hole.YMax(), area.XMax(), area.YMax()),
        Rect::MinMaxRect(area.XMin(), hole.YMin(), hole.XMin(), hole.YMax()),
        Rect::MinMaxRect(hole.XMax(), hole.YMin(), area.XMax(), hole.YMax()),
    };
    // With an area of 100 by 100 and a hole from (20, 30) to (60, 70), the bands are 100 by 30
    // each and the sides 20 by 40 and 40 by 40. A hole that reaches an edge leaves an empty piece
    // there, which is skipped.
    for (const Rect& piece : pieces) {
        if (piece.width <= 0.0f || piece.height <= 0.0f) continue;
        UIDrawItem part = item;
        // Each piece gets its own share of the whole area, so the sprite runs on across the pieces
        // instead of repeating in each. The right side piece of that example gets (0.6, 0.3, 0.4,
        // 0.4).
        part.uv = Rect((piece.x - area.x) / area.width, (piece.y - area.y) / area.height, piece.width / area.width,
                       piece.height / area.height);
        if (_FillQuad(context, piece, part)) out.push_back(part);
    }
}

}  // namespace engine

// The fields scene templates may set on an image.
namespace engine {
ENGINE_TEMPLATE_FIELDS(Image, fields) {
    fields.AddSetter("Color", &Graphic::SetColor)
        .AddSetter("RaycastTarget", &Graphic::SetRaycastTarget)
        .AddSetter("Sprite", &Image::SetSprite)
        .AddSetter("Type", &Image::SetType)
        .AddSetter("FillKind", &Image::SetFillMethod)
        .AddSetter("FillOrigin", &Image::SetFillOrigin)
        .AddSetter("FillAmount", &Image::SetFillAmount)
        .AddSetter("FillClockwise", &Image::SetFillClockwise)
        .AddSetter("PreserveAspect", &Image::SetPreserveAspect);
}
}  // namespace engine
