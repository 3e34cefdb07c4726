// Finding components, copying object trees, delayed calls and messages by name, and the
// transform's conversions.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Exercises the object model in a headless world: component searches, cloning, calls by name and
// transform maths. The small components declared here are the test subjects; they carry an
// interface, handles, registered methods or a member that cannot be copied, so that a search or
// copy has something particular to get right. Tests build trees with Child, advance frames with
// Step where work is deferred, and open a LogCapture before the calls whose errors they read.
struct IDamageable {
    virtual ~IDamageable() = default;
    virtual int Health() const = 0;
};

// IDamageable stands beside Component rather than above or below it, so a search by the interface
// has to cross from one base to the other.
struct Enemy : engine::Component, IDamageable {
    int health = 10;
    int Health() const override { return health; }
};

// Its fields cover the cases a copy has to handle: a plain value, an owning container, and handles
// to a component and to a transform.
struct Turret : engine::Component {
    int level = 1;
    std::vector<int> stats;
    engine::Ref<Enemy> target;                 // may point inside or outside the copied tree
    engine::Ref<engine::Transform> muzzle;
    // Copied along with the other fields, so a copy starts from the original's count instead of
    // zero.
    int awakes = 0;
    void OnWake() override { ++awakes; }
};

struct Listener : engine::Component {
    int hits = 0;
    int lastValue = 0;
    void OnHit() { ++hits; }
    void TakeValue(int value) { lastValue = value; }
    // The strings given here are the names that delayed calls and messages use; a method left out
    // cannot be reached by name.
    static void RegisterMethods(engine::MethodTable& table) {
        table.Add("OnHit", &Listener::OnHit);
        table.Add("TakeValue", &Listener::TakeValue);
    }
};

// The unique_ptr removes the implicit copy constructor, which makes this the component that Clone
// has to leave out.
struct NotCopyable : engine::Component {
    std::unique_ptr<int> data = std::make_unique<int>(1);
};

using Objects = testsupport::HeadlessWorld;

// Passing false keeps the new child's local values, so it is placed relative to the parent instead
// of holding its world pose.
engine::SceneObject* Child(engine::SceneObject* parent, const char* name) {
    auto* child = engine::SceneObject::Create(name);
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    return child;
}

TEST_F(Objects, FindsComponentsByTypeAndInterfaceAcrossTheTree) {
    auto* root = engine::SceneObject::Create("root");
    auto* a = Child(root, "a");
    auto* b = Child(root, "b");
    auto* deep = Child(a, "deep");
    auto* first = deep->AddComponent<Enemy>();
    auto* second = b->AddComponent<Enemy>();
    // The first Enemy sits two levels down and the second one level down, so a breadth-first
    // search would return the second.
    EXPECT_EQ(root->ComponentInChildren<Enemy>(), first) << "depth first";
    EXPECT_EQ(root->ComponentsInChildren<IDamageable>().size(), 2u);
    // The upward search begins at the object itself, hence deep's own transform and not that of a.
    EXPECT_EQ(deep->ComponentInParents<engine::Transform>(), deep->GetTransform());
    // The path is relative to root and leaves out root's own name.
    EXPECT_EQ(root->GetTransform()->Find("a/deep"), deep->GetTransform());

    // Switching off a also hides deep, which was not switched off itself; passing true brings such
    // objects back into a search.
    a->SetActive(false);
    EXPECT_EQ(root->ComponentInChildren<Enemy>(), second);
    EXPECT_EQ(root->ComponentInChildren<Enemy>(true), first);
    EXPECT_EQ(engine::FindAllOf<Enemy>().size(), 1u);
    EXPECT_EQ(engine::FindAllOf<Enemy>(true).size(), 2u);
    EXPECT_EQ(engine::FindAnyOf<IDamageable>(), second);

    // The handle is built from a bare interface pointer, yet it must still notice that the object
    // behind it has been destroyed.
    engine::Ref<IDamageable> byInterface(static_cast<IDamageable*>(second));
    EXPECT_EQ(byInterface->Health(), 10);
    engine::Destroy(b);
    Step();
    EXPECT_FALSE(byInterface);
}

