// Pools: last in first out with a size limit, the common take and release steps before the
// hooks, a second return that does nothing, objects of a lost pool, and what a returned object
// keeps of its routines and delayed calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/json/Json.h"
#include "engine/templates/SceneTemplate.h"
#include "src/match/Pooling/SerializedPool.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::SceneObject;

// A pooled shot that can schedule its own return and run a routine while in play.
class Shot : public PoolObject {
public:
    int expired = 0;
    int routineSteps = 0;

    static void RegisterMethods(engine::MethodTable& table) { table.Add("Expire", &Shot::Expire); }
    void Expire() {
        ++expired;
        ReturnToPool();
    }
    engine::Routine Tick() {
        for (;;) {
            ++routineSteps;
            co_await engine::Wait::NextFrame{};
        }
    }
};

// What a hook saw of its object when it ran.
struct Seen {
    std::string hook;
    bool active;
    bool inUse;
    engine::Transform* parent;
};

class RecordingPool : public SerializedPool {
public:
    std::vector<Seen> seen;
    int created = 0;

    void SetLimit(int limit) { _maxPoolSize = limit; }
    void SetInitOnCreate(bool init) { _initOnCreate = init; }

protected:
    PoolObject* OnCreateObject(PoolObject* obj) override {
        ++created;
        return obj;
    }
    void OnTakeFromPool(PoolObject* obj) override { Record("take", obj); }
    void OnReturnedToPool(PoolObject* obj) override { Record("return", obj); }
    void OnDestroyPoolObject(PoolObject* obj) override { Record("destroy", obj); }

private:
    void Record(std::string hook, PoolObject* obj) {
        seen.push_back({std::move(hook), obj->GetSceneObject()->ActiveSelf(), obj->IsInUse(),
                        obj->GetTransform()->Parent()});
    }
};

class ObjectPoolTest : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        prototype = SceneObject::Create("shot")->AddComponent<Shot>();
        prototype->GetSceneObject()->SetActive(false);
        pool = MakePool(10);
    }

    RecordingPool* MakePool(int limit, bool initOnCreate = true) {
        // Inactive while the fields are set, as a template builds it, so that OnWake sees them.
        SceneObject* node = SceneObject::Create("pool");
        node->SetActive(false);
        auto* made = node->AddComponent<RecordingPool>();
        made->SetLimit(limit);
        made->SetInitOnCreate(initOnCreate);
        made->SetTemplate(PoolTemplate{nullptr, prototype});
        node->SetActive(true);
        return made;
    }

    Shot* Take() { return static_cast<Shot*>(pool->Get()); }

    Shot* prototype = nullptr;
    RecordingPool* pool = nullptr;
};

TEST_F(ObjectPoolTest, TheEleventhReturnIsDestroyedAfterItsHookAndTheTenthComesOutFirst) {
    std::vector<Shot*> shots;
    for (int i = 0; i < 11; ++i) shots.push_back(Take());
    EXPECT_EQ(pool->created, 11);
    for (Shot* shot : shots) shot->ReturnToPool();

    EXPECT_EQ(pool->CountInactive(), 10);
    ASSERT_EQ(pool->seen.size(), 11u + 11u + 1u);
    EXPECT_EQ(pool->seen[21].hook, "return");  // the surplus one went through the return hook
    EXPECT_EQ(pool->seen[22].hook, "destroy");
    engine::Ref<Shot> surplus = shots[10];
    Step();
    EXPECT_FALSE(surplus);

    EXPECT_EQ(Take(), shots[9]);
    EXPECT_EQ(Take(), shots[8]);
    EXPECT_EQ(pool->created, 11);  // reused, not made
}

TEST_F(ObjectPoolTest, TheCommonStepsRunBeforeTheHooks) {
    Shot* shot = Take();
    ASSERT_NE(shot, nullptr);
    const Seen& taken = pool->seen.back();
    EXPECT_EQ(taken.hook, "take");
    EXPECT_FALSE(taken.active);
    EXPECT_TRUE(taken.inUse);
    EXPECT_EQ(taken.parent, nullptr);  // at the scene's top level
    EXPECT_EQ(shot->GetPool(), pool);
    EXPECT_FALSE(shot->GetSceneObject()->ActiveSelf());  // the caller activates it

    shot->GetSceneObject()->SetActive(true);
    shot->ReturnToPool();
    const Seen& returned = pool->seen.back();
    EXPECT_EQ(returned.hook, "return");
    EXPECT_FALSE(returned.active);
    EXPECT_FALSE(returned.inUse);
    EXPECT_EQ(returned.parent, pool->GetTransform());
}

