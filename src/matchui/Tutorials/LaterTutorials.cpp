// The destructible, skills and second-merge lessons: when each is due, what it blocks, and what
// makes its gesture a success.
#include "src/matchui/Tutorials/LaterTutorials.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Shop/ShopBehaviour.h"
#include "src/board/Shop/ShopItemUI.h"
#include "src/board/Skills/SkillBarBehaviour.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/match/Level/LevelManager.h"
#include "src/matchui/Tutorials/TutorialTarget.h"
#include "src/towers/Towers/TowerBase.h"
#include "src/towers/Towers/WeaponBase.h"

namespace {

const bool installed = [] {
    // The lesson is looked up on each call, so the hook keeps no pointer to a scene object; with
    // no lesson in the scene the skill bar is not blocked.
    SkillBarBehaviour::Hooks::BlockForSkillTutorial = [] {
        const SkillsTutorial* lesson = engine::FindAnyOf<SkillsTutorial>();
        return lesson && lesson->BlockForSkillTutorial();
    };
    return true;
}();

// A missing bar reads as 0, which SkillsTutorial::CheckSuccess treats as nothing to cast.
int SkillAmount() {
    const SkillBarBehaviour* bar = engine::FindAnyOf<SkillBarBehaviour>();
    return bar ? bar->GetSkillAmount() : 0;
}

// The player's towers, registration order, into a kept buffer (asked every idle frame).
void PlayerTowers(std::vector<TowerBase*>& towers) {
    // Clearing keeps the vector's capacity, so repeated searches seldom allocate. It comes before
    // the null check so that no towers from an earlier call remain when there is no list.
    towers.clear();
    const auto registered = LevelManager::GetTowers();
    if (!registered) return;
    for (MatchLinks::ITower* tower : *registered) {
        auto* base = dynamic_cast<TowerBase*>(tower);
        if (base && !base->IsRivalTower()) towers.push_back(base);
    }
}

}  // namespace

// ---- destructible ----

bool DestructibleTutorial::ShouldRun() {
    // Any enemy will do here, whatever its depth, unlike the lessons that use FirstEnemyPastStart.
    return DragTutorial::ShouldRun() && !LevelManager::BlockTutorials() && !LevelManager::IsMultiplayerMatch() &&
           FirstEnemy() != nullptr;
}

bool DestructibleTutorial::BlockForTutorial() const {
    return !IsRunning() && !LevelManager::IsMultiplayerMatch() && BaseDue();
}

bool DestructibleTutorial::CheckSuccess() {
    const int cash = LevelManager::Cash();
    if (cash <= 0) return true;
    // The prices seldom add up to the cash exactly, and the match stands still under the
    // cover: spent out also means no open slot is affordable any more.
    const ShopBehaviour* shop = engine::FindAnyOf<ShopBehaviour>();
    if (!shop) return false;
    for (const auto& handle : shop->GetShopItems()) {
        const ShopItemUI* slot = handle.Get();
        // One open slot within reach keeps the player buying. With 25 cash, open slots at 30 and
        // 40 pass the check, a locked one at 20 is ignored, and an open one at 25 fails it.
        if (slot && !slot->IsLocked() && slot->GetCurrentPrice() <= cash) return false;
    }
    return true;
}

void DestructibleTutorial::Update() {
    // The target is looked at only in the tap step, so one set while the player is still buying
    // does not end the lesson early.
    if (!IsRunning() || CurrentStep() != TapStep || !WeaponBase::OverrideTarget()) return;
    CompleteTutorial();
    NextStep();
}

// ---- skills ----

int SkillsTutorial::StageId() const { return ABShortcuts::ShortFlowStages() ? 1 : 2; }

// Only the short flow puts both lessons on stage 1; otherwise this one belongs to stage 2 and they
// cannot meet.
bool SkillsTutorial::_DestructibleRunning() const {
    const DestructibleTutorial* destructible = _destructibleTutorial.Get();
    return ABShortcuts::ShortFlowStages() && destructible && destructible->IsRunning();
}

bool SkillsTutorial::ShouldRun() {
    if (!DragTutorial::ShouldRun() || LevelManager::BlockTutorials() || LevelManager::IsMultiplayerMatch()) return false;
    // In the short flow the lesson waits for the first wave to begin; it may still start in a
    // later one.
    if (ABShortcuts::ShortFlowStages() && LevelManager::CurrentWave() <= 0) return false;
    return FirstEnemyPastStart();
}

bool SkillsTutorial::BlockForTutorial() const {
    if (IsRunning() || _DestructibleRunning() || LevelManager::IsMultiplayerMatch()) return false;
    // Narrower than ShouldRun: the shop is held in wave 1 only, though the lesson may also start
    // in wave 2 or after.
    if (ABShortcuts::ShortFlowStages() && LevelManager::CurrentWave() != 1) return false;
    return BaseDue();
}

// Has no wave condition, so in the short flow the skill bar can be held in wave 0 while the shop
// stays open.
bool SkillsTutorial::BlockForSkillTutorial() const {
    return !IsRunning() && !_DestructibleRunning() && !LevelManager::IsMultiplayerMatch() && BaseDue();
}

