// The cached world pose: writes anywhere up the tree reach cached readers below, re-parenting
// with and without keeping the world pose, an axis scaled to 0, and the sibling indices that
// children and scene roots keep.
#include <cmath>
#include <algorithm>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Quaternion.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Transforms = testsupport::HeadlessWorld;

// The tolerance is an absolute distance. A NaN in either vector makes the comparison false, so a
// check through Near fails on NaN too.
bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-4f; }

// The parent is set without keeping the world pose, so the new node keeps its untouched local
// values and starts exactly on its parent.
engine::Transform* Node(const char* name, engine::Transform* parent = nullptr) {
    auto* transform = engine::SceneObject::Create(name)->GetTransform();
    if (parent) transform->SetParent(parent, false);
    return transform;
}

// root at (1, 0, 0) turned 90 degrees about y (+x goes to -z, +z to +x), child at local
// (0, 0, 2), grandchild at local (1, 0, 0): the grandchild stands at (3, 0, -1).
struct Chain {
    // The order of these members matters: each initializer uses the one above it as its parent.
    engine::Transform* root = Node("root");
    engine::Transform* child = Node("child", root);
    engine::Transform* grandchild = Node("grandchild", child);
    // The child's (0, 0, 2) turns into (2, 0, 0) and lands at (3, 0, 0). The grandchild's (1, 0,
    // 0) turns into (0, 0, -1), which gives (3, 0, -1).
    Chain() {
        root->SetLocalPosition({1, 0, 0});
        root->SetLocalRotation(engine::Euler({0, 90, 0}));
        child->SetLocalPosition({0, 0, 2});
        grandchild->SetLocalPosition({1, 0, 0});
    }
};

TEST_F(Transforms, AWriteUpTheTreeReachesAGrandchildWhoseWorldPoseWasRead) {
    struct Case {
        const char* what;
        void (*write)(Chain&);
        glm::vec3 grandchild;
    };
    // Each case starts from an unchanged Chain. With the root scaled by 2, for example, the
    // child's offset (2, 0, 0) doubles and puts it at (5, 0, 0), and the grandchild's (0, 0, -1)
    // doubles to reach (5, 0, -2).
    const Case cases[] = {
        {"the root moves", [](Chain& c) { c.root->SetPosition({5, 0, 0}); }, {7, 0, -1}},
        {"the root's local position", [](Chain& c) { c.root->SetLocalPosition({1, 3, 0}); }, {3, 3, -1}},
        {"the root scales", [](Chain& c) { c.root->SetLocalScale(glm::vec3(2.0f)); }, {5, 0, -2}},
        {"the root turns back", [](Chain& c) { c.root->SetRotation(glm::quat(1, 0, 0, 0)); }, {2, 0, 2}},
        {"the root rotates by Euler angles", [](Chain& c) { c.root->SetLocalEulerAngles({0, 0, 0}); }, {2, 0, 2}},
        {"the root rotates in place", [](Chain& c) { c.root->Rotate({0, -90, 0}); }, {2, 0, 2}},
        {"the child moves in the world", [](Chain& c) { c.child->SetPosition({0, 0, 0}); }, {0, 0, -1}},
        {"the child turns", [](Chain& c) { c.child->SetLocalRotation(engine::Euler({0, -90, 0})); }, {4, 0, 0}},
        {"the grandchild is moved, then the root", [](Chain& c) {
             // A world write is stored as a local value, so the later move of the root by +1 in z
             // still carries the grandchild along, from (3, 1, -1) to (3, 1, 0).
             c.grandchild->SetPosition({3, 1, -1});
             c.root->Translate({0, 0, 1}, engine::Space::World);
         }, {3, 1, 0}},
    };
    for (const Case& test : cases) {
        Chain chain;
        ASSERT_TRUE(Near(chain.grandchild->Position(), {3, 0, -1}));  // cached before the write
        test.write(chain);
        // The same pose is read as a position, through the matrix and through its inverse, so a
        // stale copy of one of them shows even when the others are up to date.
        EXPECT_TRUE(Near(chain.grandchild->Position(), test.grandchild)) << test.what;
        EXPECT_TRUE(Near(chain.grandchild->TransformPoint({0, 0, 0}), test.grandchild)) << test.what;
        EXPECT_TRUE(Near(chain.grandchild->InverseTransformPoint(test.grandchild), {0, 0, 0})) << test.what;
        glm::mat4 product = chain.grandchild->LocalToWorldMatrix() * chain.grandchild->WorldToLocalMatrix();
        // glm indexes matrices by column, so this compares the product with the identity column by
        // column. The conversion to vec3 leaves out the bottom row.
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(glm::vec3(product[i]), glm::vec3(glm::mat4(1.0f)[i]))) << test.what;
    }
}

