// The span filler: an edge walk per polygon into row spans, then plain stores for opaque
// colours and a blend per pixel for translucent ones.
#include "engine/sdl/SpanFiller.h"

#include <SDL_surface.h>

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// The first pixel whose centre is at or right of v (row: at or below v), kept in [low, high]
// (low not below 0, so the cut is a truncation).
inline std::int32_t FirstCentreAtOrAfter(float v, std::int32_t low, std::int32_t high) {
    float c = v - 0.5f;
    if (!(c > static_cast<float>(low))) return low;  // also NaN
    if (c >= static_cast<float>(high)) return high;
    auto i = static_cast<std::int32_t>(c);
    return i + (c > static_cast<float>(i) ? 1 : 0);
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
    // Each corner's first row at or below it, found once for the two edges that meet there.
    if (_cornerRows.size() < points) _cornerRows.resize(points);
    std::int32_t* cornerRows = _cornerRows.data();
    bool finite = true;  // x - x is 0 but for an infinity or NaN
    std::size_t corner = 0;
#if defined(__SSE2__)
    {
        // Four corners at a time, by FirstCentreAtOrAfter's steps as in the edge walk below.
        const __m128 half = _mm_set1_ps(0.5f), zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
        const __m128 last = _mm_set1_ps(static_cast<float>(_height));
        __m128 broken = _mm_setzero_ps();
        for (; corner + 4 <= points; corner += 4) {
            const __m128 a = _mm_loadu_ps(xy + 2 * corner), b = _mm_loadu_ps(xy + 2 * corner + 4);
            broken = _mm_or_ps(broken, _mm_or_ps(_mm_cmpneq_ps(_mm_sub_ps(a, a), zero), _mm_cmpneq_ps(_mm_sub_ps(b, b), zero)));
            const __m128 c = _mm_min_ps(_mm_max_ps(_mm_sub_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)), half), zero), last);
            const __m128 whole = _mm_cvtepi32_ps(_mm_cvttps_epi32(c));
            const __m128 up = _mm_and_ps(_mm_cmpgt_ps(c, whole), one);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(cornerRows + corner), _mm_cvttps_epi32(_mm_add_ps(whole, up)));
        }
        finite = _mm_movemask_ps(broken) == 0;
    }
#endif
    for (; corner < points; ++corner) {
        const float x = xy[2 * corner], y = xy[2 * corner + 1];
        finite &= (x - x == 0.0f) & (y - y == 0.0f);
        cornerRows[corner] = FirstCentreAtOrAfter(y, 0, _height);
    }
    if (!finite) return;  // a broken shape draws nothing
    std::size_t topIndex = 0, bottomIndex = 0;
    float top = xy[1], bottom = xy[1];
    for (std::size_t k = 1; k < points; ++k) {
        const float y = xy[2 * k + 1];
        if (y < top) {
            top = y;
            topIndex = k;
        }
        if (y > bottom) {
            bottom = y;
            bottomIndex = k;
        }
    }
    // Rows whose centre lies in [top, bottom), inside the surface.
    const std::int32_t first = cornerRows[topIndex];
    const std::int32_t end = cornerRows[bottomIndex];
    if (end <= first) return;
    constexpr std::size_t Spare = 4;
    spans.stride = static_cast<std::size_t>(_height) + Spare;
    if (spans.xs.size() < 2 * spans.stride) spans.xs.resize(2 * spans.stride);
    // A convex outline is two chains from its top corner to its bottom one, each meeting every
    // row once: the first chain writes the rows' begins, the other their ends (swapped after
    // when the outline turns the other way). Each edge is walked from its upper end, so that
    // two shapes sharing it find the same x. The chains run down the rows, so that the spare
    // rows an edge writes past its last are written again by the edge below it.
    std::int32_t* xs = spans.xs.data();
    auto walk = [&](bool forward, std::size_t slot) {
        for (std::size_t i = topIndex; i != bottomIndex;) {
            std::size_t j = forward ? (i + 1 == points ? 0 : i + 1) : (i == 0 ? points - 1 : i - 1);
            float x0 = xy[2 * i], y0 = xy[2 * i + 1], x1 = xy[2 * j], y1 = xy[2 * j + 1];
            std::int32_t r0 = cornerRows[i], r1 = cornerRows[j];
            if (y0 > y1) {
                std::swap(x0, x1);
                std::swap(y0, y1);
                std::swap(r0, r1);
            }
            // The row rule covers flat edges; an edge between two row centres meets none.
            const std::int32_t a = std::max(r0, first);
            const std::int32_t b = std::min(r1, end);
            if (a < b) {
                const float slope = (x1 - x0) / (y1 - y0);
                const float start = x0 + (static_cast<float>(a) + 0.5f - y0) * slope;
                std::int32_t* out = xs + slot * spans.stride + static_cast<std::size_t>(a - first);
                std::int32_t k = 0;
#if defined(__SSE2__)
                // Four rows at a time, by the same steps as FirstCentreAtOrAfter's: clamped to
                // the surface (NaN to its left), then rounded up.
                const __m128 slopes = _mm_set1_ps(slope), starts = _mm_set1_ps(start), half = _mm_set1_ps(0.5f);
                const __m128 zero = _mm_setzero_ps(), right = _mm_set1_ps(static_cast<float>(_width)), one = _mm_set1_ps(1.0f);
                __m128 steps = _mm_setr_ps(0.0f, 1.0f, 2.0f, 3.0f);
                const __m128 four = _mm_set1_ps(4.0f);
                for (; k < b - a; k += 4) {
                    __m128 c = _mm_sub_ps(_mm_add_ps(starts, _mm_mul_ps(steps, slopes)), half);
                    c = _mm_min_ps(_mm_max_ps(c, zero), right);
                    const __m128 whole = _mm_cvtepi32_ps(_mm_cvttps_epi32(c));
                    const __m128 up = _mm_and_ps(_mm_cmpgt_ps(c, whole), one);
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_cvttps_epi32(_mm_add_ps(whole, up)));
                    steps = _mm_add_ps(steps, four);
                }
#else
                for (; k < b - a; ++k) out[k] = FirstCentreAtOrAfter(start + static_cast<float>(k) * slope, 0, _width);
#endif
            }
            i = j;
        }
    };
    walk(true, 0);
    walk(false, 1);
    std::int32_t* begins = xs;
    std::int32_t* ends = xs + spans.stride;
    for (std::int32_t k = 0; k < end - first; ++k) {
        const std::int32_t a = begins[k], b = ends[k];
        begins[k] = std::min(a, b);
        ends[k] = std::max(a, b);
    }
    spans.first = first;
    spans.rows = end - first;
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
    // The colour times its alpha, byte by byte of the pixel in two pairs of 16-bit lanes; the
    // alpha byte is 255 x alpha, so that the target's alpha follows the same rule.
    _evenLanes = 0;
    _oddLanes = 0;
    for (std::uint32_t lane = 0; lane < 2; ++lane) {
        _evenLanes |= (((_packed >> (16 * lane)) & 0xFF) * _alpha) << (16 * lane);
        _oddLanes |= (((_packed >> (16 * lane + 8)) & 0xFF) * _alpha) << (16 * lane);
    }
}

