// The first stage's lessons: the stage rule, the chain of block flags the shop and the skill bar
// read, the first-stage reset, and the done marks kept in the progress store.
#include "src/matchui/Tutorials/FirstStageTutorials.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "src/gamedata/Progress/GameData.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UI.h"
#include "src/match/Level/LevelManager.h"
#include "tests/matchui/MatchUiWorld.h"
#include "tests/support/BoardWorld.h"

namespace {

class FirstStageTutorialsTest : public matchuitests::MatchUiWorld {
protected:
    // The four lessons under one tutorials object, linked as the scene links them, each with
    // its gesture and drop steps (a lesson without steps is never due).
    void MakeLessons() {
        auto* root = engine::SceneObject::Create("Tutorials");
        first = root->AddComponent<FirstTowerTutorial>();
        upgrade = root->AddComponent<FirstTowerUpgradeTutorial>();
        second = root->AddComponent<SecondTowerTutorial>();
        move = root->AddComponent<MoveTowerTutorial>();
        for (TutorialRunner* lesson : std::initializer_list<TutorialRunner*>{first, upgrade, second, move})
            lesson->SetInstructions({Tutorials::Instructions{}, Tutorials::Instructions{}});
        upgrade->_firstTowerTutorial = first;
        second->_firstTowerTutorial = first;
        second->_firstTowerUpgradeTutorial = upgrade;
        move->_firstTowerTutorial = first;
        move->_firstTowerUpgradeTutorial = upgrade;
        move->_secondTowerTutorial = second;
    }
    // A restart of the game: the store is read again from disk.
    void Restart() {
        store.Reopen();
        GameData::ResetForTests();
    }
    static void MarkDone(std::string_view id, bool done = true) { GameData::GetTutorialsDone().Set(std::string(id), done); }
    static bool IsDone(std::string_view id) {
        bool done = false;
        return GameData::GetTutorialsDone().TryGetValue(std::string(id), done) && done;
    }
    std::vector<bool> Blocks() const {
        return {first->BlockForTutorial(), upgrade->BlockForTutorial(), second->BlockForTutorial(),
                move->BlockForTutorial()};
    }

    FirstTowerTutorial* first = nullptr;
    FirstTowerUpgradeTutorial* upgrade = nullptr;
    SecondTowerTutorial* second = nullptr;
    MoveTowerTutorial* move = nullptr;
};

// Only the earliest unfinished lesson of the chain blocks: the shop waits for that one alone.
TEST_F(FirstStageTutorialsTest, OnlyTheEarliestUnfinishedLessonBlocks) {
    struct Case {
        const char* name;
        std::vector<std::string_view> done;
        std::vector<bool> blocks;  // first tower, first upgrade, second tower, move tower
    };
    const Case cases[] = {
        {"fresh profile", {}, {true, false, false, false}},
        {"first tower done", {FirstTowerTutorial::Id}, {false, true, false, false}},
        {"merge done", {FirstTowerTutorial::Id, FirstTowerUpgradeTutorial::Id}, {false, false, true, false}},
        {"second tower done",
         {FirstTowerTutorial::Id, FirstTowerUpgradeTutorial::Id, SecondTowerTutorial::Id},
         {false, false, false, true}},
        {"all done",
         {FirstTowerTutorial::Id, FirstTowerUpgradeTutorial::Id, SecondTowerTutorial::Id, MoveTowerTutorial::Id},
         {false, false, false, false}},
    };
    GameData::SetStage_Current(0);
    GameData::SetStage_Selected(0);
    StartController();
    MakeLessons();
    // The marks change during the match, as the lessons finish one by one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData::GetTutorialsDone().Clear();
        for (std::string_view id : c.done) MarkDone(id);
        EXPECT_EQ(Blocks(), c.blocks);
    }
}

