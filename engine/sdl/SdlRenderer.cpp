// Frame drawing on SDL: shapes as triangle geometry or filled spans, text from cached glyphs.
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/core/Console.h"
#include "engine/math/Gradient.h"
#include "engine/render/Camera.h"
#include "engine/ui/Material.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UI.h"

namespace engine {
namespace {

constexpr float Pi = 3.14159265f;
// What numbers are written with: digits, separators, signs, fractions and shares.
constexpr std::string_view NumberGlyphs = "0123456789 .,:+-/%";

SDL_Color ToSdl(const Color& color) {
    auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return SDL_Color{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

// Corners of a unit shape (in -0.5..0.5) as pairs of x, z; made once per kind.
const std::vector<float>& UnitOutline(ShapeKind kind) {
    static const std::array<std::vector<float>, 7> outlines = [] {
        std::array<std::vector<float>, 7> all;
        auto ring = [](std::vector<float>& out, int count, float startDegrees) {
            for (int i = 0; i < count; ++i) {
                float a = (startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(count)) * Pi / 180.0f;
                out.push_back(0.5f * std::cos(a));
                out.push_back(0.5f * std::sin(a));
            }
        };
        all[static_cast<int>(ShapeKind::Rectangle)] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
        all[static_cast<int>(ShapeKind::Diamond)] = {0.0f, -0.5f, 0.5f, 0.0f, 0.0f, 0.5f, -0.5f, 0.0f};
        all[static_cast<int>(ShapeKind::Triangle)] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.0f, 0.5f};
        ring(all[static_cast<int>(ShapeKind::HexFlat)], 6, 0.0f);
        ring(all[static_cast<int>(ShapeKind::HexPointy)], 6, 30.0f);
        ring(all[static_cast<int>(ShapeKind::Circle)], 32, 0.0f);
        ring(all[static_cast<int>(ShapeKind::Ring)], 32, 0.0f);
        return all;
    }();
    return outlines[static_cast<std::size_t>(std::clamp(static_cast<int>(kind), 0, 6))];
}

// A round outline with as many corners as its size on screen needs: its edges stay within
// about a third of a pixel of the true circle, from 8 corners for a dot to 96 for a disc
// across much of the screen.
const std::vector<float>& UnitCircle(float pixelRadius) {
    static constexpr std::array<int, 8> counts = {8, 12, 16, 24, 32, 48, 64, 96};
    // The largest radius each count serves.
    static const std::array<float, counts.size()> largest = [] {
        std::array<float, counts.size()> radii{};
        for (std::size_t k = 0; k < counts.size(); ++k) radii[k] = 0.35f / (1.0f - std::cos(Pi / static_cast<float>(counts[k])));
        return radii;
    }();
    static const std::array<std::vector<float>, counts.size()> circles = [] {
        std::array<std::vector<float>, counts.size()> all;
        for (std::size_t k = 0; k < counts.size(); ++k) {
            for (int i = 0; i < counts[k]; ++i) {
                float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(counts[k]);
                all[k].push_back(0.5f * std::cos(a));
                all[k].push_back(0.5f * std::sin(a));
            }
        }
        return all;
    }();
    for (std::size_t k = 0; k < counts.size(); ++k) {
        if (pixelRadius <= largest[k]) return circles[k];
    }
    return circles.back();
}

// Twice the signed area of a polygon of x, y pairs.
float SignedArea2(const std::vector<float>& xy) {
    float sum = 0.0f;
    std::size_t count = xy.size() / 2;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t j = (i + 1) % count;
        sum += xy[2 * i] * xy[2 * j + 1] - xy[2 * j] * xy[2 * i + 1];
    }
    return sum;
}

// Sutherland-Hodgman: the part of a convex subject polygon inside a convex clip polygon.
void ClipConvex(const std::vector<float>& subject, const std::vector<float>& clip, std::vector<float>& out,
                std::vector<float>& spare) {
    out = subject;
    std::size_t edges = clip.size() / 2;
    float orientation = SignedArea2(clip) >= 0.0f ? 1.0f : -1.0f;
    for (std::size_t e = 0; e < edges && out.size() >= 6; ++e) {
        float ax = clip[2 * e], ay = clip[2 * e + 1];
        float bx = clip[2 * ((e + 1) % edges)], by = clip[2 * ((e + 1) % edges) + 1];
        auto side = [&](float x, float y) { return orientation * ((bx - ax) * (y - ay) - (by - ay) * (x - ax)); };
        spare.clear();
        std::size_t count = out.size() / 2;
        for (std::size_t i = 0; i < count; ++i) {
            float px = out[2 * i], py = out[2 * i + 1];
            float qx = out[2 * ((i + 1) % count)], qy = out[2 * ((i + 1) % count) + 1];
            float sp = side(px, py), sq = side(qx, qy);
            if (sp >= 0.0f) {
                spare.push_back(px);
                spare.push_back(py);
            }
            if ((sp >= 0.0f) != (sq >= 0.0f)) {
                float t = sp / (sp - sq);
                spare.push_back(px + (qx - px) * t);
                spare.push_back(py + (qy - py) * t);
            }
        }
        out.swap(spare);
    }
    if (out.size() < 6) out.clear();
}

// The grey of the same brightness (Rec. 601 weights), alpha kept.
Color Grayscale(const Color& color) {
    float grey = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    return Color{grey, grey, grey, color.a};
}

bool FullUv(const Rect& uv) {
    return uv.x <= 0.0f && uv.y <= 0.0f && uv.x + uv.width >= 1.0f && uv.y + uv.height >= 1.0f;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target)
    : _renderer(renderer), _target(SpanFiller::CanDrawInto(target) ? target : nullptr) {
    _filler.SetTarget(_target);
    if (!TTF_WasInit() && TTF_Init() != 0) Console::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, font] : _fonts) TTF_CloseFont(font);
}

