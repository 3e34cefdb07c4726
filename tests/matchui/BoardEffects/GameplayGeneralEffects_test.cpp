// The start feedback plays on the scene's first frame only with "GameplayEffects" on.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/match/Level/MatchLinks.h"
#include "src/matchui/BoardEffects/GameplayGeneralEffects.h"
#include "src/services/Mobile/GameManager.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Being both a component and an IFeedback lets it sit on a scene object, which is what
// _feedbackStart takes. It counts calls instead of setting a flag, so a repeated play shows up.
class CountingFeedback : public engine::Component, public MatchLinks::IFeedback {
public:
    int played = 0;
    void Play() override { ++played; }
};

class GameplayGeneralEffectsTest : public testsupport::HeadlessWorld {
protected:
    // The effects override and the loaded mark are static state; clearing them here keeps them
    // from reaching the next test.
    void TearDown() override {
        ABShortcuts::SetGameplayEffectsForTests(std::nullopt);
        Mobile::GameManager::ResetForTests();
        HeadlessWorld::TearDown();
    }
};

TEST_F(GameplayGeneralEffectsTest, PlaysOnceOnlyWhenLoadedWithTheEffectsOn) {
    struct Case {
        const char* name;
        bool loaded, effects, withFeedback;
        int played;
    } cases[] = {
        {"on", true, true, true, 1},
        {"fixed table (off)", true, false, true, 0},
        {"boot not loaded", false, true, true, 0},
        {"no feedback set", true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share the loaded mark: without this reset, "boot not loaded" would inherit it from
        // the rows before.
        Mobile::GameManager::ResetForTests();
        if (c.loaded) Mobile::GameManager::MarkLoadedForTests();
        ABShortcuts::SetGameplayEffectsForTests(c.effects);
        auto* feedback = engine::SceneObject::Create("StartFeedback")->AddComponent<CountingFeedback>();
        auto* effects = engine::SceneObject::Create("GameplayEffects")->AddComponent<GameplayGeneralEffects>();
        if (c.withFeedback) effects->_feedbackStart = feedback->GetSceneObject();
        // Three frames tell one play from a play per frame: the "on" row must count 1, not 3.
        Step(3);
        EXPECT_EQ(feedback->played, c.played);
    }
}

}  // namespace
