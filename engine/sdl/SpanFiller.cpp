// The span filler: an edge walk per polygon into row spans, then plain stores for opaque
// colours and a blend per pixel for translucent ones.
#include "engine/sdl/SpanFiller.h"

#include <SDL_surface.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// The first pixel whose centre is at or right of x (row: at or below y).
std::int32_t FirstCentreAtOrAfter(float v, std::int32_t low, std::int32_t high) {
    float c = std::ceil(v - 0.5f);
    if (!(c > static_cast<float>(low))) return low;  // also NaN
    if (c > static_cast<float>(high)) return high;
    return static_cast<std::int32_t>(c);
}

// a * b / 255, rounded.
inline std::uint32_t Scale255(std::uint32_t a, std::uint32_t b) {
    std::uint32_t x = a * b + 128;
    return (x + (x >> 8)) >> 8;
}

}  // namespace

bool SpanFiller::CanDrawInto(const SDL_Surface* surface) {
    return surface && surface->format && surface->format->BytesPerPixel == 4 && surface->pixels &&
           !SDL_MUSTLOCK(surface);
}

void SpanFiller::SetTarget(SDL_Surface* surface) {
    _target = CanDrawInto(surface) ? surface : nullptr;
    if (!_target) return;
    _width = surface->w;
    _height = surface->h;
    const SDL_PixelFormat* format = surface->format;
    _rShift = format->Rshift;
    _gShift = format->Gshift;
    _bShift = format->Bshift;
    _aShift = format->Ashift;
    _aMask = format->Amask;
}

