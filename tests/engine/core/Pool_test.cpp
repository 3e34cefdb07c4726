// The pool store: last in, first out, its size limit, the order of its four actions, and the
// counts, with plain values and with scene objects.
#include "engine/core/Pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "tests/support/HeadlessWorld.h"

namespace engine {
namespace {

// Numbers the made objects and writes every action down.
struct Recorder {
    // Serves as both counter and value: object n is the nth one made, so the numbers in the log
    // identify objects.
    int made = 0;
    std::vector<std::string> log;

    // The actions capture this, so the recorder must stay in place and outlive the pool; the tests
    // declare it first for that reason.
    Pool<int> MakePool(int maxSize) {
        return Pool<int>([this] { log.push_back("make " + std::to_string(++made)); return made; },
                         [this](int& v) { log.push_back("take " + std::to_string(v)); },
                         [this](int& v) { log.push_back("release " + std::to_string(v)); },
                         [this](int& v) { log.push_back("destroy " + std::to_string(v)); }, maxSize);
    }
};

TEST(Pool, HandsOutTheLastReturnedObjectFirstAndMakesOnlyWhenEmpty) {
    Recorder recorder;
    Pool<int> pool = recorder.MakePool(10);
    const int a = pool.Get();
    const int b = pool.Get();
    const int c = pool.Get();
    EXPECT_EQ(recorder.made, 3);
    // Returned as 2, 1, 3, an order that differs from the making order, so that the reversed
    // hand-out 3, 1, 2 can come from the return order alone.
    pool.Release(b);
    pool.Release(a);
    pool.Release(c);
    EXPECT_EQ(pool.Get(), c);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), 4);  // empty again: a new one
    // A new object is made and then taken; a reused one is just taken.
    const std::vector<std::string> expected = {"make 1",    "take 1",    "make 2",    "take 2", "make 3",
                                               "take 3",    "release 2", "release 1", "release 3", "take 3",
                                               "take 1",    "take 2",    "make 4",    "take 4"};
    EXPECT_EQ(recorder.log, expected);
}

TEST(Pool, KeepsAtMostItsLimitAndDestroysTheSurplusAfterItsRelease) {
    Recorder recorder;
    Pool<int> pool = recorder.MakePool(10);
    std::vector<int> out;
    // The limit bounds the idle store, not the number handed out, so an eleventh Get succeeds with
    // a limit of ten.
    for (int i = 0; i < 11; ++i) out.push_back(pool.Get());
    EXPECT_EQ(pool.CountAll(), 11);
    EXPECT_EQ(pool.CountActive(), 11);
    for (int v : out) pool.Release(v);
    EXPECT_EQ(pool.CountInactive(), 10);
    // Eleven were made and one destroyed; a destroyed object leaves the total.
    EXPECT_EQ(pool.CountAll(), 10);
    // The eleventh came back into a full store: released, then destroyed.
    ASSERT_GE(recorder.log.size(), 2u);
    EXPECT_EQ(recorder.log[recorder.log.size() - 2], "release 11");
    EXPECT_EQ(recorder.log.back(), "destroy 11");
    EXPECT_EQ(pool.Get(), 10) << "the tenth returned object is on top";
    // Ten remain in the total and nine are idle, which leaves one active.
    EXPECT_EQ(pool.CountActive(), 1);
}

TEST(Pool, RefusesALimitBelowOneAndAMissingMakeAction) {
    for (int limit : {0, -1}) {
        EXPECT_THROW(Pool<int>([] { return 1; }, nullptr, nullptr, nullptr, limit), std::invalid_argument) << limit;
    }
    // The limit is left to its default here, so the missing make action is the sole reason to
    // throw.
    EXPECT_THROW(Pool<int>(nullptr, nullptr, nullptr, nullptr), std::invalid_argument);
    Pool<int> plain([] { return 5; }, nullptr, nullptr, nullptr, 1);  // empty actions do nothing
    plain.Release(plain.Get());
    // The one place is held by the 5 returned above. Had 7 been kept, the next Get would return
    // it.
    plain.Release(7);  // full: gone
    EXPECT_EQ(plain.Get(), 5);
}