// A lesson blocks nothing in a PvP match, and a first-stage lesson is not due on another stage;
// one whose stage the player has passed is marked done as it is asked.
TEST_F(FirstStageTutorialsTest, StageRuleAndPvp) {
    struct Case {
        const char* name;
        int reached;
        int selected;
        bool pvp;
        bool blocks;
        bool markedDone;
    };
    const Case cases[] = {
        {"newest stage 0", 0, 0, false, true, false},
        {"stage 0 in PvP", 0, 0, true, false, false},
        {"replay of stage 0", 1, 0, false, false, true},
        {"stage 1", 1, 1, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime::Reset();
        runner = std::make_unique<engine::HeadlessRunner>(1.0f / 60.0f);
        testsupport::ResetMatchGlobals();
        Mobile::GameManager::MarkLoadedForTests();
        GameData::GetTutorialsDone().Clear();
        GameData::SetStage_Current(c.reached);
        GameData::SetStage_Selected(c.selected);
        GameData::Multiplayer_Mode = c.pvp ? 0 : -1;
        StartController();
        MakeLessons();
        EXPECT_EQ(first->BlockForTutorial(), c.blocks);
        EXPECT_FALSE(first->ShouldRun());  // no enemy yet in any case
        EXPECT_EQ(IsDone(FirstTowerTutorial::Id), c.markedDone);
        engine::DestroyNow(level->GetSceneObject());
        level = nullptr;
    }
    GameData::Multiplayer_Mode = -1;
}

// Replaying the first stage with the chain left half done starts the whole chain over; a
// finished chain stays finished; the marks survive a restart of the game.
TEST_F(FirstStageTutorialsTest, FirstStageResetAndPersistence) {
    GameData::SetStage_Current(0);
    GameData::SetStage_Selected(0);
    MarkDone(FirstTowerTutorial::Id);
    MarkDone(FirstTowerUpgradeTutorial::Id);
    Restart();
    EXPECT_TRUE(IsDone(FirstTowerTutorial::Id));
    StartController();
    MakeLessons();
    EXPECT_FALSE(IsDone(FirstTowerTutorial::Id));
    EXPECT_FALSE(IsDone(FirstTowerUpgradeTutorial::Id));
    EXPECT_TRUE(first->BlockForTutorial());

    for (std::string_view id :
         {FirstTowerTutorial::Id, FirstTowerUpgradeTutorial::Id, SecondTowerTutorial::Id, MoveTowerTutorial::Id})
        MarkDone(id);
    MakeLessons();
    EXPECT_TRUE(IsDone(FirstTowerTutorial::Id));
    EXPECT_TRUE(IsDone(MoveTowerTutorial::Id));
    Restart();
    EXPECT_TRUE(IsDone(MoveTowerTutorial::Id));
}

// A rectangle under the parent (or at the top), active or not.
engine::RectNode* MakeRect(const char* name, engine::RectNode* parent, engine::Vector3 position, bool active = true) {
    auto* object = engine::UI::CreateElement(name, parent);
    auto* rect = static_cast<engine::RectNode*>(object->GetTransform());
    rect->SetPosition(position);
    object->SetActive(active);
    return rect;
}

// The gesture loop: a drag that spends nothing shows the gesture again with the cover at once;
// a drag that buys a tower finishes the lesson, and the next lesson of the chain takes the wait.
TEST_F(FirstStageTutorialsTest, FirstTowerGestureRepeatsUntilCashIsSpent) {
    GameData::SetStage_Current(0);
    GameData::SetStage_Selected(0);
    auto* drag = engine::SceneObject::Create("Drag")->AddComponent<testsupport::FakeDragControl>();
    StartController();
    MakeLessons();
    // Step 0 aims at the shop row; its first active slot is the one to press.
    engine::RectNode* shopRow = MakeRect("ShopRow", nullptr, {0.0f, -5.0f, 0.0f});
    MakeRect("HiddenSlot", shopRow, {1.0f, 0.0f, 0.0f}, false);
    engine::RectNode* slot = MakeRect("Slot", shopRow, {2.0f, 0.0f, 0.0f});
    engine::RectNode* cell = MakeRect("Cell", nullptr, {3.0f, 4.0f, 0.0f});
    Tutorials::Instructions press;
    press.FocusTarget = shopRow;
    press.CoverOn = true;
    press.FadeCover = true;
    Tutorials::Instructions drop;
    drop.FocusTarget = cell;
    first->SetInstructions({press, drop});

    EXPECT_TRUE(first->BlockForTutorial());
    first->Run(nullptr);
    EXPECT_FALSE(first->BlockForTutorial()) << "a running lesson lets the player act";
    const Tutorials::Instructions aimed = first->GetInstructions(0);
    EXPECT_EQ(aimed.FocusTarget.Get(), slot);
    EXPECT_EQ(aimed.GraphicsTarget, cell->Position());
    EXPECT_TRUE(aimed.FadeCover);

    // Dropped outside the board: nothing spent.
    drag->Begin();
    EXPECT_EQ(first->CurrentStep(), 1);
    drag->Finish();
    Step(3);
    EXPECT_EQ(first->CurrentStep(), 1) << "the check waits a tenth of a second";
    Step(6);
    EXPECT_TRUE(first->IsRunning());
    EXPECT_EQ(first->CurrentStep(), 0);
    EXPECT_FALSE(first->GetInstructions(0).FadeCover) << "the repeat shows the cover at once";
    EXPECT_FALSE(IsDone(FirstTowerTutorial::Id));

    // Bought: the lesson is done and the merge lesson now holds the shop.
    drag->Begin();
    LevelManager::ChangeCash(-5);
    drag->Finish();
    Step(10);
    EXPECT_FALSE(first->IsRunning());
    EXPECT_TRUE(IsDone(FirstTowerTutorial::Id));
    EXPECT_EQ(Blocks(), (std::vector<bool>{false, true, false, false}));
    // Later drags reach no finished lesson.
    drag->Begin();
    drag->Finish();
    Step(10);
    EXPECT_FALSE(first->IsRunning());
}

}  // namespace
