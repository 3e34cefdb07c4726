// The object model's match paths, each against a plain baseline: a pool cycle of a 10-object
// tree with 4 renderers among 200 idle siblings, component lookup by type, and checking and
// cancelling delayed calls with 1,000 pending, and a frame while they wait.
#include <algorithm>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderers.h"

namespace {

// ---- pool cycle ----

constexpr int IdleSiblings = 200;

// The baseline: a bare tree of ten nodes with an active flag, four of them registered in a
// list while active, moved between a pool's child list and a root list.
struct PlainNode {
    PlainNode* parent = nullptr;
    std::vector<PlainNode*> children;
    bool active = false;
    bool drawn = false;
};

void SetPlainActive(PlainNode& node, bool active, std::vector<PlainNode*>& drawList) {
    node.active = active;
    if (node.drawn) {
        if (active) {
            drawList.push_back(&node);
        } else {
            drawList.pop_back();
        }
    }
    for (PlainNode* child : node.children) SetPlainActive(*child, active, drawList);
}

void PlainPoolCycle(benchmark::State& state) {
    std::vector<std::vector<PlainNode>> trees(IdleSiblings, std::vector<PlainNode>(10));
    PlainNode pool;
    std::vector<PlainNode*> roots, drawList;
    for (auto& tree : trees) {
        for (int i = 1; i < 10; ++i) {
            PlainNode* parent = &tree[static_cast<std::size_t>(i < 4 ? 0 : i - 3)];
            tree[static_cast<std::size_t>(i)].parent = parent;
            parent->children.push_back(&tree[static_cast<std::size_t>(i)]);
            tree[static_cast<std::size_t>(i)].drawn = i % 2 == 1 && i < 9;
        }
        tree[0].parent = &pool;
        pool.children.push_back(&tree[0]);
    }
    for (auto _ : state) {
        PlainNode* taken = pool.children.back();
        pool.children.pop_back();
        taken->parent = nullptr;
        roots.push_back(taken);
        SetPlainActive(*taken, true, drawList);
        SetPlainActive(*taken, false, drawList);
        roots.pop_back();
        taken->parent = &pool;
        pool.children.push_back(taken);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PlainPoolCycle);

engine::SceneObject* MakeTree(engine::Transform* pool) {
    auto* root = engine::SceneObject::Create("enemy");
    std::vector<engine::SceneObject*> nodes{root};
    for (int i = 1; i < 10; ++i) {
        auto* node = engine::SceneObject::Create("part");
        node->GetTransform()->SetParent(nodes[static_cast<std::size_t>(i < 4 ? 0 : i - 3)]->GetTransform(), false);
        if (i % 2 == 1 && i < 9) node->AddComponent<engine::ShapeRenderer>();
        nodes.push_back(node);
    }
    root->SetActive(false);
    root->GetTransform()->SetParent(pool, false);
    return root;
}

// Take from the pool (detach to the top level and activate), then hand back (deactivate and
// make it the pool's child again), the most recently returned first.
void PoolCycle(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Runtime::Start();
    engine::SceneObject::Create("board")->AddComponent<engine::ShapeRenderer>();  // a match always draws something
    engine::Transform* pool = engine::SceneObject::Create("pool")->GetTransform();
    for (int i = 0; i < IdleSiblings; ++i) MakeTree(pool);
    for (auto _ : state) {
        engine::SceneObject* taken = pool->GetChild(pool->ChildCount() - 1)->GetSceneObject();
        taken->GetTransform()->SetParent(nullptr, false);
        taken->SetActive(true);
        taken->SetActive(false);
        taken->GetTransform()->SetParent(pool, false);
        benchmark::ClobberMemory();
    }
    engine::Runtime::Reset();
}
BENCHMARK(PoolCycle);

// The same objects taken and handed back in place: activated and deactivated under the pool's
// node without re-parenting.
void PoolCycleInPlace(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Runtime::Start();
    engine::SceneObject::Create("board")->AddComponent<engine::ShapeRenderer>();
    engine::Transform* pool = engine::SceneObject::Create("pool")->GetTransform();
    for (int i = 0; i < IdleSiblings; ++i) MakeTree(pool);
    for (auto _ : state) {
        engine::SceneObject* taken = pool->GetChild(pool->ChildCount() - 1)->GetSceneObject();
        taken->SetActive(true);
        taken->SetActive(false);
        benchmark::ClobberMemory();
    }
    engine::Runtime::Reset();
}
BENCHMARK(PoolCycleInPlace);

// ---- component lookup by type ----

struct IHealth {
    virtual ~IHealth() = default;
    virtual float Amount() const = 0;
};
struct Mover : engine::Component {
    float speed = 1.0f;
};
struct Body : engine::Component {};
struct Weapon : engine::Component {};
struct Health : engine::Component, IHealth {
    float Amount() const override { return 3.0f; }
};
struct Missing : engine::Component {};

struct LookupWorld {
    std::vector<engine::SceneObject*> objects;
    LookupWorld() {
        engine::Runtime::Reset();
        engine::Runtime::Start();
        for (int i = 0; i < 100; ++i) {
            auto* object = engine::SceneObject::Create("enemy");
            object->AddComponent<Mover>();
            object->AddComponent<Body>();
            object->AddComponent<Weapon>();
            object->AddComponent<Health>();
            objects.push_back(object);
        }
    }
    ~LookupWorld() { engine::Runtime::Reset(); }
};

// The baseline: the same scan comparing each component's type descriptor with the one wanted.
void PlainTypeCompare(benchmark::State& state) {
    LookupWorld world;
    const engine::ComponentType* wanted = &engine::ComponentTypeOf<Health>();
    for (auto _ : state) {
        for (engine::SceneObject* object : world.objects) {
            engine::Component* found = nullptr;
            for (const auto& component : object->Components()) {
                if (&component->Type() == wanted) {
                    found = component.get();
                    break;
                }
            }
            benchmark::DoNotOptimize(found);
        }
    }
}
BENCHMARK(PlainTypeCompare);

template <class T>
void GetComponentBy(benchmark::State& state) {
    LookupWorld world;
    for (auto _ : state) {
        for (engine::SceneObject* object : world.objects) benchmark::DoNotOptimize(object->GetComponent<T>());
    }
}
BENCHMARK(GetComponentBy<Health>)->Name("GetComponentClass");
BENCHMARK(GetComponentBy<IHealth>)->Name("GetComponentInterface");
BENCHMARK(GetComponentBy<Missing>)->Name("GetComponentMissing");

void GetComponentInParentBy(benchmark::State& state) {
    LookupWorld world;
    std::vector<engine::SceneObject*> leaves;
    for (engine::SceneObject* object : world.objects) {
        auto* leaf = engine::SceneObject::Create("leaf");
        leaf->GetTransform()->SetParent(object->GetTransform(), false);
        leaves.push_back(leaf);
    }
    for (auto _ : state) {
        for (engine::SceneObject* leaf : leaves) benchmark::DoNotOptimize(leaf->ComponentInParents<Health>());
    }
}
BENCHMARK(GetComponentInParentBy);

// ---- delayed calls ----

constexpr int Pending = 1000;

struct Timed : engine::Component {
    int fired = 0;
    void Tick() { ++fired; }
    void Expire() { ++fired; }
    static void RegisterMethods(engine::MethodTable& table) {
        table.Add("Tick", &Timed::Tick);
        table.Add("Expire", &Timed::Expire);
    }
};

// The baseline: each owner's own list of pending calls, by method number.
struct PlainCall {
    int method;
    double due;
    bool cancelled;
};

void PlainDelayedCallCheckAndCancel(benchmark::State& state) {
    std::vector<std::vector<PlainCall>> owners(Pending);
    for (auto& calls : owners) calls.push_back({0, 100.0, false});
    for (auto _ : state) {
        for (auto& calls : owners) {
            bool pending = std::any_of(calls.begin(), calls.end(), [](const PlainCall& c) { return c.method == 0 && !c.cancelled; });
            benchmark::DoNotOptimize(pending);
            for (auto& call : calls) call.cancelled |= call.method == 0;
            std::erase_if(calls, [](const PlainCall& c) { return c.cancelled; });
            calls.push_back({0, 100.0, false});
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PlainDelayedCallCheckAndCancel);

// Per iteration every owner checks, cancels and re-schedules its pending call; one frame
// (outside the timing) sweeps the cancelled ones.
void DelayedCallCheckAndCancel(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Runtime::Start();
    std::vector<Timed*> owners;
    for (int i = 0; i < Pending; ++i) {
        auto* owner = engine::SceneObject::Create("timed")->AddComponent<Timed>();
        owner->CallLater("Tick", 100.0f);
        owners.push_back(owner);
    }
    for (auto _ : state) {
        for (Timed* owner : owners) {
            benchmark::DoNotOptimize(owner->IsCallPending("Tick"));
            owner->CancelCall("Tick");
            owner->CallLater("Tick", 100.0f);
        }
        state.PauseTiming();
        engine::Runtime::Frame(0.001f);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Pending);
    engine::Runtime::Reset();
}
BENCHMARK(DelayedCallCheckAndCancel);

// One frame while 1,000 delayed calls wait, against the same frame with none waiting.
void FrameWithDelayedCalls(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Runtime::Start();
    const bool pending = state.range(0) != 0;
    for (int i = 0; i < Pending; ++i) {
        auto* owner = engine::SceneObject::Create("timed")->AddComponent<Timed>();
        if (pending) owner->CallLater("Tick", 1e6f);
    }
    for (auto _ : state) engine::Runtime::Frame(0.001f);
    engine::Runtime::Reset();
}
BENCHMARK(FrameWithDelayedCalls)->Arg(0)->Arg(1);

}  // namespace
