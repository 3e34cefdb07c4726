// Tests of the sequencer: creation state, the reveal's order and waits on the engine clock,
// holes, fades without a group, nested sequences, the reverse, disabling, and the operations.
#include "src/services/Sequencer/EasySequencer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "src/services/Sequencer/ISequencer.h"
#include "tests/services/Sequencer/SequencerFixture.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using OperationType = EasySequencer::OperationType;

// A nested animation that restarts when enabled and finishes when the test says so.
class FakeNested : public engine::Component, public ISequencer {
public:
    // Each enable clears the flag, so an object that is hidden and shown again counts as
    // unfinished until the test sets done.
    void OnEnable() override { done = false; }
    bool IsSequenceDone() const override { return done; }
    bool done = true;
};

// Linear easing keeps the expected values easy to work out: at timescale 1 the default 0.5 s is
// four frames of 1/8 s, each covering a quarter of the way.
AnimationSettings Entry(SceneObject* target, AnimationType type, Vector3 origin, float duration = 0.5f,
                        float extraHold = 0.0f) {
    AnimationSettings entry;
    entry.Target = target;
    entry.AnimationType = type;
    entry.Origin = origin;
    entry.AnimationDuration = duration;
    entry.ExtraHold = extraHold;
    entry.EasingType = EaseType::Linear;
    return entry;
}

class EasySequencerTest : public testsupport::SequencerWorld {
protected:
    // The position has to be given here, before Make(), because the sequencer takes an object's
    // home position at creation.
    SceneObject* Item(const std::string& name, Vector3 localPosition = Vector3(0.0f)) {
        SceneObject* object = SceneObject::Create(name);
        object->GetTransform()->SetLocalPosition(localPosition);
        return object;
    }

    // Built on an inactive host, so that the settings are in place before creation.
    EasySequencer* Make(std::vector<AnimationSettings> entries, float startDelay, float delayBetween,
                        const std::function<void(EasySequencer&)>& configure = {}) {
        host = SceneObject::Create("sequencer");
        host->SetActive(false);
        auto* sequencer = host->AddComponent<EasySequencer>(AnimationSettingsWrapper{std::move(entries)});
        sequencer->SetStartDelay(startDelay);
        sequencer->SetDelayBetweenEnabling(delayBetween);
        if (configure) configure(*sequencer);
        // Activation runs the creation step and, unless the reveal on start is switched off,
        // begins the reveal. With no start delay the first objects are already shown when Make()
        // returns.
        host->SetActive(true);
        return sequencer;
    }

    static bool Active(const SceneObject* object) { return object->ActiveSelf(); }

    SceneObject* host = nullptr;
};

