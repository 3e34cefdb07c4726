// The skill bar: set-up from the current gadget, aiming, the drop that spends a charge, and the
// charges that arrive during the match.
#include "src/board/Skills/SkillBarBehaviour.h"

#include "engine/assets/Assets.h"
#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/SceneTemplate.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Links/BoardLinks.h"
#include "src/board/Skills/SkillItemEffects.h"
#include "src/board/Skills/SkillItemUI.h"
#include "src/board/Skills/SkillObject.h"
#include "src/board/Skills/SkillsPlacementSystem.h"
#include "src/gamedata/Design/Pieces/SkillData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Pooling/CoinsEffectPool.h"
#include "src/match/Pooling/PoolsManager.h"
#include "engine/ui/RectNode.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/services/Haptics/HapticsManager.h"
#include "src/services/Mobile/GameManager.h"

// Takes one gadget charge from press to placement. Update retries TrySetup until the game is
// loaded and a placement system not run by the AI exists; the current gadget then gets its item. A
// press reaches UseSkillButton, which arms the drag and waits for its start or cancel;
// _DragStarted swaps those subscriptions for the finish, and _PlaceSkill turns the finish into a
// placed object and one charge less. _currentSkill and _currentSkillButton are set and cleared
// together, and a set _currentSkill refuses further presses. A copy takes only the three scene
// references, so items and subscription ids are not shared between bars.
SkillBarBehaviour::SkillBarBehaviour(const SkillBarBehaviour& other)
    : engine::Component(other),
      _skillItemTemplate(other._skillItemTemplate),
      _skillLayoutNode(other._skillLayoutNode),
      _skillItemEffects(other._skillItemEffects) {}

void SkillBarBehaviour::Update() { TrySetup(); }

SkillsPlacementSystem* SkillBarBehaviour::GetPlacementSystem() const { return _placementSystem.Get(); }

// Unsubscribes so the drag control keeps no callbacks of a bar that is gone.
void SkillBarBehaviour::OnDestroy() { _DropDragSubscriptions(); }

// Runs every frame through Update: until a placement system is found it leaves no state behind and
// tries again on the next frame.
void SkillBarBehaviour::TrySetup() {
    if (_wasSetup || !Mobile::GameManager::IsLoaded()) return;
    SkillsPlacementSystem* system = nullptr;
    for (SkillsPlacementSystem* found : engine::FindAllOf<SkillsPlacementSystem>(true)) {
        if (!found->IsAiPlayer()) {
            system = found;
            break;
        }
    }
    if (!system) return;
    _placementSystem = system;
    _skillsParent = system->GetSkillsParent();
    // Remembered once here; IsActionBlocked consults the tutorial blocks only when this is true.
    _gameManager = MatchSeams::BootControllerExists();
    // Set before the gadget is read, so a match with no gadget or a negative level counts as set
    // up with an empty bar and is not tried again.
    _wasSetup = true;
    const auto [skill, level] = GameData::GetCurrentGadget();
    if (!skill || level < 0) return;
    _AddItem(skill, level);
}

// Clones the template, fills the clone and appends it to _skillItems. Returns null, with nothing
// added, when the scene names no template.
SkillItemUI* SkillBarBehaviour::_AddItem(const std::shared_ptr<SkillData>& skill, int level) {
    const SkillItemUI* itemTemplate = _skillItemTemplate.Get();
    if (!itemTemplate) {
        engine::Console::Error("[SkillBarBehaviour] No item template in the scene.");
        return nullptr;
    }
    // Without an authored layout node the items go directly under the bar.
    engine::Transform* layout = _skillLayoutNode ? _skillLayoutNode.Get() : GetTransform();
    SkillItemUI* item = engine::Clone(itemTemplate, layout, false);
    // Init comes first because it sets the skill, the way back to this bar and the charges; a
    // press on the item before that would find 0 charges and do nothing.
    item->Init(skill, this, level);
    item->SetCover(false);
    item->SetLocked(false);
    item->GetSceneObject()->SetActive(true);
    _skillItems.emplace_back(item);
    // Only the first item becomes the target of the pulse, matching AddAmountToSkill and
    // TriggerSkillEffect, which also work on the first item.
    if (_skillItems.size() == 1) {
        if (SkillItemEffects* effects = _skillItemEffects.Get()) effects->SetEffectParameters(item->GetSkillEffectTarget());
    }
    return item;
}

// Before set-up everything is blocked; after it, a bar that found no boot controller is never
// blocked.
bool SkillBarBehaviour::IsActionBlocked() const {
    if (!_wasSetup) return true;
    if (!_gameManager) return false;
    // The in-match tutorials block through the shop, which finds them by stage; the skills
    // lesson also holds the bar alone.
    return BoardLinks::IsActionBlocked() || (Hooks::BlockForSkillTutorial && Hooks::BlockForSkillTutorial());
}

