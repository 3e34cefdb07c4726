// The lessons after the first stage's chain: what the destructible and skills lessons hold (the
// shop, the skill bar), their gesture phases, and the second merge found on the board.
#include "src/matchui/Tutorials/LaterTutorials.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UI.h"
#include "src/board/Links/FocusTarget.h"
#include "src/board/Skills/SkillBarBehaviour.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/LevelManager.h"
#include "src/towers/Towers/TowerBase.h"
#include "tests/matchui/MatchUiWorld.h"
#include "tests/support/BoardWorld.h"

namespace {

// A registered player tower of a piece at a merge level.
class StandingTower : public TowerBase {
protected:
    void RefreshData() override {}
};

class LaterTutorialsTest : public matchuitests::MatchUiWorld {
protected:
    void SetUp() override {
        MatchUiWorld::SetUp();
        drag = engine::SceneObject::Create("Drag")->AddComponent<testsupport::FakeDragControl>();
    }
    void TearDown() override {
        FocusTarget::Set(nullptr);
        MatchUiWorld::TearDown();
    }

    void Start(int reached, int selected, bool pvp = false) {
        GameData::SetStage_Current(reached);
        GameData::SetStage_Selected(selected);
        GameData::Multiplayer_Mode = pvp ? 0 : -1;
        StartController();
    }
    // The destructible and skills lessons under one tutorials object, linked as the scene
    // links them, each with the steps it expects.
    void MakeLessons(int steps = 4) {
        auto* root = engine::SceneObject::Create("Tutorials");
        destructible = root->AddComponent<DestructibleTutorial>();
        skills = root->AddComponent<SkillsTutorial>();
        skills->_destructibleTutorial = destructible;
        destructible->SetInstructions(std::vector<Tutorials::Instructions>(static_cast<std::size_t>(steps)));
        skills->SetInstructions(std::vector<Tutorials::Instructions>(static_cast<std::size_t>(steps)));
    }
    static bool IsDone(std::string_view id) {
        bool done = false;
        return GameData::GetTutorialsDone().TryGetValue(std::string(id), done) && done;
    }
    static engine::RectNode* MakeRect(const char* name, engine::RectNode* parent, engine::Vector3 position) {
        auto* rect = static_cast<engine::RectNode*>(engine::UI::CreateElement(name, parent)->GetTransform());
        rect->SetPosition(position);
        return rect;
    }
    // A drag that spends the cash given.
    void Drag(int spend) {
        drag->Begin();
        if (spend != 0) LevelManager::ChangeCash(-spend);
        drag->Finish();
        Step(10);
    }
    Health* AddEnemy() {
        if (!engine::FindAnyOf<EnemiesManager>()) engine::SceneObject::Create("Enemies")->AddComponent<EnemiesManager>();
        auto* object = engine::SceneObject::Create("Enemy");
        EnemiesManager::RegisterEnemy(object->AddComponent<EnemyBase>());
        return object->AddComponent<Health>();
    }
    StandingTower* AddTower(const char* piece, int level) {
        auto* tower = engine::SceneObject::Create(piece)->AddComponent<StandingTower>();
        tower->Data = std::make_shared<GamePieceData>();
        tower->Data->Id = piece;
        tower->Level = level;
        LevelManager::AddTower(tower);
        return tower;
    }

