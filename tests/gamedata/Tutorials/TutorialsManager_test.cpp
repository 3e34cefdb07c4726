// Tests of the tutorial runners and their manager: which runner is due (feature, simple and
// stage-bound rules), one runner at a time in hierarchy order, completion that hands over to
// the next due runner, and completed tutorials remembered across a store reopen.
#include "src/gamedata/Tutorials/TutorialsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectNode.h"
#include "src/core/DesignAssetRegistry.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Meta/FeaturesSettings.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/RegisterLevelAndMetaTypes.h"
#include "src/gamedata/Tutorials/FeatureTutorialRunner.h"
#include "src/gamedata/Tutorials/GameplayTutorialRunner.h"
#include "src/gamedata/Tutorials/SimpleTutorialRunner.h"
#include "src/services/Tutorials/CoverImage.h"
#include "src/services/Tutorials/CutoutGraphic.h"
#include "src/services/Tutorials/TutorialManager.h"
#include "src/services/Tutorials/TutorialStep.h"
#include "tests/gamedata/GameDataFixture.h"
#include "tests/support/TempContent.h"

namespace {

using Tutorials::Instructions;

// The id comes from the constructor, so one class can play as many different tutorials as a test
// needs. An empty id is allowed and makes a runner that is never due.
class TestSimpleRunner : public SimpleTutorialRunner {
public:
    explicit TestSimpleRunner(std::string id) : _id(std::move(id)) {}
    std::string TutorialId() const override { return _id; }

private:
    std::string _id;
};

// The stage is the one the runner is bound to, and -1 binds it to no stage in particular.
class TestStageRunner : public GameplayTutorialRunner {
public:
    TestStageRunner(std::string id, int stage) : _id(std::move(id)), _stage(stage) {}
    std::string TutorialId() const override { return _id; }
    int StageId() const override { return _stage; }

private:
    std::string _id;
    int _stage;
};

// Gives only a feature id. The done table is read under that same id, which is why marking
// "feature.loadout" done is enough to stop its runner.
class TestFeatureRunner : public FeatureTutorialRunner {
public:
    explicit TestFeatureRunner(std::string id) : _id(std::move(id)) {}
    std::string FeatureId() const override { return _id; }

private:
    std::string _id;
};

// Starts at an authored step and may start past the list.
class StartAtRunner : public TestSimpleRunner {
public:
    StartAtRunner(std::string id, int start) : TestSimpleRunner(std::move(id)), _start(start) {}
    // Returns the step to start at. The record is copied, changed and written back under the same
    // index, so with a start of 1 only step 1 gets the margin of 42 and step 0 keeps 0.
    int OnBeforeRun() override {
        Instructions retargeted = GetInstructions(_start);
        retargeted.CoverMargin = 42.0f;
        OverrideInstructions(_start, retargeted);
        return _start;
    }

private:
    int _start;
};

class TutorialsManagerTest : public testsupport::GameDataTest {
protected:
    // Scene objects, registered assets and the settings lookup are shared by the process. They are
    // cleared before each test so that the lookup reads the settings written by this test and not
    // those of the one before.
    TutorialsManagerTest() {
        engine::Runtime::Reset();
        RegisterLevelRewardAndRivalTypes();
        ResourceHandler<FeaturesSettings>::ResetForTests();
        DesignAssetRegistry::ResetForTests();
    }
    ~TutorialsManagerTest() override {
        engine::Runtime::Reset();
        ResourceHandler<FeaturesSettings>::ResetForTests();
    }