[[gnu::always_inline]] inline void SpanFiller::_Span(int row, std::int32_t begin, std::int32_t end) {
    auto* line = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(_target->pixels) +
                                                  static_cast<std::ptrdiff_t>(row) * _target->pitch);
    if (_alpha == 255) {
#if defined(__SSE2__)
        // Four pixels a store, the last store overlapping the one before it: no loop for the
        // rest, which for spans of a dozen pixels costs more than the stores.
        const std::int32_t count = end - begin;
        if (count >= 4) {
            const __m128i colour = _mm_set1_epi32(static_cast<int>(_packed));
            std::uint32_t* out = line + begin;
            for (std::int32_t k = 0; k + 4 < count; k += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), colour);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + count - 4), colour);
            return;
        }
#endif
        for (std::int32_t x = begin; x < end; ++x) line[x] = _packed;
        return;
    }
    // Over, per channel: (colour x alpha + what is there x (255 - alpha)) / 255, cut down as
    // SDL's own blending does; two channels at a time in 16-bit lanes, as no sum passes 255 x 255.
    const std::uint32_t keep = 255 - _alpha;
    const std::uint32_t even = _evenLanes, odd = _oddLanes;
    auto divide = [](std::uint32_t lanes) {
        return ((lanes + 0x00010001u + ((lanes >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    std::int32_t x = begin;
#if defined(__SSE2__)
    // The same sums four pixels at a time, a channel a 16-bit lane.
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    const __m128i keeps = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i colour = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(_packed)), zero),
                                           _mm_set1_epi16(static_cast<short>(_alpha)));
    auto over = [&](__m128i below) {
        const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(below, keeps), colour);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(sum, one), _mm_srli_epi16(sum, 8)), 8);
    };
    for (; x + 4 <= end; x += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + x));
        const __m128i blended = _mm_packus_epi16(over(_mm_unpacklo_epi8(d, zero)), over(_mm_unpackhi_epi8(d, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(line + x), blended);
    }
#endif
    for (; x < end; ++x) {
        std::uint32_t d = line[x];
        std::uint32_t lo = divide((d & 0x00FF00FFu) * keep + even);
        std::uint32_t hi = divide(((d >> 8) & 0x00FF00FFu) * keep + odd);
        line[x] = lo | (hi << 8);
    }
}