// Moving an object's world position leaves the rotation and scale of what is below it as they
// were; the poses read below it must still be the very bits of a whole recompute, as matches
// replay from them. Two equal trees take the same writes; in the second the child's subtree is
// made wholly stale before each read.
TEST_F(Transforms, BelowAMovedObjectThePoseIsTheWholeRecomputeToTheBit) {
    // The turns are oblique and the scales differ per axis, so a different order of the float
    // operations can show in the last bits.
    struct Tree {
        engine::Transform* root = Node("root");
        engine::Transform* child = Node("child", root);
        engine::Transform* grandchild = Node("grandchild", child);
        Tree() {
            root->SetLocalRotation(engine::Euler({10, 37, -5}));
            root->SetLocalScale({1.3f, 0.7f, 2.1f});
            child->SetLocalPosition({0.3f, 0.1f, 2.7f});
            child->SetLocalRotation(engine::Euler({0, -71, 3}));
            child->SetLocalScale({0.9f, 1.1f, 0.35f});
            grandchild->SetLocalPosition({1.7f, -0.2f, 0.45f});
        }
    };
    // Inside this test the name hides the fixture's Step().
    struct Step {
        const char* what;
        void (*write)(Tree&);
    };
    // The steps build on each other: the same two trees go through all of them, each step twice,
    // and a later step starts from the pose the earlier ones left.
    const Step steps[] = {
        {"the root moves", [](Tree& t) { t.root->SetPosition({5.1f, 0.2f, -3.3f}); }},
        {"the root moves twice unread", [](Tree& t) {
             // Nothing below the root is read between the two moves, so the second one finds the
             // subtree still waiting for the first.
             t.root->SetPosition({-1.9f, 0, 0.7f});
             t.root->Translate({0.37f, 0, 0.11f}, engine::Space::World);
         }},
        {"the root moves, then the child in the world", [](Tree& t) {
             // The child's local position has to be worked out from the root's new place, not from
             // the pose cached before the move.
             t.root->SetPosition({2.2f, 0, 2.2f});
             t.child->SetPosition({0.5f, 0.5f, -4.25f});
         }},
        {"the root moves, then the child's local position", [](Tree& t) {
             t.root->SetPosition({7.3f, 0, -0.3f});
             t.child->SetLocalPosition({-0.6f, 0, 1.9f});
         }},
        {"the root moves and turns", [](Tree& t) {
             t.root->SetPosition({0.25f, 1, 9.5f});
             t.root->Rotate({0, 13, 0});
         }},
        {"the root moves after its scale went flat", [](Tree& t) {
             t.root->SetLocalScale({1.3f, 0, 2.1f});
             // Called for its effect on the cache, with the value dropped: the pose with the flat
             // y axis is computed here, before the root moves.
             t.grandchild->Position();
             t.root->SetPosition({3.3f, 0.8f, -7.1f});
         }},
    };
    // Bits are compared because == would accept 0.0 for -0.0 and would refuse two identical NaNs.
    auto same = [](const glm::mat4& a, const glm::mat4& b) {
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row)
                if (std::memcmp(&a[column][row], &b[column][row], sizeof(float)) != 0) return false;
        return true;
    };
    Tree moved, whole;
    for (const Step& step : steps) {
        for (int read = 0; read < 2; ++read) {  // once straight after the write, once with the tree read first
            if (read == 1) {
                moved.grandchild->Position();
                whole.grandchild->Position();
            }
            step.write(moved);
            step.write(whole);
            // The scale is written back unchanged, so the pose itself stays the same. Only the
            // second tree gets this write, as it is the reference for the first.
            whole.child->SetLocalScale(whole.child->LocalScale());  // the child's subtree wholly stale
            for (auto [a, b] : {std::pair{moved.child, whole.child}, std::pair{moved.grandchild, whole.grandchild}}) {
                EXPECT_TRUE(same(a->LocalToWorldMatrix(), b->LocalToWorldMatrix())) << step.what << ", " << a->GetSceneObject()->Name();
                EXPECT_TRUE(same(a->WorldToLocalMatrix(), b->WorldToLocalMatrix())) << step.what << ", " << a->GetSceneObject()->Name();
                // Rotation and scale are compared by value without a tolerance, unlike the
                // matrices above, which are compared by their bits.
                EXPECT_EQ(a->Rotation(), b->Rotation()) << step.what;
                EXPECT_EQ(a->LossyScale(), b->LossyScale()) << step.what;
            }
        }
    }
    // The last step left the root's y scale at 0, so position and matrix are checked for agreement
    // on a flattened tree.
    EXPECT_TRUE(Near(moved.grandchild->Position(), moved.grandchild->TransformPoint({0, 0, 0})));
}

