// One physics step of a busy match on our physics world and on Bullet's collision world (its
// dynamic tree) doing the same work: 700 moving colliders (200 enemies per side walking their
// paths, 300 projectiles) placed and checked for new contacts, over two boards of static cells,
// then 40 sphere overlaps and 20 rays. Reports both, their ratio, and the allocations per step.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include "bench/support/CountingAllocator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"

// Every allocation of the program is counted (CountingAllocator), so that a step can show it
// allocates nothing.

namespace {

using engine::Vector3;

constexpr int EnemiesPerSide = 200;
constexpr int Projectiles = 300;
constexpr int CellsPerBoard = 40;
constexpr float StepTime = 0.02f;
// At 0.02 s a step this is 20 s of match, so each projectile has started again about twenty times
// before timing begins. Both worlds warm up by the same count and therefore enter their timed
// loops with the same load.
constexpr int WarmSteps = 1000;
constexpr int EnemyLayer = 6;       // mask 64
constexpr int ProjectileLayer = 10;
constexpr int CellLayer = 8;        // mask 256
constexpr int SurfaceLayer = 9;     // mask 512

// The match's motion, the same for both worlds: enemies walk winding paths, projectiles fly from
// the towers' cells toward enemies and start again after their flight time.
struct MatchLoad {
    // Velocity is in units per second and age in seconds since launch; age alone decides when the
    // projectile starts again, whether or not it hit something.
    struct Projectile {
        Vector3 position;
        Vector3 velocity;
        float age;
    };

    // The fixed seed makes every MatchLoad draw the same launches in the same order, so the two
    // worlds see identical motion step for step. An additional draw, or a different order of
    // draws, changes every launch after it.
    std::mt19937 random{7};
    float time = 0.0f;
    // Cells and enemies are both stored side by side: the first half belongs to side 0, the second
    // to side 1. Launch depends on this split to keep a shot on its own board.
    std::vector<Vector3> cells;
    std::vector<Vector3> enemies;
    std::vector<Projectile> projectiles;

    MatchLoad() {
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < CellsPerBoard; ++i) {
                // Rows of five, with odd rows shifted by half a cell. For side 0 and i = 7 this
                // gives row 1 and column 2.5, so the cell lies at x = -6 - 2.5 + 2.5 = -6 and z =
                // 2 + 1.6 = 3.6.
                const float row = static_cast<float>(i / 5);
                const float column = static_cast<float>(i % 5) + (i / 5 % 2 ? 0.5f : 0.0f);
                cells.push_back({BoardX(side) - 2.5f + column * 1.0f, 0.0f, 2.0f + row * 1.6f});
            }
        }
        enemies.resize(2 * EnemiesPerSide);
        projectiles.resize(Projectiles);
        // Enemies need their positions before the first Launch, which aims at them. The starting
        // ages run from 0 to 0.98 s in steps of 0.02, so about six of the 300 projectiles start
        // again per step instead of all in the same one.
        MoveEnemies();
        for (int i = 0; i < Projectiles; ++i) Launch(projectiles[static_cast<std::size_t>(i)], static_cast<float>(i % 50) * StepTime);
    }

    static float BoardX(int side) { return side == 0 ? -6.0f : 6.0f; }

    // Positions are computed from index and time alone, with no state carried from step to step;
    // fmod sends an enemy that reaches the end back to the start. At time 0, enemy 50 of side 0
    // has u = 0.25, which gives sin(1.5 pi) = -1, so x = -9.5 and z = 4.
    void MoveEnemies() {
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < EnemiesPerSide; ++i) {
                // Along a winding path of about 70 units: neighbours walk just touching.
                const float u = std::fmod(static_cast<float>(i) / EnemiesPerSide + time * 0.01f, 1.0f);
                enemies[static_cast<std::size_t>(side * EnemiesPerSide + i)] = {
                    BoardX(side) + 3.5f * std::sin(u * 6.0f * 3.14159265f), 0.3f, u * 16.0f};
            }
        }
    }

    void Launch(Projectile& p, float age) {
        const std::size_t from = std::uniform_int_distribution<std::size_t>(0, cells.size() - 1)(random);
        // The distribution includes its upper bound, hence the - 1. The target is drawn from one
        // side's 200 enemies and then moved to the shooter's side: a cell index of 45 is in the
        // second half of 80, so the target falls in 200 to 399.
        const std::size_t to = std::uniform_int_distribution<std::size_t>(0, enemies.size() / 2 - 1)(random) +
                               (from < cells.size() / 2 ? 0 : enemies.size() / 2);
        p.position = cells[from] + Vector3(0, 0.5f, 0);
        // The shot flies straight to where the enemy stood at launch and does not follow it. At 8
        // units per second it moves 0.16 per step, less than its own diameter of 0.2.
        p.velocity = engine::Normalized(enemies[to] - p.position) * 8.0f;
        p.age = age;
    }

    // Enemies move first, so that a projectile launched in this step aims at their new positions.
    // The new shot stays at its cell until the next step.
    void Advance() {
        time += StepTime;
        MoveEnemies();
        for (Projectile& p : projectiles) {
            p.position += p.velocity * StepTime;
            p.age += StepTime;
            if (p.age > 1.0f) Launch(p, 0.0f);
        }
    }

    // The query inputs of one step: blasts at projectiles, rays from the camera and along boards.
    Vector3 BlastAt(int i) const { return projectiles[static_cast<std::size_t>(i * 7)].position; }
    // With i below 20 the largest indices are 57 of 80 cells and 323 of 400 enemies, so more rays
    // or fewer enemies need a fresh look at the factors. The direction is not of unit length.
    std::pair<Vector3, Vector3> RayOf(int i) const {
        const Vector3 target = cells[static_cast<std::size_t>(i * 3 % cells.size())];
        if (i % 2 == 0) return {Vector3(0, 20, -10), target - Vector3(0, 20, -10)};  // pointer onto a cell
        return {target + Vector3(0, 0.3f, 0), enemies[static_cast<std::size_t>(i * 17)] - target};  // a beam
    }
};