TEST(Pool, ClearDestroysTheIdleObjectsAndKeepsHandedOutOnesCounted) {
    Recorder recorder;
    Pool<int> pool = recorder.MakePool(4);
    const int a = pool.Get();
    const int b = pool.Get();
    // Left out on purpose, so that Clear has a handed-out object it must go on counting.
    pool.Get();
    pool.Release(a);
    pool.Release(b);
    recorder.log.clear();
    pool.Clear();
    // Idle objects are destroyed in the order they came back, the opposite of the order in which
    // Get would hand them out.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"destroy 1", "destroy 2"}));
    EXPECT_EQ(pool.CountInactive(), 0);
    EXPECT_EQ(pool.CountAll(), 1);
    // The store is empty, so a new object is made; numbering continues after 3.
    EXPECT_EQ(pool.Get(), 4);
}

TEST(Pool, AMakeThatGivesNothingIsNotTakenOrCounted) {
    int takes = 0;
    // An empty pointer from make is passed straight to the caller, without the take action and
    // without entering the counts.
    Pool<std::shared_ptr<int>> pool([] { return std::shared_ptr<int>(); }, [&](auto&) { ++takes; }, nullptr, nullptr);
    EXPECT_EQ(pool.Get(), nullptr);
    EXPECT_EQ(takes, 0);
    EXPECT_EQ(pool.CountAll(), 0);
}

// GoogleTest does not let TEST and TEST_F share a suite name, so the tests that need a world get a
// fixture of their own.
class PoolOfSceneObjects : public testsupport::HeadlessWorld {};

TEST_F(PoolOfSceneObjects, ReusesObjectsThroughSafeHandlesAndDestroysTheSurplus) {
    SceneObject* templateObject = SceneObject::Create("Shot");
    SceneObject* home = SceneObject::Create("ShotPool");
    Pool<Ref<SceneObject>> pool(
        [&] {
            // Copies start parked under home and inactive, the same state in which the release
            // action leaves them.
            SceneObject* copy = Clone(templateObject, home->GetTransform());
            copy->SetActive(false);
            return Ref<SceneObject>(copy);
        },
        [](Ref<SceneObject>& object) { object->GetTransform()->SetParent(nullptr); },
        [&](Ref<SceneObject>& object) {
            object->SetActive(false);
            object->GetTransform()->SetParent(home->GetTransform());
        },
        [](Ref<SceneObject>& object) { Destroy(object.Get()); }, 1);
    Ref<SceneObject> first = pool.Get();
    Ref<SceneObject> second = pool.Get();
    // The take action just detaches the object; activating it is left to the caller.
    first->SetActive(true);
    EXPECT_EQ(first->GetTransform()->Parent(), nullptr);
    pool.Release(first);
    pool.Release(second);  // no room: destroyed at the end of the frame
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform()->Parent(), home->GetTransform());
    // Destruction waits for the end of the frame, after which the handle to the surplus object
    // reads as empty.
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(pool.Get(), first);
}

TEST(Pool, PrefillRaisesTheLimitAndMakesIdleObjectsThatTheNextPeakTakesWithoutMaking) {
    Recorder recorder;
    Pool<int> pool = recorder.MakePool(2);
    const int out = pool.Get();
    pool.Prefill(4);  // one out already: four made idle besides it
    EXPECT_EQ(pool.MaxSize(), 4);
    EXPECT_EQ(pool.CountInactive(), 4);
    EXPECT_EQ(pool.CountAll(), 5);
    // Prefilled objects pass through release but not take, so they lie in the store in the same
    // state as returned ones.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"make 1", "take 1", "make 2", "release 2", "make 3", "release 3",
                                                      "make 4", "release 4", "make 5", "release 5"}));
    pool.Prefill(1);  // never lowers the limit nor drops idle objects
    EXPECT_EQ(pool.MaxSize(), 4);
    EXPECT_EQ(pool.CountInactive(), 4);

    std::vector<int> peak = {out};
    // The store gives 5, 4, 3, 2, so peak holds 1, 5, 4, 3, 2. Returned in that order, the first
    // four fill the store and 2 is the one destroyed.
    for (int i = 0; i < 4; ++i) peak.push_back(pool.Get());
    EXPECT_EQ(recorder.made, 5) << "the peak takes the prefilled objects";
    for (int v : peak) pool.Release(v);
    EXPECT_EQ(pool.CountInactive(), 4) << "the raised limit keeps four";
    EXPECT_EQ(recorder.log.back(), "destroy 2");
}

}  // namespace
}  // namespace engine
