// World positions in a 3-deep hierarchy: 350 grandchildren read and written once each per
// step (700 world-position reads and writes), against a plain cached-matrix baseline.
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"

namespace {

constexpr int Roots = 50;
constexpr int ChildrenPerRoot = 7;  // each child has one grandchild: 350 grandchildren
const glm::vec3 Step{0.01f, 0.0f, 0.02f};

// The baseline: each node keeps its world matrix and its parent's inverse, as a cache would.
struct PlainNode {
    glm::mat4 world;
    glm::mat4 parentInverse;
    glm::vec3 local;
};

void PlainCachedWorldPositions(benchmark::State& state) {
    std::vector<PlainNode> nodes;
    glm::mat4 parent = glm::translate(glm::mat4(1.0f), {1, 0, 2}) * glm::mat4_cast(engine::Euler({0, 30, 0})) *
                       glm::scale(glm::mat4(1.0f), glm::vec3(2.0f));
    for (int i = 0; i < Roots * ChildrenPerRoot; ++i) {
        glm::vec3 local(static_cast<float>(i % 7), 0.0f, 1.0f);
        nodes.push_back({parent * glm::translate(glm::mat4(1.0f), local), glm::inverse(parent), local});
    }
    for (auto _ : state) {
        for (auto& node : nodes) {
            glm::vec3 position(node.world[3]);
            position += Step;
            node.local = glm::vec3(node.parentInverse * glm::vec4(position, 1.0f));
            node.world[3] = glm::vec4(position, 1.0f);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PlainCachedWorldPositions);

void TransformWorldPositions(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Runtime::Start();
    std::vector<engine::Transform*> leaves;
    for (int r = 0; r < Roots; ++r) {
        engine::Transform* root = engine::SceneObject::Create("root")->GetTransform();
        root->SetPosition({static_cast<float>(r), 0, 2});
        root->SetRotation(engine::Euler({0, 30, 0}));
        root->SetLocalScale(glm::vec3(2.0f));
        for (int c = 0; c < ChildrenPerRoot; ++c) {
            engine::Transform* child = engine::SceneObject::Create("child")->GetTransform();
            child->SetParent(root, false);
            child->SetLocalPosition({static_cast<float>(c), 0, 1});
            engine::Transform* leaf = engine::SceneObject::Create("leaf")->GetTransform();
            leaf->SetParent(child, false);
            leaf->SetLocalPosition({0, 0.5f, 0});
            leaves.push_back(leaf);
        }
    }
    for (auto _ : state) {
        for (engine::Transform* leaf : leaves) leaf->SetPosition(leaf->Position() + Step);
        benchmark::ClobberMemory();
    }
    engine::Runtime::Reset();
}
BENCHMARK(TransformWorldPositions);

// The same with the parents moving too: every step each root moves, then its leaves are read
// and written (the dirty marks and the lazy recompute at work).
void TransformWorldPositionsMovingParents(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Runtime::Start();
    std::vector<engine::Transform*> roots, leaves;
    for (int r = 0; r < Roots; ++r) {
        engine::Transform* root = engine::SceneObject::Create("root")->GetTransform();
        root->SetRotation(engine::Euler({0, 30, 0}));
        roots.push_back(root);
        for (int c = 0; c < ChildrenPerRoot; ++c) {
            engine::Transform* child = engine::SceneObject::Create("child")->GetTransform();
            child->SetParent(root, false);
            engine::Transform* leaf = engine::SceneObject::Create("leaf")->GetTransform();
            leaf->SetParent(child, false);
            leaves.push_back(leaf);
        }
    }
    for (auto _ : state) {
        for (engine::Transform* root : roots) root->SetLocalPosition(root->LocalPosition() + Step);
        for (engine::Transform* leaf : leaves) leaf->SetPosition(leaf->Position() + Step);
        benchmark::ClobberMemory();
    }
    engine::Runtime::Reset();
}
BENCHMARK(TransformWorldPositionsMovingParents);

}  // namespace
