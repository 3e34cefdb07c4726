// The skill placement of either side: the player's drop at the pointer, the rival's move.
#include "src/board/Skills/SkillsPlacementSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Links/BoardLinks.h"
#include "src/board/Skills/SkillObject.h"
#include "src/board/Skills/SkillsPointer.h"
#include "src/core/BetterTimer.h"

// Runs two separate placement flows, chosen by _isAiPlayer. For the player, an aim switches the
// pointer on, and the drag controller's finish event leads to PlaceSkill(), which drops the
// dragged object at the pointer's point and then resets the aim. For the rival,
// PlaceSkill(skillObject, point) pauses the object and records a move that Update advances until
// _PerformAction unpauses it. The two subscription ids use 0 for "not subscribed", which makes the
// removal steps repeatable. A copy takes over neither ids nor a running move.
SkillsPlacementSystem::SkillsPlacementSystem(const SkillsPlacementSystem& other)
    : engine::Component(other),
      _skillsPointer(other._skillsPointer),
      _skillsParent(other._skillsParent),
      _isAiPlayer(other._isAiPlayer) {}

void SkillsPlacementSystem::SetCurrentDragObject(SkillObject* skillObject) { _currentDraggedObject = skillObject; }
SkillObject* SkillsPlacementSystem::GetDragObject() const { return _currentDraggedObject.Get(); }
SkillsPointer* SkillsPlacementSystem::GetSkillsPointer() const { return _skillsPointer.Get(); }

// _activeSkill is set even without a pointer, so _PointerUp can still end the aim.
void SkillsPlacementSystem::SetActive(const SkillData& skill) {
    _activeSkill = true;
    if (SkillsPointer* pointer = _skillsPointer.Get()) pointer->SetActive(true, skill.SkillPlacementType);
}

// PlaceSkill() reaches this from inside the finish event, so the listener is then removed while
// that event is being raised.
void SkillsPlacementSystem::ResetCurrentDragObject() {
    _currentDraggedObject = nullptr;
    _activeSkill = false;
    // The mode passed here only fills the parameter; the next SetActive replaces it with the
    // skill's own placement type.
    if (SkillsPointer* pointer = _skillsPointer.Get()) pointer->SetActive(false, SkillData::SkillType::Path);
    _DropFinishListener();
}

bool SkillsPlacementSystem::CanPlace() const {
    const SkillsPointer* pointer = _skillsPointer.Get();
    return pointer && pointer->IsOnPoint();
}

engine::Transform* SkillsPlacementSystem::GetSkillsParent() const {
    return _skillsParent ? _skillsParent.Get() : GetTransform();
}

void SkillsPlacementSystem::PlaceSkill() {
    SkillObject* skill = _currentDraggedObject.Get();
    const SkillsPointer* pointer = _skillsPointer.Get();
    if (skill && pointer) {
        // The move comes before TriggerDrop so that the drop's listeners find the skill already at
        // its point.
        skill->GetTransform()->SetPosition(pointer->GetCurrentPoint());
        skill->TriggerDrop();
    }
    // Runs even when the skill or the pointer is gone; otherwise the aim and the finish listener
    // would stay on.
    ResetCurrentDragObject();
}

void SkillsPlacementSystem::SetFinishDragListener() {
    BoardLinks::IDragControl* drag = BoardLinks::DragControl();
    if (!drag) return;
    // Dropping the former listener first keeps at most one subscription, so one finished drag
    // places one skill.
    _DropFinishListener();
    // The lambda holds a Ref rather than a bare this and tests it on each call, as the event can
    // outlive this component.
    engine::Ref<SkillsPlacementSystem> self(this);
    _finishSubscription = drag->OnFinishedDragging().Add([self] {
        if (SkillsPlacementSystem* system = self.Get()) system->PlaceSkill();
    });
}

