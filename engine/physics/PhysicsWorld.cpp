// The physics world: collider entries, the uniform grid over the board plane (x-z), the ray
// and overlap queries on it and the contact pass of each physics step. Every buffer keeps its
// capacity, so a warm world allocates nothing per step or per query.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

std::uint64_t g_queries = 0;
std::uint64_t g_pairTests = 0;

// Grid ranges are widened by this so that a point on a cell border finds the colliders of both cells.
constexpr float kGridSlack = 1e-4f;
// A collider wider than this many cells is kept off the grid and tested by every query.
constexpr float kMaxCellsAcross = 4.0f;

// What the grid, the pair pass and the query filters read; the shapes, read only by the exact
// tests, live in an array of their own so that these stay dense.
struct Entry {
    Collider* collider = nullptr;  // none for a free slot
    WorldBounds bounds;
    std::uint32_t layerBit = 0;
    std::uint32_t id = 0;       // the collider's instance id: the tie-break of result order
    std::uint32_t serial = 0;   // enable order, never reused: the identity of a contact
    std::uint32_t bodyKey = 0;  // the body's instance id, 0 for none
    std::uint32_t stamp = 0;    // last query that looked at this entry
    bool pending = false;       // placed since the latest rebuild, not on the grid yet
    bool oversize = false;
    bool unusable = false;      // a pose that is not finite (or beyond any board): takes part in nothing
    bool listens = false;       // a contact receiver on the collider's object or its body's
    // The body as it was when the collider's body was last assigned: its id and, when it is on
    // another object, that object. While the body lives they stand, so a step reads the body
    // itself no more.
    bool bodyCached = false;
    std::uint32_t cachedBodyKey = 0;
    const SceneObject* cachedBodyObject = nullptr;
    std::uint64_t ownStamp = 0;   // the components stamps `listens` was read at (0: not yet read)
    std::uint64_t bodyStamp = 0;
    std::int32_t x0 = 0, x1 = -1, z0 = 0, z1 = -1;  // cells covered at the latest rebuild
};

struct Candidate {
    float distance;
    std::uint32_t id;
    std::uint32_t slot;
    Vector3 normal;
};

struct Before {
    bool operator()(const Candidate& a, const Candidate& b) const {
        return a.distance < b.distance || (a.distance == b.distance && a.id < b.id);
    }
};

// Puts the first `count` candidates of the result order in place.
void OrderHead(std::vector<Candidate>& candidates, std::size_t count) {
    if (count == candidates.size()) {
        std::sort(candidates.begin(), candidates.end(), Before{});
    } else {
        std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(count), candidates.end(),
                          Before{});
    }
}

// The candidates of one query. A small buffer (a blast's, a cloud's, a multi-hit ray's) keeps
// only its head, in result order, as candidates come: a cloud over a crowd meets several times
// its cap, and gathering and sorting them all cost more than their exact tests. A larger one
// gathers every candidate and orders the head at the end. Both give the head of the same
// order, which is total (ids are unique).
class CandidateHead {
public:
    static constexpr std::size_t KeptInOrderUpTo = 32;

    CandidateHead(std::vector<Candidate>& buffer, std::size_t cap)
        : _buffer(buffer), _cap(cap), _inOrder(cap <= KeptInOrderUpTo) {
        _buffer.clear();
    }
    void Offer(const Candidate& candidate) {
        if (!_inOrder) {
            _buffer.push_back(candidate);
            return;
        }
        // The later ones move up by one and the candidate goes in the gap (the last one drops
        // out of a full head).
        std::size_t gap = _buffer.size();
        if (gap == _cap) {
            if (gap == 0 || !Before{}(candidate, _buffer[gap - 1])) return;
            --gap;
        } else {
            _buffer.push_back(candidate);
        }
        while (gap > 0 && Before{}(candidate, _buffer[gap - 1])) {
            _buffer[gap] = _buffer[gap - 1];
            --gap;
        }
        _buffer[gap] = candidate;
    }
    // The head in result order; its length is the count to report.
    std::span<const Candidate> Ordered() {
        const std::size_t count = std::min(_cap, _buffer.size());
        if (!_inOrder) OrderHead(_buffer, count);
        return {_buffer.data(), count};
    }

private:
    std::vector<Candidate>& _buffer;
    std::size_t _cap;
    bool _inOrder;
};

struct ContactPair {
    std::uint64_t key;
    std::uint32_t first;  // slot of the lower serial
    std::uint32_t second;
};

