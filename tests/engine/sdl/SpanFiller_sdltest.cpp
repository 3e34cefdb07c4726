// The span filler against a plain per-pixel reference: a pixel is covered when its centre is
// inside (a ray to its right crosses the outline an odd number of times, each edge counted
// from its upper end, so left and top edges count in and right and bottom ones out), worked
// out in double precision; pixels whose centre lies within a thousandth of a pixel of an edge
// are left out of comparisons with curved or slanted outlines, as float and double may part there.
#include "engine/sdl/SpanFiller.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Draws shapes into a small SDL surface and holds the pixels read back against Classify, which
// works out coverage apart from the filler. The fixture makes the surface, points one filler at it
// and paints it opaque black; a test then fills, reads pixels with At and compares. Surface and
// filler live through a whole test, so a test that draws several pictures clears in between, and
// clip regions stay stored in the filler until a fill names how many to apply. Failures are
// collected per case, so one bad shape does not hide the next.
constexpr int W = 48, H = 40;
using Rgba = std::array<std::uint8_t, 4>;
// Channels run red, green, blue, alpha whatever the surface's own layout; Clear and At translate.
constexpr Rgba White{255, 255, 255, 255};

// Edge is the answer for a centre too close to the outline to judge; the comparisons skip it
// instead of guessing.
enum class Cover { Out, In, Edge };

// Where a point lies against a polygon of x, y pairs.
Cover Classify(const std::vector<float>& xy, double px, double py) {
    const std::size_t n = xy.size() / 2;
    bool inside = false;
    // Starts at infinity so that the first edge sets it; an outline without corners falls through
    // to Out.
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < n; ++i) {
        // The last corner joins back to the first, so outlines are given without repeating a
        // corner.
        std::size_t j = (i + 1) % n;
        double x0 = xy[2 * i], y0 = xy[2 * i + 1], x1 = xy[2 * j], y1 = xy[2 * j + 1];
        // Distance to the edge, to flag centres too close to call.
        double dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
        // Projects the point on the edge and clamps to its ends. For the edge (4,4) to (20,4) and
        // the point (10.5,4.5), t is 6.5 * 16 / 256 = 0.40625, the foot is (10.5,4) and the
        // distance 0.5. Two equal corners take t = 0, which avoids dividing by zero and measures
        // to the corner itself.
        double t = length2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / length2, 0.0, 1.0) : 0.0;
        nearest = std::min(nearest, std::hypot(px - (x0 + t * dx), py - (y0 + t * dy)));
        // With the upper end first, the crossing test below gives the same answer for clockwise
        // and counter-clockwise outlines.
        if (y0 > y1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        // The lower end is left out, so a corner joining two descending edges is counted once, not
        // twice. A horizontal edge has y0 == y1 and never passes, which also keeps the division
        // below away from zero.
        if (y0 <= py && py < y1) {
            // Where the edge crosses the row of centres: for (3,3) to (40,10) at py = 6.5 it is 3
            // + 3.5 * 37 / 7 = 21.5, so centres left of 21.5 flip.
            double x = x0 + (py - y0) * (x1 - x0) / (y1 - y0);
            if (x > px) inside = !inside;
        }
    }
    // Closeness is tested last and overrides the crossing count, whichever way that came out.
    if (nearest < 1e-3) return Cover::Edge;
    return inside ? Cover::In : Cover::Out;
}

// Corners start at angle turnDegrees, measured from +x towards +y, and go round evenly: radius 15
// about (24,20) turned by 30 degrees starts near (36.99,27.5). Two polygons made with the same
// centre, count and turn have corners of equal index on the same ray, as the band tests use them.
std::vector<float> RegularPolygon(float cx, float cy, float radius, int corners, float turnDegrees = 0.0f) {
    std::vector<float> xy;
    for (int i = 0; i < corners; ++i) {
        float a = (turnDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(corners)) * 3.14159265f / 180.0f;
        xy.push_back(cx + radius * std::cos(a));
        xy.push_back(cy + radius * std::sin(a));
    }
    return xy;
}