    // Also called by hand in the middle of a test to build a second scene, so it must assign every
    // scene pointer again and rely on nothing left from the first build.
    void SetUp() override {
        frames = std::make_unique<engine::HeadlessRunner>(0.125f);
        // The overlay with a cover, so that turning it off shows.
        engine::SceneObject* overlayObject = engine::SceneObject::CreateWithTransform<engine::RectNode>("Overlay");
        engine::SceneObject* coverObject = engine::SceneObject::CreateWithTransform<engine::RectNode>("Cover");
        coverObject->GetTransform()->SetParent(overlayObject->GetTransform());
        coverObject->AddComponent<Tutorials::CutoutGraphic>()->SetColor({0, 0, 0, 0.5f});
        cover = coverObject->AddComponent<Tutorials::CoverImage>();
        overlay = overlayObject->AddComponent<Tutorials::TutorialManager>();
        // Only the cover is supplied, the other two parts stay null. The tests judge the overlay
        // by whether the cover is on.
        overlay->SetParts(cover, nullptr, nullptr);
        // The scene's runners are built under an inactive root and come alive together.
        scene = engine::SceneObject::Create("Scene");
        scene->SetActive(false);
        managerObject = Child(scene, "Tutorials");
        manager = managerObject->AddComponent<TutorialsManager>();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        frames.reset();
    }

    static engine::SceneObject* Child(engine::SceneObject* parent, const char* name) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        object->GetTransform()->SetParent(parent->GetTransform());
        return object;
    }

    // Hangs the runner under the manager's object, passes the remaining arguments to its
    // constructor and gives it the asked number of steps. A count of 0 sets an empty list, which
    // is how the tests build a runner without steps. Runners are listed in the order they are
    // added here.
    template <class T, class... Args>
    T* AddRunner(int steps, Args&&... args) {
        T* runner = Child(managerObject, "runner")->AddComponent<T>(std::forward<Args>(args)...);
        std::vector<Instructions> list(static_cast<std::size_t>(steps));
        // Each step turns the cover on, so the cover's state tells whether a step is being shown.
        for (Instructions& step : list) step.CoverOn = true;
        runner->SetInstructions(std::move(list));
        return runner;
    }

    // Wakes everything built under the scene root together, then runs one frame so that the
    // assertions see a scene that has started. Add runners and their steps before this call when
    // the manager is to find them.
    void Activate() {
        scene->SetActive(true);
        frames->Step();
    }

    // A missing entry and an entry holding false both count as not done.
    static bool Done(const std::string& id) {
        bool done = false;
        return GameData::GetTutorialsDone().TryGetValue(id, done) && done;
    }

    // Takes the inner list only, as JSON objects separated by commas. Call it before the first
    // feature lookup of the test, because the settings handler keeps what it has loaded.
    void WriteFeatures(const std::string& entries) {
        content.WriteAsset("FeaturesSettings", "FeaturesSettings", R"({"Settings":[)" + entries + "]}");
    }

    testsupport::TempContent content;
    std::unique_ptr<engine::HeadlessRunner> frames;
    Tutorials::CoverImage* cover = nullptr;
    Tutorials::TutorialManager* overlay = nullptr;
    engine::SceneObject* scene = nullptr;
    engine::SceneObject* managerObject = nullptr;
    TutorialsManager* manager = nullptr;
};

TEST_F(TutorialsManagerTest, ATutorialRunsOnceAndStaysDoneAfterTheStoreIsReopened) {
    auto* runner = AddRunner<TestSimpleRunner>(2, "tutorials.test.once");
    Activate();
    ASSERT_EQ(manager->Runners().size(), 1u);
    EXPECT_EQ(manager->GetTutorialManager(), overlay);
    EXPECT_TRUE(manager->ShouldRun());

    // Running starts at step 0 of two. The first NextStep moves to step 1 and writes nothing to
    // the done table; the second goes past the end, and only then is the tutorial recorded.
    manager->CheckAndRun();
    EXPECT_TRUE(runner->IsRunning());
    EXPECT_EQ(runner->CurrentStep(), 0);
    EXPECT_TRUE(cover->IsOn());
    EXPECT_TRUE(manager->IsRunning());
    runner->NextStep();
    EXPECT_EQ(runner->CurrentStep(), 1);
    EXPECT_TRUE(runner->IsRunning());
    EXPECT_FALSE(Done("tutorials.test.once"));
    runner->NextStep();
    EXPECT_FALSE(runner->IsRunning());
    EXPECT_TRUE(Done("tutorials.test.once"));
    EXPECT_FALSE(cover->IsOn()) << "nothing else due: the overlay is turned off at once";

    // A new run: the table comes from disk, and the tutorial is not due again.
    Restart();
    EXPECT_TRUE(Done("tutorials.test.once"));
    // Destroys the first scene, so the earlier runner pointer must not be used from here on. The
    // second SetUp points manager, cover and overlay at new objects.
    engine::Runtime::Reset();
    SetUp();
    auto* again = AddRunner<TestSimpleRunner>(2, "tutorials.test.once");
    Activate();
    EXPECT_FALSE(again->ShouldRun());
    EXPECT_FALSE(manager->ShouldRun());
    manager->CheckAndRun();
    EXPECT_FALSE(again->IsRunning());
}