TEST_F(ObjectPoolTest, ASecondReturnOfTheSameObjectDoesNothing) {
    Shot* first = Take();
    Shot* second = Take();
    first->ReturnToPool();
    first->ReturnToPool();
    EXPECT_EQ(pool->CountInactive(), 1);
    EXPECT_EQ(pool->seen.size(), 3u);  // two takes, one return

    // Stored once: the next two takes hand out two different objects.
    second->ReturnToPool();
    EXPECT_EQ(Take(), second);
    EXPECT_EQ(Take(), first);
    EXPECT_EQ(pool->CountInactive(), 0);
}

TEST_F(ObjectPoolTest, AnObjectWhosePoolIsGoneIsDestroyedOnReturn) {
    engine::Ref<Shot> shot = Take();
    engine::Ref<Shot> sameFrame = Take();
    engine::Destroy(pool->GetSceneObject());
    sameFrame->ReturnToPool();  // the pool is still there until the frame ends, but leaving
    Step();
    EXPECT_FALSE(sameFrame);
    shot->ReturnToPool();
    Step();
    EXPECT_FALSE(shot);

    // One no pool made is not in use and is left alone.
    auto* loose = SceneObject::Create("loose")->AddComponent<Shot>();
    loose->ReturnToPool();
    Step();
    EXPECT_NE(loose->GetSceneObject(), nullptr);
    EXPECT_TRUE(loose->GetSceneObject()->ActiveSelf());
}

TEST_F(ObjectPoolTest, AReturnedObjectKeepsNeitherItsRoutinesNorItsDelayedCalls) {
    Shot* shot = Take();
    shot->GetSceneObject()->SetActive(true);
    shot->StartRoutine(shot->Tick());
    shot->CallLater("Expire", 0.5f);
    Step();
    const int steps = shot->routineSteps;
    shot->ReturnToPool();  // before its own expiry

    // Taken again for a new use: the old expiry must not cut the new one short.
    ASSERT_EQ(Take(), shot);
    shot->GetSceneObject()->SetActive(true);
    Step(60);
    EXPECT_EQ(shot->expired, 0);
    EXPECT_TRUE(shot->IsInUse());
    EXPECT_EQ(shot->routineSteps, steps);
}

TEST_F(ObjectPoolTest, AnObjectThatReturnsItselfByADelayedCallGoesBackOnce) {
    Shot* shot = Take();
    shot->GetSceneObject()->SetActive(true);
    shot->CallLater("Expire", 0.1f);
    Step(30);
    EXPECT_EQ(shot->expired, 1);
    EXPECT_FALSE(shot->IsInUse());
    EXPECT_EQ(pool->CountInactive(), 1);
}

TEST_F(ObjectPoolTest, ALimitBelowOneIsRefusedAndThePoolHandsOutNothing) {
    testsupport::LogCapture log;
    RecordingPool* refused = MakePool(0);
    EXPECT_EQ(refused->Pool(), nullptr);
    EXPECT_EQ(refused->Get(), nullptr);
    EXPECT_EQ(refused->created, 0);
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Error, "size limit"));
}

TEST_F(ObjectPoolTest, WithoutInitOnCreateTheStoreIsBuiltOnFirstUse) {
    RecordingPool* lazy = MakePool(3, false);
    EXPECT_EQ(lazy->CountInactive(), 0);
    ASSERT_NE(lazy->Pool(), nullptr);
    EXPECT_EQ(lazy->Pool()->MaxSize(), 3);
}

TEST_F(ObjectPoolTest, WithoutATemplateNothingIsMade) {
    pool->SetTemplate(PoolTemplate{});
    EXPECT_EQ(pool->Get(), nullptr);
    EXPECT_EQ(pool->created, 0);
}

TEST_F(ObjectPoolTest, AnIdleObjectDestroyedFromOutsideIsSkipped) {
    Shot* kept = Take();
    Shot* lost = Take();
    kept->ReturnToPool();
    lost->ReturnToPool();
    engine::DestroyNow(lost->GetSceneObject());
    EXPECT_EQ(Take(), kept);
    EXPECT_NE(Take(), nullptr);  // a new one, since the store is empty again
}

TEST_F(ObjectPoolTest, ATemplateOfDesignDataIsBuiltUnderThePool) {
    engine::SceneTemplate::RegisterType();
    auto tree = engine::SceneTemplate::Read(
        engine::Json::Parse(R"({"Name":"Spark","Components":[{"Type":"PoolObject"}],"Children":[{"Name":"Trail"}]})"),
        "Templates/Spark");
    pool->SetTemplate(PoolTemplate{tree, nullptr});
    PoolObject* spark = pool->Get();
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->GetPool(), pool);
    EXPECT_EQ(spark->GetTransform()->ChildCount(), 1u);
    spark->ReturnToPool();
    EXPECT_EQ(spark->GetTransform()->Parent(), pool->GetTransform());
    EXPECT_EQ(pool->Get(), spark);
}