std::filesystem::path SdlRenderer::FontFile(bool bold) {
    std::filesystem::path folder = "/usr/share/fonts/truetype/dejavu";
    return folder / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

float SdlRenderer::_ScreenY(float y) const { return _height - y; }

void SdlRenderer::_BeginPass() { _direct = _target && SDL_GetRenderTarget(_renderer) == nullptr; }

void SdlRenderer::_SyncRenderer() {
    if (!_queued) return;
    SDL_RenderFlush(_renderer);
    _queued = false;
}

std::array<std::uint8_t, 4> SdlRenderer::_Rgba(const Color& color) const {
    SDL_Color c = ToSdl(_grayscale ? Grayscale(color) : color);
    return {c.r, c.g, c.b, c.a};
}

void SdlRenderer::DrawFrame() {
    _height = static_cast<float>(Screen::Height());
    const Camera* camera = Camera::Main();
    Color background = camera ? camera->BackgroundColor() : Color{0.1f, 0.1f, 0.12f, 1.0f};
    SDL_Color clear = ToSdl(background);
    // Last frame's list is kept, to find the run of unchanged items at its start.
    std::swap(_world, _previous);
    RenderWorld::Collect(_world);
    if (_target && SDL_GetRenderTarget(_renderer) == nullptr) {
        // Filled straight into the surface: the unchanged start of the world comes from the
        // layer kept of it (which holds the cleared background too).
        _SyncRenderer();
        std::uint32_t pixel = SDL_MapRGBA(_target->format, clear.r, clear.g, clear.b, 255);
        if (camera) {
            _DrawWorldLayered(camera, pixel);
        } else {
            SDL_FillRect(_target, nullptr, pixel);
        }
    } else {
        SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(_renderer);
        _queued = true;
        DrawWorld(camera, _world);
    }
    UI::CollectDrawList(_interface);
    DrawInterface(_interface);
    _SyncRenderer();
}

void SdlRenderer::_Submit(const std::vector<float>& xy, const Color& color) {
    std::size_t count = xy.size() / 2;
    if (count < 3) return;
    SDL_Color c = ToSdl(_grayscale ? Grayscale(color) : color);
    int base = static_cast<int>(_vertices.size());
    for (std::size_t i = 0; i < count; ++i) _vertices.push_back(SDL_Vertex{{xy[2 * i], xy[2 * i + 1]}, c, {0, 0}});
    for (std::size_t i = 1; i + 1 < count; ++i) {
        _indices.push_back(base);
        _indices.push_back(base + static_cast<int>(i));
        _indices.push_back(base + static_cast<int>(i + 1));
    }
}

void SdlRenderer::_Flush() {
    // One call for all the flat polygons drawn since the last texture: the renderer's cost
    // is mostly per call.
    if (!_indices.empty()) {
        // An opaque batch needs no blending, which spares SDL's software filler a blended
        // copy of every triangle.
        bool opaque = std::all_of(_vertices.begin(), _vertices.end(), [](const SDL_Vertex& v) { return v.color.a == 255; });
        if (opaque) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(_renderer, nullptr, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                           static_cast<int>(_indices.size()));
        if (opaque) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        _queued = true;
    }
    _vertices.clear();
    _indices.clear();
}

void SdlRenderer::_FillPolygon(const std::vector<float>& xy, const Color& color) {
    std::size_t count = xy.size() / 2;
    if (count < 3 || color.a <= 0.0f) return;
    if (_direct) {
        _SyncRenderer();
        _filler.FillPolygon(xy.data(), count, _Rgba(color), _clipCount);
        return;
    }
    if (_clipCount == 0) {
        _Submit(xy, color);
        return;
    }
    _cut = xy;
    for (std::size_t k = 0; k < _clipCount && !_cut.empty(); ++k) {
        _fan = _cut;
        ClipConvex(_fan, _clips[k], _cut, _cutSpare);
    }
    _Submit(_cut, color);
}

void SdlRenderer::_FillStrip(const std::vector<float>& outer, const std::vector<float>& inner, const Color& color) {
    std::size_t count = std::min(outer.size(), inner.size()) / 2;
    if (count < 3 || color.a <= 0.0f) return;
    if (_direct) {
        _SyncRenderer();
        _filler.FillBand(outer.data(), inner.data(), count, _Rgba(color), _clipCount);
        return;
    }
    if (_clipCount > 0) {
        // Each piece of the band is a convex quad that the clip regions cut.
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t j = (i + 1) % count;
            _quad = {outer[2 * i], outer[2 * i + 1], outer[2 * j], outer[2 * j + 1],
                     inner[2 * j], inner[2 * j + 1], inner[2 * i], inner[2 * i + 1]};
            _FillPolygon(_quad, color);
        }
        return;
    }
    SDL_Color c = ToSdl(_grayscale ? Grayscale(color) : color);
    int base = static_cast<int>(_vertices.size());
    for (std::size_t i = 0; i < count; ++i) {
        _vertices.push_back(SDL_Vertex{{outer[2 * i], outer[2 * i + 1]}, c, {0, 0}});
        _vertices.push_back(SDL_Vertex{{inner[2 * i], inner[2 * i + 1]}, c, {0, 0}});
    }
    for (std::size_t i = 0; i < count; ++i) {
        int a = base + static_cast<int>(2 * i), b = a + 1, c2 = base + static_cast<int>(2 * ((i + 1) % count)), d = c2 + 1;
        _indices.insert(_indices.end(), {a, b, c2, b, d, c2});
    }
}