// Reads the first item, whereas GetSkillId reads the last, so the two describe the same skill only
// while the bar holds a single item.
int SkillBarBehaviour::GetSkillAmount() const {
    const SkillItemUI* first = _skillItems.empty() ? nullptr : _skillItems.front().Get();
    return first ? first->GetAmount() : 0;
}

std::string SkillBarBehaviour::GetSkillId() const {
    const SkillItemUI* last = _skillItems.empty() ? nullptr : _skillItems.back().Get();
    return last && last->GetSkillData() ? last->GetSkillData()->Id : std::string();
}

void SkillBarBehaviour::UseSkillButton(SkillItemUI* item) {
    // A skill already being aimed or a drag of something else under way makes the press a no-op;
    // otherwise two drags would compete for the one drag control.
    if (!_wasSetup || !item || IsActionBlocked() || _currentSkill || BoardLinks::IsDragging()) return;
    SkillsPlacementSystem* system = _placementSystem.Get();
    BoardLinks::IDragControl* drag = BoardLinks::DragControl();
    const std::shared_ptr<SkillData>& skill = item->GetSkillData();
    if (!system || !drag || !skill) return;
    _currentSkillButton = item;
    _currentSkill = skill;
    system->SetActive(*skill);
    // ResetSkillSelection clears the selection but not the subscriptions, so leftovers of an
    // earlier aim are removed here before their ids are overwritten below.
    _DropDragSubscriptions();
    drag->SetDrag(skill->SkillSprite, skill->BackgroundSprite, nullptr, 0, 0.0f, GamePieceLayoutSlot::None);
    // The callbacks hold a Ref instead of this, so an event raised after the bar is gone finds
    // null and does nothing.
    engine::Ref<SkillBarBehaviour> self(this);
    _startSubscription = drag->OnStartDragging().Add([self] {
        if (SkillBarBehaviour* bar = self.Get()) bar->_DragStarted();
    });
    _cancelSubscription = drag->OnCancelDragging().Add([self] {
        if (SkillBarBehaviour* bar = self.Get()) bar->_DragCanceled();
    });
}

// An id of 0 means not subscribed. The ids are zeroed even without a drag control, so calling this
// repeatedly is harmless.
void SkillBarBehaviour::_DropDragSubscriptions() {
    if (BoardLinks::IDragControl* drag = BoardLinks::DragControl()) {
        if (_startSubscription != 0) drag->OnStartDragging().Remove(_startSubscription);
        if (_cancelSubscription != 0) drag->OnCancelDragging().Remove(_cancelSubscription);
        if (_finishSubscription != 0) drag->OnFinishedDragging().Remove(_finishSubscription);
    }
    _startSubscription = _cancelSubscription = _finishSubscription = 0;
}

// Once the drag has started only its finish matters: the start and cancel subscriptions go, and
// _PlaceSkill later decides between placing and resetting.
void SkillBarBehaviour::_DragStarted() {
    _DropDragSubscriptions();
    BoardLinks::IDragControl* drag = BoardLinks::DragControl();
    if (!drag) return;
    engine::Ref<SkillBarBehaviour> self(this);
    _finishSubscription = drag->OnFinishedDragging().Add([self] {
        if (SkillBarBehaviour* bar = self.Get()) bar->_PlaceSkill();
    });
}

void SkillBarBehaviour::_DragCanceled() {
    ResetSkillSelection();
    _DropDragSubscriptions();
}

// Besides forgetting the selection, this resets the placement system's drag object. It is the way
// out for a cancelled drag and for a drop that places nothing.
void SkillBarBehaviour::ResetSkillSelection() {
    _currentSkill = nullptr;
    _currentSkillButton = nullptr;
    if (SkillsPlacementSystem* system = _placementSystem.Get()) system->ResetCurrentDragObject();
}

// Returns null for an empty template name, a template that does not load or one without a
// SkillObject, so the caller can stop before spending a charge.
SkillObject* SkillBarBehaviour::_CreateSkillObject(const SkillData& skill) const {
    const auto tree = skill.SkillObject.empty() ? nullptr : engine::Assets::Load<engine::SceneTemplate>(skill.SkillObject);
    if (!tree) {
        engine::Console::Error("[SkillBarBehaviour] The skill '" + skill.Id + "' names no usable template.");
        return nullptr;
    }
    engine::SceneObject* root = tree->Clone(_skillsParent.Get());
    SkillObject* object = root ? root->ComponentInChildren<SkillObject>(true) : nullptr;
    if (!object && root) {
        engine::Console::Error("[SkillBarBehaviour] The template '" + skill.SkillObject + "' has no skill object.");
        // The clone already hangs under the skills parent, so without this it would stay in the
        // scene with nothing managing it.
        engine::DestroyNow(root);
    }
    return object;
}

