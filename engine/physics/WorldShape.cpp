// Exact distance, ray and touch tests of the world shapes.
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Each shape is treated as a core (a point, a segment or an oriented box), with a radius around
// the first two, so most queries reduce to a distance between cores. The factories fill a
// PlacedShape, its methods answer bounds, distance and ray questions about that one shape, and
// ShapesTouch compares two. Box work first moves points into the box's own frame, where the box
// spans [-h, h] on each axis. Distances stay squared until a caller needs a length. kParallel is
// the limit at or below which a squared length or a direction component counts as zero, before it
// would become a divisor.
constexpr float kParallel = 1e-7f;

// Projects p onto the line through a and b and clamps the fraction to the segment. With a =
// (0,0,0), b = (2,0,0) and p = (3,1,0), t = 6/4 is clamped to 1 and the result is b.
Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // A segment of zero length has no direction to project on, and the division below would be by
    // zero.
    if (length2 <= 0.0f) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
    return a + ab * t;
}

// Squared distance between segments p1-q1 and p2-q2 (closest points of two segments).
float SegmentSegmentDistance2(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    // Both segments are close to points, so neither a nor e may be used as a divisor; the distance
    // between the start points is the answer.
    if (a <= kParallel && e <= kParallel) {
        return glm::dot(r, r);
    }
    if (a <= kParallel) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kParallel) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // For parallel segments denom is 0 and any s serves as a start, so 0 is taken; t then
            // follows from s, and the clamping below corrects both.
            s = denom > 0.0f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // t was solved for the unbounded second line. Once it is clamped to an end, the old s
            // no longer belongs to it and must be solved again for that end point. For
            // (0,0,0)-(2,0,0) against (3,1,0)-(3,5,0), s is 1 and t is -0.25; t becomes 0, s stays
            // 1 and the squared distance is 2.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const Vector3 diff = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(diff, diff);
}

// Squared distance from a point (box-local) to the box [-h, h].
float PointBoxDistance2(const Vector3& p, const Vector3& h) {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // Only the part beyond a face counts, so a point inside or on the box gives 0. For p =
        // (3,0,-2) and h = (1,1,1) the excesses 2 and 1 give 5.
        const float excess = std::abs(p[i]) - h[i];
        if (excess > 0.0f) sum += excess * excess;
    }
    return sum;
}

// Squared distance from the box-local segment a + t (b - a), t in [0, 1], to the box [-h, h].
// The squared distance is a convex, piecewise quadratic function of t whose pieces change where
// the segment crosses a face plane; each piece is minimised in closed form.
float SegmentBoxDistance2(const Vector3& a, const Vector3& b, const Vector3& h) {
    const Vector3 d = b - a;
    // Room for the two ends plus at most two face planes on each of three axes.
    float breaks[8];
    int count = 0;
    breaks[count++] = 0.0f;
    breaks[count++] = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // Along this axis the segment hardly moves, so it has no usable crossing and the division
        // below would blow up.
        if (std::abs(d[i]) <= kParallel) continue;
        for (float plane : {-h[i], h[i]}) {
            const float t = (plane - a[i]) / d[i];
            if (t > 0.0f && t < 1.0f) breaks[count++] = t;
        }
    }
    std::sort(breaks, breaks + count);
    float best = PointBoxDistance2(a, h);
    for (int k = 0; k + 1 < count; ++k) {
        const float lo = breaks[k];
        const float hi = breaks[k + 1];
        if (hi <= lo) continue;
        // No face plane is crossed within a piece, so its midpoint tells for the whole piece which
        // side of each slab it lies on. Testing an end instead would be ambiguous, as it may lie
        // exactly on a plane.
        const Vector3 mid = a + d * (0.5f * (lo + hi));
        float qa = 0.0f;
        float qb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            float plane;
            if (mid[i] > h[i]) {
                plane = h[i];
            } else if (mid[i] < -h[i]) {
                plane = -h[i];
            } else {
                continue;
            }
            // Adds this axis's share of (a + t d - plane) squared, as the t squared and t
            // coefficients; the constant does not affect where the minimum is. An axis on which
            // the piece is within the slab adds nothing.
            qa += d[i] * d[i];
            qb += 2.0f * d[i] * (a[i] - plane);
        }
        // With qa = 0 the distance is constant over the piece, so its start will do. From (-3,2,0)
        // to (3,2,0) with h = (1,1,1), the first piece is [0, 1/3], qa = 36 and qb = -24, so t =
        // 1/3 and the squared distance there is 1.
        const float t = qa > 0.0f ? std::clamp(-qb / (2.0f * qa), lo, hi) : lo;
        best = std::min({best, PointBoxDistance2(a + d * t, h), PointBoxDistance2(a + d * hi, h)});
    }
    return best;
}