// The fixture owns the surface and frees it; the filler merely draws into it, so it has to be
// pointed anew whenever the surface is replaced.
class SpanFillerTest : public ::testing::Test {
protected:
    void SetUp() override { Remake(SDL_PIXELFORMAT_ABGR8888); }
    // gtest calls this even when SetUp failed, and SDL_FreeSurface accepts the null pointer such a
    // failure can leave.
    void TearDown() override { SDL_FreeSurface(surface); }

    // Can be called again in the middle of a test to change the pixel layout. The old surface is
    // gone after the first line, so SetTarget must follow before anything is drawn.
    void Remake(Uint32 format) {
        if (surface) SDL_FreeSurface(surface);
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, format);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        filler.SetTarget(surface);
        ASSERT_EQ(filler.Target(), surface);
        // Blending results depend on what lies below, so drawing starts from a known opaque black.
        Clear({0, 0, 0, 255});
    }
    // Overwrites the whole surface without blending, alpha included; SDL_MapRGBA packs the colour
    // for the current layout.
    void Clear(Rgba c) { SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, c[0], c[1], c[2], c[3])); }
    Rgba At(int x, int y) const {
        // The pitch counts bytes and may exceed the width times four, so the row is found in bytes
        // and only then read as 32-bit pixels.
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        Rgba c{};
        SDL_GetRGBA(row[x], surface->format, &c[0], &c[1], &c[2], &c[3]);
        return c;
    }

    // Every pixel the reference can call agrees: white inside, black outside.
    void ExpectCoverage(const std::vector<float>& xy, const std::string& what) {
        int wrong = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                // Pixel x,y has its centre half a pixel right and down of its corner.
                Cover cover = Classify(xy, x + 0.5, y + 0.5);
                if (cover == Cover::Edge) continue;
                bool in = cover == Cover::In;
                // Red alone decides: 255 is covered, anything less is not, so a half-blended pixel
                // inside a shape fails as well. The counter goes up at each mismatch but only the
                // first three are printed, the total following below.
                if ((At(x, y)[0] == 255) != in && ++wrong <= 3) {
                    ADD_FAILURE() << what << ": pixel " << x << "," << y << (in ? " should be covered" : " should not be");
                }
            }
        }
        EXPECT_EQ(wrong, 0) << what;
    }

    // Null until the first Remake, which tests it before freeing.
    SDL_Surface* surface = nullptr;
    engine::SpanFiller filler;
};

// The corner lists mix both windings, whole and fractional coordinates, and corners beyond the
// surface, which must be cut off without shifting the visible part. The sliver shows how thin
// shapes behave: its upper edge reaches y = 10.5 at x = 35 and its lower one at x = 10.8, so in
// row 10 just pixels 11 to 34 are covered.
TEST_F(SpanFillerTest, PolygonsCoverThePixelsWhoseCentresTheyHold) {
    struct Case {
        const char* what;
        std::vector<float> xy;
    };
    const Case cases[] = {
        {"a square on pixel edges", {4, 4, 20, 4, 20, 14, 4, 14}},
        {"a square on pixel centres keeps its left and top", {4.5f, 4.5f, 20.5f, 4.5f, 20.5f, 14.5f, 4.5f, 14.5f}},
        {"a square a little off the grid", {4.3f, 4.7f, 20.3f, 4.7f, 20.3f, 14.2f, 4.3f, 14.2f}},
        {"a diamond of 45-degree edges", {20, 2, 34, 16, 20, 30, 6, 16}},
        {"a triangle, clockwise", {3, 3, 40, 10, 12, 36}},
        {"a triangle, counter-clockwise", {3, 3, 12, 36, 40, 10}},
        {"a turned hexagon", RegularPolygon(24, 20, 15, 6, 30)},
        {"a circle of 48 corners", RegularPolygon(24.3f, 19.6f, 17.2f, 48)},
        {"a sliver thinner than a pixel", {2, 10.2f, 46, 10.6f, 46, 10.9f, 2, 10.4f}},
        {"a corner past the top-left of the surface", {-30, -20, 18, -5, 12, 18, -6, 25}},
        {"a corner past the bottom-right of the surface", {30, 20, 90, 25, 70, 90}},
        {"a shape larger than the surface", {-1000, -1000, 1000, -1000, 1000, 1000, -1000, 1000}},
    };
    for (const Case& c : cases) {
        Clear({0, 0, 0, 255});
        // The filler takes the number of corners, half the number of floats.
        filler.FillPolygon(c.xy.data(), c.xy.size() / 2, White);
        ExpectCoverage(c.xy, c.what);
    }
}

