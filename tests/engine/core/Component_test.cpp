// Component plumbing: lookup by type through the type numbers (the same answers as a cast, asked
// once or many times), and delayed calls kept per component: what deactivation, disabling and
// destruction do to them, and cancelling inside the pass that fires them.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "tests/support/HeadlessWorld.h"

namespace {

struct ITargetable {
    virtual ~ITargetable() = default;
    virtual int Priority() const = 0;
};
struct IStunnable {
    virtual ~IStunnable() = default;
    virtual void Stun() = 0;
};
struct Unit : engine::Component {};
struct Walker : Unit, ITargetable {
    int Priority() const override { return 1; }
};
// Has two interface bases beside Unit, so the same component must be found under either one, at
// the address of that base.
struct Flyer : Unit, ITargetable, IStunnable {
    int stuns = 0;
    int Priority() const override { return 2; }
    void Stun() override { ++stuns; }
};
struct Tower : engine::Component {};

using Components = testsupport::HeadlessWorld;

TEST_F(Components, LookupByTypeGivesWhatACastGivesOnFirstAndLaterAsks) {
    auto* walkerObject = engine::SceneObject::Create("walker");
    auto* walker = walkerObject->AddComponent<Walker>();
    auto* flyerObject = engine::SceneObject::Create("flyer");
    auto* tower = flyerObject->AddComponent<Tower>();
    auto* flyer = flyerObject->AddComponent<Flyer>();
    for (int ask = 0; ask < 2; ++ask) {  // the second round answers from what the first learnt
        EXPECT_EQ(walkerObject->GetComponent<Walker>(), walker);
        EXPECT_EQ(walkerObject->GetComponent<Unit>(), walker);
        // The transform comes with the object and stands before the added components, so asking
        // for the common base finds it and not walker.
        EXPECT_EQ(walkerObject->GetComponent<engine::Component>(), walkerObject->GetTransform());
        // ITargetable is a second base of Walker, so the expected pointer needs this cast; the
        // interface part need not share the component's address.
        EXPECT_EQ(walkerObject->GetComponent<ITargetable>(), static_cast<ITargetable*>(walker));
        EXPECT_EQ(walkerObject->GetComponent<IStunnable>(), nullptr);
        EXPECT_EQ(walkerObject->GetComponent<Flyer>(), nullptr);
        EXPECT_EQ(walkerObject->GetComponent<Tower>(), nullptr);

        // Tower was added before Flyer but is no Unit, so the search has to pass over it.
        EXPECT_EQ(flyerObject->GetComponent<Unit>(), flyer);
        EXPECT_EQ(flyerObject->GetComponent<Walker>(), nullptr) << "a sibling class is not a match";
        EXPECT_EQ(flyerObject->GetComponent<IStunnable>(), static_cast<IStunnable*>(flyer));
        EXPECT_EQ(flyerObject->GetComponent<ITargetable>()->Priority(), 2);
        EXPECT_EQ(flyerObject->GetComponent<Tower>(), tower);
        EXPECT_EQ(flyerObject->GetComponents<Unit>().size(), 1u);
        // The transform, Tower and Flyer make three.
        EXPECT_EQ(flyerObject->GetComponents<engine::Component>().size(), 3u);
    }
    flyerObject->GetComponent<IStunnable>()->Stun();
    EXPECT_EQ(flyer->stuns, 1);
    walkerObject->GetTransform()->SetParent(flyerObject->GetTransform());
    // The search includes the object it starts from: Flyer on the parent and Walker on the child
    // give 2.
    EXPECT_EQ(flyerObject->ComponentsInChildren<ITargetable>().size(), 2u);
    EXPECT_EQ(walkerObject->ComponentInParents<IStunnable>(), static_cast<IStunnable*>(flyer));
    EXPECT_EQ(engine::FindAllOf<Unit>().size(), 2u);
}

struct Timed : engine::Component {
    int fired = 0;
    Timed* cancels = nullptr;  // cancels that one's pending "Fire" when it fires
    bool cancelOnDisable = false;
    void Fire() {
        ++fired;
        // Cancelling by name leaves the other component's calls under different names pending.
        if (cancels) cancels->CancelCall("Fire");
    }
    void Other() {}
    void OnDisable() override {
        // Without a name this drops all pending calls of the component, repeating ones included.
        if (cancelOnDisable) CancelCall();
    }
    static void RegisterMethods(engine::MethodTable& table) {
        table.Add("Fire", &Timed::Fire);
        table.Add("Other", &Timed::Other);
    }
};

TEST_F(Components, PendingDelayedCallsOutliveDeactivationAndDisablingButNotDestruction) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(Timed&);
        int fired;
    };
    const Case cases[] = {
        {"the object is deactivated", [](Timed& t) { t.GetSceneObject()->SetActive(false); }, 1},
        {"its parent is deactivated", [](Timed& t) { t.GetTransform()->Parent()->GetSceneObject()->SetActive(false); }, 1},
        {"the component is disabled", [](Timed& t) { t.SetEnabled(false); }, 1},
        {"deactivated and activated again", [](Timed& t) {
             t.GetSceneObject()->SetActive(false);
             t.GetSceneObject()->SetActive(true);
         }, 1},
        {"the component is destroyed", [](Timed& t) { engine::Destroy(&t); }, 0},
        {"the object is destroyed", [](Timed& t) { engine::Destroy(t.GetSceneObject()); }, 0},
    };
    for (const Case& test : cases) {
        auto* holder = engine::SceneObject::Create("holder");
        auto* object = engine::SceneObject::Create("timed");
        object->GetTransform()->SetParent(holder->GetTransform());
        auto* timed = object->AddComponent<Timed>();
        // The raw pointer dangles once the component is destroyed, so later reads go through this
        // handle.
        engine::Ref<Timed> alive(timed);
        timed->CallLater("Fire", 0.05f);
        test.change(*timed);
        // Destroying an object waits for the end of the frame, so its component can still be
        // reached here and its call is still pending.
        if (alive) {
            EXPECT_TRUE(timed->IsCallPending("Fire")) << test.what;
        }
        Step(10, 0.01f);
        // The surviving cases fire once at about 0.05 s of the 0.1 s stepped. A destroyed
        // component has no counter left to read, so it counts as 0.
        EXPECT_EQ(alive ? alive->fired : 0, test.fired) << test.what;
        if (alive) {
            EXPECT_FALSE(alive->IsCallPending()) << test.what;
        }
        // Takes the child along, and the following step ends the frame, so the next case starts
        // without leftovers.
        engine::Destroy(holder);
        Step();
    }
}