TEST_F(TutorialsManagerTest, OnlyTheFirstDueRunnerStartsAndTheNextStartsWhenItCompletes) {
    auto* done = AddRunner<TestSimpleRunner>(1, "tutorials.test.done");
    auto* first = AddRunner<TestSimpleRunner>(2, "tutorials.test.first");
    // Sits under the first runner's own object and not directly under the manager, so a
    // depth-first walk meets it after "first" and before "empty", although a breadth-first walk
    // would put it last.
    auto* nested = Child(first->GetSceneObject(), "nested")->AddComponent<TestSimpleRunner>("tutorials.test.nested");
    nested->SetInstructions({Instructions{}});
    auto* empty = AddRunner<TestSimpleRunner>(0, "tutorials.test.empty");
    auto* last = AddRunner<TestSimpleRunner>(1, "tutorials.test.last");
    auto* inactive = AddRunner<TestSimpleRunner>(1, "tutorials.test.inactive");
    inactive->GetSceneObject()->SetActive(false);
    // The first runner in the list is already done, so the manager has to look past it instead of
    // just taking the front one.
    GameData::GetTutorialsDone().Set("tutorials.test.done", true);
    Activate();
    // Depth first, inactive objects left out.
    ASSERT_EQ(manager->Runners().size(), 5u);
    // The five are done, first, nested, empty and last. Finished runners and runners without steps
    // keep their place in the list and are passed over only when a runner is chosen, so index 0 is
    // the done one.
    EXPECT_EQ(manager->Runners()[1].Get(), first);
    EXPECT_EQ(manager->Runners()[2].Get(), nested);

    manager->CheckAndRun();
    EXPECT_FALSE(done->IsRunning());
    EXPECT_TRUE(first->IsRunning());
    EXPECT_FALSE(nested->IsRunning());
    manager->CheckAndRun();  // asked again while it runs, the same runner starts over
    EXPECT_TRUE(first->IsRunning());
    EXPECT_FALSE(nested->IsRunning());

    // Jumps to the last of the two steps, which leaves the runner running. The next call is the
    // one that completes it.
    first->SkipTo(1);
    first->NextStep();  // past the last step: done, and the next due runner starts in the same call
    EXPECT_FALSE(first->IsRunning());
    EXPECT_TRUE(Done("tutorials.test.first"));
    EXPECT_TRUE(nested->IsRunning());
    EXPECT_EQ(nested->CurrentStep(), 0);

    // A runner without steps is skipped: never due, never run, and not passed off as done.
    nested->NextStep();
    // The nested runner had a single step, so one NextStep finished it. The search then passed
    // over the runner without steps and reached "last", all within that call.
    EXPECT_FALSE(Done("tutorials.test.empty"));
    EXPECT_FALSE(empty->IsRunning());
    EXPECT_FALSE(empty->HasSteps());
    EXPECT_TRUE(last->IsRunning());
    last->NextStep();
    EXPECT_FALSE(last->IsRunning());
    EXPECT_FALSE(inactive->IsRunning());
    // Nothing is left to start: four runners are done, one has no steps and the inactive one was
    // not listed. The overlay is therefore off.
    EXPECT_FALSE(manager->ShouldRun());
    EXPECT_FALSE(cover->IsOn());
}