Vector3 SdlRenderer::_WorldToScreen(const Vector3& world) const {
    if (!_flatView) return _camera->WorldToScreenPoint(world);
    return _viewOrigin + _viewX * world.x + _viewY * world.y + _viewZ * world.z;
}

void SdlRenderer::_FillOutlined(const std::vector<float>& outer, const std::vector<float>& inner, const Color& fill,
                                const Color& outline) {
    if (_direct && outer.size() == inner.size()) {
        _SyncRenderer();
        _filler.FillOutlined(outer.data(), inner.data(), outer.size() / 2, _Rgba(fill), _Rgba(outline), _clipCount);
        return;
    }
    _FillPolygon(inner, fill);
    _FillStrip(outer, inner, outline);
}

void SdlRenderer::_ShapeOutline(const WorldShape& shape, float grow, std::vector<float>& xy) {
    xy.clear();
    float a = -shape.angle * Pi / 180.0f;  // yaw about +y turns +z towards +x
    float cosA = 1.0f, sinA = 0.0f;  // most shapes lie unturned
    if (a != 0.0f) {
        cosA = std::cos(a);
        sinA = std::sin(a);
    }
    float sx = shape.size.x + 2.0f * grow, sz = shape.size.y + 2.0f * grow;
    if (_flatView) {
        // The unit outline's two axes on screen: one multiply-add pair per corner.
        Vector3 centre = _WorldToScreen(shape.center);
        Vector3 alongX = (_viewX * cosA + _viewZ * sinA) * sx;
        Vector3 alongZ = (_viewZ * cosA - _viewX * sinA) * sz;
        const bool round = shape.kind == ShapeKind::Circle || shape.kind == ShapeKind::Ring;
        // Both outlines of a band share the corner count of the outer one.
        if (round && grow == 0.0f) {
            _roundUnit = &UnitCircle(0.5f * std::max(glm::length(Vector2(alongX)), glm::length(Vector2(alongZ))));
        }
        const std::vector<float>& unit = round && _roundUnit ? *_roundUnit : UnitOutline(shape.kind);
        // Written in place, in the same sums as centre + alongX * u + alongZ * v.
        const std::size_t count = unit.size() & ~std::size_t{1};
        xy.resize(count);
        float* out = xy.data();
        const float* in = unit.data();
        for (std::size_t i = 0; i < count; i += 2) {
            out[i] = centre.x + alongX.x * in[i] + alongZ.x * in[i + 1];
            out[i + 1] = _height - (centre.y + alongX.y * in[i] + alongZ.y * in[i + 1]);
        }
        return;
    }
    const std::vector<float>& unit = UnitOutline(shape.kind);
    for (std::size_t i = 0; i + 1 < unit.size(); i += 2) {
        float x = unit[i] * sx, z = unit[i + 1] * sz;
        Vector3 world = shape.center + Vector3(x * cosA - z * sinA, 0.0f, x * sinA + z * cosA);
        Vector3 screen = _camera->WorldToScreenPoint(world);
        xy.push_back(screen.x);
        xy.push_back(_ScreenY(screen.y));
    }
}

