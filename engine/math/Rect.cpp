// Rectangle tests and text form.
#include "engine/math/Rect.h"

#include "engine/text/NumberFormat.h"

#include <algorithm>

namespace engine {

namespace {

// A rectangle with a negative size gets its edges swapped so that the minimum really is the lower
// one: x 5 with width -3 spans 5 to 2 and comes back as x 2 with width 3.
Rect Ordered(const Rect& rect) {
    return Rect::MinMaxRect(std::min(rect.XMin(), rect.XMax()), std::min(rect.YMin(), rect.YMax()),
                            std::max(rect.XMin(), rect.XMax()), std::max(rect.YMin(), rect.YMax()));
}

}  // namespace

bool Rect::Contains(const Vector2& point, bool allowInverse) const {
    const Rect r = allowInverse ? Ordered(*this) : *this;
    // Without allowInverse, a zero or negative size contains no point, since no coordinate can
    // pass both tests.
    return point.x >= r.XMin() && point.x < r.XMax() && point.y >= r.YMin() && point.y < r.YMax();
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
    const Rect a = allowInverse ? Ordered(*this) : *this;
    const Rect b = allowInverse ? Ordered(other) : other;
    // The comparisons are strict, so spans 0 to 2 and 2 to 4 fail on 2 < 2.
    return b.XMax() > a.XMin() && b.XMin() < a.XMax() && b.YMax() > a.YMin() && b.YMin() < a.YMax();
}

std::string ToString(const Rect& rect) {
    const CultureInfo& inv = CultureInfo::Invariant();
    return "(x:" + NumberFormat::Format(rect.x, "F2", inv) + ", y:" + NumberFormat::Format(rect.y, "F2", inv) +
           ", width:" + NumberFormat::Format(rect.width, "F2", inv) +
           ", height:" + NumberFormat::Format(rect.height, "F2", inv) + ")";
}

}  // namespace engine