// A set of contact keys by open addressing; 0 is never a key, as serials start at 1. It keeps its
// table between steps, so it allocates only when the number of contacts outgrows it.
class ContactSet {
public:
    void Reset(std::size_t expected) {
        std::size_t capacity = 64;
        while (capacity < expected * 2) capacity <<= 1;
        _slots.assign(capacity, 0u);
        _mask = capacity - 1;
    }
    void Insert(std::uint64_t key) {
        std::size_t i = Hash(key) & _mask;
        while (_slots[i] != 0u && _slots[i] != key) i = (i + 1) & _mask;
        _slots[i] = key;
    }
    bool Contains(std::uint64_t key) const {
        if (_slots.empty()) return false;
        for (std::size_t i = Hash(key) & _mask;; i = (i + 1) & _mask) {
            if (_slots[i] == key) return true;
            if (_slots[i] == 0u) return false;
        }
    }

private:
    static std::size_t Hash(std::uint64_t key) {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdull;
        key ^= key >> 33;
        return static_cast<std::size_t>(key);
    }
    std::vector<std::uint64_t> _slots;
    std::size_t _mask = 0;
};

struct NewContact {
    Ref<Collider> first;
    Ref<Collider> second;
    bool firstListens;
    bool secondListens;
};

// An entry's copy in one grid cell: what the pair pass and the overlaps look at, side by side in
// memory. x0 and z0 are the entry's first cell, where a pair or a query meets it only once.
struct CellRecord {
    WorldBounds bounds;
    std::uint32_t slot;
    std::uint32_t id;
    std::uint32_t layerBit;
    std::uint32_t bodyKey;
    std::int32_t x0;
    std::int32_t z0;
    bool listens;
};

struct Grid {
    bool empty = true;
    float originX = 0.0f;
    float originZ = 0.0f;
    float cell = 1.0f;
    float inverse = 1.0f;
    int nx = 0;
    int nz = 0;
    WorldBounds bounds;
    std::vector<std::uint32_t> cellStart;  // nx * nz + 1 offsets into records
    std::vector<CellRecord> records;
    std::vector<std::uint32_t> oversize;

    int CellX(float x) const { return std::clamp(static_cast<int>(std::floor((x - originX) * inverse)), 0, nx - 1); }
    int CellZ(float z) const { return std::clamp(static_cast<int>(std::floor((z - originZ) * inverse)), 0, nz - 1); }
};

struct WorldState {
    std::vector<Entry> entries;
    std::vector<PlacedShape> shapes;  // by slot, as entries
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> releasedSlots;  // freed since the latest rebuild; reused after it
    std::vector<std::uint32_t> pending;
    // By slot: whether the entry's grid records are its latest placement (it is in the world and
    // not placed anew since the rebuild), so that a query's pass over a cell reads no entries.
    std::vector<std::uint8_t> gridded;
    std::size_t live = 0;
    std::uint32_t nextSerial = 1;
    std::uint32_t stamp = 0;
    bool bodiesDirty = false;
    bool stepping = false;
    Grid grid;

    std::vector<float> extents;
    std::vector<Candidate> candidates;
    std::vector<std::uint32_t> listeners;
    std::vector<ContactPair> contacts;
    std::vector<ContactPair> fresh;
    ContactSet touching;
    ContactSet touchedBefore;
    std::vector<NewContact> newContacts;
    std::vector<Ref<Component>> receivers;
};

// Sizes a buffer, growing it with headroom: resizing to exactly each new largest size would
// allocate again at every new high of a busy match.
template <class T>
void Fit(std::vector<T>& buffer, std::size_t size, const T& value) {
    if (size > buffer.capacity()) buffer.reserve(2 * size);
    buffer.assign(size, value);
}

// The same for a buffer whose first `size` elements are all written next: it only ever grows.
template <class T>
void FitUnfilled(std::vector<T>& buffer, std::size_t size) {
    if (size <= buffer.size()) return;
    if (size > buffer.capacity()) buffer.reserve(2 * size);
    buffer.resize(size);
}

WorldState& State() {
    static WorldState state;
    return state;
}

std::uint32_t NextStamp(WorldState& state) {
    if (++state.stamp == 0) {
        for (Entry& entry : state.entries) entry.stamp = 0;
        state.stamp = 1;
    }
    return state.stamp;
}

// How far ahead the per-step placement fetches colliders (half as far for their transforms).
constexpr std::uint32_t kSyncPrefetchAhead = 8;