void SdlRenderer::_DrawShape(const WorldShape& shape) {
    if (shape.kind == ShapeKind::Ring) {
        float thickness = shape.outlineWidth > 0.0f ? shape.outlineWidth : shape.size.x * 0.1f;
        _ShapeOutline(shape, 0.0f, _outer);
        _ShapeOutline(shape, -thickness, _inner);
        _FillStrip(_outer, _inner, shape.color);
        return;
    }
    if (shape.outlineWidth > 0.0f && shape.outline.a > 0.0f) {
        _ShapeOutline(shape, 0.0f, _outer);
        _ShapeOutline(shape, -shape.outlineWidth, _inner);
        _FillOutlined(_outer, _inner, shape.color, shape.outline);
        return;
    }
    _ShapeOutline(shape, 0.0f, _outer);
    _FillPolygon(_outer, shape.color);
}

void SdlRenderer::_DrawLine(const WorldDrawItem& item) {
    const auto& points = *item.points;
    float pixelsPerUnit = _camera ? _height / (2.0f * _camera->OrthographicSize()) : 1.0f;
    float endWidth = item.endWidth >= 0.0f ? item.endWidth : item.width;
    std::size_t segments = item.loop ? points.size() : points.size() - 1;
    bool joined = false;  // a segment before this one ended where it starts
    Vector2 lastSide{0.0f};
    for (std::size_t i = 0; i < segments; ++i) {
        Vector3 a = _WorldToScreen(points[i]);
        Vector3 b = _WorldToScreen(points[(i + 1) % points.size()]);
        Vector2 from{a.x, _ScreenY(a.y)}, to{b.x, _ScreenY(b.y)};
        Vector2 along = to - from;
        float length = glm::length(along);
        if (length < 1e-3f) continue;  // the next segment joins the last one drawn
        float t0 = static_cast<float>(i) / static_cast<float>(segments);
        float t1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        float middle = 0.5f * (t0 + t1);
        Color color = item.colors ? item.colors->Evaluate(middle) : Color::Lerp(item.startColor, item.endColor, middle);
        // A tapering line is a trapezoid per segment, as wide at each end as the line is there.
        Vector2 side = Vector2(-along.y, along.x) / length * (0.5f * pixelsPerUnit);
        Vector2 sideFrom = side * (item.width + (endWidth - item.width) * t0);
        Vector2 sideTo = side * (item.width + (endWidth - item.width) * t1);
        if (joined && std::abs(lastSide.x * sideFrom.y - lastSide.y * sideFrom.x) > 1e-3f) {
            // A bevel over a bend: the two segments' end offsets around the point make a
            // parallelogram that closes the gap on the outside.
            _quad = {from.x + lastSide.x, from.y + lastSide.y, from.x + sideFrom.x, from.y + sideFrom.y,
                     from.x - lastSide.x, from.y - lastSide.y, from.x - sideFrom.x, from.y - sideFrom.y};
            _FillPolygon(_quad, color);
        }
        _quad = {from.x + sideFrom.x, from.y + sideFrom.y, to.x + sideTo.x, to.y + sideTo.y,
                 to.x - sideTo.x, to.y - sideTo.y, from.x - sideFrom.x, from.y - sideFrom.y};
        _FillPolygon(_quad, color);
        joined = true;
        lastSide = sideTo;
    }
}

bool SdlRenderer::_FilledBox(const Renderer& renderer, Vector2& origin, Vector2& right, Vector2& up) const {
    // The rectangle the fill runs across: a sprite's picture or a shape's box, on screen.
    const Transform* transform = renderer.GetTransform();
    Vector3 center;
    Vector2 extent;
    float yaw = 0.0f;
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&renderer)) {
        Vector3 scale = transform->LossyScale();
        Vector3 forward = transform->Forward();
        center = transform->Position();
        extent = {sprite->size.x * scale.x, sprite->size.y * scale.z};
        yaw = std::atan2(forward.x, forward.z);
    } else if (const auto* shape = dynamic_cast<const ShapeRenderer*>(&renderer)) {
        WorldShape placed = shape->Placed();
        center = placed.center;
        extent = placed.size;
        yaw = placed.angle * Pi / 180.0f;
    } else {
        return false;
    }
    // Yaw about +y turns +z towards +x.
    Vector3 across{std::cos(yaw) * extent.x, 0.0f, -std::sin(yaw) * extent.x};
    Vector3 along{std::sin(yaw) * extent.y, 0.0f, std::cos(yaw) * extent.y};
    auto screen = [&](const Vector3& world) {
        Vector3 p = _WorldToScreen(world);
        return Vector2(p.x, p.y);
    };
    Vector3 corner = center - 0.5f * across - 0.5f * along;
    origin = screen(corner);
    right = screen(corner + across) - origin;
    up = screen(corner + along) - origin;
    return true;
}