    testsupport::FakeDragControl* drag = nullptr;
    DestructibleTutorial* destructible = nullptr;
    SkillsTutorial* skills = nullptr;
};

// Each lesson holds the player only on its own newest stage and never in PvP; the skills lesson
// holds the skill bar as well as the shop. A lesson whose steps are missing holds nothing.
TEST_F(LaterTutorialsTest, WhatTheDestructibleAndSkillsLessonsHold) {
    struct Case {
        const char* name;
        int reached, selected;
        bool pvp;
        int steps;
        bool destructible, skillsShop, skillBar;
    };
    const Case cases[] = {
        {"second stage", 1, 1, false, 3, true, false, false},
        {"third stage", 2, 2, false, 4, false, true, true},
        {"third stage in PvP", 2, 2, true, 4, false, false, false},
        {"replay of the second stage", 2, 1, false, 4, false, false, false},
        {"third stage, lessons without steps", 2, 2, false, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime::Reset();
        runner = std::make_unique<engine::HeadlessRunner>(1.0f / 60.0f);
        testsupport::ResetMatchGlobals();
        Mobile::GameManager::MarkLoadedForTests();
        GameData::GetTutorialsDone().Clear();
        Start(c.reached, c.selected, c.pvp);
        MakeLessons(c.steps);
        EXPECT_EQ(destructible->BlockForTutorial(), c.destructible);
        EXPECT_EQ(skills->BlockForTutorial(), c.skillsShop);
        EXPECT_EQ(skills->BlockForSkillTutorial(), c.skillBar);
        ASSERT_NE(SkillBarBehaviour::Hooks::BlockForSkillTutorial, nullptr);
        EXPECT_EQ(SkillBarBehaviour::Hooks::BlockForSkillTutorial(), c.skillBar) << "the skill bar asks the scene's lesson";
    }
    GameData::Multiplayer_Mode = -1;
}

// Spending all the cash moves the destructible lesson on to the tap without finishing it; a
// drag that leaves cash shows the gesture again; the tap on an obstacle finishes it.
TEST_F(LaterTutorialsTest, DestructibleLessonRunsFromSpendingOutToTheTap) {
    Start(1, 1);
    MakeLessons(3);
    EXPECT_FALSE(destructible->ShouldRun()) << "no enemy yet";
    Health* enemy = AddEnemy();
    ASSERT_TRUE(destructible->ShouldRun());
    destructible->Run(nullptr);
    EXPECT_FALSE(destructible->BlockForTutorial());

    Drag(1);
    EXPECT_EQ(destructible->CurrentStep(), 0) << "cash left: the gesture again";
    Drag(LevelManager::Cash());
    EXPECT_EQ(destructible->CurrentStep(), DestructibleTutorial::TapStep);
    EXPECT_FALSE(IsDone(DestructibleTutorial::Id));
    Step(3);
    EXPECT_TRUE(destructible->IsRunning()) << "waits for the tap";

    FocusTarget::Set(enemy);
    Step();
    EXPECT_FALSE(destructible->IsRunning());
    EXPECT_TRUE(IsDone(DestructibleTutorial::Id));
}

// Outside the short flow the skills lesson has a skill phase and a tower phase: its tower step
// points at the fourth slot of a long shop row, a tower drag that spends nothing repeats that
// step (not the skill phase), and a purchase finishes the lesson.
TEST_F(LaterTutorialsTest, SkillsLessonGoesFromTheSkillToATowerPurchase) {
    Start(2, 2);
    MakeLessons(0);
    engine::RectNode* skillRow = MakeRect("SkillRow", nullptr, {0.0f, -6.0f, 0.0f});
    engine::RectNode* skillItem = MakeRect("SkillItem", skillRow, {0.0f, -6.0f, 0.0f});
    engine::RectNode* shopRow = MakeRect("ShopRow", nullptr, {0.0f, -5.0f, 0.0f});
    std::vector<engine::RectNode*> slots;
    for (int i = 0; i < 5; ++i) slots.push_back(MakeRect("Slot", shopRow, {static_cast<float>(i), -5.0f, 0.0f}));
    engine::RectNode* castPoint = MakeRect("Cast", nullptr, {1.0f, 2.0f, 0.0f});
    engine::RectNode* cell = MakeRect("Cell", nullptr, {3.0f, 4.0f, 0.0f});
    std::vector<Tutorials::Instructions> steps(4);
    for (auto& [step, focus] : std::vector<std::pair<int, engine::RectNode*>>{{0, skillRow}, {1, castPoint}, {2, shopRow}, {3, cell}}) {
        steps[static_cast<std::size_t>(step)].FocusTarget = focus;
        steps[static_cast<std::size_t>(step)].CoverOn = true;
        steps[static_cast<std::size_t>(step)].FadeCover = true;
    }
    skills->SetInstructions(steps);
    AddEnemy()->GetTransform()->SetPosition({0.0f, 0.0f, -2.0f});

    ASSERT_TRUE(skills->ShouldRun());
    skills->Run(nullptr);
    EXPECT_EQ(skills->GetInstructions(0).FocusTarget.Get(), skillItem);
    EXPECT_EQ(skills->GetInstructions(0).GraphicsTarget, castPoint->Position());
    const Tutorials::Instructions tower = skills->GetInstructions(SkillsTutorial::TowerStep);
    EXPECT_EQ(tower.FocusTarget.Get(), slots[3]);
    EXPECT_EQ(tower.GraphicsTarget, cell->Position());

    Drag(0);  // no charges were recorded without a skill bar: the cast counts
    EXPECT_EQ(skills->CurrentStep(), SkillsTutorial::TowerStep);
    EXPECT_FALSE(IsDone(SkillsTutorial::Id));
    Drag(0);
    EXPECT_EQ(skills->CurrentStep(), SkillsTutorial::TowerStep) << "the tower step again, not the skill";
    EXPECT_FALSE(skills->GetInstructions(SkillsTutorial::TowerStep).FadeCover);
    EXPECT_TRUE(skills->GetInstructions(0).FadeCover);
    Drag(5);
    EXPECT_FALSE(skills->IsRunning());
    EXPECT_TRUE(IsDone(SkillsTutorial::Id));
}

// The second merge is offered on any stage once two level-1 towers of one piece stand on the
// board (the first such pair in registration order) and ends with a tower at level 2.
TEST_F(LaterTutorialsTest, SecondMergeFindsTheFirstPairAndEndsAtLevelTwo) {
    Start(7, 7);
    auto* lesson = engine::SceneObject::Create("Tutorials")->AddComponent<SecondUpgradeTutorial>();
    lesson->SetInstructions(std::vector<Tutorials::Instructions>(2));
    EXPECT_FALSE(lesson->ShouldRun()) << "no towers";
    AddTower("weapons.ball", 0);
    AddTower("weapons.kunai", 0);
    AddTower("weapons.poison", 2);
    EXPECT_FALSE(lesson->ShouldRun()) << "no two of one piece at level 1";
    AddTower("weapons.poison", 0);
    EXPECT_FALSE(lesson->ShouldRun()) << "the merged poison tower does not pair";
    StandingTower* kunai = AddTower("weapons.kunai", 0);
    AddTower("weapons.ball", 0);
    ASSERT_TRUE(lesson->ShouldRun());
    ASSERT_NE(lesson->OptionA(), nullptr);
    EXPECT_EQ(lesson->OptionA()->Data->Id, "weapons.kunai") << "the first repeat ends the search";
    EXPECT_EQ(lesson->OptionB(), kunai);
    EXPECT_FALSE(lesson->BlockForTutorial()) << "the shop does not wait for it";

    lesson->Run(nullptr);
    Drag(0);
    EXPECT_TRUE(lesson->IsRunning()) << "no merge yet";
    EXPECT_EQ(lesson->CurrentStep(), 0);
    drag->Begin();
    kunai->Level = 1;
    drag->Finish();
    Step(10);
    EXPECT_FALSE(lesson->IsRunning());
    EXPECT_TRUE(IsDone(SecondUpgradeTutorial::Id));
}

}  // namespace