// Coordinates far beyond any board are as unusable as NaN: they would stretch the grid past its ints.
constexpr float kFarthest = 1e15f;

bool Usable(const Vector3& v) {
    return std::abs(v.x) <= kFarthest && std::abs(v.y) <= kFarthest && std::abs(v.z) <= kFarthest;  // false for NaN
}

// The component type keeps whether it is a receiver: enemies gain and lose status components all
// the time, and their checks then cost no cast.
ContactReceiver* AsReceiver(Component* component) { return detail::ComponentAs<ContactReceiver>(component); }

bool HasReceiver(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (AsReceiver(component.get())) return true;
    }
    return false;
}

// Whether anyone hears the collider's contacts, read again only when the components of its
// object or of its body's object changed.
void Listen(Entry& entry, const SceneObject* own, const SceneObject* bodyObject) {
    const std::uint64_t ownStamp = own->ComponentsStamp();
    const std::uint64_t bodyStamp = bodyObject ? bodyObject->ComponentsStamp() : 0u;
    if (entry.ownStamp == ownStamp && entry.bodyStamp == bodyStamp) return;
    entry.ownStamp = ownStamp;
    entry.bodyStamp = bodyStamp;
    entry.listens = HasReceiver(*own) || (bodyObject && HasReceiver(*bodyObject));
}

void Place(WorldState& state, std::uint32_t slot) {
    Entry& entry = state.entries[slot];
    Collider& collider = *entry.collider;
    PlacedShape& shape = state.shapes[slot];
    shape = collider.PlaceNow();
    entry.bounds = shape.Bounds();
    entry.unusable = !Usable(entry.bounds.min) || !Usable(entry.bounds.max);
    // No layer matches a query's mask, so queries pass an unusable collider by.
    entry.layerBit = entry.unusable ? 0u : LayerMask::Of(collider.GetSceneObject()->Layer());
    const SceneObject* own = collider.GetSceneObject();
    const PhysicsBody* body = collider.Body();
    if (body && !entry.bodyCached) {
        entry.cachedBodyKey = body->InstanceId();
        entry.cachedBodyObject = body->GetSceneObject() != own ? body->GetSceneObject() : nullptr;
        entry.bodyCached = true;
    }
    entry.bodyKey = body ? entry.cachedBodyKey : 0u;
    Listen(entry, own, body ? entry.cachedBodyObject : nullptr);
}

void Ungrid(WorldState& state, std::uint32_t slot) {
    if (slot < state.gridded.size()) state.gridded[slot] = 0;
}

void MarkPending(WorldState& state, std::uint32_t slot) {
    Entry& entry = state.entries[slot];
    if (entry.pending) return;
    entry.pending = true;
    state.pending.push_back(slot);
    Ungrid(state, slot);
}

float PlaneExtent(const WorldBounds& bounds) {
    return std::max(bounds.max.x - bounds.min.x, bounds.max.z - bounds.min.z);
}

struct CellRange {
    int x0, x1, z0, z1;
};

CellRange RangeOf(const Grid& grid, const WorldBounds& bounds) {
    return {grid.CellX(bounds.min.x - kGridSlack), grid.CellX(bounds.max.x + kGridSlack),
            grid.CellZ(bounds.min.z - kGridSlack), grid.CellZ(bounds.max.z + kGridSlack)};
}