void SkillsPlacementSystem::_DropFinishListener() {
    if (_finishSubscription == 0) return;
    if (BoardLinks::IDragControl* drag = BoardLinks::DragControl()) drag->OnFinishedDragging().Remove(_finishSubscription);
    _finishSubscription = 0;
}

void SkillsPlacementSystem::_ClearDragObject() {
    if (SkillObject* skill = _currentDraggedObject.Get()) engine::DestroyNow(skill->GetSceneObject());
    _currentDraggedObject = nullptr;
}

void SkillsPlacementSystem::OnEnable() {
    if (_isAiPlayer) return;
    SkillsPointer* pointer = _skillsPointer.Get();
    // The id test keeps a repeated enable from subscribing twice.
    if (!pointer || _upSubscription != 0) return;
    engine::Ref<SkillsPlacementSystem> self(this);
    _upSubscription = pointer->OnPointerUp().Add([self] {
        if (SkillsPlacementSystem* system = self.Get()) system->_PointerUp();
    });
}

void SkillsPlacementSystem::OnDisable() {
    if (_upSubscription == 0) return;
    if (SkillsPointer* pointer = _skillsPointer.Get()) pointer->OnPointerUp().Remove(_upSubscription);
    _upSubscription = 0;
}

void SkillsPlacementSystem::OnDestroy() {
    // Harmless after an earlier disable, since the id is then already 0.
    OnDisable();
    _DropFinishListener();
}

void SkillsPlacementSystem::_PointerUp() {
    // Ends an aim that was released before an object was set. With an object present the release
    // is left to the finish listener, which still needs it.
    if (_activeSkill && !_currentDraggedObject) ResetCurrentDragObject();
}

void SkillsPlacementSystem::PlaceSkill(SkillObject* skillObject, const engine::Vector3& point) {
    if (!_isAiPlayer || _performingAction || !skillObject) return;
    skillObject->SetSkillPause(true);
    _performingAction = true;
    _moving = skillObject;
    skillObject->GetTransform()->SetParent(GetTransform());
    // Read after SetParent, so the move starts from where the object stands under its new parent.
    _moveStart = skillObject->GetTransform()->Position();
    _moveTarget = point;
    _moveElapsed = 0.0f;
    skillObject->GetTransform()->SetLocalScale(engine::Vector3(MoveStartScale));
}

void SkillsPlacementSystem::Update() {
    if (!_performingAction) return;
    SkillObject* skill = _moving.Get();
    if (!skill) {
        // Destroyed on its way: nothing to unpause.
        _performingAction = false;
        return;
    }
    _moveElapsed += BetterTimer::DeltaTime();
    // The clamp stops a long frame from overshooting. At 0.05 s k is 0.25 and the scale 1.5 - 0.5
    // * 0.25 = 1.375; at 0.25 s k is 1, exactly the target at scale 1.
    const float k = std::clamp(_moveElapsed / MoveTime, 0.0f, 1.0f);
    engine::Transform* transform = skill->GetTransform();
    transform->SetPosition(_moveStart + (_moveTarget - _moveStart) * k);
    const engine::Vector3 start(MoveStartScale);
    transform->SetLocalScale(start + (engine::Vector3(1.0f) - start) * k);
    // Tested after the transform is written, so the skill is unpaused only once it stands on its
    // target.
    if (_moveElapsed >= MoveTime) _PerformAction();
}

void SkillsPlacementSystem::_PerformAction() {
    if (SkillObject* skill = _moving.Get()) skill->SetSkillPause(false);
    _moving = nullptr;
    _performingAction = false;
}

ENGINE_TEMPLATE_FIELDS(SkillsPlacementSystem, fields) {
    fields.Add("_skillsPointer", &SkillsPlacementSystem::_skillsPointer)
        .Add("_skillsParent", &SkillsPlacementSystem::_skillsParent)
        .Add("_isAiPlayer", &SkillsPlacementSystem::_isAiPlayer);
}