// The speck spans 10.6 to 11.4 and so misses the centres at 10.5 and 11.5. The column lies exactly
// on the centres of column 10, yet has no width to hold them. One NaN or infinite corner must drop
// the whole shape, even when the other corners alone would enclose pixels.
TEST_F(SpanFillerTest, ShapesThatCoverNoPixelCentreOrAreBrokenDrawNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::vector<float> xy;
    };
    const Case cases[] = {
        {"a speck between pixel centres", {10.6f, 10.6f, 11.4f, 10.6f, 11.4f, 11.4f, 10.6f, 11.4f}},
        {"a flat line of points", {3, 8, 20, 8, 40, 8}},
        {"a zero-width column", {10.5f, 2, 10.5f, 30, 10.5f, 12}},
        {"one point three times", {7, 7, 7, 7, 7, 7}},
        {"two points", {1, 1, 30, 30}},
        {"a corner not a number", {2, 2, nan, 3, 30, 30}},
        {"a corner at infinity", {2, 2, inf, 3, 30, 30}},
        // Corners are read four at a time, the rest one by one: a broken one among either.
        {"a hexagon with a height not a number", {10, 2, 30, 2, 40, nan, 30, 30, 10, 30, 2, 16}},
        {"a hexagon reaching infinity", {10, 2, inf, 2, 40, 16, 30, 30, 10, 30, 2, 16}},
        {"a pentagon whose last corner is not a number", {10, 2, 30, 2, 40, 16, 20, 30, nan, 16}},
        {"wholly left of the surface", {-20, 5, -2, 5, -2, 20}},
        {"wholly below the surface", {5, 41, 30, 41, 30, 90}},
    };
    for (const Case& c : cases) {
        Clear({0, 0, 0, 255});
        filler.FillPolygon(c.xy.data(), c.xy.size() / 2, White);
        int drawn = 0;
        // Counts a pixel with any red at all, so a faint trace fails too.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) drawn += At(x, y)[0] != 0;
        EXPECT_EQ(drawn, 0) << c.what;
    }
}

// The pieces are drawn into one picture and judged against the outline of the whole: a seam drawn
// by both neighbours shows as too bright, a seam drawn by neither as black.
TEST_F(SpanFillerTest, TranslucentShapesSharingEdgesBlendEachPixelOnce) {
    // Over black, alpha 128 leaves 128 where drawn once, 192 where twice, 0 where missed.
    const Rgba half{255, 255, 255, 128};
    struct Case {
        const char* what;
        std::vector<std::vector<float>> pieces;
        std::vector<float> whole;
    };
    // Six triangles from the centre. Neighbours share a spoke built from the very same floats, so
    // no rounding gap comes from the input.
    std::vector<std::vector<float>> fan;
    const std::vector<float> hexagon = RegularPolygon(24.2f, 19.7f, 16.3f, 6, 10);
    for (int i = 0; i < 6; ++i) {
        // Triangle 5 runs from corner 5 back to corner 0.
        int j = (i + 1) % 6;
        fan.push_back({24.2f, 19.7f, hexagon[2 * i], hexagon[2 * i + 1], hexagon[2 * j], hexagon[2 * j + 1]});
    }
    const Case cases[] = {
        {"a square cut along its diagonal", {{3, 3, 40, 3, 40, 36}, {3, 3, 40, 36, 3, 36}}, {3, 3, 40, 3, 40, 36, 3, 36}},
        {"two squares side by side off the grid",
         {{2.3f, 5.4f, 17.6f, 5.4f, 17.6f, 30.2f, 2.3f, 30.2f}, {17.6f, 5.4f, 41.1f, 5.4f, 41.1f, 30.2f, 17.6f, 30.2f}},
         {2.3f, 5.4f, 41.1f, 5.4f, 41.1f, 30.2f, 2.3f, 30.2f}},
        {"a hexagon as a fan of six", fan, hexagon},
    };
    for (const Case& c : cases) {
        Clear({0, 0, 0, 255});
        for (const auto& piece : c.pieces) filler.FillPolygon(piece.data(), piece.size() / 2, half);
        int twice = 0, missed = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                Cover cover = Classify(c.whole, x + 0.5, y + 0.5);
                int v = At(x, y)[0];
                // 130 leaves a little room for rounding above 128 and stays well below 192.
                // Overlaps are looked for in every pixel, gaps just where the whole surely covers;
                // seams lie inside the whole, so they are not excused as Edge.
                twice += v > 130;
                if (cover == Cover::In) missed += v == 0;
            }
        }
        EXPECT_EQ(twice, 0) << c.what;
        EXPECT_EQ(missed, 0) << c.what;
    }
}