void SdlRenderer::_BeginWorld(const Camera* camera) {
    _BeginPass();
    _camera = camera;
    // An orthographic view maps the world to the screen by one affine map: taken once a pass
    // from the camera's own projection of the origin and the three axes.
    _flatView = camera->Orthographic();
    if (_flatView) {
        _viewOrigin = camera->WorldToScreenPoint(Vector3(0.0f));
        _viewX = camera->WorldToScreenPoint(Vector3(1, 0, 0)) - _viewOrigin;
        _viewY = camera->WorldToScreenPoint(Vector3(0, 1, 0)) - _viewOrigin;
        _viewZ = camera->WorldToScreenPoint(Vector3(0, 0, 1)) - _viewOrigin;
    }
    _height = static_cast<float>(Screen::Height());
    _clipCount = 0;
}

int SdlRenderer::_FillType(const Renderer* renderer) {
    static const int fillType = ParameterBlock::PropertyToId(FillParameters::Type);
    return renderer ? static_cast<int>(std::lround(renderer->Parameters().GetFloat(fillType))) : 0;
}

void SdlRenderer::DrawWorld(const Camera* camera, const std::vector<WorldDrawItem>& items) {
    if (!camera) return;
    _BeginWorld(camera);
    _DrawItems(items, 0, items.size());
    _Flush();
}

void SdlRenderer::_DrawItems(const std::vector<WorldDrawItem>& items, std::size_t from, std::size_t to) {
    static const int fillDirection = ParameterBlock::PropertyToId(FillParameters::Direction);
    static const int fillAmount = ParameterBlock::PropertyToId(FillParameters::Amount);
    auto draw = [&](const WorldDrawItem& item) {
        if (item.kind == WorldDrawItem::Kind::Line) {
            _DrawLine(item);
        } else {
            _DrawShape(item.shape);
        }
    };
    for (std::size_t i = from; i < to;) {
        const Renderer* renderer = items[i].renderer;
        int type = _FillType(renderer);
        Vector2 origin, right, up;
        if (type < 1 || type > 3 || !_FilledBox(*renderer, origin, right, up)) {
            draw(items[i++]);
            continue;
        }
        // A filled renderer's items (a sprite's layers) are cut together at the fill's edge.
        std::size_t end = i + 1;
        while (end < to && items[end].renderer == renderer) ++end;
        UIDrawItem fill;
        fill.imageType = ImageMode::Filled;
        fill.fillMethod = type == 1 ? FillKind::Horizontal : type == 2 ? FillKind::Vertical : FillKind::Radial360;
        bool backwards = renderer->Parameters().GetFloat(fillDirection) >= 0.5f;
        fill.fillOrigin = backwards ? 1 : 0;
        fill.fillClockwise = !backwards;
        fill.fillAmount = renderer->Parameters().GetFloat(fillAmount);
        _InFilledPart(fill, origin, right, up, [&] {
            for (std::size_t k = i; k < end; ++k) draw(items[k]);
        });
        _clipCount = 0;
        i = end;
    }
}

bool SdlRenderer::LayerKey::operator==(const LayerKey& other) const {
    return width == other.width && height == other.height && pitch == other.pitch && background == other.background &&
           origin == other.origin && x == other.x && y == other.y && z == other.z;
}