void SpanFiller::_Rasterize(const float* xy, std::size_t points, Spans& spans) const {
    spans.rows = 0;
    if (points < 3) return;
    float top = std::numeric_limits<float>::infinity(), bottom = -top;
    for (std::size_t i = 0; i < points; ++i) {
        float x = xy[2 * i], y = xy[2 * i + 1];
        if (!std::isfinite(x) || !std::isfinite(y)) return;  // a broken shape draws nothing
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    // Rows whose centre lies in [top, bottom), inside the surface.
    const std::int32_t first = FirstCentreAtOrAfter(top, 0, _height);
    const std::int32_t end = FirstCentreAtOrAfter(bottom, 0, _height);
    if (end <= first) return;
    const auto rows = static_cast<std::size_t>(end - first);
    if (spans.left.size() < rows) {
        spans.left.resize(static_cast<std::size_t>(_height));
        spans.right.resize(static_cast<std::size_t>(_height));
        spans.xs.resize(2 * static_cast<std::size_t>(_height));
    }
    std::fill_n(spans.left.begin(), rows, std::numeric_limits<float>::infinity());
    std::fill_n(spans.right.begin(), rows, -std::numeric_limits<float>::infinity());
    for (std::size_t i = 0; i < points; ++i) {
        std::size_t j = i + 1 == points ? 0 : i + 1;
        float x0 = xy[2 * i], y0 = xy[2 * i + 1], x1 = xy[2 * j], y1 = xy[2 * j + 1];
        if (y0 == y1) continue;  // the row rule covers flat edges
        // Walked from its upper end, so that two shapes sharing the edge find the same x.
        if (y0 > y1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        const std::int32_t a = std::max(FirstCentreAtOrAfter(y0, 0, _height), first);
        const std::int32_t b = std::min(FirstCentreAtOrAfter(y1, 0, _height), end);
        const float slope = (x1 - x0) / (y1 - y0);
        for (std::int32_t row = a; row < b; ++row) {
            float x = x0 + (static_cast<float>(row) + 0.5f - y0) * slope;
            auto k = static_cast<std::size_t>(row - first);
            spans.left[k] = std::min(spans.left[k], x);
            spans.right[k] = std::max(spans.right[k], x);
        }
    }
    for (std::size_t k = 0; k < rows; ++k) {
        std::int32_t begin = FirstCentreAtOrAfter(spans.left[k], 0, _width);
        std::int32_t stop = FirstCentreAtOrAfter(spans.right[k], 0, _width);
        spans.xs[2 * k] = begin;
        spans.xs[2 * k + 1] = std::max(stop, begin);
    }
    spans.first = first;
    spans.rows = static_cast<int>(rows);
}

void SpanFiller::SetClip(std::size_t index, const float* xy, std::size_t points) {
    if (index >= MaxClips || !_target) return;
    _Rasterize(xy, points, _clips[index]);
}

bool SpanFiller::_Clip(int row, std::int32_t& begin, std::int32_t& end, std::size_t clips) const {
    for (std::size_t k = 0; k < clips && k < MaxClips; ++k) {
        const Spans& clip = _clips[k];
        if (!clip.Covers(row)) return false;
        begin = std::max(begin, clip.Begin(row));
        end = std::min(end, clip.End(row));
    }
    return begin < end;
}

void SpanFiller::_SetColor(std::array<std::uint8_t, 4> rgba) {
    _alpha = rgba[3];
    _packed = (static_cast<std::uint32_t>(rgba[0]) << _rShift) | (static_cast<std::uint32_t>(rgba[1]) << _gShift) |
              (static_cast<std::uint32_t>(rgba[2]) << _bShift) | (_aMask ? (0xFFu << _aShift) & _aMask : 0u);
    _r = rgba[0] * _alpha;
    _g = rgba[1] * _alpha;
    _b = rgba[2] * _alpha;
}

void SpanFiller::_Span(int row, std::int32_t begin, std::int32_t end) {
    auto* line = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(_target->pixels) +
                                                  static_cast<std::ptrdiff_t>(row) * _target->pitch);
    if (_alpha == 255) {
        std::fill(line + begin, line + end, _packed);
        return;
    }
    // Over: colour x alpha + what is there x (1 - alpha); the target's alpha gains as much.
    const std::uint32_t keep = 255 - _alpha;
    for (std::int32_t x = begin; x < end; ++x) {
        std::uint32_t d = line[x];
        std::uint32_t r = (d >> _rShift) & 0xFF, g = (d >> _gShift) & 0xFF, b = (d >> _bShift) & 0xFF;
        r = (_r + r * keep + 128) / 255;
        g = (_g + g * keep + 128) / 255;
        b = (_b + b * keep + 128) / 255;
        std::uint32_t out = (r << _rShift) | (g << _gShift) | (b << _bShift);
        if (_aMask) {
            std::uint32_t a = (d >> _aShift) & 0xFF;
            out |= ((_alpha + Scale255(a, keep)) << _aShift) & _aMask;
        }
        line[x] = out;
    }
}

void SpanFiller::FillPolygon(const float* xy, std::size_t points, std::array<std::uint8_t, 4> rgba, std::size_t clips) {
    if (!_target || rgba[3] == 0) return;
    _Rasterize(xy, points, _shape);
    _SetColor(rgba);
    for (int k = 0; k < _shape.rows; ++k) {
        int row = _shape.first + k;
        std::int32_t begin = _shape.xs[2 * static_cast<std::size_t>(k)], end = _shape.xs[2 * static_cast<std::size_t>(k) + 1];
        if (begin < end && _Clip(row, begin, end, clips)) _Span(row, begin, end);
    }
}

void SpanFiller::FillBand(const float* outer, const float* inner, std::size_t points, std::array<std::uint8_t, 4> rgba,
                          std::size_t clips) {
    if (!_target || rgba[3] == 0) return;
    _Rasterize(outer, points, _shape);
    _Rasterize(inner, points, _hole);
    _SetColor(rgba);
    for (int k = 0; k < _shape.rows; ++k) {
        int row = _shape.first + k;
        std::int32_t begin = _shape.xs[2 * static_cast<std::size_t>(k)], end = _shape.xs[2 * static_cast<std::size_t>(k) + 1];
        if (begin >= end) continue;
        std::int32_t holeBegin = end, holeEnd = end;  // no hole in this row: one span
        if (_hole.Covers(row) && _hole.Begin(row) < _hole.End(row)) {
            holeBegin = std::clamp(_hole.Begin(row), begin, end);
            holeEnd = std::clamp(_hole.End(row), begin, end);
        }
        std::int32_t a = begin, b = holeBegin;
        if (a < b && _Clip(row, a, b, clips)) _Span(row, a, b);
        a = holeEnd;
        b = end;
        if (a < b && _Clip(row, a, b, clips)) _Span(row, a, b);
    }
}

}  // namespace engine
