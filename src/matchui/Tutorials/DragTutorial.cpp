// DragTutorial: the gesture loop shared by the in-match lessons.
#include "src/matchui/Tutorials/DragTutorial.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectNode.h"
#include "src/board/Links/BoardLinks.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"

// Runs one drag gesture as a loop. OnBeforeRun aims the first step and waits for a drag; the
// drag's start swaps that subscription for one on its end, and the release schedules a delayed
// check that either completes the lesson or goes back to the gesture step. The two subscription
// ids carry the state between these calls, with 0 meaning not subscribed. Subclasses supply the
// due rules, the check and, where needed, their own success or failure path.
EnemyBase* DragTutorial::FirstEnemy() {
    // The player's side comes first in the match's enemy order; no list is built per frame.
    if (const auto& player = EnemiesManager::GetPlayerEnemies(); !player.empty()) return player.front();
    if (const auto& rival = EnemiesManager::GetAiPlayerEnemies(); !rival.empty()) return rival.front();
    return nullptr;
}

bool DragTutorial::FirstEnemyPastStart() {
    const EnemyBase* enemy = FirstEnemy();
    return enemy && enemy->GetTransform()->Position().z < FirstEnemyStartZ;
}

// Hidden children do not use up the skip: with a hidden child, then A and B active, skip 1 gives
// B. The result is also null when the child reached is not a RectNode.
engine::RectNode* DragTutorial::FirstActiveChild(engine::RectNode* node, int skip) {
    if (!node) return nullptr;
    for (engine::Transform* child : node->Children()) {
        if (!child->GetSceneObject()->ActiveSelf()) continue;
        if (skip-- > 0) continue;
        return dynamic_cast<engine::RectNode*>(child);
    }
    return nullptr;
}

// A null lesson counts as clear, so a scene without it does not hold up the later ones.
bool DragTutorial::Clear(const DragTutorial* lesson) {
    return !lesson || (!lesson->IsRunning() && !lesson->BlockForTutorial() && !lesson->ShouldRun());
}

int DragTutorial::OnBeforeRun() {
    const int start = GameplayTutorialRunner::OnBeforeRun();
    // Edits a local copy, which takes effect only through OverrideInstructions below.
    Tutorials::Instructions first = GetInstructions(start);
    if (engine::RectNode* focus = StartFocus(first.FocusTarget.Get())) first.FocusTarget = focus;
    if (engine::RectNode* next = GetInstructions(start + 1).FocusTarget.Get()) {
        first.GraphicsTarget = next->Position();
        first.GraphicsTargetLocal = false;
    }
    if (start < StepCount()) OverrideInstructions(start, std::move(first));
    ListenForDragStart();
    return start;
}

void DragTutorial::ListenForDragStart() {
    BoardLinks::IDragControl* drag = BoardLinks::DragControl();
    // A nonzero id means the lesson already listens; a second handler would advance the step twice
    // for one drag.
    if (!drag || _startSubscription != 0) return;
    engine::Ref<DragTutorial> self(this);
    _startSubscription = drag->OnStartDragging().Add([self] {
        if (DragTutorial* lesson = self.Get()) lesson->_DragStarted();
    });
}

void DragTutorial::_DragStarted() {
    BoardLinks::IDragControl* drag = BoardLinks::DragControl();
    if (!drag) return;
    // Dropped before the step advances, so another drag cannot advance it again until
    // ListenForDragStart is called anew.
    drag->OnStartDragging().Remove(_startSubscription);
    _startSubscription = 0;
    engine::Ref<DragTutorial> self(this);
    _finishSubscription = drag->OnFinishedDragging().Add([self] {
        if (DragTutorial* lesson = self.Get()) lesson->_DragFinished();
    });
    // Runs ahead of NextStep and of the drop, so a subclass records its values before the drag can
    // change them.
    OnDragStarted();
    NextStep();
}

void DragTutorial::_DragFinished() {
    if (BoardLinks::IDragControl* drag = BoardLinks::DragControl()) drag->OnFinishedDragging().Remove(_finishSubscription);
    _finishSubscription = 0;
    CallLater(AfterFinishDraggingCheck, CheckDelay);
}

void DragTutorial::_AfterFinishDraggingCheck() {
    // The lesson may have ended during the delay.
    if (!IsRunning()) return;
    if (CheckSuccess()) {
        OnSuccess();
    } else {
        OnFailure();
    }
}

void DragTutorial::OnSuccess() {
    CompleteTutorial();
    NextStep();
}

void DragTutorial::RepeatStep(int step) {
    Tutorials::Instructions instructions = GetInstructions(step);
    if (instructions.FadeCover) {
        // Repeats show the cover at once; only the first showing fades in.
        instructions.FadeCover = false;
        OverrideInstructions(step, std::move(instructions));
    }
    ListenForDragStart();
    SkipTo(step);
}

void DragTutorial::_DropSubscriptions() {
    BoardLinks::IDragControl* drag = BoardLinks::DragControl();
    if (drag && _startSubscription != 0) drag->OnStartDragging().Remove(_startSubscription);
    if (drag && _finishSubscription != 0) drag->OnFinishedDragging().Remove(_finishSubscription);
    _startSubscription = _finishSubscription = 0;
}

void DragTutorial::OnDestroy() {
    _DropSubscriptions();
    GameplayTutorialRunner::OnDestroy();
}

void DragTutorial::RegisterMethods(engine::MethodTable& table) {
    // The name must be the one CallLater is given, hence the shared constant.
    table.Add(std::string(AfterFinishDraggingCheck), &DragTutorial::_AfterFinishDraggingCheck);
}