// Timescale 2 speeds up the intros but not the delays: 1 s still takes 8 frames of 1/8 s.
TEST_F(EasySequencerTest, RevealsInListOrderWithDelaysOnTheEngineClock) {
    BetterTimer::Timescale = 2.0f;
    SceneObject* a = Item("a");
    SceneObject* b = Item("b", {2, 0, 0});
    SceneObject* c = Item("c");
    auto* group = c->AddComponent<engine::CanvasGroup>();
    Make({Entry(a, AnimationType::Scale, {0, 0, 0}, 0.5f, 0.5f), Entry(b, AnimationType::Move, {0, 4, 0}),
          Entry(c, AnimationType::Fade, {0.25f, 1, 0})},
         1.0f, 1.0f);
    // Creation: hidden, Move at its origin as a local position, Scale at its origin.
    EXPECT_FALSE(Active(a) || Active(b) || Active(c));
    EXPECT_EQ(a->GetTransform()->LocalScale(), Vector3(0, 0, 0));
    EXPECT_EQ(b->GetTransform()->LocalPosition(), Vector3(0, 4, 0));

    EXPECT_EQ(FramesUntil([&] { return Active(a); }), 8);
    EXPECT_FALSE(Active(b));
    // The entry's extra hold adds to the delay between entries.
    EXPECT_EQ(FramesUntil([&] { return Active(b); }), 12);
    // At timescale 2 a 0.5 s intro takes two frames, so a's scale has long reached 1 during the 12
    // frames before b appears.
    EXPECT_EQ(a->GetTransform()->LocalScale(), Vector3(1, 1, 1));
    // The first intro frame runs in the same frame as the reveal. It covers half the way at
    // timescale 2, from home + origin (2, 4, 0) to (2, 2, 0).
    EXPECT_EQ(b->GetTransform()->LocalPosition(), Vector3(2, 2, 0)) << "home + origin, one frame on";
    Step();
    EXPECT_EQ(b->GetTransform()->LocalPosition(), Vector3(2, 0, 0));
    // One frame was already stepped since b appeared, so these 7 complete the 8 frames of the 1 s
    // delay.
    EXPECT_EQ(FramesUntil([&] { return Active(c); }), 7);
    // A fade entry reads its origin as start alpha in x and end alpha in y: halfway from 0.25 to 1
    // is 0.625.
    EXPECT_FLOAT_EQ(group->Alpha(), 0.625f) << "from origin x, one frame on";
    Step();
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

TEST_F(EasySequencerTest, HolesAndFadesWithoutAGroupAreNotWaitedFor) {
    SceneObject* a = Item("a");
    SceneObject* b = Item("b");
    SceneObject* c = Item("c");
    // The 5 s hold would show up at once if the empty entry were waited for: b would come 48
    // frames later than expected.
    AnimationSettings hole = Entry(nullptr, AnimationType::Scale, {0, 0, 0}, 0.5f, 5.0f);
    Make({Entry(a, AnimationType::Scale, {0, 0, 0}), hole, Entry(b, AnimationType::Fade, {0, 1, 0}, 0.5f, 5.0f),
          Entry(c, AnimationType::Scale, {0, 0, 0})},
         0.0f, 1.0f);
    EXPECT_TRUE(Active(a));
    EXPECT_FALSE(Active(b));
    // Only a's own delay of 1 s passes, which is 8 frames. The hole adds neither the delay between
    // entries nor its extra hold.
    EXPECT_EQ(FramesUntil([&] { return Active(b); }), 8);
    EXPECT_TRUE(Active(c)) << "same frame as the fade entry";
}

// With no start delay, delay between entries or extra hold, the whole list is revealed inside
// Make(), before any frame is stepped.
TEST_F(EasySequencerTest, WithoutDelaysEveryEntryStartsAtOnce) {
    SceneObject* a = Item("a");
    SceneObject* b = Item("b", {1, 1, 0});
    SceneObject* c = Item("c");
    auto* group = c->AddComponent<engine::CanvasGroup>();
    Make({Entry(a, AnimationType::Scale, {0.5f, 0.5f, 0.5f}), Entry(b, AnimationType::Move, {-4, 0, 0}),
          Entry(c, AnimationType::Fade, {0, 0.5f, 0})},
         0.0f, 0.0f);
    EXPECT_TRUE(Active(a) && Active(b) && Active(c));
    EXPECT_EQ(a->GetTransform()->LocalScale(), Vector3(0.5f));
    // The move starts at home plus origin: (1, 1, 0) + (-4, 0, 0) = (-3, 1, 0).
    EXPECT_EQ(b->GetTransform()->LocalPosition(), Vector3(-3, 1, 0));
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    Step(4);
    EXPECT_EQ(a->GetTransform()->LocalScale(), Vector3(1));
    EXPECT_EQ(b->GetTransform()->LocalPosition(), Vector3(1, 1, 0));
    // The fade ends at its origin's y, here 0.5, and not at full alpha.
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
}

TEST_F(EasySequencerTest, WaitsForANestedSequenceBeforeItsDelay) {
    SceneObject* a = Item("a");
    SceneObject* b = Item("b");
    SceneObject* c = Item("c");
    auto* nested = a->AddComponent<FakeNested>();
    c->AddComponent<FakeNested>();  // never done: nothing after it waits on it here
    Make({Entry(a, AnimationType::None, {}), Entry(b, AnimationType::Scale, {0, 0, 0}),
          Entry(c, AnimationType::None, {})},
         0.0f, 0.5f);
    EXPECT_TRUE(Active(a));
    // Ten frames are 1.25 s, well past the 0.5 s delay. That b is still hidden shows that the
    // delay does not run while the nested sequence does.
    Step(10);
    EXPECT_FALSE(Active(b)) << "the nested sequence restarted when its object was shown";
    nested->done = true;
    EXPECT_EQ(FramesUntil([&] { return Active(b); }), 5) << "a frame to notice, then the 0.5 s delay";
}

// A wait on a nested sequence must also end when the component is gone, or the rest of the list
// would never be shown.
TEST_F(EasySequencerTest, ADestroyedNestedSequenceEndsTheWait) {
    SceneObject* a = Item("a");
    SceneObject* b = Item("b");
    auto* nested = a->AddComponent<FakeNested>();
    Make({Entry(a, AnimationType::None, {}), Entry(b, AnimationType::None, {})}, 0.0f, 0.0f);
    Step(3);
    engine::Destroy(nested);
    // The limit of 5 frames turns an endless wait into a quick failure with -1. Both delays are 0,
    // so no delay is part of the 2 frames.
    EXPECT_EQ(FramesUntil([&] { return Active(b); }, 5), 2);
}

// With only-shake set, the object is visible throughout. Until its turn a Move entry holds it at
// the bare origin (0, 3, 0), and only then does the intro start from home + origin (5, 3, 0).
TEST_F(EasySequencerTest, OnlyShakeMoveSitsAtItsOriginUntilItsTurn) {
    SceneObject* a = Item("a", {5, 0, 0});
    auto* sequencer = Make({Entry(a, AnimationType::Move, {0, 3, 0})}, 1.0f, 0.0f,
                           [](EasySequencer& s) { s.SetOnlyShake(true); });
    EXPECT_TRUE(Active(a)) << "not hidden at creation";
    EXPECT_EQ(a->GetTransform()->LocalPosition(), Vector3(0, 3, 0));
    // Seven frames are one short of the 1 s start delay, so this is the last frame in which the
    // object still waits.
    Step(7);
    EXPECT_EQ(a->GetTransform()->LocalPosition(), Vector3(0, 3, 0));
    Step();
    // One of the four intro frames has run, so a quarter of the offset is gone: 3 * 0.75 = 2.25.
    EXPECT_EQ(a->GetTransform()->LocalPosition(), Vector3(5, 2.25f, 0)) << "home + origin, one frame on";
    Step(3);
    EXPECT_EQ(a->GetTransform()->LocalPosition(), Vector3(5, 0, 0));
    // Neither disabling nor a replay hides it.
    host->SetActive(false);
    EXPECT_TRUE(Active(a));
    EXPECT_EQ(a->GetTransform()->LocalPosition(), Vector3(5, 0, 0));
    host->SetActive(true);
    sequencer->ReplayAnimation();
    EXPECT_TRUE(Active(a));
}

// An object listed twice keeps the home position it had at creation, not its first start offset.
TEST_F(EasySequencerTest, AnObjectListedTwiceKeepsItsFirstHome) {
    SceneObject* a = Item("a", {5, 0, 0});
    // Durations of 0 finish both moves inside Make(). Creation puts the object at (0, 3, 0) for
    // the first entry. If the second entry took that as its home, the object would end there and
    // not at (5, 0, 0).
    Make({Entry(a, AnimationType::Move, {0, 3, 0}, 0.0f), Entry(a, AnimationType::Move, {1, 0, 0}, 0.0f)}, 0.0f, 0.0f);
    EXPECT_EQ(a->GetTransform()->LocalPosition(), Vector3(5, 0, 0));
}

// The reverse tests need objects that are already shown, so the reveal on start is off and Build()
// brings them to their rest state by hand.
class EasySequencerReverseTest : public EasySequencerTest {
protected:
    // Shown and at rest, ready to be hidden again.
    void Build(float startDelay, float delayBetween) {
        a = Item("a");
        b = Item("b", {2, 0, 0});
        c = Item("c");
        // d gets a fade entry but no CanvasGroup, which is the case that the reverse leaves shown.
        d = Item("d");
        group = c->AddComponent<engine::CanvasGroup>();
        sequencer = Make({Entry(a, AnimationType::Scale, {0, 0, 0}, 0.5f, 0.5f),
                          Entry(b, AnimationType::Move, {0, 4, 0}), Entry(c, AnimationType::Fade, {0.25f, 1, 0}),
                          Entry(d, AnimationType::Fade, {0, 1, 0})},
                         startDelay, delayBetween, [](EasySequencer& s) { s.SetEnableOnStart(false); });
        sequencer->EnableAllObjects();
        // Creation left a at scale 0 and b at its origin (0, 4, 0). Showing the objects plays no
        // intro, so the rest values are set here.
        a->GetTransform()->SetLocalScale(Vector3(1));
        b->GetTransform()->SetLocalPosition({2, 0, 0});
    }

    SceneObject *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    engine::CanvasGroup* group = nullptr;
    EasySequencer* sequencer = nullptr;
};

// Each entry plays its way out first, then waits its delay, and is hidden only after that. The
// next entry begins when the one before it is hidden.
TEST_F(EasySequencerReverseTest, HidesInListOrderAfterEachDelay) {
    Build(1.0f, 1.0f);
    sequencer->PlayInReverse();
    Step(7);
    EXPECT_EQ(a->GetTransform()->LocalScale(), Vector3(1)) << "the start delay comes first";
    // The intro starts in frame 8, then the delay and a's extra hold take 12 frames.
    EXPECT_EQ(FramesUntil([&] { return !Active(a); }), 13);
    EXPECT_EQ(a->GetTransform()->LocalScale(), Vector3(0));
    EXPECT_TRUE(Active(b));
    // b has no extra hold, so only the 1 s between entries passes. Its 0.5 s move is over by then
    // and has ended at home + origin.
    EXPECT_EQ(FramesUntil([&] { return !Active(b); }), 8);
    EXPECT_EQ(b->GetTransform()->LocalPosition(), Vector3(2, 4, 0));
    EXPECT_EQ(FramesUntil([&] { return !Active(c); }), 8);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.25f);
    // Twenty frames are far more than the 8 that d's turn would take, so it is not merely late.
    Step(20);
    EXPECT_TRUE(Active(d)) << "a fade without a group stays shown";
}