// Copies set aside wait out of play: the pool makes them its new objects only when a hand-out
// needs one (idle objects first), and only while its template is the one they were built from.
TEST_F(ObjectPoolTest, CopiesSetAsideBecomeTheNextNewObjectsOfTheSameTemplateOnly) {
    engine::SceneTemplate::RegisterType();
    auto spark = engine::SceneTemplate::Read(
        engine::Json::Parse(R"({"Name":"Spark","Components":[{"Type":"PoolObject"}],"Children":[{"Name":"Trail"}]})"),
        "Templates/Spark");
    auto flash = engine::SceneTemplate::Read(engine::Json::Parse(R"({"Name":"Flash","Components":[{"Type":"PoolObject"}]})"),
                                             "Templates/Flash");
    pool->SetTemplate(PoolTemplate{spark, nullptr});
    const std::size_t inScene = engine::FindAllOf<PoolObject>(true).size();
    pool->PrefillAside(2);
    EXPECT_EQ(pool->CountAside(), 2);
    EXPECT_EQ(pool->created, 0);
    EXPECT_EQ(engine::FindAllOf<PoolObject>(true).size(), inScene);

    PoolObject* first = pool->Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pool->CountAside(), 1);
    EXPECT_EQ(pool->created, 1);
    EXPECT_EQ(first->GetPool(), pool);
    EXPECT_EQ(first->GetTransform()->ChildCount(), 1u);
    EXPECT_EQ(engine::FindAllOf<PoolObject>(true).size(), inScene + 1);
    // An idle object goes out before a set-aside one; with one idle, one more set aside is enough.
    first->ReturnToPool();
    pool->PrefillAside(2);
    EXPECT_EQ(pool->CountAside(), 1);
    EXPECT_EQ(pool->Get(), first);
    EXPECT_EQ(pool->CountAside(), 1);

    pool->SetTemplate(PoolTemplate{flash, nullptr});
    PoolObject* other = pool->Get();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetSceneObject()->Name(), "Flash") << "built from the pool's template now";
    EXPECT_EQ(pool->CountAside(), 1);
    pool->PrefillAside(1);
    EXPECT_EQ(pool->CountAside(), 1) << "the old template's copies are dropped for the new one's";
    EXPECT_EQ(pool->Get()->GetSceneObject()->Name(), "Flash");
    EXPECT_EQ(pool->CountAside(), 0);
}

// Ahead of a stretch of play (a wave's start) a pool sets aside copies for what it has met: room
// to rise to half again its busiest moment, and twice what it had to make since last time (a
// use that swings past the limit destroys returns and makes them again). Each case plays out
// hand-outs and returns in rounds, then asks once.
TEST_F(ObjectPoolTest, APoolSetsAsideForHalfAgainItsBusiestMomentOrTwiceWhatItRemade) {
    engine::SceneTemplate::RegisterType();
    auto spark = engine::SceneTemplate::Read(
        engine::Json::Parse(R"({"Name":"Spark","Components":[{"Type":"PoolObject"}]})"), "Templates/Spark");
    struct Case {
        const char* name;
        int limit;
        std::vector<int> rounds;  // objects out at once, all returned after each round
        int prefill;              // made ahead first
        int aside;
    };
    const Case cases[] = {
        {"never used", 10, {}, 0, 0},
        // 8 made: remade twice that (16) beats the rise to 12 with 8 idle (4).
        {"one round of eight", 10, {8}, 0, 16},
        // 4 objects kept idle at the limit: each round past it makes 4 again; 4 + 2 * 4 made.
        {"swings past the limit", 4, {8, 8, 8}, 0, 2 * (8 + 4 + 4)},
        // Made ahead by Prefill counts as no want; the rise to 12 over 10 idle is 2.
        {"prefilled to its busiest moment", 10, {8}, 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPool* made = MakePool(c.limit);
        made->SetTemplate(PoolTemplate{spark, nullptr});
        if (c.prefill > 0) made->Prefill(c.prefill);
        for (int out : c.rounds) {
            std::vector<PoolObject*> taken;
            for (int i = 0; i < out; ++i) taken.push_back(made->Get());
            for (PoolObject* object : taken) object->ReturnToPool();
        }
        const int madeBefore = made->created;
        made->KeepAsideForPeak();
        EXPECT_EQ(made->CountAside(), c.aside);
        EXPECT_EQ(made->created, madeBefore) << "set aside, not made in play";
        EXPECT_EQ(made->MadeSinceKept(), 0);
        // Asked again with nothing made since: only the rise is kept, and nothing is dropped.
        made->KeepAsideForPeak();
        EXPECT_EQ(made->CountAside(), c.aside);
    }
}

}  // namespace