TEST_F(Components, APooledObjectThatCancelsWhenDisabledCarriesNoCallIntoItsNextUse) {
    auto* timed = engine::SceneObject::Create("projectile")->AddComponent<Timed>();
    timed->cancelOnDisable = true;
    timed->CallRepeating("Fire", 0.05f, 0.05f);
    timed->CallLater("Other", 0.05f);
    // Deactivation runs OnDisable at once, so the calls are gone before any frame is stepped. The
    // flag must already be set by then.
    timed->GetSceneObject()->SetActive(false);  // handed back to its pool
    EXPECT_FALSE(timed->IsCallPending());
    timed->GetSceneObject()->SetActive(true);  // taken again
    // 0.2 s would cover several 0.05 s periods, so a surviving repeating call would show in the
    // count.
    Step(20, 0.01f);
    EXPECT_EQ(timed->fired, 0);
}

TEST_F(Components, DelayedCallsAreEachComponentsOwnAndCanBeCancelledWhileTheyFire) {
    auto* first = engine::SceneObject::Create("first")->AddComponent<Timed>();
    auto* second = engine::SceneObject::Create("second")->AddComponent<Timed>();
    first->CallLater("Fire", 0.05f);
    second->CallLater("Fire", 0.05f);
    second->CallLater("Other", 0.05f);
    first->CancelCall("Other");
    // A name absent from the method table is accepted here and simply matches nothing.
    first->CancelCall("NeverNamed");
    EXPECT_TRUE(first->IsCallPending("Fire"));
    EXPECT_FALSE(first->IsCallPending("Other"));
    EXPECT_FALSE(first->IsCallPending("NeverNamed"));
    EXPECT_TRUE(second->IsCallPending("Other"));
    second->CancelCall("Fire");
    EXPECT_FALSE(second->IsCallPending("Fire"));
    EXPECT_TRUE(second->IsCallPending());
    EXPECT_TRUE(first->IsCallPending("Fire")) << "cancelling one component's call leaves another's";

    // Due in the same frame, scheduled first: it cancels the other's before that one fires.
    second->CallLater("Fire", 0.05f);
    first->cancels = second;
    Step(10, 0.01f);
    // The counter runs on through the rest of the test, which is why the last check adds this 1 to
    // its own firings.
    EXPECT_EQ(first->fired, 1);
    EXPECT_EQ(second->fired, 0);
    EXPECT_FALSE(second->IsCallPending("Fire"));

    // A repeating call cancelled and scheduled again runs once per period, not twice.
    first->cancels = nullptr;
    first->CallRepeating("Fire", 0.1f, 0.1f);
    first->CancelCall("Fire");
    first->CallRepeating("Fire", 0.1f, 0.1f);
    // 0.35 s covers the firings at 0.1, 0.2 and 0.3 s and ends midway to the next, so rounding in
    // the frame sums cannot change the count. A leftover first schedule would add three more.
    Step(35, 0.01f);
    EXPECT_EQ(first->fired, 1 + 3);
}

}  // namespace
