// The reward flights by kind: sounds, markers, the running list and the temporary currency bar,
// the stop actions, and a flight's delay on game time.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "src/core/BetterTimer.h"
#include "src/matchui/Particles/IconEmitter.h"
#include "src/matchui/Particles/ParticleController.h"
#include "src/matchui/Particles/ParticleController_Effect.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Kind = ParticleController::EffectType;

// The recorders sit at namespace scope so that the captureless hooks set in SetUp can reach them.
// They outlive a single test, so SetUp empties them each time.
std::vector<std::string> sounds;
int flagRefreshes = 0;
int peekBarHides = 0;

class ParticleControllerTest : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        sounds.clear();
        flagRefreshes = peekBarHides = 0;
        // The hooks are static members, so they replace the calls for the whole process until
        // TearDown sets them back to null.
        ParticleController::MenuCalls::PlaySfx = [](const std::string& clip) { sounds.push_back(clip); };
        ParticleController::MenuCalls::RefreshFlags = [] { ++flagRefreshes; };
        ParticleController::MenuCalls::HidePeekBar = [] { ++peekBarHides; };
        controller = engine::SceneObject::Create("Particles")->AddComponent<ParticleController>();
        // These two clip names are the keys that the tests later pass to Count.
        controller->_effectStart = "start";
        controller->_effectSingle = "single";
        auto* templates = engine::SceneObject::Create("Templates");
        controller->_coinsParticle = Template(templates, "Coins");
        controller->_gemsParticle = Template(templates, "Gems");
        controller->_heroParticle = Template(templates, "Hero");
        controller->_expParticle = Template(templates, "Exp");
        controller->_pvpTicketsParticle = Template(templates, "Tickets");
        controller->_skipitsParticle = Template(templates, "Skipits");
        // The two ends lie at different points, which lets a position check tell a flight at its
        // source from one at its target.
        target = engine::UI::CreateElementAt("Counter", nullptr, {200, 400}, {20, 20})->GetTransform();
        source = engine::UI::CreateElementAt("Reward", nullptr, {100, 100}, {20, 20})->GetTransform();
    }
    void TearDown() override {
        ParticleController::MenuCalls::PlaySfx = nullptr;
        ParticleController::MenuCalls::RefreshFlags = nullptr;
        ParticleController::MenuCalls::HidePeekBar = nullptr;
        // The time scale is global. Without this reset, the double speed set in the delay test
        // would carry over into whatever runs next.
        BetterTimer::Timescale = 1.0f;
        HeadlessWorld::TearDown();
    }

    // A template flight of four icons, 0.1 s apart, each flying 0.2 s.
    static ParticleController_Effect* Template(engine::SceneObject* parent, const char* name) {
        auto* element = engine::UI::CreateElementAt(name, parent, {0, 0}, {10, 10});
        auto* icon = engine::UI::CreateElementAt("Icon", element, {0, 0}, {5, 5});
        icon->SetActive(false);
        auto* emitter = element->AddComponent<IconEmitter>();
        emitter->_iconTemplate = icon;
        // With these values the icons leave at about 0, 0.1, 0.2 and 0.3 s, and the last lands
        // near 0.5 s. The step counts in the tests rest on that length.
        emitter->_count = 4;
        emitter->_interval = 0.1f;
        emitter->_flightTime = 0.2f;
        return element->AddComponent<ParticleController_Effect>();
    }

    int Count(const char* sound) const {
        int count = 0;
        for (const auto& s : sounds) count += s == sound ? 1 : 0;
        return count;
    }

    // The scene holds these objects and the fixture only points at them, so a pointer dangles once
    // its object is destroyed.
    ParticleController* controller = nullptr;
    engine::Transform* target = nullptr;
    engine::Transform* source = nullptr;
};