// Cached poses against the plain product of the local values up the tree, over seeded moves,
// turns, scales and re-parenting in a forest where only some nodes are read between writes
// (so that parts of it stay stale while what is above them moves again).
TEST_F(Transforms, CachedPosesFollowThePlainProductWhateverWasReadBetweenWrites) {
    std::vector<engine::Transform*> nodes;
    // The seed is fixed and the raw output is used with a remainder, since the standard fixes the
    // sequence of mt19937 but not the results of its distributions.
    std::mt19937 random(23);
    // Gives -1 to 1 in steps of 0.001: a remainder of 0 gives -1, 500 gives -0.5 and 2000 gives 1.
    auto unit = [&] { return static_cast<float>(random() % 2001) / 1000.0f - 1.0f; };
    for (int i = 0; i < 40; ++i) {
        // The first four nodes are roots, which also keeps the remainder from dividing by an empty
        // list. Each later node hangs below an earlier one, so the forest has no loops and its
        // depth varies.
        engine::Transform* parent = i < 4 ? nullptr : nodes[random() % nodes.size()];
        nodes.push_back(Node("n", parent));
        nodes.back()->SetLocalPosition({unit(), 0.0f, 3.0f * unit()});
    }
    // Uses local values alone, so no cached pose can leak into the expected result. Walking
    // upwards, each parent's matrix is multiplied on the left, which ends as root * ... * node,
    // and the last column holds the position. With unturned, unscaled nodes at (1, 0, 0) and (0,
    // 0, 2) that is (1, 0, 2).
    auto plain = [](const engine::Transform* node) {
        glm::mat4 world(1.0f);
        for (; node; node = node->Parent()) {
            glm::mat4 local = glm::translate(glm::mat4(1.0f), node->LocalPosition()) * glm::mat4_cast(node->LocalRotation()) *
                              glm::scale(glm::mat4(1.0f), node->LocalScale());
            world = local * world;
        }
        return glm::vec3(world[3]);
    };
    for (int round = 0; round < 2000; ++round) {
        engine::Transform* node = nodes[random() % nodes.size()];
        // World moves take two of the seven values. The value 6 writes nothing, so such a round
        // consists of reads alone.
        switch (random() % 7) {
            case 0:
            case 1: node->SetPosition(node->Position() + glm::vec3(unit(), 0.0f, unit())); break;
            case 2: node->SetLocalPosition({unit(), 0.1f * unit(), unit()}); break;
            // The factor lies between 0.5 and 1.5 and is the same on all axes, so no scale reaches
            // 0 and world positions can still be turned back into local ones.
            case 3: node->SetLocalScale(glm::vec3(1.0f + 0.5f * unit())); break;
            case 4: node->SetLocalRotation(engine::Euler({0.0f, 90.0f * unit(), 0.0f})); break;
            case 5: {
                engine::Transform* parent = nodes[random() % nodes.size()];
                // Hanging a node below one of its own descendants would close a loop, and the walk
                // in plain would never end. Otherwise the node goes below the new parent or
                // becomes a root, with its world pose kept or not.
                if (!parent->IsChildOf(node)) node->SetParent(random() % 2 ? parent : nullptr, random() % 2 == 0);
                break;
            }
            default: break;
        }
        // A few reads, so that some branches are fresh and others stay stale.
        for (int r = 0; r < 3; ++r) {
            engine::Transform* read = nodes[random() % nodes.size()];
            // The read that freshens a branch is also the check. The tolerance is wider than in
            // Near, as both sides round along chains of many nodes.
            ASSERT_LT(glm::length(read->Position() - plain(read)), 1e-3f) << "round " << round;
        }
    }
    // Ends with every node, including those the random reads left stale.
    for (engine::Transform* node : nodes) EXPECT_LT(glm::length(node->Position() - plain(node)), 1e-3f);
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalValues) {
    struct Case {
        bool worldPositionStays;
        glm::vec3 position, localPosition, lossyScale, childPosition;
    };
    // The new parent stands at (10, 0, 0) with scale 2; the object at (1, 0, 1) has a child at
    // local (1, 0, 0).
    const Case cases[] = {
        {true, {1, 0, 1}, {-4.5f, 0, 0.5f}, {1, 1, 1}, {2, 0, 1}},
        {false, {12, 0, 2}, {1, 0, 1}, {2, 2, 2}, {14, 0, 2}},
    };
    for (const Case& test : cases) {
        auto* parent = Node("parent");
        parent->SetPosition({10, 0, 0});
        parent->SetLocalScale(glm::vec3(2.0f));
        auto* object = Node("object");
        object->SetPosition({1, 0, 1});
        auto* child = Node("child", object);
        child->SetLocalPosition({1, 0, 0});
        // This read caches the child's pose under the old parent chain, so the checks after the
        // re-parenting would notice if it were kept.
        ASSERT_TRUE(Near(child->Position(), {2, 0, 1}));
        // Keeping the world pose gives local x = (1 - 10) / 2 = -4.5 and z = 1 / 2 = 0.5. Keeping
        // the local values gives world x = 10 + 2 * 1 = 12 and z = 2, and the child, 2 further
        // along x, reaches 14.
        object->SetParent(parent, test.worldPositionStays);
        EXPECT_TRUE(Near(object->Position(), test.position)) << test.worldPositionStays;
        EXPECT_TRUE(Near(object->LocalPosition(), test.localPosition)) << test.worldPositionStays;
        EXPECT_TRUE(Near(object->LossyScale(), test.lossyScale)) << test.worldPositionStays;
        EXPECT_TRUE(Near(child->Position(), test.childPosition)) << test.worldPositionStays;

        object->SetParent(nullptr, test.worldPositionStays);
        // Without a parent, local and world are the same. Both cases therefore end at (1, 0, 1):
        // one kept it as the world position, the other as the local one.
        EXPECT_TRUE(Near(object->Position(), test.worldPositionStays ? test.position : test.localPosition));
    }
}