// Coordinates of p along the box's axes, measured from its centre. The axes must be unit length
// and perpendicular, or distances taken in this frame would differ from world distances.
Vector3 ToLocal(const PlacedShape& box, const Vector3& p) {
    const Vector3 r = p - box.center;
    return {glm::dot(r, box.axes[0]), glm::dot(r, box.axes[1]), glm::dot(r, box.axes[2])};
}

// The direction must be unit length, since b is used directly as a distance along the ray. t is
// written only on a hit. From 5 units before the centre of a sphere of radius 1, straight at it, b
// = -5, disc = 1 and t = 4.
bool RaySphere(const Vector3& origin, const Vector3& direction, const Vector3& center, float radius, float& t) {
    const Vector3 m = origin - center;
    const float b = glm::dot(m, direction);
    const float c = glm::dot(m, m) - radius * radius;
    if (c < 0.0f) return false;  // starts inside
    if (b > 0.0f) return false;  // points away
    // From the ray's closest approach rather than b * b - c: no cancellation far from the sphere.
    const Vector3 across = m - direction * b;
    const float disc = radius * radius - glm::dot(across, across);
    if (disc < 0.0f) return false;
    // Rounding can put the entry slightly behind an origin that lies on the surface, so it is held
    // at 0.
    t = std::max(-b - std::sqrt(disc), 0.0f);
    return true;
}

