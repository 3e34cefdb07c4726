// Lifecycle order of components: creation, enable, first frame, frame, late, physics step,
// disable and destroy on deactivation and destruction; destroyed handles read as none.
#include <algorithm>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Clock.h"
#include "tests/support/HeadlessWorld.h"

namespace {

std::vector<std::string> calls;

struct Recorder : engine::Component {
    explicit Recorder(std::string name = "r") : label(std::move(name)) {}
    std::string label;
    void OnWake() override { calls.push_back(label + ".OnWake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void Update() override { calls.push_back(label + ".Update"); }
    void AfterUpdate() override { calls.push_back(label + ".AfterUpdate"); }
    void PhysicsUpdate() override { calls.push_back(label + ".PhysicsUpdate"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

// Has no per-frame call of its own: must never sit in the per-frame lists.
struct Quiet : engine::Component {
    int enables = 0;
    void OnEnable() override { ++enables; }
};

struct Spawner : engine::Component {
    bool spawned = false;
    void Update() override {
        if (spawned) return;
        spawned = true;
        engine::SceneObject::Create("late")->AddComponent<Recorder>("late");
    }
};

class Lifecycle : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        calls.clear();
    }
    // Frames without a physics step, for tests about the per-frame calls.
    static void NoPhysics() { engine::Clock::SetFixedDeltaTime(1000.0f); }
};

TEST_F(Lifecycle, FirstFramesRunInEngineOrder) {
    auto* object = engine::SceneObject::Create("a");
    object->AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnWake", "r.OnEnable"}));

    calls.clear();
    Step(1, 0.02f);  // exactly one physics step is due
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.PhysicsUpdate", "r.Update", "r.AfterUpdate"}));

    calls.clear();
    Step(1, 0.01f);  // no physics step due this frame
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Update", "r.AfterUpdate"}));
}

TEST_F(Lifecycle, DeactivationDisablesAndReactivationDoesNotRepeatAwakeOrStart) {
    NoPhysics();
    auto* parent = engine::SceneObject::Create("parent");
    auto* child = engine::SceneObject::Create("child");
    child->GetTransform()->SetParent(parent->GetTransform());
    child->AddComponent<Recorder>();
    Step();
    calls.clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable"}));
    calls.clear();
    Step();
    EXPECT_TRUE(calls.empty());

    parent->SetActive(true);
    Step(1, 0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnEnable", "r.Update", "r.AfterUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectDefersAwakeUntilFirstActivation) {
    NoPhysics();
    auto* object = engine::SceneObject::Create("a");
    object->SetActive(false);
    auto* recorder = object->AddComponent<Recorder>();
    Step();
    EXPECT_TRUE(calls.empty());
    object->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnWake", "r.OnEnable"}));
    recorder->SetEnabled(false);
    EXPECT_EQ(calls.back(), "r.OnDisable");
    calls.clear();
    Step(1, 0.01f);
    EXPECT_TRUE(calls.empty()) << "a disabled component gets no Start or per-frame calls";
    recorder->SetEnabled(true);
    Step(1, 0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.AfterUpdate"}));
}

TEST_F(Lifecycle, DestructionTakesEffectAtTheEndOfTheFrame) {
    NoPhysics();
    auto* object = engine::SceneObject::Create("a");
    auto* recorder = object->AddComponent<Recorder>();
    engine::Ref<engine::SceneObject> objectRef(object);
    engine::Ref<Recorder> recorderRef(recorder);
    Step();
    calls.clear();

    engine::Destroy(object);
    EXPECT_TRUE(objectRef) << "still there until the frame ends";
    EXPECT_TRUE(calls.empty());
    Step(1, 0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Update", "r.AfterUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(recorderRef.Get(), nullptr);

    // A new object may reuse the slot; the old handle must not see it.
    auto* other = engine::SceneObject::Create("b");
    EXPECT_FALSE(objectRef);
    EXPECT_NE(objectRef.Get(), other);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    auto* object = engine::SceneObject::Create("a");
    auto* recorder = object->AddComponent<Recorder>();
    engine::Destroy(recorder);
    Step(1, 0.01f);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(calls.back(), "r.OnDestroy");
    EXPECT_NE(object->GetTransform(), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForGameTime) {
    auto* object = engine::SceneObject::Create("a");
    engine::Ref<engine::SceneObject> ref(object);
    engine::Destroy(object, 0.5f);
    Step(20, 0.02f);  // 0.4 s
    EXPECT_TRUE(ref);
    Step(6, 0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, ObjectCreatedDuringAFrameStartsOnTheNext) {
    NoPhysics();
    engine::SceneObject::Create("spawner")->AddComponent<Spawner>();
    Step(1, 0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"late.OnWake", "late.OnEnable"}));
    calls.clear();
    Step(1, 0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Start", "late.Update", "late.AfterUpdate"}));
}

TEST_F(Lifecycle, DestroyingAParentDestroysTheTree) {
    auto* parent = engine::SceneObject::Create("parent");
    auto* child = engine::SceneObject::Create("child");
    child->GetTransform()->SetParent(parent->GetTransform());
    child->AddComponent<Recorder>("child");
    engine::Ref<engine::SceneObject> childRef(child);
    engine::Destroy(parent);
    Step();
    EXPECT_FALSE(childRef);
    EXPECT_EQ(calls.back(), "child.OnDestroy");
    EXPECT_EQ(engine::SceneObject::Find("child"), nullptr);
}

// Turning components off leaves holes that are closed at the end of the frame; the others keep
// the order they were enabled in, and one turned on again goes to the end.
TEST_F(Lifecycle, PerFrameCallsKeepTheOrderOfEnablingThroughRemovals) {
    NoPhysics();
    std::vector<Recorder*> recorders;
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
        recorders.push_back(engine::SceneObject::Create(name)->AddComponent<Recorder>(name));
    Step();
    auto updates = [] {
        std::string order;
        for (const auto& call : calls)
            if (call.ends_with(".Update")) order += call.substr(0, call.size() - 7);
        return order;
    };
    struct Round {
        std::vector<std::pair<int, bool>> enable;  // recorder, on or off
        const char* order;
    };
    const Round rounds[] = {
        {{{4, false}, {2, false}}, "abdf"},           // later hole first
        {{{0, false}, {2, true}}, "bdfc"},            // the first goes, one comes back at the end
        {{{5, false}}, "bdc"},                        // the last
        {{{3, false}, {1, false}, {0, true}}, "ca"},  // all but one of the old ones
    };
    for (const Round& round : rounds) {
        for (auto [index, on] : round.enable) recorders[static_cast<std::size_t>(index)]->SetEnabled(on);
        Step();  // closes the holes
        calls.clear();
        Step();
        EXPECT_EQ(updates(), round.order);
    }
}

// The same over many frames of a larger list, where a frame leaves a few holes (not always
// closed at once) or many: every frame's order is that of a plain list of the enabled ones.
struct Numbered : engine::Component {
    static inline std::vector<int>* log = nullptr;
    int number = 0;
    void Update() override { log->push_back(number); }
    void AfterUpdate() override { log->push_back(-1 - number); }
};

TEST_F(Lifecycle, PerFrameCallsFollowAPlainListOverManyFramesOfRemovals) {
    NoPhysics();
    std::vector<int> log;
    Numbered::log = &log;
    std::vector<Numbered*> all;
    std::vector<int> model;
    for (int i = 0; i < 96; ++i) {
        all.push_back(engine::SceneObject::Create("n")->AddComponent<Numbered>());
        all.back()->number = i;
        model.push_back(i);
    }
    Step();  // started: from now on one turned on joins its lists at once
    std::mt19937 random(11);
    for (int frame = 0; frame < 120; ++frame) {
        // Mostly a few changes a frame, now and then a burst.
        const int changes = frame % 17 == 5 ? 40 : static_cast<int>(random() % 4);
        for (int c = 0; c < changes; ++c) {
            Numbered* one = all[random() % all.size()];
            const bool on = !one->Enabled();
            one->SetEnabled(on);
            if (on) model.push_back(one->number);
            else model.erase(std::find(model.begin(), model.end(), one->number));
        }
        log.clear();
        Step();
        std::vector<int> expected = model;
        for (int number : model) expected.push_back(-1 - number);
        ASSERT_EQ(log, expected) << "frame " << frame;
    }
    Numbered::log = nullptr;
}

// Idle components keep their places: over frames of random enabling, disabling, idling and
// waking (holes closed now and then), every frame calls exactly the enabled, awake ones in
// the order of a plain list of the enabled ones.
TEST_F(Lifecycle, IdleComponentsKeepTheirPlacesAndAreSkippedUntilWoken) {
    NoPhysics();
    std::vector<int> log;
    Numbered::log = &log;
    std::vector<Numbered*> all;
    std::vector<int> model;  // enabled ones in the order of enabling
    for (int i = 0; i < 64; ++i) {
        all.push_back(engine::SceneObject::Create("n")->AddComponent<Numbered>());
        all.back()->number = i;
        model.push_back(i);
    }
    Step();
    std::mt19937 random(5);
    for (int frame = 0; frame < 150; ++frame) {
        const int changes = frame % 13 == 4 ? 30 : static_cast<int>(random() % 5);
        for (int c = 0; c < changes; ++c) {
            Numbered* one = all[random() % all.size()];
            if (random() % 3 == 0) {
                const bool on = !one->Enabled();
                one->SetEnabled(on);
                if (on) model.push_back(one->number);
                else model.erase(std::find(model.begin(), model.end(), one->number));
            } else {
                one->SetIdle(!one->IsIdle());  // idle or woken, enabled or not
            }
        }
        log.clear();
        Step();
        std::vector<int> expected;
        for (int number : model)
            if (!all[static_cast<std::size_t>(number)]->IsIdle()) expected.push_back(number);
        const std::size_t updates = expected.size();
        for (std::size_t i = 0; i < updates; ++i) expected.push_back(-1 - expected[i]);
        ASSERT_EQ(log, expected) << "frame " << frame;
    }
    Numbered::log = nullptr;
}

// Woken during a pass, a component is called in that pass when its place is still ahead, in
// the next one when the pass has gone by it; one that idles itself is not called again.
struct Waker : engine::Component {
    std::string label;
    Waker* wakes = nullptr;
    bool idleAfterCall = false;
    void Update() override {
        calls.push_back(label);
        if (wakes) wakes->SetIdle(false);
        if (idleAfterCall) SetIdle(true);
    }
};

TEST_F(Lifecycle, ComponentWokenDuringAPassIsCalledWhereItStands) {
    NoPhysics();
    auto make = [](const char* label) {
        Waker* waker = engine::SceneObject::Create(label)->AddComponent<Waker>();
        waker->label = label;
        return waker;
    };
    Waker* a = make("a");
    Waker* b = make("b");
    Waker* c = make("c");
    Step();
    b->SetIdle(true);
    c->SetIdle(true);
    a->wakes = c;  // ahead of a: called in the same pass
    c->wakes = b;  // behind c: from the next pass on
    c->idleAfterCall = true;
    calls.clear();
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    a->wakes = nullptr;
    calls.clear();
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(Lifecycle, ComponentsWithoutPerFrameCallsCostNothingPerFrame) {
    auto* quiet = engine::SceneObject::Create("q")->AddComponent<Quiet>();
    EXPECT_FALSE(quiet->Type().hasUpdate);
    EXPECT_TRUE(engine::ComponentTypeOf<Recorder>().hasUpdate);
    EXPECT_EQ(quiet->enables, 1);
}

TEST_F(Lifecycle, PhysicsStepsCatchUpBehindFrameTimeUpToTheMaximum) {
    struct Counter : engine::Component {
        int steps = 0;
        float seenDelta = 0;
        void PhysicsUpdate() override {
            ++steps;
            seenDelta = engine::Clock::DeltaTime();
        }
    };
    auto* counter = engine::SceneObject::Create("c")->AddComponent<Counter>();
    Step(1, 0.05f);  // 2 steps due, 0.01 s carried over
    EXPECT_EQ(counter->steps, 2);
    EXPECT_FLOAT_EQ(counter->seenDelta, 0.02f);
    Step(1, 0.01f);
    EXPECT_EQ(counter->steps, 3);
    counter->steps = 0;
    Step(1, 5.0f);  // a long stall is clamped to a third of a second: 16 steps
    EXPECT_EQ(counter->steps, 16);
    EXPECT_NEAR(engine::Clock::DeltaTime(), 1.0f / 3.0f, 1e-6);
    EXPECT_FLOAT_EQ(engine::Clock::UnscaledDeltaTime(), 5.0f);
}

}  // namespace

namespace {

struct AppListener : engine::Component {
    std::vector<std::string> seen;
    void OnAppPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnAppFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
    void OnAppQuit() override { seen.push_back("quit"); }
};

using Application = testsupport::HeadlessWorld;

TEST_F(Application, PauseAndFocusReachActiveComponentsOnly) {
    auto* active = engine::SceneObject::Create("a")->AddComponent<AppListener>();
    auto* sleeping = engine::SceneObject::Create("b")->AddComponent<AppListener>();
    sleeping->GetSceneObject()->SetActive(false);
    engine::Runtime::SendApplicationFocus(false);
    engine::Runtime::SendApplicationPause(true);
    engine::Runtime::SendApplicationPause(false);
    EXPECT_EQ(active->seen, (std::vector<std::string>{"blur", "pause", "resume"}));
    EXPECT_TRUE(sleeping->seen.empty());
}

TEST_F(Application, ClockPublishesGameTimeForOtherThreads) {
    double realStart = engine::Clock::RealSeconds();
    Step(3, 0.1f);
    double seen = 0;
    std::thread([&] { seen = engine::Clock::PublishedTime(); }).join();
    EXPECT_NEAR(seen, 0.3, 1e-6);
    EXPECT_EQ(engine::Clock::FrameCount(), 3u);
    EXPECT_NEAR(engine::Clock::RealSeconds() - realStart, 0.3, 1e-6) << "the runner's clock moves with the frames";
    Step(1, 0.2f);
    EXPECT_GT(engine::Clock::SmoothedDeltaTime(), 0.1f);
    EXPECT_LT(engine::Clock::SmoothedDeltaTime(), 0.2f) << "smoothed, not the raw frame time";
}

}  // namespace