TEST_F(Transforms, AnAxisScaledToZeroFlattensWithoutBreakingWorldWrites) {
    auto* parent = Node("flat");
    parent->SetPosition({0, 5, 0});
    parent->SetLocalScale({1, 0, 1});
    auto* child = Node("child", parent);
    child->SetLocalPosition({1, 3, 2});
    // The child's local height of 3 is multiplied by 0, so its world height is the parent's 5.
    EXPECT_TRUE(Near(child->Position(), {1, 5, 2})) << "the height collapses onto the parent's plane";

    // The flattened axis cannot be reached; the others are, and nothing turns into NaN.
    child->SetPosition({4, 7, -1});
    // Kept for the last check of this test: the local height has no effect while the parent is
    // flat, but it must stay a finite number.
    const glm::vec3 local = child->LocalPosition();
    EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z));
    EXPECT_TRUE(Near(child->Position(), {4, 5, -1}));
    // The height above the parent, 9 - 5, has no local counterpart on an axis scaled to 0 and
    // comes back as 0. The other two axes convert as usual.
    glm::vec3 back = parent->InverseTransformPoint({2, 9, 3});
    EXPECT_TRUE(Near(back, {2, 0, 3}));

    auto* grandchild = Node("grandchild", child);
    // The flat axis is two levels up here. The child stands at (4, 5, -1), so x and z can reach 0
    // while the height stays at 5.
    grandchild->SetPosition({0, 0, 0});
    EXPECT_TRUE(std::isfinite(grandchild->LocalPosition().x));
    EXPECT_TRUE(Near(grandchild->Position(), {0, 5, 0}));

    parent->SetLocalScale({1, 1, 1});
    EXPECT_TRUE(Near(child->Position(), {4, 5 + local.y, -1})) << "scaled back, the kept local height shows";
}