TEST_F(TutorialsManagerTest, AStageBoundRunnerIsDueInItsOwnStageAndMarkedDoneOnceThePlayerIsPast) {
    // The reached stage is stored as Stage_Current and the chosen one as Stage_Selected. The last
    // two fields are the expected answer of ShouldRun and whether asking wrote the tutorial into
    // the done table.
    struct Case {
        const char* what;
        int stage, reached, selected;
        bool due, markedDone;
    };
    // A bound runner is due when its stage is the selected one and the reached stage is not beyond
    // it. With stage 2 and reached 3 it is marked done even though stage 2 is selected again. With
    // stage 2 and selected 3 it is not due but stays open, because the reached stage is still 2.
    const Case cases[] = {
        {"own stage, reached and selected", 2, 2, 2, true, false},
        {"own stage ahead, selected", 2, 1, 2, true, false},
        {"another stage selected", 2, 2, 3, false, false},
        {"behind the reached stage", 2, 3, 2, false, true},
        {"any stage", -1, 7, 4, true, false},
    };
    // The scene holds only the manager at this point, so each runner added below wakes at once.
    // They have no steps: ShouldRun answers by the stage rule alone, and leaving out runners
    // without steps is the manager's part.
    scene->SetActive(true);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own id. With a shared one, the case that marks its tutorial done
        // would decide the answer of the next case.
        const std::string id = "tutorials.test.stage" + std::to_string(n++);
        // The stages must be stored before the runner is asked, since a runner keeps the values it
        // read first.
        GameData::SetStage_Current(c.reached);
        GameData::SetStage_Selected(c.selected);
        auto* runner = Child(managerObject, "stage")->AddComponent<TestStageRunner>(id, c.stage);
        EXPECT_EQ(runner->ShouldRun(), c.due);
        EXPECT_EQ(Done(id), c.markedDone);
    }

    // The stages are read once and kept for the runner's life.
    GameData::SetStage_Current(0);
    GameData::SetStage_Selected(1);
    auto* kept = Child(managerObject, "kept")->AddComponent<TestStageRunner>("tutorials.test.kept", 1);
    EXPECT_TRUE(kept->ShouldRun());
    GameData::SetStage_Current(5);
    // The store now says 5, but the runner still holds 0. A fresh read would put the player past
    // stage 1, so the tutorial would be marked done and no longer be due.
    EXPECT_EQ(kept->CurrentReachedStage(), 0);
    EXPECT_TRUE(kept->ShouldRun());
    EXPECT_FALSE(Done("tutorials.test.kept"));
}

TEST_F(TutorialsManagerTest, AskingTheManagerMarksAPassedStageTutorialDone) {
    GameData::SetStage_Current(4);
    GameData::SetStage_Selected(4);
    // Comes before the current runner in the list, so the manager asks it first. Stage 1 lies
    // behind the reached stage 4, and that question alone records it as done without a single step
    // having run.
    auto* passed = AddRunner<TestStageRunner>(1, "tutorials.test.passed", 1);
    auto* current = AddRunner<TestStageRunner>(1, "tutorials.test.current", 4);
    Activate();
    EXPECT_TRUE(manager->ShouldRun());
    EXPECT_TRUE(Done("tutorials.test.passed"));
    EXPECT_FALSE(Done("tutorials.test.current"));
    manager->CheckAndRun();
    EXPECT_FALSE(passed->IsRunning());
    EXPECT_TRUE(current->IsRunning());
}

TEST_F(TutorialsManagerTest, AnyStageRunnerIsDueInEveryStageUntilDone) {
    Activate();
    for (int stage = 0; stage < 4; ++stage) {
        SCOPED_TRACE(stage);
        GameData::SetStage_Current(stage);
        GameData::SetStage_Selected(stage);
        // A new runner is needed for each stage, because an existing one would go on answering for
        // the stage it read first. All share one id, which also shows that asking an unbound
        // runner does not mark it done.
        auto* runner = Child(managerObject, "any")->AddComponent<TestStageRunner>("tutorials.test.any", -1);
        EXPECT_TRUE(runner->ShouldRun());
    }
    auto* runner = Child(managerObject, "any")->AddComponent<TestStageRunner>("tutorials.test.any", -1);
    // Completion is recorded by id and does not need the runner to have been started.
    runner->CompleteTutorial();
    EXPECT_FALSE(runner->ShouldRun());
}