void SdlRenderer::_DrawWorldLayered(const Camera* camera, std::uint32_t background) {
    _BeginWorld(camera);
    const std::size_t bytes = static_cast<std::size_t>(_target->pitch) * static_cast<std::size_t>(_target->h);
    LayerKey key{_target->w, _target->h, _target->pitch, background, _viewOrigin, _viewX, _viewY, _viewZ};
    if (!_flatView || !(key == _layerKey)) _layerCount = 0;
    _layerKey = key;
    // The leading items that are this frame what they were the last (plain shapes, no fill).
    std::size_t same = 0;
    const std::size_t most = std::min(_world.size(), _previous.size());
    while (same < most) {
        const WorldDrawItem& now = _world[same];
        const WorldDrawItem& before = _previous[same];
        if (now.kind != WorldDrawItem::Kind::Shape || before.kind != WorldDrawItem::Kind::Shape) break;
        const WorldShape& a = now.shape;
        const WorldShape& b = before.shape;
        if (a.kind != b.kind || a.center != b.center || a.size != b.size || a.angle != b.angle || a.color != b.color ||
            a.outline != b.outline || a.outlineWidth != b.outlineWidth || _FillType(now.renderer) != 0) {
            break;
        }
        ++same;
    }
    if (!_flatView) same = 0;
    auto* pixels = static_cast<std::uint8_t*>(_target->pixels);
    std::size_t from = 0;
    if (_layerCount > 0 && same >= _layerCount && _layer.size() == bytes) {
        // In pieces: one copy of the whole screen is made with stores that bypass the cache,
        // and the frame then draws over pixels it must fetch again.
        constexpr std::size_t Piece = 64 * 1024;
        for (std::size_t at = 0; at < bytes; at += Piece) {
            std::memcpy(pixels + at, _layer.data() + at, std::min(Piece, bytes - at));
        }
        from = _layerCount;
    } else {
        _layerCount = 0;
        SDL_FillRect(_target, nullptr, background);
    }
    if (same > from) {
        // The unchanged run grew: drawn once more and kept for the frames to come.
        _DrawItems(_world, from, same);
        _layer.resize(bytes);
        std::memcpy(_layer.data(), pixels, bytes);
        _layerCount = same;
        from = same;
    }
    _DrawItems(_world, from, _world.size());
    _Flush();
}

void SdlRenderer::_PushClipPolygon(const std::vector<float>& xy) {
    if (_clipCount >= _clips.size()) return;
    if (_direct) _filler.SetClip(_clipCount, xy.data(), xy.size() / 2);
    _clips[_clipCount++] = xy;
}

void SdlRenderer::_PushClip(const std::array<Vector2, 4>& corners) {
    if (_clipCount >= _clips.size()) return;
    auto& clip = _clips[_clipCount++];
    clip.clear();
    for (const Vector2& corner : corners) {
        clip.push_back(corner.x);
        clip.push_back(_ScreenY(corner.y));
    }
    if (_direct) _filler.SetClip(_clipCount - 1, clip.data(), clip.size() / 2);
}

void SdlRenderer::_DrawSpriteLayers(const VectorSprite& sprite, const Vector2& origin, const Vector2& right,
                                    const Vector2& up, const Color& tint) {
    // Layer points in sprite units (0..1 across the picture) to screen points.
    auto layerOutline = [&](const VectorSpriteLayer& layer, float grow, std::vector<float>& xy) {
        const std::vector<float>& unit = UnitOutline(static_cast<ShapeKind>(layer.Shape));
        float a = -layer.Angle * Pi / 180.0f;
        float cosA = std::cos(a), sinA = std::sin(a);
        float w = std::max(layer.Width + 2.0f * grow, 0.0f), h = std::max(layer.Height + 2.0f * grow, 0.0f);
        xy.clear();
        for (std::size_t i = 0; i + 1 < unit.size(); i += 2) {
            float x = unit[i] * w, z = unit[i + 1] * h;
            float u = 0.5f + layer.X + x * cosA - z * sinA;
            float v = 0.5f + layer.Z + x * sinA + z * cosA;
            Vector2 p = origin + right * u + up * v;
            xy.push_back(p.x);
            xy.push_back(_ScreenY(p.y));
        }
    };
    auto tinted = [&](const Color& c) { return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; };
    // Whether a layer, drawn, covers its whole outline with opaque pixels.
    auto opaque = [&](const VectorSpriteLayer& layer) {
        if (layer.Shape == static_cast<int>(ShapeKind::Ring) || _Rgba(tinted(layer.Fill))[3] != 255) return false;
        return !(layer.OutlineWidth > 0.0f && layer.Outline.a > 0.0f) || _Rgba(tinted(layer.Outline))[3] == 255;
    };
    const auto& layers = sprite.Layers;
    for (std::size_t index = 0; index < layers.size(); ++index) {
        const auto& layer = layers[index];
        // As in the world: a ring is a band as wide as its outline, an outline a band inside
        // the shape's edge around the fill.
        if (layer.Shape == static_cast<int>(ShapeKind::Ring)) {
            float thickness = layer.OutlineWidth > 0.0f ? layer.OutlineWidth : layer.Width * 0.1f;
            layerOutline(layer, 0.0f, _outer);
            layerOutline(layer, -thickness, _inner);
            _FillStrip(_outer, _inner, tinted(layer.Fill));
        } else if (layer.OutlineWidth > 0.0f && layer.Outline.a > 0.0f) {
            layerOutline(layer, 0.0f, _outer);
            layerOutline(layer, -layer.OutlineWidth, _inner);
            _FillOutlined(_outer, _inner, tinted(layer.Fill), tinted(layer.Outline));
        } else {
            layerOutline(layer, 0.0f, _outer);
            // A later opaque layer over much of this one (a panel's face over its rim) hides
            // that part: only the rest is filled.
            const VectorSpriteLayer* cover = nullptr;
            if (_direct) {
                float best = 0.25f * layer.Width * layer.Height;
                for (std::size_t later = index + 1; later < layers.size(); ++later) {
                    const float area = layers[later].Width * layers[later].Height;
                    if (area > best && opaque(layers[later])) {
                        best = area;
                        cover = &layers[later];
                    }
                }
            }
            const Color fill = tinted(layer.Fill);
            if (cover && fill.a > 0.0f && _outer.size() >= 6) {
                layerOutline(*cover, 0.0f, _inner);
                _SyncRenderer();
                _filler.FillPolygonExcept(_outer.data(), _outer.size() / 2, _inner.data(), _inner.size() / 2, _Rgba(fill),
                                          _clipCount);
            } else {
                _FillPolygon(_outer, fill);
            }
        }
    }
}