TEST_F(SpanFillerTest, ABandCoversTheOuterShapeOutsideTheInnerOneAndAnOutlinedShapeEveryPixelOnce) {
    const std::vector<float> outer = RegularPolygon(23.6f, 20.2f, 17.0f, 32);
    const std::vector<float> inner = RegularPolygon(23.6f, 20.2f, 12.5f, 32);
    // One count serves both outlines: they must have equally many corners.
    filler.FillBand(outer.data(), inner.data(), 32, White);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            Cover o = Classify(outer, x + 0.5, y + 0.5), i = Classify(inner, x + 0.5, y + 0.5);
            // A centre near either outline is undecided, since the band is bounded by both.
            if (o == Cover::Edge || i == Cover::Edge) continue;
            EXPECT_EQ(At(x, y)[0] == 255, o == Cover::In && i == Cover::Out) << "ring pixel " << x << "," << y;
        }
    }
    // Fill and outline together: inside the inner shape the fill's red, in the band the
    // outline's green, each at half strength over black, never both.
    Clear({0, 0, 0, 255});
    filler.FillOutlined(outer.data(), inner.data(), 32, {255, 0, 0, 128}, {0, 255, 0, 128});
    int both = 0, covered = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            Rgba c = At(x, y);
            // Red comes from the fill and green from the outline, so a pixel holding both was
            // drawn twice.
            both += c[0] > 0 && c[1] > 0;
            if (Classify(outer, x + 0.5, y + 0.5) == Cover::In) covered += (c[0] > 0) != (c[1] > 0);
        }
    }
    // An empty picture would pass this too, hence the minimum coverage below.
    EXPECT_EQ(both, 0);
    EXPECT_GT(covered, 700);  // a disc of radius 17 holds about 900 pixel centres
}

TEST_F(SpanFillerTest, AnOpaqueOutlinedShapeIsItsFillBesideItsBandPixelForPixel) {
    // Its inside filled, then the band around it: the composition that draws each pixel once.
    const std::vector<float> outer = RegularPolygon(23.6f, 20.2f, 17.0f, 24);
    const std::vector<float> inner = RegularPolygon(23.6f, 20.2f, 13.2f, 24);
    // The tip sits at the shape's centre and the wedge opens to the right past the surface, so
    // this clip cuts through fill and band alike.
    const std::vector<float> wedge = {23.6f, 20.2f, 60.0f, -5.0f, 60.0f, 45.0f};
    const Rgba fill{200, 40, 30, 255}, outline{20, 220, 90, 255};
    // Copies the picture in RGBA, row by row, so two drawings can be compared in all four
    // channels.
    auto frame = [&] {
        std::vector<Rgba> pixels;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) pixels.push_back(At(x, y));
        }
        return pixels;
    };
    filler.SetClip(0, wedge.data(), 3);
    // The region set above stays stored during both rounds; with a count of 0 it must have no
    // effect.
    for (std::size_t clips : {std::size_t{0}, std::size_t{1}}) {
        Clear({0, 0, 0, 255});
        filler.FillPolygon(inner.data(), 24, fill, clips);
        filler.FillBand(outer.data(), inner.data(), 24, outline, clips);
        const auto apart = frame();
        Clear({0, 0, 0, 255});
        filler.FillOutlined(outer.data(), inner.data(), 24, fill, outline, clips);
        EXPECT_EQ(frame(), apart) << clips << " clip regions";
    }
}