TEST_F(TutorialsManagerTest, FeatureTutorialsAskTheFeatureGateAndNotTheirOwnActiveState) {
    WriteFeatures(R"({"Id":"feature.stages","BlockType":0},{"Id":"feature.pvp","BlockType":2,"GateType":1,"Value":9},)"
                  R"({"Id":"feature.loadout","BlockType":0})");
    scene->SetActive(true);
    // With the reached stage at 0 the gate lets "feature.stages" and "feature.loadout" through and
    // refuses "feature.pvp".
    GameData::SetStage_Current(0);
    GameData::GetTutorialsDone().Set("feature.loadout", true);
    struct Case {
        const char* id;
        bool active, due;
    };
    // The first two rows differ only in the active flag and are both due. The others are active
    // and still refused: one by its gate, one because the settings do not list it, and one because
    // its id is empty.
    const Case cases[] = {
        {"feature.stages", false, true}, {"feature.stages", true, true}, {"feature.pvp", true, false},
        {"feature.unknown", true, false}, {"", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << (c.active ? " active" : " inactive"));
        auto* runner = Child(managerObject, "feature")->AddComponent<TestFeatureRunner>(c.id);
        runner->GetSceneObject()->SetActive(c.active);
        EXPECT_EQ(runner->ShouldRun(), c.due);
    }
    auto* finished = Child(managerObject, "feature")->AddComponent<TestFeatureRunner>("feature.loadout");
    // Shows that the gate is open for this feature, so the done entry is the only thing left that
    // can make the runner not due.
    EXPECT_TRUE(FeaturesSettings::CanUseFeature("feature.loadout"));
    EXPECT_FALSE(finished->ShouldRun()) << "done";

    // An empty id is never due and its completion writes nothing; a simple runner needs its
    // object active.
    auto* unnamed = Child(managerObject, "feature")->AddComponent<TestFeatureRunner>("");
    unnamed->CompleteTutorial();
    auto* simpleUnnamed = Child(managerObject, "simple")->AddComponent<TestSimpleRunner>("");
    simpleUnnamed->CompleteTutorial();
    EXPECT_FALSE(GameData::GetTutorialsDone().ContainsKey(""));
    auto* hidden = Child(managerObject, "simple")->AddComponent<TestSimpleRunner>("tutorials.test.hidden");
    EXPECT_TRUE(hidden->ShouldRun());
    hidden->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(hidden->ShouldRun());
}

TEST_F(TutorialsManagerTest, WithNothingDueTheOverlayIsTurnedOffAtOnce) {
    // The runner has a step, so it is its empty id that keeps it from being due.
    AddRunner<TestSimpleRunner>(1, "");
    Activate();
    Instructions covered;
    covered.CoverOn = true;
    // The overlay is started directly, without a runner, so that there is something on screen for
    // the manager to turn off.
    overlay->RunInstructions(covered);
    ASSERT_TRUE(cover->IsOn());
    EXPECT_FALSE(manager->ShouldRun());
    manager->CheckAndRun();
    EXPECT_FALSE(cover->IsOn());
    // The cover must go off without a fade, since nothing follows that it would have to fade into.
    EXPECT_FALSE(cover->IsFading());
    EXPECT_FALSE(overlay->IsRunning());
}

