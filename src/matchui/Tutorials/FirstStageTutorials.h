// The first stage's lessons, a chain that runs in order: place the first tower, merge it, buy a
// second tower, move a tower. Each waits for the lessons before it to be out of the way.
#pragma once

#include <string>
#include <string_view>

#include "src/matchui/Tutorials/DragTutorial.h"

namespace engine {
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class ThirdTowerTutorialSource;

// A lesson whose drag succeeds when it spent cash (a purchase or a merge bought from the shop).
class CashDragTutorial : public DragTutorial {
protected:
    void OnDragStarted() override;
    bool CheckSuccess() override;

    int _recordedCoins = 0;
};

class FirstTowerTutorial : public CashDragTutorial {
public:
    static constexpr std::string_view Id = "tutorials.gameplay.first-tower";

    std::string TutorialId() const override { return std::string(Id); }
    int StageId() const override { return 0; }
    bool ShouldRun() override;
    bool BlockForTutorial() const override;
    // A replay of the first stage with the chain left unfinished starts the chain over.
    void OnWake() override;
};

class FirstTowerUpgradeTutorial : public CashDragTutorial {
public:
    static constexpr std::string_view Id = "tutorials.gameplay.first-tower-upgrade";
    static constexpr int MinimumCash = 34;

    std::string TutorialId() const override { return std::string(Id); }
    int StageId() const override { return 0; }
    bool ShouldRun() override;
    bool BlockForTutorial() const override;

    engine::Ref<FirstTowerTutorial> _firstTowerTutorial;

private:
    friend struct engine::TemplateFieldsOf<FirstTowerUpgradeTutorial>;
};

class SecondTowerTutorial : public CashDragTutorial {
public:
    static constexpr std::string_view Id = "tutorials.gameplay.second-tower";
    static constexpr int MinimumCash = 60;

    std::string TutorialId() const override { return std::string(Id); }
    int StageId() const override { return 0; }
    bool ShouldRun() override;
    bool BlockForTutorial() const override;

    engine::Ref<FirstTowerTutorial> _firstTowerTutorial;
    engine::Ref<FirstTowerUpgradeTutorial> _firstTowerUpgradeTutorial;

protected:
    // The shop's second slot: the first holds the tower already bought.
    engine::RectNode* StartFocus(engine::RectNode* authored) override { return FirstActiveChild(authored, 1); }
};

class MoveTowerTutorial : public DragTutorial {
public:
    static constexpr std::string_view Id = "tutorials.gameplay.move-tower";
    static constexpr int Wave = 2;
    // Share of its path the first enemy must have covered.
    static constexpr float MinimumPathShare = 0.65f;

    std::string TutorialId() const override { return std::string(Id); }
    int StageId() const override { return 0; }
    bool ShouldRun() override;
    bool BlockForTutorial() const override;
    int OnBeforeRun() override;

    engine::Ref<FirstTowerTutorial> _firstTowerTutorial;
    engine::Ref<FirstTowerUpgradeTutorial> _firstTowerUpgradeTutorial;
    engine::Ref<SecondTowerTutorial> _secondTowerTutorial;

protected:
    engine::RectNode* StartFocus(engine::RectNode* authored) override { return authored; }
    bool CheckSuccess() override;

private:
    engine::Ref<ThirdTowerTutorialSource> _thirdTowerTutorialSource;
};