TEST_F(SpanFillerTest, ClipRegionsKeepOnlyWhatLiesInAllOfThem) {
    const std::vector<float> shape = RegularPolygon(22.4f, 18.8f, 19.0f, 24);
    const std::vector<float> wedge = {22.4f, 18.8f, 60.0f, -5.0f, 60.0f, 45.0f};
    // Spans the full width and, from 8.3 to 29.6, the centres of rows 8 to 29.
    const std::vector<float> band = {0.0f, 8.3f, 48.0f, 8.3f, 48.0f, 29.6f, 0.0f, 29.6f};
    filler.SetClip(0, wedge.data(), 3);
    filler.SetClip(1, band.data(), 4);
    // The count 2 applies regions 0 and 1 together; a pixel must lie in both and in the shape.
    filler.FillPolygon(shape.data(), shape.size() / 2, White, 2);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            Cover a = Classify(shape, x + 0.5, y + 0.5), b = Classify(wedge, x + 0.5, y + 0.5),
                  c = Classify(band, x + 0.5, y + 0.5);
            if (a == Cover::Edge || b == Cover::Edge || c == Cover::Edge) continue;
            bool in = a == Cover::In && b == Cover::In && c == Cover::In;
            EXPECT_EQ(At(x, y)[0] == 255, in) << "pixel " << x << "," << y;
        }
    }
    // Without clips the same filler draws the whole shape again.
    Clear({0, 0, 0, 255});
    // Both regions are still stored, and the count of 0 must ignore them.
    filler.FillPolygon(shape.data(), shape.size() / 2, White, 0);
    ExpectCoverage(shape, "unclipped");
}

TEST_F(SpanFillerTest, ColoursOverwriteWhenOpaqueAndBlendOverWhatIsThereInEveryPixelLayout) {
    struct Case {
        Rgba below, colour, expected;
    };
    // Over: colour x alpha + below x (255 - alpha), over 255, cut down; alpha gains the same way.
    const Case cases[] = {
        {{10, 200, 30, 255}, {250, 20, 100, 255}, {250, 20, 100, 255}},
        {{0, 0, 0, 255}, {255, 255, 255, 128}, {128, 128, 128, 255}},
        {{200, 100, 50, 255}, {0, 100, 200, 64}, {149, 100, 87, 255}},
        {{40, 40, 40, 0}, {255, 0, 0, 51}, {83, 32, 32, 51}},
        {{90, 90, 90, 255}, {255, 255, 255, 0}, {90, 90, 90, 255}},
    };
    // 13 pixels a row: blended in groups of pixels and one by one.
    const std::vector<float> square = {2, 2, 15, 2, 15, 10, 2, 10};
    // The formats put red, green, blue and alpha at different bits of the pixel, so a blend that
    // mixes up channels fails in at least one of them.
    for (Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA8888}) {
        Remake(format);
        for (const Case& c : cases) {
            Clear(c.below);
            filler.FillPolygon(square.data(), 4, c.colour);
            Rgba got = At(5, 5);
            for (int k = 0; k < 4; ++k) {
                // One step of slack covers cutting against rounding. Red of the third case: (0 *
                // 64 + 200 * 191) / 255 = 149.8, which gives 149 cut down and 150 rounded.
                EXPECT_NEAR(got[k], c.expected[k], 1) << SDL_GetPixelFormatName(format) << " channel " << k;
            }
            // A group-wise blend and a one-by-one blend that round differently would show as a
            // step within the row.
            for (int x = 2; x < 15; ++x) EXPECT_EQ(At(x, 5), got) << "every pixel of the row alike, at " << x;
            EXPECT_EQ(At(15, 5), c.below) << "beside the square";
        }
    }
}

}  // namespace
