// The lessons after the first stage's chain: destroying an obstacle and using the skill bar (the
// second and third stages), and a second merge offered on any stage.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "src/matchui/Tutorials/DragTutorial.h"
#include "src/towers/Towers/TowerBase.h"

namespace engine {
template <class T>
struct TemplateFieldsOf;
}  // namespace engine


// Buy towers until the cash runs out (nothing left to afford), then tap an obstacle so every
// tower focuses it.
class DestructibleTutorial : public DragTutorial {
public:
    static constexpr std::string_view Id = "tutorials.gameplay.destructible";
    // The step that waits for the tap on the obstacle.
    static constexpr int TapStep = 2;

    std::string TutorialId() const override { return std::string(Id); }
    int StageId() const override { return 1; }
    bool ShouldRun() override;
    bool BlockForTutorial() const override;
    // At the tap step, a tapped focus target finishes the lesson.
    void Update() override;

protected:
    bool CheckSuccess() override;
    // Spent out: on to the tap, not yet done.
    void OnSuccess() override { NextStep(); }
};

// Cast the skill (steps 0 and 1), then, outside the short flow, buy a tower (steps 2 and 3).
class SkillsTutorial : public DragTutorial {
public:
    static constexpr std::string_view Id = "tutorials.gameplay.skills";
    static constexpr int TowerStep = 2;
    // With the short flow the lesson ends after the skill phase, at this step.
    static constexpr int ShortFlowEndStep = 4;
    // A shop row with more than this many slots points at the slot of this index.
    static constexpr int ShopSlotIndex = 3;

    std::string TutorialId() const override { return std::string(Id); }
    int StageId() const override;
    bool ShouldRun() override;
    bool BlockForTutorial() const override;
    // Whether the skill bar waits for the lesson.
    bool BlockForSkillTutorial() const;
    int OnBeforeRun() override;

    engine::Ref<DestructibleTutorial> _destructibleTutorial;

protected:
    bool CheckSuccess() override;
    void OnSuccess() override;
    void OnFailure() override { RepeatStep(CurrentStep() < TowerStep ? 0 : TowerStep); }

private:
    friend struct engine::TemplateFieldsOf<SkillsTutorial>;
    // Whether the destructible lesson of the short flow stands in the way.
    bool _DestructibleRunning() const;
    // The tower phase's slot: the fourth of a long shop row, unless that one is locked or
    // hidden; else the first active one.
    static engine::RectNode* _TowerSlot(engine::RectNode& row);

    int _recordedCash = 0;
    int _recordedSkillAmount = 0;
};

// Merge two level-1 towers of one kind into level 2.
class SecondUpgradeTutorial : public DragTutorial {
public:
    static constexpr std::string_view Id = "tutorials.gameplay.second-upgrade";

    std::string TutorialId() const override { return std::string(Id); }
    int StageId() const override { return -1; }
    bool ShouldRun() override;
    // Not one of the lessons the shop waits for.
    bool BlockForTutorial() const override { return false; }
    int OnBeforeRun() override;

    TowerBase* OptionA() const { return _optionA.Get(); }
    TowerBase* OptionB() const { return _optionB.Get(); }

protected:
    bool CheckSuccess() override;

private:
    // Finds the first two level-1 player towers of one piece, in registration order.
    bool _FindPair();

    engine::Ref<TowerBase> _optionA;
    engine::Ref<TowerBase> _optionB;
    // Kept between the frames the lesson is asked, only to hold the search.
    std::vector<TowerBase*> _towers;
    std::vector<TowerBase*> _seen;
};
