// Frame drawing on SDL: shapes as triangle geometry, text as cached SDL_ttf textures.
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UI.h"

namespace engine {
namespace {

constexpr float Pi = 3.14159265f;

SDL_Color ToSdl(const Color& color) {
    auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return SDL_Color{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

// Corners of a unit shape (in -0.5..0.5) as pairs of x, z.
void UnitOutline(ShapeKind kind, std::vector<float>& out) {
    out.clear();
    auto ring = [&](int count, float startDegrees, float radius) {
        for (int i = 0; i < count; ++i) {
            float a = (startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(count)) * Pi / 180.0f;
            out.push_back(radius * std::cos(a));
            out.push_back(radius * std::sin(a));
        }
    };
    switch (kind) {
        case ShapeKind::Rectangle: out = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f}; break;
        case ShapeKind::Diamond: out = {0.0f, -0.5f, 0.5f, 0.0f, 0.0f, 0.5f, -0.5f, 0.0f}; break;
        case ShapeKind::Triangle: out = {-0.5f, -0.5f, 0.5f, -0.5f, 0.0f, 0.5f}; break;
        case ShapeKind::HexFlat: ring(6, 0.0f, 0.5f); break;
        case ShapeKind::HexPointy: ring(6, 30.0f, 0.5f); break;
        case ShapeKind::Circle:
        case ShapeKind::Ring: ring(32, 0.0f, 0.5f); break;
    }
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer) {
    if (!TTF_WasInit() && TTF_Init() != 0) Debug::LogError(std::string("SDL_ttf could not start: ") + TTF_GetError());
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, text] : _texts) SDL_DestroyTexture(text.texture);
    for (auto& [key, font] : _fonts) TTF_CloseFont(font);
}

std::filesystem::path SdlRenderer::FontFile(bool bold) {
    std::filesystem::path folder = "/usr/share/fonts/truetype/dejavu";
    return folder / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

float SdlRenderer::_ScreenY(float y) const { return _height - y; }

void SdlRenderer::DrawFrame() {
    ++_frame;
    _height = static_cast<float>(Screen::Height());
    const Camera* camera = Camera::Main();
    Color background = camera ? camera->BackgroundColor() : Color{0.1f, 0.1f, 0.12f, 1.0f};
    SDL_Color clear = ToSdl(background);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(_renderer);
    RenderWorld::Collect(_world);
    DrawWorld(camera, _world);
    UI::CollectDrawList(_interface);
    DrawInterface(_interface);
    // Text unused for a few seconds gives its texture back.
    for (auto it = _texts.begin(); it != _texts.end();) {
        if (_frame - it->second.lastUsed > 300) {
            SDL_DestroyTexture(it->second.texture);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::_FillPolygon(const std::vector<float>& xy, const Color& color) {
    std::size_t count = xy.size() / 2;
    if (count < 3 || color.a <= 0.0f) return;
    SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> vertices(count);
    for (std::size_t i = 0; i < count; ++i) vertices[i] = SDL_Vertex{{xy[2 * i], xy[2 * i + 1]}, c, {0, 0}};
    std::vector<int> indices;
    indices.reserve((count - 2) * 3);
    for (std::size_t i = 1; i + 1 < count; ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
    SDL_RenderGeometry(_renderer, nullptr, vertices.data(), static_cast<int>(count), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlRenderer::_FillStrip(const std::vector<float>& outer, const std::vector<float>& inner, const Color& color) {
    std::size_t count = std::min(outer.size(), inner.size()) / 2;
    if (count < 3 || color.a <= 0.0f) return;
    SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        vertices.push_back(SDL_Vertex{{outer[2 * i], outer[2 * i + 1]}, c, {0, 0}});
        vertices.push_back(SDL_Vertex{{inner[2 * i], inner[2 * i + 1]}, c, {0, 0}});
    }
    std::vector<int> indices;
    for (std::size_t i = 0; i < count; ++i) {
        int a = static_cast<int>(2 * i), b = a + 1, c2 = static_cast<int>(2 * ((i + 1) % count)), d = c2 + 1;
        indices.insert(indices.end(), {a, b, c2, b, d, c2});
    }
    SDL_RenderGeometry(_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlRenderer::_ShapeOutline(const WorldShape& shape, float grow, std::vector<float>& xy) {
    UnitOutline(shape.kind, _scratchA);
    const std::vector<float>& unit = _scratchA;
    xy.clear();
    float a = -shape.angle * Pi / 180.0f;  // yaw about +y turns +z towards +x
    float cosA = std::cos(a), sinA = std::sin(a);
    float sx = shape.size.x + 2.0f * grow, sz = shape.size.y + 2.0f * grow;
    for (std::size_t i = 0; i + 1 < unit.size(); i += 2) {
        float x = unit[i] * sx, z = unit[i + 1] * sz;
        Vector3 world = shape.center + Vector3(x * cosA - z * sinA, 0.0f, x * sinA + z * cosA);
        Vector3 screen = _camera->WorldToScreenPoint(world);
        xy.push_back(screen.x);
        xy.push_back(_ScreenY(screen.y));
    }
}

void SdlRenderer::_DrawShape(const WorldShape& shape) {
    std::vector<float> outer, inner;
    if (shape.kind == ShapeKind::Ring) {
        float thickness = shape.outlineWidth > 0.0f ? shape.outlineWidth : shape.size.x * 0.1f;
        _ShapeOutline(shape, 0.0f, outer);
        _ShapeOutline(shape, -thickness, inner);
        _FillStrip(outer, inner, shape.color);
        return;
    }
    if (shape.outlineWidth > 0.0f && shape.outline.a > 0.0f) {
        _ShapeOutline(shape, 0.0f, outer);
        _ShapeOutline(shape, -shape.outlineWidth, inner);
        _FillPolygon(inner, shape.color);
        _FillStrip(outer, inner, shape.outline);
        return;
    }
    _ShapeOutline(shape, 0.0f, outer);
    _FillPolygon(outer, shape.color);
}

void SdlRenderer::_DrawLine(const WorldDrawItem& item) {
    const auto& points = *item.points;
    float pixelsPerUnit = _camera ? _height / (2.0f * _camera->OrthographicSize()) : 1.0f;
    float half = 0.5f * item.width * pixelsPerUnit;
    std::size_t segments = item.loop ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        Vector3 a = _camera->WorldToScreenPoint(points[i]);
        Vector3 b = _camera->WorldToScreenPoint(points[(i + 1) % points.size()]);
        Vector2 from{a.x, _ScreenY(a.y)}, to{b.x, _ScreenY(b.y)};
        Vector2 along = to - from;
        float length = glm::length(along);
        if (length < 1e-3f) continue;
        Vector2 side = Vector2(-along.y, along.x) / length * half;
        float t0 = static_cast<float>(i) / static_cast<float>(segments);
        Color color = Color::Lerp(item.startColor, item.endColor, t0 + 0.5f / static_cast<float>(segments));
        _FillPolygon({from.x + side.x, from.y + side.y, to.x + side.x, to.y + side.y, to.x - side.x, to.y - side.y,
                      from.x - side.x, from.y - side.y},
                     color);
    }
}

void SdlRenderer::DrawWorld(const Camera* camera, const std::vector<WorldDrawItem>& items) {
    if (!camera) return;
    _camera = camera;
    _height = static_cast<float>(Screen::Height());
    for (const auto& item : items) {
        if (item.kind == WorldDrawItem::Kind::Line) {
            _DrawLine(item);
        } else {
            _DrawShape(item.shape);
        }
    }
}

void SdlRenderer::_DrawSpriteInRect(const std::string& sprite, const UIDrawItem& item) {
    auto picture = VectorSprite::Find(sprite);
    const Vector2& bl = item.corners[0];
    Vector2 right = item.corners[3] - item.corners[0];
    Vector2 up = item.corners[1] - item.corners[0];
    std::vector<float> unit, xy;
    for (const auto& layer : picture->Layers) {
        UnitOutline(static_cast<ShapeKind>(std::clamp(layer.Shape, 0, 6)), unit);
        float a = -layer.Angle * Pi / 180.0f;
        float cosA = std::cos(a), sinA = std::sin(a);
        xy.clear();
        for (std::size_t i = 0; i + 1 < unit.size(); i += 2) {
            float x = unit[i] * layer.Width, z = unit[i + 1] * layer.Height;
            float u = 0.5f + layer.X + x * cosA - z * sinA;
            float v = 0.5f + layer.Z + x * sinA + z * cosA;
            Vector2 p = bl + right * u + up * v;
            xy.push_back(p.x);
            xy.push_back(_ScreenY(p.y));
        }
        Color fill{layer.Fill.r * item.color.r, layer.Fill.g * item.color.g, layer.Fill.b * item.color.b,
                   layer.Fill.a * item.color.a};
        _FillPolygon(xy, fill);
    }
}

void SdlRenderer::_DrawImage(const UIDrawItem& item) {
    if (!item.sprite.empty() && VectorSprite::Find(item.sprite)) {
        _DrawSpriteInRect(std::string(item.sprite), item);
        return;
    }
    std::array<Vector2, 4> c = item.corners;
    if (item.imageType == ImageType::Filled && item.fillAmount < 1.0f) {
        float f = std::clamp(item.fillAmount, 0.0f, 1.0f);
        if (item.fillMethod == FillMethod::Horizontal || item.fillMethod == FillMethod::Vertical) {
            bool horizontal = item.fillMethod == FillMethod::Horizontal;
            Vector2 span = horizontal ? c[3] - c[0] : c[1] - c[0];
            if (item.fillOrigin == 0) {  // from left / bottom
                if (horizontal) {
                    c[3] = c[0] + span * f;
                    c[2] = c[1] + span * f;
                } else {
                    c[1] = c[0] + span * f;
                    c[2] = c[3] + span * f;
                }
            } else if (horizontal) {
                c[0] = c[3] - span * f;
                c[1] = c[2] - span * f;
            } else {
                c[0] = c[1] - span * f;
                c[3] = c[2] - span * f;
            }
        } else {
            // Radial fills as a fan from the centre, clockwise from the top.
            Vector2 center = (c[0] + c[2]) * 0.5f;
            Vector2 half = (c[2] - c[0]) * 0.5f;
            std::vector<float> xy{center.x, _ScreenY(center.y)};
            int steps = std::max(2, static_cast<int>(48 * f));
            for (int i = 0; i <= steps; ++i) {
                float angle = Pi / 2.0f - (item.fillClockwise ? 1.0f : -1.0f) * 2.0f * Pi * f * static_cast<float>(i) / steps;
                xy.push_back(center.x + half.x * std::cos(angle));
                xy.push_back(_ScreenY(center.y + half.y * std::sin(angle)));
            }
            _FillPolygon(xy, item.color);
            return;
        }
    }
    _FillPolygon({c[0].x, _ScreenY(c[0].y), c[1].x, _ScreenY(c[1].y), c[2].x, _ScreenY(c[2].y), c[3].x, _ScreenY(c[3].y)},
                 item.color);
}

TTF_Font* SdlRenderer::_Font(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 4, 400);
    std::uint64_t key = static_cast<std::uint64_t>(pixelSize) * 2 + (bold ? 1 : 0);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(FontFile(bold).c_str(), pixelSize);
    if (!font) Debug::LogError(std::string("Cannot open the interface font: ") + TTF_GetError());
    _fonts[key] = font;
    return font;
}

void SdlRenderer::_DrawText(const UIDrawItem& item) {
    if (item.text.empty() || item.color.a <= 0.0f) return;
    TTF_Font* font = _Font(static_cast<int>(std::lround(item.fontSize)), item.bold);
    if (!font) return;
    SDL_Color color = ToSdl(item.color);
    std::string key = std::string(item.text) + '\x1f' + std::to_string(static_cast<int>(item.fontSize)) + '\x1f' +
                      std::to_string(color.r) + ',' + std::to_string(color.g) + ',' + std::to_string(color.b) + ',' +
                      std::to_string(color.a) + (item.bold ? "b" : "");
    auto it = _texts.find(key);
    if (it == _texts.end()) {
        std::string text(item.text);
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), color);
        if (!surface) return;
        CachedText cached{SDL_CreateTextureFromSurface(_renderer, surface), surface->w, surface->h, _frame};
        SDL_FreeSurface(surface);
        if (!cached.texture) return;
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        it = _texts.emplace(std::move(key), cached).first;
    }
    it->second.lastUsed = _frame;
    // The run sits at the left of its box, centred on the box's height.
    float top = _ScreenY(item.bounds.y + item.bounds.height);
    float boxHeight = item.bounds.height;
    SDL_FRect target{item.bounds.x, top + (boxHeight - static_cast<float>(it->second.height)) * 0.5f,
                     static_cast<float>(it->second.width), static_cast<float>(it->second.height)};
    if (item.clipped) {
        SDL_Rect clip{static_cast<int>(item.clipRect.x), static_cast<int>(_ScreenY(item.clipRect.y + item.clipRect.height)),
                      static_cast<int>(item.clipRect.width), static_cast<int>(item.clipRect.height)};
        SDL_RenderSetClipRect(_renderer, &clip);
    }
    SDL_RenderCopyF(_renderer, it->second.texture, nullptr, &target);
    if (item.clipped) SDL_RenderSetClipRect(_renderer, nullptr);
}

void SdlRenderer::DrawInterface(const std::vector<UIDrawItem>& items) {
    _height = static_cast<float>(Screen::Height());
    for (const auto& item : items) {
        switch (item.kind) {
            case UIDrawKind::Text: _DrawText(item); break;
            case UIDrawKind::Image:
            case UIDrawKind::TextSprite:
            case UIDrawKind::Quad: _DrawImage(item); break;
        }
    }
}

RgbaImage SdlRenderer::ReadPixels() const {
    RgbaImage image;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, image.pixels.data(), width * 4);
    return image;
}

}  // namespace engine
