// DragTutorial: the shared shape of the in-match lessons: a gesture step the player repeats
// until a drag succeeds, the wait it imposes on the shop and the skill bar while it is due, and
// the scene questions the lessons share (the first enemy, the match's cash).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/AtomicEvent.h"
#include "src/board/Shop/ShopBehaviour.h"
#include "src/board/Shop/ShopItemUI.h"
#include "src/gamedata/Tutorials/GameplayTutorialRunner.h"

class EnemyBase;
namespace engine {
class MethodTable;
class RectNode;
}  // namespace engine

class DragTutorial : public GameplayTutorialRunner, public ShopBehaviour::ITutorial {
public:
    static constexpr std::string_view AfterFinishDraggingCheck = "_AfterFinishDraggingCheck";
    // Seconds between the release and the check, so the board has settled the drop.
    static constexpr float CheckDelay = 0.1f;
    // The first enemy must be past this depth before a first-stage lesson starts.
    static constexpr float FirstEnemyStartZ = -1.0f;

    // True while the lesson is due and not yet running; never in PvP.
    bool BlockForTutorial() const override = 0;
    // A running lesson is not due again: the manager asks each frame the overlay is idle (a
    // step without a cover, say), and a restart would drop the player's drag.
    // A lesson without steps is never due, so it cannot hold the shop.
    bool ShouldRun() override { return !IsRunning() && HasSteps() && GameplayTutorialRunner::ShouldRun(); }
    // The shop's view of ShouldRun (asking may mark a passed lesson done).
    bool ShouldRun() const override { return const_cast<DragTutorial*>(this)->ShouldRun(); }
    bool IsRunning() const override { return GameplayTutorialRunner::IsRunning(); }

    int OnBeforeRun() override;
    void OnDestroy() override;

    static void RegisterMethods(engine::MethodTable& table);

    // ---- shared questions ----
    // The first enemy of the match (player side first), or none.
    static EnemyBase* FirstEnemy();
    // Whether the first enemy exists and is past the lesson start depth.
    static bool FirstEnemyPastStart();
    // The first active child of the rectangle, or none.
    static engine::RectNode* FirstActiveChild(engine::RectNode* node, int skip = 0);
    // Due by the stage rule alone (the part of ShouldRun that blocks input).
    bool BaseDue() const { return HasSteps() && const_cast<DragTutorial*>(this)->GameplayTutorialRunner::ShouldRun(); }
    // Neither running, blocking nor due: the lesson no longer stands in the way of a later one.
    static bool Clear(const DragTutorial* lesson);

protected:
    // Where step 0 points; the authored focus when the lesson keeps it.
    virtual engine::RectNode* StartFocus(engine::RectNode* authored) { return FirstActiveChild(authored); }
    // Notes what the check needs as the drag starts.
    virtual void OnDragStarted() {}
    // Whether the drag did what the lesson asks.
    virtual bool CheckSuccess() = 0;
    // Success: the lesson is done and the next step shows.
    virtual void OnSuccess();
    // Failure: the gesture step again, its cover shown at once.
    virtual void OnFailure() { RepeatStep(0); }

    void RepeatStep(int step);
    void ListenForDragStart();

private:
    void _DragStarted();
    void _DragFinished();
    void _AfterFinishDraggingCheck();
    void _DropSubscriptions();

    engine::AtomicEvent<>::SubscriptionId _startSubscription = 0;
    engine::AtomicEvent<>::SubscriptionId _finishSubscription = 0;
};