TEST_F(ParticleControllerTest, EachKindPlaysItsSoundsAndMarkersAndRunsItsStopAction) {
    struct Case {
        Kind kind;
        int startSounds, arrivalSounds, refreshes;
        bool running;
    };
    // Exp runs without a sound, while tickets and skipits have only the start sound. The 4 arrival
    // sounds match the template's four icons, not the 25 passed to the call.
    const Case cases[] = {
        {Kind::None, 0, 0, 0, false},      {Kind::Coins, 1, 4, 1, true},      {Kind::Gems, 1, 4, 1, true},
        {Kind::Hero, 1, 4, 1, true},       {Kind::Exp, 0, 0, 0, true},        {Kind::PvpTickets, 1, 0, 0, true},
        {Kind::Skipits, 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        // All rows share one controller, so the records are cleared to let each row count only its
        // own flight.
        sounds.clear();
        flagRefreshes = peekBarHides = 0;
        // The stop action holds this counter by reference, so the flight has to end before the
        // row's scope does.
        int stops = 0;
        controller->StartEffect(c.kind, source, target, 100, 25, [&] { ++stops; });
        // Checked before any frame runs: the flight joins the running list within the call itself.
        EXPECT_EQ(controller->RunningEffects(), c.running ? 1u : 0u) << static_cast<int>(c.kind);
        // One second in all, about twice the length of a flight.
        Step(10, 0.1f);
        EXPECT_EQ(Count("start"), c.startSounds) << static_cast<int>(c.kind);
        EXPECT_EQ(Count("single"), c.arrivalSounds) << static_cast<int>(c.kind);
        EXPECT_EQ(flagRefreshes, c.refreshes) << static_cast<int>(c.kind);
        EXPECT_EQ(stops, c.running ? 1 : 0) << static_cast<int>(c.kind) << ": None never stops";
        EXPECT_EQ(controller->RunningEffects(), 0u);
        EXPECT_EQ(peekBarHides, c.running ? 1 : 0) << static_cast<int>(c.kind);
    }
    // A value outside the known kinds throws, and the next check shows that the failed call leaves
    // no entry in the running list.
    EXPECT_THROW(controller->StartEffect(static_cast<Kind>(7), source, target, 0, 1, 0.0f), std::out_of_range);
    EXPECT_EQ(controller->RunningEffects(), 0u);
}

TEST_F(ParticleControllerTest, ThePeekBarHidesOnlyAfterTheLastOfTwoFlights) {
    int firstStops = 0, secondStops = 0;
    controller->StartEffect(Kind::Coins, source, target, 0, 5, [&] { ++firstStops; });
    // The second flight starts 0.2 s after the first, so their ends are staggered too.
    Step(2, 0.1f);
    controller->StartEffect(Kind::Coins, source, target, 5, 5, [&] { ++secondStops; });
    // At 0.6 s the first flight is past its 0.5 s, while the second is only 0.4 s old.
    Step(4, 0.1f);
    EXPECT_EQ(firstStops, 1);
    EXPECT_EQ(secondStops, 0);
    EXPECT_EQ(peekBarHides, 0) << "one flight still runs";
    // The second flight is now 0.7 s old and has ended, which empties the list and hides the bar.
    Step(3, 0.1f);
    EXPECT_EQ(secondStops, 1);
    EXPECT_EQ(peekBarHides, 1);
    // Flags refresh once for each flight, unlike the bar, which hides once for both.
    EXPECT_EQ(flagRefreshes, 2);
}

TEST_F(ParticleControllerTest, AFlightsDelayIsGameTimeAndAVanishedSourceEndsIt) {
    // The flight is driven directly, without the controller. Cloning leaves the template
    // unstarted, so it can be cloned again below.
    ParticleController_Effect* flight = engine::Clone(controller->_coinsParticle.Get());
    BetterTimer::Timescale = 2.0f;
    flight->StartEffect(source, target, 0.1f);
    ASSERT_NE(flight->GetRect(), nullptr);
    // One frame of 0.025 s counts as 0.05 s of game time, half of the delay.
    Step(1, 0.025f);
    EXPECT_FALSE(flight->GetParticleSystem()->IsPlaying());
    // Three frames make 0.15 s of game time but only 0.075 s of real time, so a delay counted in
    // real time would still be waiting here.
    Step(2, 0.025f);
    EXPECT_TRUE(flight->GetParticleSystem()->IsPlaying()) << "0.1 s of game time in 0.05 s at double speed";
    EXPECT_EQ(flight->GetTransform()->Position(), source->Position());
    flight->StartEffect(target, source, 0.0f);  // ignored: it has started
    EXPECT_EQ(flight->GetTransform()->Position(), source->Position());

    ParticleController_Effect* second = engine::Clone(controller->_coinsParticle.Get());
    // The 5 s delay cannot run out in the 0.1 s of game time stepped below, so only the loss of
    // the source can start this flight.
    second->StartEffect(source, target, 5.0f);
    engine::DestroyNow(source->GetSceneObject());
    Step(2, 0.025f);
    EXPECT_TRUE(second->GetParticleSystem()->IsPlaying()) << "plays at once from the screen centre";
}

}  // namespace