void Rebuild(WorldState& state) {
    Grid& grid = state.grid;
    for (std::uint32_t slot : state.pending) state.entries[slot].pending = false;
    state.pending.clear();
    state.freeSlots.insert(state.freeSlots.end(), state.releasedSlots.begin(), state.releasedSlots.end());
    state.releasedSlots.clear();
    grid.oversize.clear();
    grid.empty = true;
    Fit(state.gridded, state.entries.size(), std::uint8_t{0});
    if (state.live == 0) return;

    // Cell size from the typical collider: twice the median extent on the board plane.
    state.extents.clear();
    for (const Entry& entry : state.entries) {
        if (entry.collider && !entry.unusable) state.extents.push_back(PlaneExtent(entry.bounds));
    }
    if (state.extents.empty()) return;
    auto middle = state.extents.begin() + static_cast<std::ptrdiff_t>(state.extents.size() / 2);
    std::nth_element(state.extents.begin(), middle, state.extents.end());
    float cell = std::max(2.0f * *middle, 1e-3f);
    // Colliders much larger than the typical one (a ground plate) stay off the grid, so that they
    // neither fill many cells nor stretch the grid.
    const float oversize = kMaxCellsAcross * cell;
    WorldBounds all{Vector3(std::numeric_limits<float>::max()), Vector3(std::numeric_limits<float>::lowest())};
    grid.empty = true;
    for (Entry& entry : state.entries) {
        if (!entry.collider) continue;
        entry.oversize = !entry.unusable && PlaneExtent(entry.bounds) > oversize;
        if (entry.unusable) continue;
        if (entry.oversize) continue;
        all.min = glm::min(all.min, entry.bounds.min);
        all.max = glm::max(all.max, entry.bounds.max);
        grid.empty = false;
    }
    for (std::uint32_t slot = 0; slot < state.entries.size(); ++slot) {
        if (state.entries[slot].collider && state.entries[slot].oversize) grid.oversize.push_back(slot);
    }
    if (grid.empty) return;
    const float spanX = all.max.x - all.min.x;
    const float spanZ = all.max.z - all.min.z;
    cell = std::max(cell, std::max(spanX, spanZ) * 1e-4f);
    const double maxCells = std::max<double>(256.0, 4.0 * static_cast<double>(state.live));
    for (;;) {
        grid.nx = static_cast<int>(spanX / cell) + 1;
        grid.nz = static_cast<int>(spanZ / cell) + 1;
        const double cells = static_cast<double>(grid.nx) * grid.nz;
        if (cells <= maxCells) break;
        cell *= static_cast<float>(std::sqrt(cells / maxCells)) * 1.01f;
    }
    grid.cell = cell;
    grid.inverse = 1.0f / cell;
    grid.originX = all.min.x;
    grid.originZ = all.min.z;
    grid.bounds = {all.min - Vector3(kGridSlack), all.max + Vector3(kGridSlack)};

    // Counting sort of the colliders into their cells.
    const std::size_t cellCount = static_cast<std::size_t>(grid.nx) * static_cast<std::size_t>(grid.nz);
    Fit(grid.cellStart, cellCount + 1, 0u);
    for (std::uint32_t slot = 0; slot < state.entries.size(); ++slot) {
        Entry& entry = state.entries[slot];
        if (!entry.collider || entry.oversize || entry.unusable) continue;
        // The range of RangeOf, worked out in place: the range returned whole was spilled and
        // read back, and each entry waited on that.
        entry.x0 = grid.CellX(entry.bounds.min.x - kGridSlack);
        entry.x1 = grid.CellX(entry.bounds.max.x + kGridSlack);
        entry.z0 = grid.CellZ(entry.bounds.min.z - kGridSlack);
        entry.z1 = grid.CellZ(entry.bounds.max.z + kGridSlack);
        for (int z = entry.z0; z <= entry.z1; ++z)
            for (int x = entry.x0; x <= entry.x1; ++x) ++grid.cellStart[static_cast<std::size_t>(z * grid.nx + x) + 1];
    }
    for (std::size_t i = 1; i <= cellCount; ++i) grid.cellStart[i] += grid.cellStart[i - 1];
    FitUnfilled(grid.records, grid.cellStart[cellCount]);
    // cellStart[c] runs ahead while filling and is shifted back afterwards. Each copy is written
    // field by field from the entry: a record built once and copied was spilled and read back
    // whole, and every copy waited on the spill.
    for (std::uint32_t slot = 0; slot < state.entries.size(); ++slot) {
        const Entry& entry = state.entries[slot];
        if (!entry.collider || entry.oversize || entry.unusable) continue;
        state.gridded[slot] = 1;
        for (int z = entry.z0; z <= entry.z1; ++z) {
            for (int x = entry.x0; x <= entry.x1; ++x) {
                CellRecord& record = grid.records[grid.cellStart[static_cast<std::size_t>(z * grid.nx + x)]++];
                record.bounds = entry.bounds;
                record.slot = slot;
                record.id = entry.id;
                record.layerBit = entry.layerBit;
                record.bodyKey = entry.bodyKey;
                record.x0 = entry.x0;
                record.z0 = entry.z0;
                record.listens = entry.listens;
            }
        }
    }
    for (std::size_t i = cellCount; i > 0; --i) grid.cellStart[i] = grid.cellStart[i - 1];
    grid.cellStart[0] = 0;
}