TEST_F(EasySequencerReverseTest, NoDelayVariantSkipsTheStartDelayAndExtraHolds) {
    Build(1.0f, 1.0f);
    sequencer->PlayIReverseNoDelay();
    // Of the 20 frames that PlayInReverse() takes for a, the 8 of the start delay and the 4 of the
    // extra hold fall away. The 8 of the delay between entries remain.
    EXPECT_EQ(FramesUntil([&] { return !Active(a); }), 8);
    EXPECT_EQ(FramesUntil([&] { return !Active(b); }), 8);
}

TEST_F(EasySequencerReverseTest, WithoutDelaysEverythingHidesAtOnce) {
    Build(0.0f, 0.0f);
    sequencer->PlayIReverseNoDelay();  // a's extra hold would be a delay
    // Everything is hidden within the call itself, so without a delay the objects do not stay up
    // for their 0.5 s way out.
    EXPECT_FALSE(Active(a) || Active(b) || Active(c));
    EXPECT_TRUE(Active(d));
}

TEST_F(EasySequencerTest, DisablingResetsAndHidesButRunningIntrosFinish) {
    SceneObject* a = Item("a");
    SceneObject* b = Item("b", {2, 0, 0});
    SceneObject* c = Item("c");
    auto* group = c->AddComponent<engine::CanvasGroup>();
    Make({Entry(a, AnimationType::Scale, {0.5f, 0.5f, 0.5f}), Entry(b, AnimationType::Move, {0, 4, 0}),
          Entry(c, AnimationType::Fade, {0, 1, 0}, 1.0f), Entry(nullptr, AnimationType::Move, {})},
         0.0f, 0.0f);
    // Half a second completes the scale and the move but leaves the 1 s fade at its middle.
    Step(4);
    host->SetActive(false);
    EXPECT_FALSE(Active(a) || Active(b) || Active(c));
    // Disabling sets a Scale target to 0 and not to its origin of 0.5, while a Move target goes to
    // home + origin.
    EXPECT_EQ(a->GetTransform()->LocalScale(), Vector3(0));
    EXPECT_EQ(b->GetTransform()->LocalPosition(), Vector3(2, 4, 0));
    // The fade runs on the runner, not on the sequencer.
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    // The fade still completes its remaining four frames although its object and the sequencer's
    // host are both inactive.
    Step(4);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    // Enabling again replays from the origins.
    host->SetActive(true);
    EXPECT_TRUE(Active(a) && Active(b) && Active(c));
    EXPECT_EQ(b->GetTransform()->LocalPosition(), Vector3(2, 4, 0));
    // The replay sets the alpha back to the fade's start value at once, although the earlier fade
    // had ended at 1.
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
}