TEST_F(Objects, InstantiateCopiesTheTreeAndRedirectsInnerHandles) {
    // Kept out of the cloned tree, to show later that a handle pointing here is left alone.
    auto* outside = engine::SceneObject::Create("outside")->AddComponent<Enemy>();
    auto* original = engine::SceneObject::Create("Turret");
    original->SetTag("Tower");
    original->SetLayer(8);
    original->GetTransform()->SetPosition({1, 2, 3});
    auto* barrel = Child(original, "barrel");
    auto* inner = barrel->AddComponent<Enemy>();
    inner->health = 77;
    auto* turret = original->AddComponent<Turret>();
    turret->level = 3;
    turret->stats = {1, 2, 3};
    turret->target = inner;
    turret->muzzle = barrel->GetTransform();
    original->SetActive(false);  // a template stays inactive

    auto* parent = engine::SceneObject::Create("board");
    auto* copy = engine::Clone(original, parent->GetTransform());
    // The copy is made from an inactive template, so it is switched on before the wake count is
    // read and before a search that skips inactive objects.
    copy->SetActive(true);
    auto* copiedTurret = copy->GetComponent<Turret>();
    ASSERT_NE(copiedTurret, nullptr);
    EXPECT_NE(copiedTurret, turret);
    EXPECT_EQ(copy->Name(), "Turret(Clone)");
    EXPECT_EQ(copy->Tag(), "Tower");
    EXPECT_EQ(copy->Layer(), 8);
    EXPECT_EQ(copy->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(copiedTurret->level, 3);
    EXPECT_EQ(copiedTurret->stats, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(copiedTurret->awakes, turret->awakes + 1) << "field copied, then the copy wakes once";
    Enemy* copiedInner = copy->ComponentInChildren<Enemy>();
    ASSERT_NE(copiedInner, nullptr);
    EXPECT_EQ(copiedInner->health, 77);
    EXPECT_EQ(copiedTurret->target.Get(), copiedInner) << "handle into the tree points at the copy";
    EXPECT_EQ(copiedTurret->muzzle.Get(), copiedInner->GetTransform());

    turret->target = outside;
    // Cloning through a component hands back the matching component of the copy, so its handles
    // can be read directly.
    auto* second = engine::Clone(turret, nullptr);
    EXPECT_EQ(second->target.Get(), outside) << "handles out of the tree stay";
    EXPECT_EQ(second->GetTransform()->Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(turret->target.Get(), outside) << "the original is untouched";

    testsupport::LogCapture capture;
    original->AddComponent<NotCopyable>();
    auto* third = engine::Clone(original);
    // One component that cannot be copied does not fail the whole clone: the object still arrives,
    // without it.
    EXPECT_EQ(third->GetComponent<NotCopyable>(), nullptr);
    EXPECT_TRUE(capture.Contains(engine::ConsoleLevel::Error, "cannot be copied"));
}

TEST_F(Objects, DelayedCallsByName) {
    auto* listener = engine::SceneObject::Create("l")->AddComponent<Listener>();
    listener->CallLater("OnHit", 0.1f);
    EXPECT_TRUE(listener->IsCallPending("OnHit"));
    // Five steps reach 0.05 s, short of the 0.1 s delay. Six more reach 0.11 s, one frame beyond
    // it, so float rounding in the sum cannot decide the result.
    Step(5, 0.01f);
    EXPECT_EQ(listener->hits, 0);
    Step(6, 0.01f);
    EXPECT_EQ(listener->hits, 1);
    // Without a name the question covers any pending call; a single call is gone from the list
    // once it has run.
    EXPECT_FALSE(listener->IsCallPending());

    // With no initial delay the first hit comes on the next frame. Thirty frames of 0.01 s then
    // cover three intervals, taking hits from 2 to 5.
    listener->CallRepeating("OnHit", 0.0f, 0.1f);
    Step(1, 0.01f);
    EXPECT_EQ(listener->hits, 2);
    Step(30, 0.01f);
    EXPECT_EQ(listener->hits, 5);
    listener->CancelCall("OnHit");
    // Another 0.3 s would have added three hits had the cancel not worked.
    Step(30, 0.01f);
    EXPECT_EQ(listener->hits, 5);

    testsupport::LogCapture capture;
    listener->CallLater("Missing", 0.0f);
    Step();
    EXPECT_TRUE(capture.Contains(engine::ConsoleLevel::Error, "Listener.Missing"));
}

TEST_F(Objects, MessagesReachRegisteredMethodsOfTheObjectOrItsTree) {
    auto* root = engine::SceneObject::Create("root");
    auto* own = root->AddComponent<Listener>();
    auto* below = Child(root, "c")->AddComponent<Listener>();
    // The plain call stops at root's own components; the tree form below also reaches the child.
    root->CallByName("OnHit");
    EXPECT_EQ(own->hits, 1);
    EXPECT_EQ(below->hits, 0);
    root->CallByNameInTree("TakeValue", 7);
    EXPECT_EQ(own->lastValue, 7);
    EXPECT_EQ(below->lastValue, 7);

    testsupport::LogCapture capture;
    root->CallByName("Nobody");
    EXPECT_TRUE(capture.Contains(engine::ConsoleLevel::Error, "has no receiver"));
    root->CallByName("Nobody", engine::CallByNameOptions::DontRequireReceiver);
    // TakeValue expects an int, so the string must leave lastValue at 7.
    root->CallByName("TakeValue", std::string("wrong type"));
    EXPECT_EQ(own->lastValue, 7);
    // Three calls leave two entries: the missing receiver and the wrong argument type. The call
    // with DontRequireReceiver stays silent.
    EXPECT_EQ(capture.Entries().size(), 2u);
}

TEST_F(Objects, TransformConversionsAndRotations) {
    auto* parent = engine::SceneObject::Create("p");
    auto* child = Child(parent, "c");
    auto* p = parent->GetTransform();
    auto* c = child->GetTransform();
    p->SetPosition({10, 0, 0});
    p->SetLocalScale({2, 2, 2});
    p->Rotate(glm::vec3(0, 1, 0), 90.0f, engine::Space::World);
    c->SetLocalPosition({1, 0, 0});

    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-4f; };
    // Local +x of a parent turned 90 degrees about y points to world -z, scaled by 2.
    EXPECT_TRUE(near(c->Position(), {10, 0, -2}));
    // Undoing the steps in reverse: (10, 0, -2) less the position gives (0, 0, -2), turning back
    // gives (2, 0, 0), and halving gives (1, 0, 0).
    EXPECT_TRUE(near(p->InverseTransformPoint(c->Position()), {1, 0, 0}));
    EXPECT_TRUE(near(c->LossyScale(), {2, 2, 2}));
    // Forward is local +z, which a 90 degree turn about y carries to world +x.
    EXPECT_TRUE(near(p->Forward(), {1, 0, 0}));
    EXPECT_TRUE(near(p->EulerAngles(), {0, 90, 0}));

    c->SetParent(nullptr, true);  // world pose kept
    EXPECT_TRUE(near(c->Position(), {10, 0, -2}));
    EXPECT_TRUE(near(c->LossyScale(), {2, 2, 2}));
    c->SetParent(p, false);       // local values kept
    // Detaching had turned the world position into the local one; reattaching with false keeps
    // those numbers and reads them relative to p.
    EXPECT_TRUE(near(c->LocalPosition(), {10, 0, -2}));

    c->SetParent(nullptr, true);
    // glm::quat takes w first, so this is the identity rotation.
    c->SetRotation(glm::quat(1, 0, 0, 0));
    c->Rotate(glm::vec3(90, 0, 0), engine::Space::Self);
    c->Rotate(glm::vec3(0, 90, 0), engine::Space::Self);  // about its own (tilted) y
    // The first turn takes up from +y to +z. Turning about its own y then leaves up where it is,
    // while the world y turn below swings it on to +x.
    EXPECT_TRUE(near(c->Up(), {0, 0, 1}));
    c->SetRotation(glm::quat(1, 0, 0, 0));
    c->Rotate(glm::vec3(90, 0, 0), engine::Space::Self);
    c->Rotate(glm::vec3(0, 90, 0), engine::Space::World);
    EXPECT_TRUE(near(c->Up(), {1, 0, 0}));
    // LookAt takes a point, not a direction, so the offset is added to the current position.
    c->LookAt(c->Position() + glm::vec3(0, 0, -5));
    EXPECT_TRUE(near(c->Forward(), {0, 0, -1}));

    testsupport::LogCapture capture;
    p->SetParent(c);  // c is not below p now, fine
    c->SetParent(p);  // would make a cycle
    EXPECT_TRUE(capture.Contains(engine::ConsoleLevel::Error, "descendant"));
}

TEST_F(Objects, LayersAndMasks) {
    engine::LayerMask::SetLayerName(6, "Enemy");
    engine::LayerMask::SetLayerName(8, "Cell");
    EXPECT_EQ(engine::LayerMask::NameToLayer("Enemy"), 6);
    EXPECT_EQ(engine::LayerMask::NameToLayer("Nope"), -1);
    // A mask has one bit per layer: 1 << 6 is 64 and 1 << 8 is 256. The unknown name adds no bit,
    // although its lookup gives -1.
    EXPECT_EQ(engine::LayerMask::GetMask({"Enemy", "Cell", "Nope"}), 64u + 256u);
    EXPECT_EQ(engine::LayerMask::LayerToName(5), "UI");
    EXPECT_TRUE(engine::LayerMask::Contains(256u, 8));
}

}  // namespace

namespace {

struct WideTransform : engine::Transform {
    float width = 0;
};

TEST_F(Objects, AnObjectCanCarryADerivedTransformThatCopiesKeep) {
    auto* object = engine::SceneObject::CreateWithTransform<WideTransform>("panel");
    auto* wide = dynamic_cast<WideTransform*>(object->GetTransform());
    ASSERT_NE(wide, nullptr);
    wide->width = 40;
    // The transform is itself a component, so a lookup by the derived type finds the same
    // instance.
    EXPECT_EQ(object->GetComponent<WideTransform>(), wide);
    auto* copy = engine::Clone(object);
    // This cast gives null if the clone was built with a plain Transform, which would also lose
    // width.
    auto* copied = dynamic_cast<WideTransform*>(copy->GetTransform());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->width, 40);
}

}  // namespace