// Visits once every entry on the layers whose bounds meet the query's (with its slot and id): the
// pending and oversize ones (by stamp), then the grid's, each in the first cell that it shares
// with the query. Grid copies of entries placed anew since the rebuild are stale and skipped:
// the pending list has them.
template <class Visit>
void ForEachNear(WorldState& state, const WorldBounds& bounds, std::uint32_t layerMask, Visit&& visit) {
    const std::uint32_t stamp = NextStamp(state);
    auto look = [&](std::uint32_t slot) {
        Entry& entry = state.entries[slot];
        if (!entry.collider || entry.stamp == stamp) return;
        entry.stamp = stamp;
        if ((entry.layerBit & layerMask) && entry.bounds.Overlaps(bounds)) visit(slot, entry.id);
    };
    for (std::size_t i = 0; i < state.pending.size(); ++i) look(state.pending[i]);
    const Grid& grid = state.grid;
    for (std::uint32_t slot : grid.oversize) look(slot);
    if (grid.empty || !grid.bounds.Overlaps(bounds)) return;
    const CellRange r = RangeOf(grid, bounds);
    for (int z = r.z0; z <= r.z1; ++z) {
        for (int x = r.x0; x <= r.x1; ++x) {
            const std::size_t c = static_cast<std::size_t>(z * grid.nx + x);
            for (std::uint32_t i = grid.cellStart[c]; i < grid.cellStart[c + 1]; ++i) {
                const CellRecord& record = grid.records[i];
                if (std::max(record.x0, r.x0) != x || std::max(record.z0, r.z0) != z) continue;
                if (!(record.layerBit & layerMask) || !record.bounds.Overlaps(bounds)) continue;
                if (!state.gridded[record.slot]) continue;
                visit(record.slot, record.id);
            }
        }
    }
}