TEST_F(TutorialsManagerTest, StartStepsComeFromOnBeforeRunAndAStepPastTheListCompletes) {
    // Three steps with a start at 1: CheckAndRun must use the number returned by OnBeforeRun and
    // not begin at 0.
    auto* second = AddRunner<StartAtRunner>(3, "tutorials.test.second", 1);
    Activate();
    manager->CheckAndRun();
    EXPECT_TRUE(second->IsRunning());
    EXPECT_EQ(second->CurrentStep(), 1);
    EXPECT_FLOAT_EQ(second->GetInstructions(1).CoverMargin, 42.0f);
    EXPECT_FLOAT_EQ(second->GetInstructions(0).CoverMargin, 0.0f);
    EXPECT_FALSE(second->GetInstructions(3).CoverOn) << "outside the list: the empty record";
    // Any index past the list completes the tutorial, just as NextStep does after the last step.
    // Here 7 is well beyond the last index, 2.
    second->SkipTo(7);
    EXPECT_FALSE(second->IsRunning());
    EXPECT_TRUE(Done("tutorials.test.second"));

    // Without a tutorials manager, completing starts nothing further.
    engine::Destroy(managerObject);
    // The frame lets the destruction take effect before the lone runner completes. The earlier
    // runner was a child of the manager's object and goes with it.
    frames->Step();
    auto* alone = Child(scene, "alone")->AddComponent<TestSimpleRunner>("tutorials.test.alone");
    alone->SetInstructions({Instructions{}});
    // The overlay is passed by hand, because there is no manager left to start the runner with it.
    alone->Run(overlay);
    EXPECT_TRUE(alone->IsRunning());
    alone->NextStep();
    EXPECT_FALSE(alone->IsRunning());
    EXPECT_TRUE(Done("tutorials.test.alone"));
}

// A scene whose lessons lost their steps must not mark every lesson done in one go: each is
// reported, skipped, and stays due for a scene that has its steps; running one does nothing.
TEST_F(TutorialsManagerTest, RunnersWithoutStepsAreSkippedAndNotMarkedDone) {
    auto* a = AddRunner<TestSimpleRunner>(0, "tutorials.test.a");
    auto* b = AddRunner<TestStageRunner>(0, "tutorials.test.b", 0);
    Activate();
    EXPECT_FALSE(manager->ShouldRun());
    manager->CheckAndRun();
    // Calls Run directly, past the manager's own check for steps, to show that the runner refuses
    // by itself and does not complete.
    b->Run(overlay);
    EXPECT_FALSE(a->IsRunning());
    EXPECT_FALSE(b->IsRunning());
    EXPECT_FALSE(Done("tutorials.test.a"));
    EXPECT_FALSE(Done("tutorials.test.b"));
    EXPECT_FALSE(cover->IsOn());
}

// Steps authored as step components are taken, in list order, when the runner wakes.
TEST_F(TutorialsManagerTest, StepsAuthoredInTheSceneAreTakenOnWake) {
    auto* runner = Child(managerObject, "runner")->AddComponent<TestSimpleRunner>("tutorials.test.scene");
    // Created with a RectNode as its transform, which is what makes the static_cast below valid.
    auto* focus = engine::SceneObject::CreateWithTransform<engine::RectNode>("Focus");
    std::vector<engine::Ref<Tutorials::TutorialStep>> steps;
    // The two margins differ so that the order of the steps can be told apart after they are taken
    // over.
    for (float margin : {5.0f, 9.0f}) {
        auto* step = Child(runner->GetSceneObject(), "step")->AddComponent<Tutorials::TutorialStep>();
        step->CoverOn = true;
        step->CoverMargin = margin;
        step->FocusTarget = static_cast<engine::RectNode*>(focus->GetTransform());
        steps.emplace_back(step);
    }
    // Must happen while the scene is still inactive. The runner turns its step components into
    // instructions when it wakes, so the step count is checked only after Activate.
    runner->SetSteps(std::move(steps));
    Activate();
    ASSERT_EQ(runner->StepCount(), 2);
    EXPECT_FLOAT_EQ(runner->GetInstructions(0).CoverMargin, 5.0f);
    EXPECT_FLOAT_EQ(runner->GetInstructions(1).CoverMargin, 9.0f);
    EXPECT_EQ(runner->GetInstructions(1).FocusTarget.Get(), focus->GetTransform());
    manager->CheckAndRun();
    EXPECT_TRUE(runner->IsRunning());
    // The target has travelled from the scene's step through the runner's instructions and the
    // overlay to the cover.
    EXPECT_EQ(cover->LastTarget(), focus->GetTransform());
}

}  // namespace