TEST_F(Transforms, ChildrenAndRootsKeepTheirIndexThroughRemovalsAndMoves) {
    auto* parent = Node("parent");
    engine::Transform* kids[] = {Node("a", parent), Node("b", parent), Node("c", parent), Node("d", parent)};
    // Checks that each child reports the position it is found at, and returns the number of
    // children. Calling it therefore tests the indices as well as the count.
    auto indices = [&] {
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
            EXPECT_EQ(parent->GetChild(i)->GetSiblingIndex(), i);
            out.push_back(i);
        }
        return out.size();
    };
    // Leaves a, c, d: c moves from index 2 to 1.
    kids[1]->SetParent(nullptr);
    EXPECT_EQ(indices(), 3u);
    EXPECT_EQ(kids[2]->GetSiblingIndex(), 1u);
    // The order is now d, a, c.
    kids[3]->SetSiblingIndex(0);
    EXPECT_EQ(indices(), 3u);
    EXPECT_EQ(parent->GetChild(0), kids[3]);
    EXPECT_EQ(parent->GetChild(2), kids[2]);
    // A child that comes back goes to the end, not to its old place: d, a, c, b.
    kids[1]->SetParent(parent);
    EXPECT_EQ(kids[1]->GetSiblingIndex(), 3u);
    // The destroyed object leaves its parent's list at once, without a frame, and d, c, b remain.
    engine::DestroyNow(kids[0]->GetSceneObject());
    EXPECT_EQ(indices(), 3u);
    EXPECT_EQ(parent->Find("b"), kids[1]);

    engine::Scene* scene = parent->GetSceneObject()->GetScene();
    // The count before the two new roots is also the index the next root will get, whatever the
    // scene already holds.
    const std::size_t before = scene->RootCount();
    auto* first = Node("first");
    auto* second = Node("second");
    EXPECT_EQ(first->GetSiblingIndex(), before);
    first->SetParent(parent);
    EXPECT_EQ(second->GetSiblingIndex(), before) << "the root after a removed one moves up";
    EXPECT_EQ(scene->RootSceneObjects()[before], second->GetSceneObject());
    second->SetAsFirstSibling();
    EXPECT_EQ(second->GetSiblingIndex(), 0u);
    // The parent was the scene's first root, and the new first one pushes it from 0 to 1.
    EXPECT_EQ(parent->GetSiblingIndex(), 1u);
}