void SpanFiller::FillCoverage(int x, int y, const std::uint8_t* coverage, int width, int height,
                              std::array<std::uint8_t, 4> rgba, int left, int top, int right, int bottom) {
    if (!_target || rgba[3] == 0 || width <= 0) return;
    const int x0 = std::max({x, left, 0}), x1 = std::min({x + width, right, _width});
    const int y0 = std::max({y, top, 0}), y1 = std::min({y + height, bottom, _height});
    if (x0 >= x1 || y0 >= y1) return;
    _SetColor(rgba);
    const std::uint32_t colourEven = _packed & 0x00FF00FFu, colourOdd = (_packed >> 8) & 0x00FF00FFu;
    auto divide = [](std::uint32_t lanes) {
        return ((lanes + 0x00010001u + ((lanes >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    for (int row = y0; row < y1; ++row) {
        auto* line = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(_target->pixels) +
                                                      static_cast<std::ptrdiff_t>(row) * _target->pitch);
        const std::uint8_t* mask = coverage + static_cast<std::ptrdiff_t>(row - y) * width - x;
        for (int column = x0; column < x1; ++column) {
            // The pixel's alpha: its coverage times the colour's, as a rendered text's would be.
            const std::uint32_t a = (mask[column] * _alpha + 127) / 255;
            if (a == 0) continue;
            if (a == 255) {
                line[column] = _packed;
                continue;
            }
            const std::uint32_t d = line[column], keep = 255 - a;
            const std::uint32_t lo = divide((d & 0x00FF00FFu) * keep + colourEven * a);
            const std::uint32_t hi = divide(((d >> 8) & 0x00FF00FFu) * keep + colourOdd * a);
            line[column] = lo | (hi << 8);
        }
    }
}

void SpanFiller::FillPolygon(const float* xy, std::size_t points, std::array<std::uint8_t, 4> rgba, std::size_t clips) {
    if (!_target || rgba[3] == 0) return;
    _Rasterize(xy, points, _shape);
    _SetColor(rgba);
    for (int k = 0; k < _shape.rows; ++k) {
        int row = _shape.first + k;
        std::int32_t begin = _shape.Begin(row), end = _shape.End(row);
        if (begin < end && (clips == 0 || _Clip(row, begin, end, clips))) _Span(row, begin, end);
    }
}

void SpanFiller::FillBand(const float* outer, const float* inner, std::size_t points, std::array<std::uint8_t, 4> rgba,
                          std::size_t clips) {
    if (!_target || rgba[3] == 0) return;
    _Rasterize(outer, points, _shape);
    _Rasterize(inner, points, _hole);
    _SetColor(rgba);
    _Band(clips);
}

void SpanFiller::FillPolygonExcept(const float* xy, std::size_t points, const float* hole, std::size_t holePoints,
                                   std::array<std::uint8_t, 4> rgba, std::size_t clips) {
    if (!_target || rgba[3] == 0) return;
    _Rasterize(xy, points, _shape);
    _Rasterize(hole, holePoints, _hole);
    _SetColor(rgba);
    _Band(clips);
}

void SpanFiller::FillOutlined(const float* outer, const float* inner, std::size_t points,
                              std::array<std::uint8_t, 4> fill, std::array<std::uint8_t, 4> outline, std::size_t clips) {
    if (!_target) return;
    _Rasterize(outer, points, _shape);
    _Rasterize(inner, points, _hole);
    auto whole = [&](const Spans& spans) {
        for (int k = 0; k < spans.rows; ++k) {
            int row = spans.first + k;
            std::int32_t begin = spans.Begin(row), end = spans.End(row);
            if (begin < end && (clips == 0 || _Clip(row, begin, end, clips))) _Span(row, begin, end);
        }
    };
    if (fill[3] == 255 && outline[3] == 255) {
        // Both opaque: the whole shape in the outline's colour, then the fill over it, the
        // same pixels in two spans a row rather than three (shapes are mostly small, and a
        // span's start costs more than its pixels).
        _SetColor(outline);
        whole(_shape);
        _SetColor(fill);
        whole(_hole);
        return;
    }
    if (fill[3] != 0) {
        _SetColor(fill);
        whole(_hole);
    }
    if (outline[3] != 0) {
        _SetColor(outline);
        _Band(clips);
    }
}

void SpanFiller::_Band(std::size_t clips) {
    for (int k = 0; k < _shape.rows; ++k) {
        int row = _shape.first + k;
        std::int32_t begin = _shape.Begin(row), end = _shape.End(row);
        if (begin >= end) continue;
        std::int32_t holeBegin = end, holeEnd = end;  // no hole in this row: one span
        if (_hole.Covers(row) && _hole.Begin(row) < _hole.End(row)) {
            holeBegin = std::clamp(_hole.Begin(row), begin, end);
            holeEnd = std::clamp(_hole.End(row), begin, end);
        }
        std::int32_t a = begin, b = holeBegin;
        if (a < b && (clips == 0 || _Clip(row, a, b, clips))) _Span(row, a, b);
        a = holeEnd;
        b = end;
        if (a < b && (clips == 0 || _Clip(row, a, b, clips))) _Span(row, a, b);
    }
}

}  // namespace engine