// Separating-axis test of two oriented boxes; touching counts as meeting.
bool BoxesTouch(const PlacedShape& a, const PlacedShape& b) {
    constexpr float kSlack = 1e-6f;  // keeps near-parallel edge axes from inventing a separation
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // r holds b's axes in a's frame, so the projections below need only table lookups.
            // Fifteen axes are tried: three face normals of each box and the nine cross products
            // of their edges. One axis with a gap proves the boxes apart.
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kSlack;
        }
    }
    const Vector3 offset = b.center - a.center;
    const float t[3] = {glm::dot(offset, a.axes[0]), glm::dot(offset, a.axes[1]), glm::dot(offset, a.axes[2])};
    const Vector3& ea = a.halfExtents;
    const Vector3& eb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        const float ra = ea[i];
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        // The strict comparison makes equal reach count as meeting: aligned boxes of half extent 1
        // with centres 2 apart pass.
        if (std::abs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float rb = eb[j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            // The axis here is the cross product of a's edge i and b's edge j. When the edges are
            // nearly parallel it shrinks towards zero and both sides become rounding noise, which
            // kSlack outweighs.
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

PlacedShape PlacedShape::Sphere(const Vector3& center, float radius) {
    PlacedShape shape;
    shape.kind = ColliderShape::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

// The axes are copied as given; the local-frame tests rely on them being unit length and
// perpendicular.
PlacedShape PlacedShape::Box(const Vector3& center, const Vector3 axes[3], const Vector3& halfExtents) {
    PlacedShape shape;
    shape.kind = ColliderShape::Box;
    shape.center = center;
    for (int i = 0; i < 3; ++i) shape.axes[i] = axes[i];
    shape.halfExtents = halfExtents;
    return shape;
}

// Stored as midpoint, unit axis and half length, the axis pointing from a to b. (0,0,0) to (0,4,0)
// gives centre (0,2,0), axis (0,1,0) and halfSegment 2.
PlacedShape PlacedShape::Capsule(const Vector3& a, const Vector3& b, float radius) {
    PlacedShape shape;
    shape.kind = ColliderShape::Capsule;
    shape.center = (a + b) * 0.5f;
    const Vector3 ab = b - a;
    const float length = glm::length(ab);
    shape.halfSegment = length * 0.5f;
    // When both ends coincide any unit axis fits, as halfSegment is 0; a fixed one avoids dividing
    // by zero and keeps the axis usable in CastRay.
    shape.axes[0] = length > 0.0f ? ab / length : Vector3(0.0f, 1.0f, 0.0f);
    shape.radius = radius;
    return shape;
}

WorldBounds PlacedShape::Bounds() const {
    switch (kind) {
        case ColliderShape::Sphere: return {center - Vector3(radius), center + Vector3(radius)};
        case ColliderShape::Capsule: {
            const Vector3 a = SegmentStart();
            const Vector3 b = SegmentEnd();
            return {glm::min(a, b) - Vector3(radius), glm::max(a, b) + Vector3(radius)};
        }
        case ColliderShape::Box: {
            // Each axis adds its absolute world components scaled by its half extent, which
            // reaches the furthest corner in each direction. A cube of half extent 1 turned 45
            // degrees about z reaches about 1.414 in x and y.
            const Vector3 reach = glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y +
                                  glm::abs(axes[2]) * halfExtents.z;
            return {center - reach, center + reach};
        }
    }
    return {center, center};
}

Vector3 PlacedShape::ClosestPoint(const Vector3& p) const {
    switch (kind) {
        case ColliderShape::Sphere:
        case ColliderShape::Capsule: {
            const Vector3 core = kind == ColliderShape::Sphere ? center : ClosestOnSegment(p, SegmentStart(), SegmentEnd());
            const Vector3 offset = p - core;
            const float distance = glm::length(offset);
            // A point inside is its own closest point. Returning here also keeps a zero distance
            // out of the division below.
            if (distance <= radius) return p;
            return core + offset * (radius / distance);
        }
        case ColliderShape::Box: {
            const Vector3 local = ToLocal(*this, p);
            Vector3 result = center;
            // Clamping each local coordinate brings an outside point to the nearest face, edge or
            // corner, and leaves an inside point where it is, apart from rounding.
            for (int i = 0; i < 3; ++i) result += axes[i] * std::clamp(local[i], -halfExtents[i], halfExtents[i]);
            return result;
        }
    }
    return p;
}

float PlacedShape::DistanceToPoint(const Vector3& p) const {
    switch (kind) {
        case ColliderShape::Sphere: return std::max(glm::length(p - center) - radius, 0.0f);
        case ColliderShape::Capsule:
            return std::max(glm::length(p - ClosestOnSegment(p, SegmentStart(), SegmentEnd())) - radius, 0.0f);
        case ColliderShape::Box: return std::sqrt(PointBoxDistance2(ToLocal(*this, p), halfExtents));
    }
    return 0.0f;
}

float PlacedShape::DistanceToSegment(const Vector3& a, const Vector3& b) const {
    float distance2 = 0.0f;
    switch (kind) {
        case ColliderShape::Sphere: {
            const Vector3 offset = center - ClosestOnSegment(center, a, b);
            distance2 = glm::dot(offset, offset);
            break;
        }
        case ColliderShape::Capsule:
            distance2 = SegmentSegmentDistance2(SegmentStart(), SegmentEnd(), a, b);
            break;
        case ColliderShape::Box:
            // A box has no radius to subtract, so it returns here rather than going through the
            // shared line at the end.
            return std::sqrt(SegmentBoxDistance2(ToLocal(*this, a), ToLocal(*this, b), halfExtents));
    }
    return std::max(std::sqrt(distance2) - radius, 0.0f);
}

// The direction must be unit length, so that t is a distance. distance and normal are written only
// when the result is true, and a hit at exactly maxDistance counts.
bool PlacedShape::CastRay(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                         Vector3& normal) const {
    float best = maxDistance;
    bool found = false;
    switch (kind) {
        case ColliderShape::Sphere: {
            float t;
            if (RaySphere(origin, direction, center, radius, t) && t <= best) {
                best = t;
                normal = Normalized(origin + direction * t - center);
                found = true;
            }
            break;
        }
        case ColliderShape::Capsule: {
            const Vector3 a = SegmentStart();
            const Vector3 b = SegmentEnd();
            const Vector3 core = ClosestOnSegment(origin, a, b);
            // This must be settled for the whole capsule first: a ray starting inside the side but
            // outside an end sphere would otherwise report entering that sphere.
            if (glm::dot(origin - core, origin - core) < radius * radius) return false;  // starts inside
            // The capsule is the union of its side and its two end spheres; the ray's first
            // entry into the union is the first of the entries into the parts.
            const Vector3& u = axes[0];
            const Vector3 m = origin - a;
            const Vector3 mPerp = m - u * glm::dot(m, u);
            const Vector3 dPerp = direction - u * glm::dot(direction, u);
            const float qa = glm::dot(dPerp, dPerp);
            // Removing the components along the axis leaves a ray against a circle. A ray along
            // the axis has no such motion and can enter only through an end sphere, so the side is
            // skipped.
            if (qa > kParallel) {
                const float qb = glm::dot(mPerp, dPerp);
                const float qc = glm::dot(mPerp, mPerp) - radius * radius;
                const float disc = qb * qb - qa * qc;
                if (disc >= 0.0f) {
                    const float t = (-qb - std::sqrt(disc)) / qa;
                    const float s = glm::dot(m + direction * t, u);
                    // s is the position along the axis from a. An entry beyond either end lies on
                    // the infinite cylinder but not on the capsule, and is left to the end
                    // spheres. For a capsule (0,0,0)-(0,4,0) of radius 1 and a ray from (-5,2,0)
                    // along +x, t = 4 and s = 2, so the side is hit.
                    if (t >= 0.0f && t <= best && s >= 0.0f && s <= 2.0f * halfSegment) {
                        best = t;
                        normal = Normalized(mPerp + dPerp * t);
                        found = true;
                    }
                }
            }
            for (const Vector3& end : {a, b}) {
                float t;
                if (RaySphere(origin, direction, end, radius, t) && t <= best) {
                    best = t;
                    normal = Normalized(origin + direction * t - end);
                    found = true;
                }
            }
            break;
        }
        case ColliderShape::Box: {
            const Vector3 o = ToLocal(*this, origin);
            const Vector3 d{glm::dot(direction, axes[0]), glm::dot(direction, axes[1]), glm::dot(direction, axes[2])};
            float tMin = -std::numeric_limits<float>::infinity();
            float tMax = std::numeric_limits<float>::infinity();
            int entryAxis = -1;
            float entrySign = 0.0f;
            for (int i = 0; i < 3; ++i) {
                if (std::abs(d[i]) <= kParallel) {
                    // A ray parallel to this pair of faces never changes its position between
                    // them, so starting outside them is a miss.
                    if (std::abs(o[i]) > halfExtents[i]) return false;
                    continue;
                }
                float t1 = (-halfExtents[i] - o[i]) / d[i];
                float t2 = (halfExtents[i] - o[i]) / d[i];
                float sign = -1.0f;  // entering through the negative face
                if (t1 > t2) {
                    std::swap(t1, t2);
                    sign = 1.0f;
                }
                // The ray is inside the box only once it has passed the entry plane of every axis,
                // so the latest entry decides the distance and the face. On a tie, as at an edge,
                // the earlier axis keeps the normal.
                if (t1 > tMin) {
                    tMin = t1;
                    entryAxis = i;
                    entrySign = sign;
                }
                tMax = std::min(tMax, t2);
                // The ray leaves one pair of faces before entering another, so it misses.
                if (tMin > tMax) return false;
            }
            // A negative entry means the ray starts inside (or the box lies behind it).
            if (entryAxis < 0 || tMin < 0.0f || tMin > best) return false;
            best = tMin;
            normal = axes[entryAxis] * entrySign;
            found = true;
            break;
        }
    }
    if (found) distance = best;
    return found;
}

bool ShapesTouch(const PlacedShape& a, const PlacedShape& b) {
    if (a.kind == ColliderShape::Box && b.kind == ColliderShape::Box) return BoxesTouch(a, b);
    // Swapping puts the box second, leaving fewer pairs to handle. The box pair has already
    // returned, so this recurses at most once.
    if (a.kind == ColliderShape::Box) return ShapesTouch(b, a);
    // a is a sphere or capsule: squared distances between the cores against the summed radii.
    const bool point = a.kind == ColliderShape::Sphere;
    const Vector3 a0 = a.SegmentStart();
    const Vector3 a1 = a.SegmentEnd();
    float distance2 = 0.0f;
    float reach = a.radius;
    switch (b.kind) {
        case ColliderShape::Sphere: {
            const Vector3 offset = b.center - (point ? a.center : ClosestOnSegment(b.center, a0, a1));
            distance2 = glm::dot(offset, offset);
            reach += b.radius;
            break;
        }
        case ColliderShape::Capsule: {
            if (point) {
                const Vector3 offset = a.center - ClosestOnSegment(a.center, b.SegmentStart(), b.SegmentEnd());
                distance2 = glm::dot(offset, offset);
            } else {
                distance2 = SegmentSegmentDistance2(a0, a1, b.SegmentStart(), b.SegmentEnd());
            }
            reach += b.radius;
            break;
        }
        case ColliderShape::Box:
            // The cores are measured in the box's frame, and reach stays a's radius alone because
            // the box adds none.
            distance2 = point ? PointBoxDistance2(ToLocal(b, a.center), b.halfExtents)
                              : SegmentBoxDistance2(ToLocal(b, a0), ToLocal(b, a1), b.halfExtents);
            break;
    }
    // Comparing squares avoids a square root, and equality counts as touching: spheres of radius 1
    // and 2 with centres 3 apart give 9 <= 9.
    return distance2 <= reach * reach;
}

}  // namespace engine