// The scene's roots against a plain list under a long seeded run of removals from anywhere
// (re-parenting, destruction), returns and moves: same order, same indices, same count.
TEST_F(Transforms, RootsFollowAPlainListThroughRemovalsReturnsAndMoves) {
    // The holder is not among the objects picked below, so it stays a root throughout and can take
    // any of them as a child.
    auto* holder = Node("holder");
    engine::Scene* scene = holder->GetSceneObject()->GetScene();
    // A copy of the roots, including the holder, that the test updates by hand with each change.
    // The other list, made, holds the 40 objects in play whether they are roots or not.
    std::vector<engine::SceneObject*> model = scene->RootSceneObjects();
    std::vector<engine::SceneObject*> made;
    for (int i = 0; i < 40; ++i) {
        made.push_back(engine::SceneObject::Create("r" + std::to_string(i)));
        model.push_back(made.back());
    }
    std::mt19937 random(7);
    auto pick = [&](std::size_t size) { return static_cast<std::size_t>(random() % size); };
    // The object has to be in the list, since erasing the end iterator is undefined. Callers check
    // isRoot first.
    auto drop = [&](engine::SceneObject* object) { model.erase(std::find(model.begin(), model.end(), object)); };
    for (int step = 0; step < 600; ++step) {
        engine::SceneObject* object = made[pick(made.size())];
        const bool isRoot = std::find(model.begin(), model.end(), object) != model.end();
        switch (random() % 5) {
            case 0:
            case 1:  // leaves the roots, or comes back as the last one
                if (isRoot) {
                    object->GetTransform()->SetParent(holder);
                    drop(object);
                } else {
                    object->GetTransform()->SetParent(nullptr);
                    model.push_back(object);
                }
                break;
            case 2:
                if (isRoot) {
                    // The index may lie up to one past the current count, to cover requests beyond
                    // the end.
                    const std::size_t to = pick(model.size() + 2);
                    object->GetTransform()->SetSiblingIndex(to);
                    drop(object);
                    // The index counts in the list without the object, so it is removed first and
                    // then inserted. With 10 roots, a request for 11 is cut to the 9 that remain,
                    // which makes the object the last one.
                    model.insert(model.begin() + static_cast<std::ptrdiff_t>(std::min(to, model.size())), object);
                }
                break;
            case 3:
                if (isRoot) {
                    // The index is read only in some steps, so several removals and moves may have
                    // piled up since the last read.
                    const auto at = static_cast<std::size_t>(std::find(model.begin(), model.end(), object) - model.begin());
                    EXPECT_EQ(object->GetTransform()->GetSiblingIndex(), at) << "step " << step;
                }
                break;
            default: {  // destroyed, and a fresh root made in its place
                if (isRoot) drop(object);
                // The slot is looked up while the object still exists. If the object was a child
                // of the holder, the fresh one is still a root, so the number of roots grows by
                // one.
                auto slot = std::find(made.begin(), made.end(), object);
                engine::DestroyNow(object);
                *slot = engine::SceneObject::Create("fresh");
                model.push_back(*slot);
                break;
            }
        }
        // Only the count is compared at each step. The order is compared in full once, after the
        // run.
        ASSERT_EQ(scene->RootCount(), model.size()) << "step " << step;
    }
    // Stops the test on a mismatch, because the loop below takes the positions in the list as the
    // expected indices.
    ASSERT_EQ(scene->RootSceneObjects(), model);
    for (std::size_t i = 0; i < model.size(); ++i) EXPECT_EQ(model[i]->GetTransform()->GetSiblingIndex(), i);
}

// A child that leaves its parent while the parent is being activated does not make the walk
// skip the next child.
struct LeavesOnEnable : engine::Component {
    // While this is null, enabling the component does nothing. The test sets it after adding the
    // component.
    engine::Transform* away = nullptr;
    void OnEnable() override {
        if (away) GetTransform()->SetParent(away);
    }
};

struct CountsEnables : engine::Component {
    int enables = 0;
    void OnEnable() override { ++enables; }
};

TEST_F(Transforms, ActivationReachesEveryChildWhenOneLeavesDuringTheWalk) {
    auto* parent = engine::SceneObject::Create("parent");
    auto* elsewhere = Node("elsewhere");
    auto* leaving = engine::SceneObject::Create("leaving");
    // This child is attached first, so it has index 0 and the staying one has 1. When it leaves
    // during the walk, the other slides to 0, and a walk that simply went on to index 1 would miss
    // it.
    leaving->GetTransform()->SetParent(parent->GetTransform());
    auto* staying = engine::SceneObject::Create("staying");
    staying->GetTransform()->SetParent(parent->GetTransform());
    // The parent is switched off before the components are added, so their OnEnable waits for the
    // activation below. By then the target is set, and the counter starts from 0.
    parent->SetActive(false);
    leaving->AddComponent<LeavesOnEnable>()->away = elsewhere;
    auto* counter = staying->AddComponent<CountsEnables>();

    parent->SetActive(true);
    EXPECT_EQ(leaving->GetTransform()->Parent(), elsewhere);
    // Exactly one: 0 would mean the walk skipped this child, and 2 that it was enabled twice.
    EXPECT_EQ(counter->enables, 1);
    EXPECT_TRUE(staying->ActiveInHierarchy());
}

}  // namespace