struct ContactCounter : engine::Component, engine::ContactReceiver {
    // Shared by all counters and kept between runs of the benchmark, which is why it is set to
    // zero after each warm-up.
    static inline std::size_t count = 0;
    void OnContactEnter(engine::Collider&) override { ++count; }
};

// Expects totals gathered since the end of the warm-up and one step per iteration; 50 results in
// 10 iterations are reported as 5.
void Report(benchmark::State& state, std::size_t allocationsBefore, std::size_t contacts, std::size_t found) {
    const double steps = static_cast<double>(state.iterations());
    // This counter comes first because adding an entry to the counters map allocates: the right
    // side is evaluated before the entry is made, so the reporting does not count itself.
    state.counters["allocs_per_step"] = static_cast<double>(static_cast<std::size_t>(benchsupport::Allocations()) - allocationsBefore) / steps;
    state.counters["new_contacts_per_step"] = static_cast<double>(contacts) / steps;
    state.counters["results_per_step"] = static_cast<double>(found) / steps;
}

void OurPhysicsWorld(benchmark::State& state) {
    // The library may call this function several times to find its iteration count, so each call
    // begins with an empty runtime and a new load.
    engine::Runtime::Reset();
    engine::Runtime::Start();
    MatchLoad load;
    auto make = [](const Vector3& at, int layer, bool body) {
        engine::SceneObject* object = engine::SceneObject::Create("c");
        object->SetLayer(layer);
        object->GetTransform()->SetPosition(at);
        // Only the enemies and projectiles get a body; cells and surfaces are colliders that stay
        // where they are placed.
        if (body) object->AddComponent<engine::PhysicsBody>();
        return object->AddComponent<engine::Collider>();
    };
    for (const Vector3& cell : load.cells) {
        engine::Collider* collider = make(cell, CellLayer, false);
        collider->GetTransform()->SetRotation(engine::AngleAxis(30, engine::Vector3Up));
        // SetBox takes full sizes, Bullet's box shape takes half extents: 0.9 here matches 0.45
        // there.
        collider->SetBox({0, 0, 0}, {0.9f, 0.2f, 0.9f});
    }
    // The box is shifted down by half its thickness, so its top lies at y = 0. It spans z from -1
    // to 17 and so covers the whole path from 0 to 16.
    for (int side = 0; side < 2; ++side) make({MatchLoad::BoardX(side), 0, 8}, SurfaceLayer, false)->SetBox({0, -0.1f, 0}, {12, 0.2f, 18});
    std::vector<engine::Transform*> enemies;
    for (std::size_t i = 0; i < load.enemies.size(); ++i) {
        engine::Collider* collider = make(load.enemies[i], EnemyLayer, true);
        if (i % 2 == 0) {
            collider->SetSphere({0, 0, 0}, 0.25f);
        } else {
            // The height of 0.8 includes both round ends. Bullet's capsule takes the distance
            // between the centres of the ends, hence 0.8 - 2 * 0.2 = 0.4 in the other world.
            collider->SetCapsule({0, 0, 0}, 0.2f, 0.8f, 1);
        }
        collider->GetSceneObject()->AddComponent<ContactCounter>();
        enemies.push_back(collider->GetTransform());
    }
    std::vector<engine::Transform*> projectiles;
    for (const auto& p : load.projectiles) {
        engine::Collider* collider = make(p.position, ProjectileLayer, true);
        collider->SetSphere({0, 0, 0}, 0.1f);
        collider->GetSceneObject()->AddComponent<ContactCounter>();
        projectiles.push_back(collider->GetTransform());
    }

    // The result arrays live outside the step and are reused. Twenty overlaps per blast is also
    // the limit of Collect in the Bullet run, so neither side can report more.
    std::array<engine::Ref<engine::Collider>, 20> found;
    std::array<engine::RayHit, engine::PhysicsWorld::MaxRayHits> hits;
    std::size_t results = 0;
    // Every transform is placed before the physics step, and the queries come last, so that
    // contacts, overlaps and rays all refer to the same moment.
    auto step = [&] {
        load.Advance();
        for (std::size_t i = 0; i < enemies.size(); ++i) enemies[i]->SetPosition(load.enemies[i]);
        for (std::size_t i = 0; i < projectiles.size(); ++i) projectiles[i]->SetPosition(load.projectiles[i].position);
        engine::PhysicsWorld::Step();
        // Blasts sit at every seventh projectile; the last index is 39 * 7 = 273, within the 300.
        for (int i = 0; i < 40; ++i)
            results += static_cast<std::size_t>(engine::PhysicsWorld::SphereOverlap(load.BlastAt(i), 1.5f, found, 1u << EnemyLayer));
        for (int i = 0; i < 20; ++i) {
            const auto [origin, direction] = load.RayOf(i);
            const engine::Ray ray(origin, direction);
            const std::uint32_t mask = i % 2 == 0 ? 1u << CellLayer : 1u << EnemyLayer;
            // Of the 20 rays, i = 3, 7, 11, 15 and 19 collect several hits; the other fifteen ask
            // for one, ten of them against cells and five against enemies.
            if (i % 4 == 3) {
                results += static_cast<std::size_t>(engine::PhysicsWorld::CastRayHits(ray, hits, mask));
            } else {
                results += engine::PhysicsWorld::CastRay(ray, hits[0], mask) ? 1u : 0u;
            }
        }
    };
    for (int i = 0; i < WarmSteps; ++i) step();  // warm: every buffer at its working size
    ContactCounter::count = 0;
    results = 0;
    const std::size_t before = static_cast<std::size_t>(benchsupport::Allocations());
    for (auto _ : state) {
        step();
        benchmark::ClobberMemory();
    }
    // Enemies and projectiles both carry a counter, so a contact between two of them that is
    // reported to both adds two. Halving it matches the Bullet run, which counts a pair once.
    Report(state, before, ContactCounter::count / 2, results);
    engine::Runtime::Reset();
}