template <class Draw>
void SdlRenderer::_InFilledPart(const UIDrawItem& item, const Vector2& origin, const Vector2& right, const Vector2& up,
                                Draw&& draw) {
    if (item.imageType != ImageMode::Filled || item.fillAmount >= 1.0f) {
        draw();
        return;
    }
    float f = std::clamp(item.fillAmount, 0.0f, 1.0f);
    if (item.fillMethod == FillKind::Horizontal || item.fillMethod == FillKind::Vertical) {
        bool horizontal = item.fillMethod == FillKind::Horizontal;
        Vector2 span = horizontal ? right : up;
        Vector2 across = horizontal ? up : right;
        Vector2 from = item.fillOrigin == 0 ? origin : origin + span * (1.0f - f);  // from left / bottom, or the other end
        _PushClip({from, from + across, from + across + span * f, from + span * f});
        draw();
        return;
    }
    // Radial fills sweep the whole rectangle clockwise (or not) from the top, in wedges of at
    // most a quarter turn so that each wedge is convex.
    Vector2 center = origin + (right + up) * 0.5f;
    float sweep = 2.0f * Pi * f;
    int wedges = std::max(1, static_cast<int>(std::ceil(sweep / (Pi / 2.0f))));
    std::size_t base = _clipCount;
    for (int w = 0; w < wedges; ++w) {
        float a0 = sweep * static_cast<float>(w) / static_cast<float>(wedges);
        float a1 = sweep * static_cast<float>(w + 1) / static_cast<float>(wedges);
        _fan.clear();
        _fan.push_back(center.x);
        _fan.push_back(_ScreenY(center.y));
        constexpr int steps = 12;
        for (int i = 0; i <= steps; ++i) {
            float t = a0 + (a1 - a0) * static_cast<float>(i) / steps;
            float angle = Pi / 2.0f - (item.fillClockwise ? 1.0f : -1.0f) * t;
            // Far enough out to reach the rectangle's corners.
            Vector2 p = center + (right * std::cos(angle) + up * std::sin(angle)) * 0.75f;
            _fan.push_back(p.x);
            _fan.push_back(_ScreenY(p.y));
        }
        _clipCount = base;
        _PushClipPolygon(_fan);
        draw();
    }
}

void SdlRenderer::_DrawImage(const UIDrawItem& item) {
    _clipCount = 0;
    _grayscale = item.material && item.material->ShaderName() == Material::GrayscaleShader;
    if (item.clipped) {
        const Rect& r = item.clipRect;
        _PushClip({Vector2(r.XMin(), r.YMin()), Vector2(r.XMin(), r.YMax()), Vector2(r.XMax(), r.YMax()),
                   Vector2(r.XMax(), r.YMin())});
    }
    // The whole picture on screen; a quad that shows only part of it (a piece around a
    // cut-out) keeps that part, so that fills and sprites line up across the pieces.
    Vector2 origin = item.corners[0];
    Vector2 right = item.corners[3] - item.corners[0];
    Vector2 up = item.corners[1] - item.corners[0];
    if (!FullUv(item.uv)) {
        if (item.uv.width <= 0.0f || item.uv.height <= 0.0f) {
            _grayscale = false;
            return;
        }
        right /= item.uv.width;
        up /= item.uv.height;
        origin -= right * item.uv.x + up * item.uv.y;
        _PushClip(item.corners);
    }
    std::shared_ptr<VectorSprite> picture = item.sprite.empty() ? nullptr : VectorSprite::Find(item.sprite);
    if (picture) {
        _InFilledPart(item, origin, right, up, [&] { _DrawSpriteLayers(*picture, origin, right, up, item.color); });
    } else {
        _InFilledPart(item, origin, right, up, [&] {
            const bool whole = FullUv(item.uv);
            const std::array<Vector2, 4> c =
                whole ? item.corners : std::array<Vector2, 4>{origin, origin + up, origin + up + right, origin + right};
            _quad = {c[0].x, _ScreenY(c[0].y), c[1].x, _ScreenY(c[1].y), c[2].x, _ScreenY(c[2].y), c[3].x, _ScreenY(c[3].y)};
            _FillPolygon(_quad, item.color);
        });
    }
    _clipCount = 0;
    _grayscale = false;
}