TEST_F(EasySequencerTest, TweenOperationEasesOnGameTime) {
    BetterTimer::Timescale = 2.0f;
    SceneObject* a = Item("a");
    SceneObject* b = Item("b", {0, 1, 0});
    auto* group = b->AddComponent<engine::CanvasGroup>();
    SceneObject* c = Item("c");
    AnimationSettings scale = Entry(a, AnimationType::Scale, {0, 0, 0}, 1.0f);
    scale.EasingType = EaseType::InQuad;
    Make({scale, Entry(b, AnimationType::Fade, {0, 1, 0}, 1.0f), Entry(c, AnimationType::Move, {3, 0, 0}, 1.0f)},
         0.0f, 0.0f, [](EasySequencer& s) { s.SetOperationType(OperationType::Tween); });
    // At timescale 2 two frames are 0.5 s of game time, half of each 1 s tween. InQuad is at 0.25
    // there, while the linear fade and move are at half.
    Step(2);
    EXPECT_FLOAT_EQ(a->GetTransform()->LocalScale().x, 0.25f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(c->GetTransform()->LocalPosition().x, 1.5f);
    Step(2);
    EXPECT_EQ(a->GetTransform()->LocalScale(), Vector3(1));
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(c->GetTransform()->LocalPosition(), Vector3(0));
}

TEST_F(EasySequencerTest, ReplayHidesFirstAndClearedStartDelayRevealsAtOnce) {
    SceneObject* a = Item("a");
    SceneObject* b = Item("b");
    auto* sequencer = Make({Entry(a, AnimationType::Scale, {0, 0, 0}), Entry(b, AnimationType::None, {})}, 1.0f, 1.0f,
                           [](EasySequencer& s) { s.SetEnableOnStart(false); });
    // Twenty frames outlast the 1 s start delay, so the reveal is switched off and not just
    // waiting.
    Step(20);
    EXPECT_FALSE(Active(a) || Active(b)) << "no reveal without _enableOnStart";
    sequencer->EnableAllObjects();
    EXPECT_TRUE(Active(a) && Active(b));
    // The replay hides both objects within the call and then waits the start delay again, which
    // gives the 8 frames below.
    sequencer->ReplayAnimation();
    EXPECT_FALSE(Active(a) || Active(b));
    EXPECT_EQ(FramesUntil([&] { return Active(a); }), 8);
    // The objects are hidden again first, so that a can only be visible below because of
    // EnableObjects(). The start delay has to be cleared before that call for the reveal to happen
    // at once.
    sequencer->DisableAllObjects();
    sequencer->ClearStartDelay();
    sequencer->EnableObjects();
    EXPECT_TRUE(Active(a));
    EXPECT_EQ(a->GetTransform()->LocalScale(), Vector3(0));
}

}  // namespace