// Bullet's collision world doing the same: objects moved, contacts found by its broad and narrow
// phases, new touching pairs picked out, then the same overlaps (contact tests) and rays.
void BulletCollisionWorld(benchmark::State& state) {
    MatchLoad load;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    // The world keeps pointers to the dispatcher, broad phase and configuration, so they are
    // declared before it and outlive it.
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    world.setForceUpdateAllAabbs(false);  // static cells keep their bounds
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    auto make = [&](btCollisionShape* shape, const Vector3& at, int layer, bool moving,
                    const btQuaternion& rotation = btQuaternion::getIdentity()) {
        // Takes ownership of the shape. The returned pointer stays valid while the vector grows,
        // because each object has its own heap allocation.
        shapes.emplace_back(shape);
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape);
        object->setWorldTransform(btTransform(rotation, btVector3(at.x, at.y, at.z)));
        if (!moving) object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // The group is the layer's bit and the mask of -1 accepts every group, so layers do not
        // limit contacts here; the queries filter by group instead.
        world.addCollisionObject(object.get(), static_cast<int>(1u << layer), -1);
        objects.push_back(std::move(object));
        return objects.back().get();
    };
    // Bullet takes the angle in radians: 30 degrees are about 0.524. This is the same turn the
    // cells get in the other world.
    const btQuaternion turned(btVector3(0, 1, 0), 30.0f * 3.14159265f / 180.0f);
    for (const Vector3& cell : load.cells) make(new btBoxShape(btVector3(0.45f, 0.1f, 0.45f)), cell, CellLayer, false, turned);
    for (int side = 0; side < 2; ++side)
        make(new btBoxShape(btVector3(6, 0.1f, 9)), {MatchLoad::BoardX(side), -0.1f, 8}, SurfaceLayer, false);
    std::vector<btCollisionObject*> enemies;
    for (std::size_t i = 0; i < load.enemies.size(); ++i) {
        btCollisionShape* shape = i % 2 == 0 ? static_cast<btCollisionShape*>(new btSphereShape(0.25f))
                                             : new btCapsuleShape(0.2f, 0.4f);
        enemies.push_back(make(shape, load.enemies[i], EnemyLayer, true));
    }
    std::vector<btCollisionObject*> projectiles;
    for (const auto& p : load.projectiles) projectiles.push_back(make(new btSphereShape(0.1f), p.position, ProjectileLayer, true));

    btSphereShape blastShape(1.5f);
    // Never added to the world, so it takes no part in the step's contacts; it is only moved about
    // and handed to contactTest.
    btCollisionObject blast;
    blast.setCollisionShape(&blastShape);
    struct Collect : btCollisionWorld::ContactResultCallback {
        std::array<const btCollisionObject*, 20> found{};
        int count = 0;
        // Called once per contact point, so the same object can arrive repeatedly; the scan over
        // those already found keeps it to one entry.
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            const btCollisionObject* other = b->getCollisionObject();
            for (int i = 0; i < count; ++i)
                if (found[static_cast<std::size_t>(i)] == other) return 0;
            if (count < 20) found[static_cast<std::size_t>(count++)] = other;
            return 0;
        }
    };
    // The touching pairs of this step and of the one before. Both are reserved up front so that
    // they need not grow while allocations are counted.
    std::vector<std::pair<const void*, const void*>> touching;
    std::vector<std::pair<const void*, const void*>> previous;
    touching.reserve(8192);
    previous.reserve(8192);
    std::size_t contacts = 0;
    std::size_t results = 0;
    auto step = [&] {
        load.Advance();
        for (std::size_t i = 0; i < enemies.size(); ++i)
            enemies[i]->getWorldTransform().setOrigin(btVector3(load.enemies[i].x, load.enemies[i].y, load.enemies[i].z));
        for (std::size_t i = 0; i < projectiles.size(); ++i) {
            const Vector3& p = load.projectiles[i].position;
            projectiles[i]->getWorldTransform().setOrigin(btVector3(p.x, p.y, p.z));
        }
        world.performDiscreteCollisionDetection();
        touching.clear();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            bool touches = false;
            // A manifold can exist for a pair whose bounds overlap but whose shapes do not meet,
            // with no points or with points at a positive distance. Only a distance of zero or
            // less counts as touching.
            for (int j = 0; j < manifold->getNumContacts(); ++j) touches = touches || manifold->getContactPoint(j).getDistance() <= 0;
            // Ordering the two addresses gives a pair the same key whichever body comes first.
            // minmax returns references to temporaries here, so the result must be copied within
            // this statement, as push_back does.
            if (touches) touching.push_back(std::minmax<const void*>(manifold->getBody0(), manifold->getBody1()));
        }
        std::sort(touching.begin(), touching.end());
        for (const auto& pair : touching) {
            // The binary search needs the previous list sorted, which holds because it was sorted
            // as touching one step earlier. A pair that parts and meets again counts as new.
            if (!std::binary_search(previous.begin(), previous.end(), pair)) ++contacts;
        }
        // Swapped only after the comparison. The older list becomes the next step's buffer, keeps
        // its capacity and is cleared before use.
        std::swap(touching, previous);
        for (int i = 0; i < 40; ++i) {
            const Vector3 at = load.BlastAt(i);
            blast.getWorldTransform().setOrigin(btVector3(at.x, at.y, at.z));
            Collect callback;
            callback.m_collisionFilterGroup = -1;
            // An object is tested when its group shares a bit with this mask: enemies have 64 and
            // pass, cells have 256 and are skipped.
            callback.m_collisionFilterMask = 1 << EnemyLayer;
            world.contactTest(&blast, callback);
            results += static_cast<std::size_t>(callback.count);
        }
        for (int i = 0; i < 20; ++i) {
            const auto [origin, direction] = load.RayOf(i);
            // Bullet casts along a segment, so the direction is normalized first; otherwise the
            // length would depend on the distance to the target.
            const Vector3 end = origin + engine::Normalized(direction) * 100.0f;
            const btVector3 from(origin.x, origin.y, origin.z);
            const btVector3 to(end.x, end.y, end.z);
            const int mask = i % 2 == 0 ? 1 << CellLayer : 1 << EnemyLayer;
            if (i % 4 == 3) {
                btCollisionWorld::AllHitsRayResultCallback callback(from, to);
                callback.m_collisionFilterGroup = -1;
                callback.m_collisionFilterMask = mask;
                world.rayTest(from, to, callback);
                // Caps the number reported, not the work: the callback has already gathered every
                // hit.
                results += static_cast<std::size_t>(std::min(callback.m_collisionObjects.size(), 10));
            } else {
                btCollisionWorld::ClosestRayResultCallback callback(from, to);
                callback.m_collisionFilterGroup = -1;
                callback.m_collisionFilterMask = mask;
                world.rayTest(from, to, callback);
                results += callback.hasHit() ? 1u : 0u;
            }
        }
    };
    for (int i = 0; i < WarmSteps; ++i) step();
    contacts = 0;
    results = 0;
    const std::size_t before = static_cast<std::size_t>(benchsupport::Allocations());
    for (auto _ : state) {
        step();
        benchmark::ClobberMemory();
    }
    Report(state, before, contacts, results);
    // The objects are destroyed before the world, being declared after it, and the world's
    // destructor still visits those it holds. They must be taken out first.
    for (auto& object : objects) world.removeCollisionObject(object.get());
}

// Prints the runs as usual and keeps their times for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Times are stored by full run name, and a later run of the same name replaces the earlier
    // one. The base call does the printing.
    void ReportRuns(const std::vector<Run>& runs) override {
        // Processor time: on a shared machine the wall clock also counts other people's work.
        for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

// The unit matters beyond the table: the adjusted time kept by the reporter is in this unit, and
// main prints it as microseconds.
BENCHMARK(OurPhysicsWorld)->Unit(benchmark::kMicrosecond);
BENCHMARK(BulletCollisionWorld)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Removes the library's own flags from argv, so whatever remains is unknown and ends the
    // program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A filter on the command line can leave out either benchmark, so both are looked up and the
    // ratio is printed only if both ran. With 200 us for ours and 500 us for Bullet it reads 2.5x.
    const auto ours = reporter.times.find("OurPhysicsWorld");
    const auto bullet = reporter.times.find("BulletCollisionWorld");
    if (ours != reporter.times.end() && bullet != reporter.times.end() && ours->second > 0.0)
        std::printf("Per step (processor time): our physics world %.0f us, Bullet's collision world %.0f us, %.1fx\n",
                    ours->second, bullet->second, bullet->second / ours->second);
    benchmark::Shutdown();
    return 0;
}