// The interval [t0, t1] of the ray inside the bounds; false when it misses them.
bool ClipRay(const Vector3& o, const Vector3& d, const WorldBounds& bounds, float& t0, float& t1) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < bounds.min[i] || o[i] > bounds.max[i]) return false;
            continue;
        }
        float a = (bounds.min[i] - o[i]) / d[i];
        float b = (bounds.max[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

// Tests the entries on the layers along the ray, cell by cell in ray order. test(slot) returns the
// distance of the nearest hit so far (infinity to see every cell); the walk ends once that
// lies before the cell being left.
template <class Test>
void WalkRay(WorldState& state, const Vector3& o, const Vector3& d, float maxDistance, std::uint32_t layerMask,
             Test&& test) {
    const std::uint32_t stamp = NextStamp(state);
    float nearest = std::numeric_limits<float>::infinity();
    auto look = [&](std::uint32_t slot) {
        Entry& entry = state.entries[slot];
        if (!entry.collider || entry.stamp == stamp) return;
        entry.stamp = stamp;
        if (entry.layerBit & layerMask) nearest = test(slot);
    };
    for (std::size_t i = 0; i < state.pending.size(); ++i) look(state.pending[i]);
    const Grid& grid = state.grid;
    for (std::uint32_t slot : grid.oversize) look(slot);
    if (grid.empty) return;
    float t0 = 0.0f;
    float t1 = maxDistance;
    if (!ClipRay(o, d, grid.bounds, t0, t1)) return;
    const Vector3 start = o + d * t0;
    int x = grid.CellX(start.x);
    int z = grid.CellZ(start.z);
    constexpr float inf = std::numeric_limits<float>::infinity();
    const int stepX = d.x > 0.0f ? 1 : -1;
    const int stepZ = d.z > 0.0f ? 1 : -1;
    const bool movesX = std::abs(d.x) > 1e-12f;
    const bool movesZ = std::abs(d.z) > 1e-12f;
    float nextX = movesX ? (grid.originX + static_cast<float>(x + (stepX > 0 ? 1 : 0)) * grid.cell - o.x) / d.x : inf;
    float nextZ = movesZ ? (grid.originZ + static_cast<float>(z + (stepZ > 0 ? 1 : 0)) * grid.cell - o.z) / d.z : inf;
    const float deltaX = movesX ? grid.cell / std::abs(d.x) : inf;
    const float deltaZ = movesZ ? grid.cell / std::abs(d.z) : inf;
    for (;;) {
        const std::size_t c = static_cast<std::size_t>(z * grid.nx + x);
        for (std::uint32_t i = grid.cellStart[c]; i < grid.cellStart[c + 1]; ++i) {
            if (grid.records[i].layerBit & layerMask) look(grid.records[i].slot);
        }
        const float leave = std::min(nextX, nextZ);
        if (nearest < leave || leave > t1) return;
        if (nextX < nextZ) {
            x += stepX;
            nextX += deltaX;
            if (x < 0 || x >= grid.nx) return;
        } else {
            z += stepZ;
            nextZ += deltaZ;
            if (z < 0 || z >= grid.nz) return;
        }
    }
}

void FillHit(const WorldState& state, const Candidate& candidate, const Vector3& o, const Vector3& d, RayHit& hit) {
    const Entry& entry = state.entries[candidate.slot];
    hit.point = o + d * candidate.distance;
    hit.normal = candidate.normal;
    hit.distance = candidate.distance;
    hit.collider = entry.collider;
    hit.body = entry.collider->Body();
}

int Overlap(const Vector3& a, const Vector3& b, float radius, std::span<Ref<Collider>> results, std::uint32_t layerMask) {
    auto& state = State();
    if (results.empty() || !Usable(a) || !Usable(b) || !(radius >= 0.0f && radius <= kFarthest)) return 0;
    CandidateHead head(state.candidates, results.size());
    const WorldBounds bounds{glm::min(a, b) - Vector3(radius), glm::max(a, b) + Vector3(radius)};
    ForEachNear(state, bounds, layerMask, [&](std::uint32_t slot, std::uint32_t id) {
        const PlacedShape& shape = state.shapes[slot];
        const float distance = a == b ? shape.DistanceToPoint(a) : shape.DistanceToSegment(a, b);
        if (distance <= radius) head.Offer({distance, id, slot, Vector3(0.0f)});
    });
    const std::span<const Candidate> ordered = head.Ordered();
    for (std::size_t i = 0; i < ordered.size(); ++i) results[i] = state.entries[ordered[i].slot].collider;
    return static_cast<int>(ordered.size());
}

void Guarded(ContactReceiver& receiver, Collider& other) {
    try {
        receiver.OnContactEnter(other);
    } catch (const std::exception& error) {
        Console::Exception(error);
    }
}

// Raises the contact on the components of own's scene object and of its body's object.
void Deliver(WorldState& state, const Ref<Collider>& own, const Ref<Collider>& other) {
    Collider* collider = own.Get();
    if (!collider || !collider->InWorld() || !other || !other->InWorld()) return;
    SceneObject* objects[2] = {collider->GetSceneObject(), nullptr};
    if (PhysicsBody* body = collider->Body(); body && body->GetSceneObject() != objects[0])
        objects[1] = body->GetSceneObject();
    state.receivers.clear();
    for (SceneObject* object : objects) {
        if (!object) continue;
        for (const auto& component : object->Components()) {
            if (AsReceiver(component.get())) state.receivers.emplace_back(component.get());
        }
    }
    // Handlers may add, remove or destroy components and colliders: every call resolves afresh,
    // and a contact whose collider has left the world (disabled, deactivated) is not raised further.
    for (std::size_t i = 0; i < state.receivers.size(); ++i) {
        Component* component = state.receivers[i].Get();
        Collider* target = other.Get();
        if (!own || !own->InWorld() || !target || !target->InWorld()) return;
        if (!component) continue;
        Guarded(*AsReceiver(component), *target);
    }
}

}  // namespace

std::uint64_t PhysicsWorld::QueryCount() { return g_queries; }

std::uint64_t PhysicsWorld::PairTestCount() { return g_pairTests; }

bool PhysicsWorld::CastRay(const Ray& ray, RayHit& hit, std::uint32_t layerMask, float maxDistance) {
    ++g_queries;
    auto& state = State();
    const Vector3 d = Normalized(ray.direction);
    if (d == Vector3(0.0f) || !Usable(ray.origin) || !Usable(d) || !(maxDistance >= 0.0f)) return false;
    const Vector3& o = ray.origin;
    Candidate best{std::numeric_limits<float>::infinity(), 0, 0, Vector3(0.0f)};
    bool found = false;
    WalkRay(state, o, d, maxDistance, layerMask, [&](std::uint32_t slot) {
        float distance;
        Vector3 normal;
        if (state.shapes[slot].CastRay(o, d, std::min(maxDistance, best.distance), distance, normal)) {
            const Candidate candidate{distance, state.entries[slot].id, slot, normal};
            if (!found || Before{}(candidate, best)) {
                best = candidate;
                found = true;
            }
        }
        return best.distance;
    });
    if (found) FillHit(state, best, o, d, hit);
    return found;
}

int PhysicsWorld::CastRayHits(const Ray& ray, std::span<RayHit> hits, std::uint32_t layerMask, float maxDistance) {
    ++g_queries;
    auto& state = State();
    const Vector3 d = Normalized(ray.direction);
    if (hits.empty() || d == Vector3(0.0f) || !Usable(ray.origin) || !Usable(d) || !(maxDistance >= 0.0f)) return 0;
    const Vector3& o = ray.origin;
    CandidateHead head(state.candidates, hits.size());
    WalkRay(state, o, d, maxDistance, layerMask, [&](std::uint32_t slot) {
        float distance;
        Vector3 normal;
        if (state.shapes[slot].CastRay(o, d, maxDistance, distance, normal))
            head.Offer({distance, state.entries[slot].id, slot, normal});
        return std::numeric_limits<float>::infinity();
    });
    const std::span<const Candidate> ordered = head.Ordered();
    for (std::size_t i = 0; i < ordered.size(); ++i) FillHit(state, ordered[i], o, d, hits[i]);
    return static_cast<int>(ordered.size());
}

int PhysicsWorld::SphereOverlap(const Vector3& center, float radius, std::span<Ref<Collider>> results,
                                std::uint32_t layerMask) {
    ++g_queries;
    return Overlap(center, center, radius, results, layerMask);
}

int PhysicsWorld::CapsuleOverlap(const Vector3& a, const Vector3& b, float radius, std::span<Ref<Collider>> results,
                                 std::uint32_t layerMask) {
    ++g_queries;
    return Overlap(a, b, radius, results, layerMask);
}

void PhysicsWorld::SyncTransforms() { _Sync(); }

void PhysicsWorld::_Sync() {
    auto& state = State();
    const std::size_t count = state.entries.size();
    for (std::uint32_t slot = 0; slot < count; ++slot) {
        // Each collider, its transform and its object are a miss or two; fetched ahead, they overlap.
        if (slot + kSyncPrefetchAhead < count) {
            if (const Collider* ahead = state.entries[slot + kSyncPrefetchAhead].collider) {
                __builtin_prefetch(ahead);
                __builtin_prefetch(reinterpret_cast<const char*>(ahead) + sizeof(Component));
            }
        }
        if (slot + kSyncPrefetchAhead / 2 < count) {
            if (const Collider* ahead = state.entries[slot + kSyncPrefetchAhead / 2].collider) {
                ahead->GetTransform()->Prefetch();
                __builtin_prefetch(ahead->GetSceneObject());
            }
        }
        Collider* collider = state.entries[slot].collider;
        if (!collider) continue;
        if (state.bodiesDirty) {
            collider->_body = collider->GetSceneObject()->ComponentInParents<PhysicsBody>();
            state.entries[slot].bodyCached = false;
        }
        Place(state, slot);
    }
    state.bodiesDirty = false;
    Rebuild(state);
}

void PhysicsWorld::Step() {
    auto& state = State();
    if (state.stepping) return;  // a handler cannot start a step inside a step
    state.stepping = true;
    struct EndOfStep {
        WorldState& state;
        ~EndOfStep() { state.stepping = false; }
    } endOfStep{state};
    _Sync();

    // Touching pairs where at least one collider has a receiver (no one would hear the others):
    // each listening collider meets the records of its cells. A pair is tested in the first cell
    // the two share (the lower corner of the overlap of their cell ranges), so pairs sharing
    // several cells are found once; a pair of two listening colliders by the lower slot.
    const Grid& grid = state.grid;
    state.contacts.clear();
    auto touch = [&](std::uint32_t a, std::uint32_t b) {
        ++g_pairTests;
        if (!ShapesTouch(state.shapes[a], state.shapes[b])) return;
        const Entry& ea = state.entries[a];
        const Entry& eb = state.entries[b];
        const bool aFirst = ea.serial < eb.serial;
        const std::uint64_t lo = aFirst ? ea.serial : eb.serial;
        const std::uint64_t hi = aFirst ? eb.serial : ea.serial;
        state.contacts.push_back({(lo << 32) | hi, aFirst ? a : b, aFirst ? b : a});
    };
    // Only pairs with a body, and never two colliders of one body.
    auto paired = [](std::uint32_t bodyA, std::uint32_t bodyB) { return (bodyA | bodyB) != 0 && bodyA != bodyB; };
    state.listeners.clear();
    for (std::uint32_t slot = 0; slot < state.entries.size(); ++slot) {
        const Entry& entry = state.entries[slot];
        if (entry.collider && entry.listens && !entry.unusable) state.listeners.push_back(slot);
    }
    if (!grid.empty) {
        for (const std::uint32_t a : state.listeners) {
            const Entry& ea = state.entries[a];
            if (ea.oversize) continue;
            for (int z = ea.z0; z <= ea.z1; ++z) {
                for (int x = ea.x0; x <= ea.x1; ++x) {
                    const std::size_t c = static_cast<std::size_t>(z * grid.nx + x);
                    const std::uint32_t end = grid.cellStart[c + 1];
                    for (std::uint32_t i = grid.cellStart[c]; i < end; ++i) {
                        const CellRecord& rb = grid.records[i];
                        if (rb.slot == a || (rb.listens && rb.slot < a)) continue;
                        if (std::max(ea.x0, rb.x0) != x || std::max(ea.z0, rb.z0) != z) continue;
                        if (paired(ea.bodyKey, rb.bodyKey) && ea.bounds.Overlaps(rb.bounds)) touch(a, rb.slot);
                    }
                }
            }
        }
    }
    for (std::size_t i = 0; i < grid.oversize.size(); ++i) {
        const std::uint32_t big = grid.oversize[i];
        const Entry& eb = state.entries[big];
        for (std::uint32_t slot = 0; slot < state.entries.size(); ++slot) {
            const Entry& other = state.entries[slot];
            if (!other.collider || other.unusable || slot == big || (other.oversize && slot < big)) continue;
            if (!(eb.listens || other.listens) || !paired(eb.bodyKey, other.bodyKey) || !eb.bounds.Overlaps(other.bounds))
                continue;
            touch(big, slot);
        }
    }
    // New contacts: touching now and not at the previous step; raised in the order of their keys.
    state.touching.Reset(state.contacts.size());
    state.fresh.clear();
    for (const ContactPair& pair : state.contacts) {
        state.touching.Insert(pair.key);
        if (!state.touchedBefore.Contains(pair.key)) state.fresh.push_back(pair);
    }
    std::swap(state.touching, state.touchedBefore);
    std::sort(state.fresh.begin(), state.fresh.end(),
              [](const ContactPair& a, const ContactPair& b) { return a.key < b.key; });
    state.newContacts.clear();
    for (const ContactPair& pair : state.fresh)
        state.newContacts.push_back({state.entries[pair.first].collider, state.entries[pair.second].collider,
                                     state.entries[pair.first].listens, state.entries[pair.second].listens});

    for (std::size_t i = 0; i < state.newContacts.size(); ++i) {
        const NewContact contact = state.newContacts[i];
        if (contact.firstListens) Deliver(state, contact.first, contact.second);
        if (contact.secondListens) Deliver(state, contact.second, contact.first);
    }
}

std::size_t PhysicsWorld::ColliderCount() { return State().live; }

float PhysicsWorld::CellSize() { return State().grid.cell; }

void PhysicsWorld::_Add(Collider& collider) {
    auto& state = State();
    if (collider._slot >= 0) return;
    std::uint32_t slot;
    if (!state.freeSlots.empty()) {
        slot = state.freeSlots.back();
        state.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(state.entries.size());
        state.entries.emplace_back();
        state.shapes.emplace_back();
    }
    Entry& entry = state.entries[slot];
    entry = Entry{};
    entry.collider = &collider;
    entry.id = collider.InstanceId();
    entry.serial = state.nextSerial++;
    collider._slot = static_cast<std::int32_t>(slot);
    Place(state, slot);
    MarkPending(state, slot);
    ++state.live;
    Runtime::SetPhysicsStepHook(&PhysicsWorld::Step);
}

void PhysicsWorld::_Remove(Collider& collider) {
    auto& state = State();
    if (collider._slot < 0) return;
    const auto slot = static_cast<std::uint32_t>(collider._slot);
    state.entries[slot].collider = nullptr;
    state.releasedSlots.push_back(slot);
    Ungrid(state, slot);
    collider._slot = -1;
    if (--state.live == 0 && !state.stepping) {
        // The last collider left: start from clean storage (a new scene, a test) instead of
        // carrying freed slots along.
        state.entries.clear();
        state.shapes.clear();
        state.freeSlots.clear();
        state.releasedSlots.clear();
        state.pending.clear();
        Rebuild(state);
    }
}

void PhysicsWorld::_Reshape(Collider& collider) {
    auto& state = State();
    const auto slot = static_cast<std::uint32_t>(collider._slot);
    Place(state, slot);
    MarkPending(state, slot);
}

void PhysicsWorld::_BodiesChanged() { State().bodiesDirty = true; }

const PlacedShape& PhysicsWorld::_Placed(std::int32_t slot) { return State().shapes[static_cast<std::size_t>(slot)]; }

}  // namespace engine