void SkillBarBehaviour::_PlaceSkill() {
    _DropDragSubscriptions();
    SkillsPlacementSystem* system = _placementSystem.Get();
    SkillItemUI* item = _currentSkillButton.Get();
    // The selection may have been reset while the drag was running, so skill and item are checked
    // again along with the drop point.
    if (!_wasSetup || !system || !system->CanPlace() || !_currentSkill || !item) {
        ResetSkillSelection();
        return;
    }
    // A copy of the pointer keeps the skill data alive through the calls below, even if one of
    // them resets the selection.
    const std::shared_ptr<SkillData> skill = _currentSkill;
    SkillObject* object = _CreateSkillObject(*skill);
    if (!object) {
        // Nothing to place: the charge stays.
        ResetSkillSelection();
        return;
    }
    // The charge is spent only now that the object exists. The object is then initialised before
    // the placement system receives it, and PlaceSkill acts on what was handed over.
    item->RemoveSkillAmount();
    object->InitSkill(skill, system->IsAiPlayer());
    system->SetCurrentDragObject(object);
    if (GameplayQuestsUpdater* quests = LevelManager::GetGameplayQuestsUpdater()) quests->AddQuestValue(QuestUsedSkill, 1);
    HapticsManager::Success();
    system->PlaceSkill();
    // Cleared directly, not through ResetSkillSelection, which would also reset the drag object of
    // the placement system after the skill has just been placed.
    _currentSkill = nullptr;
    _currentSkillButton = nullptr;
}

// Charges that name no skill go to the first item's skill, and the pulse follows; the overload
// with an id does not pulse by itself.
void SkillBarBehaviour::AddAmountToSkill(int amount) {
    const SkillItemUI* first = _skillItems.empty() ? nullptr : _skillItems.front().Get();
    if (!first || !first->GetSkillData()) {
        engine::Console::Warning("[SkillBarBehaviour] Skill charges granted without a skill on the bar are dropped.");
        return;
    }
    AddAmountToSkill(first->GetSkillData()->Id, amount);
    if (SkillItemEffects* effects = _skillItemEffects.Get()) effects->SkillPulseCheck();
}

void SkillBarBehaviour::AddAmountToSkill(const std::string& skillId, int amount) {
    for (const auto& entry : _skillItems) {
        SkillItemUI* item = entry.Get();
        if (item && item->GetSkillData() && item->GetSkillData()->Id == skillId) {
            item->AddAmount(amount);
            return;
        }
    }
    // Reached only when no item has this id. If level 1 and the run statistics give the new item 3
    // charges and 5 are granted, it is corrected by 5 - 3 = 2 and ends at 5; a grant of 1 corrects
    // it by -2 and ends at 1.
    const std::shared_ptr<SkillData> skill = SkillData::GetSkill(skillId);
    if (!skill) {
        engine::Console::Warning("[SkillBarBehaviour] No skill with the id '" + skillId + "'.");
        return;
    }
    // A new item holds exactly the granted charges, whatever its level would give.
    if (SkillItemUI* item = _AddItem(skill, 1)) item->AddAmount(amount - item->GetAmount());
}

// Aims the effects at the first item before anything flies, so the pulse shows on the icon the
// charges go to.
void SkillBarBehaviour::TriggerSkillEffect(int amount, engine::Transform* originPosition) {
    SkillItemUI* first = _skillItems.empty() ? nullptr : _skillItems.front().Get();
    SkillsEffectPool* pool = PoolsManager::SkillsEffectPool();
    engine::Transform* target = first ? first->GetSkillEffectTarget() : nullptr;
    SkillItemEffects* effects = _skillItemEffects.Get();
    if (effects && target) effects->SetEffectParameters(target);
    // The order of the tests matters: target is non-null only when first is, so first is not
    // dereferenced on an empty bar. Any missing piece skips the flight and grants the charges
    // directly.
    if (!pool || !target || !originPosition || !first->GetSkillData()) {
        LevelManager::ChangeSkill(amount);
        return;
    }
    // The flying icons are parented to the effects' node, or to the bar when there is none.
    engine::Transform* parent = effects ? effects->GetTransform() : GetTransform();
    pool->Get3D(parent, first->GetSkillData()->SkillSprite, engine::RectOf(target->GetSceneObject()),
                originPosition->Position(), amount, nullptr);
}

// Lists just the authored references; items, selection and subscription ids are run-time state and
// stay out.
ENGINE_TEMPLATE_FIELDS(SkillBarBehaviour, fields) {
    fields.Add("_skillItemTemplate", &SkillBarBehaviour::_skillItemTemplate)
        .Add("_skillLayoutNode", &SkillBarBehaviour::_skillLayoutNode)
        .Add("_skillItemEffects", &SkillBarBehaviour::_skillItemEffects);
}
