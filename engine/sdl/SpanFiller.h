// SpanFiller: fills convex polygons and bands (a convex polygon minus a convex polygon inside
// it) straight into a 32-bit surface, row span by row span, cut by up to three convex clip
// regions and the surface's border. A pixel belongs to a polygon when its centre lies inside,
// centres on a left or top edge counting in and on a right or bottom edge out, so that shapes
// sharing an edge cover every pixel once and a translucent pair never blends twice.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace engine {

class SpanFiller {
public:
    static constexpr std::size_t MaxClips = 3;

    // Whether the filler can draw into this surface (32 bits a pixel, no lock needed).
    static bool CanDrawInto(const SDL_Surface* surface);
    // The surface drawn into from now on; none stops drawing.
    void SetTarget(SDL_Surface* surface);
    SDL_Surface* Target() const { return _target; }

    // Clip region `index` becomes the convex polygon of x, y pairs (y down, in pixels).
    void SetClip(std::size_t index, const float* xy, std::size_t points);

    // Colours are straight (not premultiplied) RGBA; alpha 255 overwrites, less blends over
    // what is there. The first `clips` clip regions cut the fill.
    void FillPolygon(const float* xy, std::size_t points, std::array<std::uint8_t, 4> rgba, std::size_t clips = 0);
    // The part of the outer polygon outside the inner one (an outline, a ring); both convex,
    // with the inner one inside the outer.
    void FillBand(const float* outer, const float* inner, std::size_t points, std::array<std::uint8_t, 4> rgba,
                  std::size_t clips = 0);

    // A convex polygon but for the pixels of another convex polygon (one drawn opaque over it
    // later, say), which it leaves as they are.
    void FillPolygonExcept(const float* xy, std::size_t points, const float* hole, std::size_t holePoints,
                           std::array<std::uint8_t, 4> rgba, std::size_t clips = 0);

    // A filled shape with its outline: the inner polygon in `fill`, the band between the two
    // in `outline`, each pixel drawn once.
    void FillOutlined(const float* outer, const float* inner, std::size_t points, std::array<std::uint8_t, 4> fill,
                      std::array<std::uint8_t, 4> outline, std::size_t clips = 0);

    // Blends a coverage mask (one byte a pixel, `width` a row, 255 fully covered) in the colour
    // with its top-left pixel at x, y, inside the pixel box [left, right) x [top, bottom).
    void FillCoverage(int x, int y, const std::uint8_t* coverage, int width, int height, std::array<std::uint8_t, 4> rgba,
                      int left, int top, int right, int bottom);

private:
    // Pixel spans of a polygon, one [begin, end) pair per row from `first`; rows outside are empty.
    struct Spans {
        int first = 0;
        int rows = 0;  // 0 when nothing is covered
        // The rows' begins, then from `stride` on their ends; a few spare entries past the
        // last row of each let the edge walk write whole groups of rows.
        std::vector<std::int32_t> xs;
        std::size_t stride = 0;
        bool Covers(int row) const { return row >= first && row < first + rows; }
        std::int32_t Begin(int row) const { return xs[static_cast<std::size_t>(row - first)]; }
        std::int32_t End(int row) const { return xs[stride + static_cast<std::size_t>(row - first)]; }
    };

    void _Rasterize(const float* xy, std::size_t points, Spans& spans) const;
    // Cuts a span of a row by the clip regions; false when nothing is left.
    bool _Clip(int row, std::int32_t& begin, std::int32_t& end, std::size_t clips) const;
    // Inline in the filler's loops: most spans of a frame are a dozen pixels, for which a call costs
    // as much as the fill.
    inline void _Span(int row, std::int32_t begin, std::int32_t end);
    void _SetColor(std::array<std::uint8_t, 4> rgba);
    void _Band(std::size_t clips);

    SDL_Surface* _target = nullptr;
    int _width = 0, _height = 0;
    std::uint32_t _rShift = 0, _gShift = 0, _bShift = 0, _aShift = 0, _aMask = 0;
    // The colour being drawn: its packed pixel, its alpha and its bytes times its alpha.
    std::uint32_t _packed = 0;
    std::uint32_t _alpha = 255, _evenLanes = 0, _oddLanes = 0;
    Spans _shape, _hole;
    mutable std::vector<std::int32_t> _cornerRows;  // scratch of _Rasterize
    std::array<Spans, MaxClips> _clips;
};

}  // namespace engine