int SkillsTutorial::OnBeforeRun() {
    // Both marks are taken once, as the lesson starts; a repeated step is checked against the same
    // values.
    _recordedSkillAmount = SkillAmount();
    if (!ABShortcuts::ShortFlowStages()) {
        _recordedCash = LevelManager::Cash();
        // The tower step is prepared now, since the base call below aims only the step the lesson
        // starts on.
        Tutorials::Instructions shop = GetInstructions(TowerStep);
        if (engine::RectNode* row = shop.FocusTarget.Get()) {
            if (engine::RectNode* slot = _TowerSlot(*row)) shop.FocusTarget = slot;
        }
        if (engine::RectNode* next = GetInstructions(TowerStep + 1).FocusTarget.Get()) {
            shop.GraphicsTarget = next->Position();
            shop.GraphicsTargetLocal = false;
        }
        if (TowerStep < StepCount()) OverrideInstructions(TowerStep, std::move(shop));
    }
    return DragTutorial::OnBeforeRun();
}

engine::RectNode* SkillsTutorial::_TowerSlot(engine::RectNode& row) {
    const auto& children = row.Children();
    // Hidden children count towards the size. A row of three falls through to the first active
    // child, and so does a row of four whose last slot is hidden.
    if (children.size() > static_cast<std::size_t>(ShopSlotIndex)) {
        // A locked slot cannot be bought: pointing there would hold the player under the cover
        // for good, so the first slot stands in for it.
        engine::Transform* fourth = children[static_cast<std::size_t>(ShopSlotIndex)];
        const ShopItemUI* item = fourth->GetSceneObject()->GetComponent<ShopItemUI>();
        if (fourth->GetSceneObject()->ActiveSelf() && !(item && item->IsLocked()))
            return dynamic_cast<engine::RectNode*>(fourth);
    }
    return FirstActiveChild(&row);
}

bool SkillsTutorial::CheckSuccess() {
    // By the time of the check the drag has already advanced the step, so the skill phase arrives
    // here as step 1 and the tower phase as step 3. A recorded amount of 0 passes at once, because
    // it could never drop and the step would repeat forever.
    if (CurrentStep() < TowerStep) return _recordedSkillAmount == 0 || SkillAmount() < _recordedSkillAmount;
    return LevelManager::Cash() < _recordedCash;
}

void SkillsTutorial::OnSuccess() {
    if (CurrentStep() >= TowerStep) {
        DragTutorial::OnSuccess();
    } else if (ABShortcuts::ShortFlowStages()) {
        CompleteTutorial();
        // Jumps over tower steps 2 and 3, for which the short flow recorded no cash.
        SkipTo(ShortFlowEndStep);
    } else {
        // The skill drag used up the start subscription, so the tower drag needs a new one. The
        // lesson is not completed yet; that happens when the tower phase succeeds.
        ListenForDragStart();
        NextStep();
    }
}

// ---- second merge ----

bool SecondUpgradeTutorial::_FindPair() {
    PlayerTowers(_towers);
    if (_towers.size() < 2) return false;
    std::vector<TowerBase*>& seen = _seen;
    seen.clear();
    for (TowerBase* tower : _towers) {
        // Level counts from 0, so this keeps the towers that have not been merged; those without
        // Data have no piece id to compare.
        if (tower->Level != 0 || !tower->Data) continue;
        for (TowerBase* listed : seen) {
            if (listed->Data->Id != tower->Data->Id) continue;
            _optionA = listed;
            _optionB = tower;
            return true;
        }
        seen.push_back(tower);
    }
    return false;
}

bool SecondUpgradeTutorial::ShouldRun() {
    // The search goes last because it walks the towers and sets the options, which OnBeforeRun
    // then relies on.
    return DragTutorial::ShouldRun() && !LevelManager::IsMultiplayerMatch() && _FindPair();
}

int SecondUpgradeTutorial::OnBeforeRun() {
    // Skips DragTutorial's version, which would replace the focus with its first active child; the
    // subscription it makes is therefore repeated at the end.
    const int start = GameplayTutorialRunner::OnBeforeRun();
    Tutorials::Instructions first = GetInstructions(start);
    Tutorials::Instructions second = GetInstructions(start + 1);
    const engine::Camera* camera = engine::Camera::Main();
    if (const TowerBase* a = _optionA.Get()) TutorialTargets::PlaceOver(first.FocusTarget.Get(), a->GetTransform()->Position(), camera);
    if (const TowerBase* b = _optionB.Get()) TutorialTargets::PlaceOver(second.FocusTarget.Get(), b->GetTransform()->Position(), camera);
    // Read after both PlaceOver calls, so the first step's graphics point to where the second
    // focus now stands.
    if (const engine::RectNode* over = second.FocusTarget.Get()) {
        first.GraphicsTarget = over->Position();
        first.GraphicsTargetLocal = false;
    }
    if (start < StepCount()) OverrideInstructions(start, std::move(first));
    if (start + 1 < StepCount()) OverrideInstructions(start + 1, std::move(second));
    ListenForDragStart();
    return start;
}

bool SecondUpgradeTutorial::CheckSuccess() {
    PlayerTowers(_towers);
    for (const TowerBase* tower : _towers) {
        // Level 1 is the second level, the result of one merge. Any player tower at that level
        // counts, as the chosen pair is not consulted.
        if (tower->Level == 1) return true;
    }
    return false;
}

// ---- scene values ----

ENGINE_TEMPLATE_FIELDS(DestructibleTutorial, fields) { fields.Inherit<TutorialRunner>(); }

ENGINE_TEMPLATE_FIELDS(SkillsTutorial, fields) {
    // Left unbound, the reference is empty and _DestructibleRunning answers false.
    fields.Inherit<TutorialRunner>().Add("_destructibleTutorial", &SkillsTutorial::_destructibleTutorial);
}

ENGINE_TEMPLATE_FIELDS(SecondUpgradeTutorial, fields) { fields.Inherit<TutorialRunner>(); }
