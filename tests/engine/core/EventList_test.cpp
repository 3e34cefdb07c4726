// Authored event lists: calls a template names, handlers code adds, raising, copies of a
// template's tree, and the errors a bad call gives.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/EventList.h"
#include "engine/core/SceneObject.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Raises events that hold two kinds of entries: calls to a component's method by name, and
// handlers added from code. Receiver registers its methods by name and records what reached it,
// and Tower owns the events. Named calls are checked when added, whereas a target destroyed later
// is passed over when the event is raised. Cloning carries the named calls over, pointing them at
// the copied tree where the target lies inside it, and drops the code handlers.
struct Receiver : engine::Component {
    int hits = 0;
    float lastDamage = 0.0f;
    std::string lastText;
    void OnHit() { ++hits; }
    void TakeDamage(float damage) { lastDamage = damage; }
    void Say(std::string text) { lastText = std::move(text); }
    static void RegisterMethods(engine::MethodTable& table) {
        table.Add("OnHit", &Receiver::OnHit);
        table.Add("TakeDamage", &Receiver::TakeDamage);
        table.Add("Say", &Receiver::Say);
    }
};

// A tower with its authored events.
struct Tower : engine::Component {
    // The name given here appears in the error for a bad call and is kept by a clone.
    engine::EventList<> onFire{"_onFire"};
    engine::EventList<float> onDamage{"_onDamage"};
};

class EventLists : public testsupport::HeadlessWorld {};

TEST_F(EventLists, AuthoredCallsAndCodeHandlersRunInOrder) {
    auto* object = engine::SceneObject::Create("tower");
    auto* tower = object->AddComponent<Tower>();
    auto* receiver = object->AddComponent<Receiver>();
    std::string order;
    tower->onFire.AddCall(receiver, "OnHit");
    tower->onFire.AddCall(receiver, "Say", std::string("fired"));
    tower->onFire.AddHandler([&] { order += "code;"; });
    tower->onFire.Raise();
    EXPECT_EQ(receiver->hits, 1);
    EXPECT_EQ(receiver->lastText, "fired") << "a fixed argument from the template";
    EXPECT_EQ(order, "code;");
    // Both kinds count: two named calls and one code handler.
    EXPECT_EQ(tower->onFire.Count(), 3u);

    tower->onDamage.AddCall(receiver, "TakeDamage");
    float seen = 0.0f;
    tower->onDamage.AddHandler([&](float damage) { seen = damage; });
    tower->onDamage.Raise(12.5f);
    EXPECT_FLOAT_EQ(receiver->lastDamage, 12.5f) << "without a fixed argument the raised value is passed on";
    EXPECT_FLOAT_EQ(seen, 12.5f);
}

TEST_F(EventLists, BadCallsAreRejectedByNameAndGoneTargetsSkipped) {
    auto* object = engine::SceneObject::Create("tower");
    auto* tower = object->AddComponent<Tower>();
    auto* receiver = object->AddComponent<Receiver>();
    // Caught by hand because the message is checked too; FAIL covers the case where nothing is
    // thrown.
    try {
        tower->onFire.AddCall(receiver, "Explode");
        FAIL() << "no such method";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "event _onFire: Receiver has no method Explode");
    }
    EXPECT_THROW(tower->onFire.AddCall(nullptr, "OnHit"), std::invalid_argument);
    EXPECT_EQ(tower->onFire.Count(), 0u) << "a rejected call is not kept";

    auto* other = engine::SceneObject::Create("target")->AddComponent<Receiver>();
    // Added ahead of the receiver's call, so the hit below proves that raising goes on past a gone
    // target.
    tower->onFire.AddCall(other, "OnHit");
    tower->onFire.AddCall(receiver, "OnHit");
    // Destroys at once; the ordinary Destroy would leave the target alive until the end of the
    // frame.
    engine::DestroyNow(other->GetSceneObject());
    tower->onFire.Raise();
    EXPECT_EQ(receiver->hits, 1) << "the call to a destroyed target is skipped, the rest run";
}

TEST_F(EventLists, HandlersMayLeaveOrJoinWhileTheEventIsRaised) {
    engine::EventList<> event("_onStop");
    std::string order;
    // Declared before the first handler, which captures it by reference, and filled in before the
    // event is raised.
    engine::EventList<>::HandlerId second = 0;
    event.AddHandler([&] {
        order += "a";
        event.RemoveHandler(second);                    // has not run yet: skipped
        event.AddHandler([&] { order += "late"; });  // waits for the next raise
    });
    second = event.AddHandler([&] { order += "b"; });
    // The exception is logged and does not stop the handlers after it, so "c" still runs.
    event.AddHandler([&] { throw std::runtime_error("broken handler"); });
    event.AddHandler([&] { order += "c"; });
    {
        testsupport::LogCapture log;
        event.Raise();
        EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Exception, "broken handler"));
    }
    // "a" runs, "b" was removed in time, the throwing handler adds no text, "c" follows, and
    // "late" is held back.
    EXPECT_EQ(order, "ac");
    // False because the first handler has already removed it.
    EXPECT_FALSE(event.RemoveHandler(second));
    order.clear();
    event.Raise();
    // Raising again adds another "late" handler, but that one waits too, so the text appears once.
    EXPECT_EQ(order, "aclate");
}

TEST_F(EventLists, ACopiedTemplateCallsTheCopiesAndLeavesCodeHandlersBehind) {
    auto* original = engine::SceneObject::Create("template");
    auto* tower = original->AddComponent<Tower>();
    auto* receiver = original->AddComponent<Receiver>();
    auto* outside = engine::SceneObject::Create("outside")->AddComponent<Receiver>();
    tower->onFire.AddCall(receiver, "OnHit");
    tower->onFire.AddCall(outside, "OnHit");
    int codeCalls = 0;
    tower->onFire.AddHandler([&] { ++codeCalls; });

    auto* copy = engine::Clone(original);
    auto* copiedTower = copy->GetComponent<Tower>();
    auto* copiedReceiver = copy->GetComponent<Receiver>();
    // The two named calls are copied; the code handler is not among them.
    ASSERT_EQ(copiedTower->onFire.Calls().size(), 2u);
    EXPECT_EQ(copiedTower->onFire.Calls()[0].target.Get(), copiedReceiver);
    EXPECT_EQ(copiedTower->onFire.Name(), "_onFire");
    copiedTower->onFire.Raise();
    EXPECT_EQ(copiedReceiver->hits, 1);
    // The copy's call now points at its own receiver, so the original is not touched.
    EXPECT_EQ(receiver->hits, 0);
    EXPECT_EQ(outside->hits, 1) << "a target outside the copied tree stays the same";
    EXPECT_EQ(codeCalls, 0);
}

}  // namespace