std::uint32_t SdlRenderer::_FontKey(int pixelSize, bool bold) {
    return static_cast<std::uint32_t>(pixelSize) * 2 + (bold ? 1 : 0);
}

TTF_Font* SdlRenderer::_Font(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 4, 400);
    const std::uint32_t key = _FontKey(pixelSize, bold);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(FontFile(bold).c_str(), pixelSize);
    if (!font) Console::Error(std::string("Cannot open the interface font: ") + TTF_GetError());
    // Glyphs go by their advances alone, as the interface's layout measures them (and as
    // SDL_ttf's own line rendering places DejaVu's), so that a text fills the box laid out for it.
    if (font) TTF_SetFontKerning(font, 0);
    _fonts[key] = font;
    return font;
}

void SdlRenderer::_DrawText(const UIDrawItem& item) {
    if (item.text.empty() || item.color.a <= 0.0f) return;
    _Flush();  // the pictures below the text are drawn first
    const int size = std::clamp(static_cast<int>(std::lround(item.fontSize)), 4, 400);
    TTF_Font* font = _Font(size, item.bold);
    if (!font) return;
    // A text with a number in it is likely a counter: all the glyphs a number is written with
    // are made the first time, so that it reaching a digit it has not shown yet rasterises
    // nothing in the middle of play. (Not for every text: a size seen only in passing, while a
    // text's scale is animated, would pay for glyphs it never shows.)
    if (std::any_of(item.text.begin(), item.text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        _glyphs.Layout(font, _FontKey(size, item.bold), NumberGlyphs);
    }
    const auto& placed = _glyphs.Layout(font, _FontKey(size, item.bold), item.text, item.monospace);
    // The line sits at the left of its box, centred on the box's height.
    const float lineHeight = static_cast<float>(TTF_FontHeight(font));
    const float top = _ScreenY(item.bounds.y + item.bounds.height) + (item.bounds.height - lineHeight) * 0.5f;
    const int x = static_cast<int>(std::floor(item.bounds.x)), y = static_cast<int>(std::floor(top));
    int left = 0, up = 0, right = 1 << 30, down = 1 << 30;
    if (item.clipped) {
        left = static_cast<int>(item.clipRect.x);
        up = static_cast<int>(_ScreenY(item.clipRect.y + item.clipRect.height));
        right = left + static_cast<int>(item.clipRect.width);
        down = up + static_cast<int>(item.clipRect.height);
    }
    const SDL_Color color = ToSdl(item.color);
    if (_direct) {
        _SyncRenderer();
        for (const GlyphCache::Placed& p : placed) {
            const GlyphCache::Glyph& g = *p.glyph;
            _filler.FillCoverage(x + p.x + g.left, y + g.top, _glyphs.Coverage(g), g.width, g.height,
                                 {color.r, color.g, color.b, color.a}, left, up, right, down);
        }
        return;
    }
    if (item.clipped) {
        SDL_Rect clip{left, up, right - left, down - up};
        SDL_RenderSetClipRect(_renderer, &clip);
    }
    for (const GlyphCache::Placed& p : placed) {
        const GlyphCache::Glyph& g = *p.glyph;
        SDL_Texture* texture = _glyphs.Texture(_renderer, g);
        if (!texture) continue;
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_Rect target{x + p.x + g.left, y + g.top, g.width, g.height};
        SDL_RenderCopy(_renderer, texture, nullptr, &target);
    }
    if (item.clipped) SDL_RenderSetClipRect(_renderer, nullptr);
    _queued = true;
}

void SdlRenderer::DrawInterface(const std::vector<UIDrawItem>& items) {
    _BeginPass();
    _height = static_cast<float>(Screen::Height());
    for (const auto& item : items) {
        switch (item.kind) {
            case UIDrawKind::Text: _DrawText(item); break;
            case UIDrawKind::Image:
            case UIDrawKind::TextSprite:
            case UIDrawKind::Quad: _DrawImage(item); break;
        }
    }
    _Flush();
}

RgbaImage SdlRenderer::ReadPixels() const { return ReadRendererPixels(_renderer); }

RgbaImage ReadRendererPixels(SDL_Renderer* renderer) {
    RgbaImage image;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, image.pixels.data(), width * 4);
    return image;
}

}  // namespace engine
