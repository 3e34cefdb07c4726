// SkillsPlacementSystem: one per side. The player's places the skill the bar has just created
// at the pointer's point; the rival's takes the skill object the rival created and moves it to
// its point over 0.2 s while it is paused.
#pragma once

#include <cstdint>

#include "engine/core/AtomicEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

class SkillData;
class SkillObject;
class SkillsPointer;
namespace engine {
class Transform;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class SkillsPlacementSystem : public engine::Component {
public:
    // The rival's move and the scale it shrinks from.
    static constexpr float MoveTime = 0.2f;
    static constexpr float MoveStartScale = 1.5f;

    SkillsPlacementSystem() = default;
    // A copy keeps the authored values; the aim and the move start afresh.
    SkillsPlacementSystem(const SkillsPlacementSystem& other);

    // The pointer on with the skill's placement type; a skill is being aimed.
    void SetActive(const SkillData& skill);
    // No dragged object, no active skill, the pointer off and the finish listener dropped.
    void ResetCurrentDragObject();
    // The player's drop: the dragged object to the pointer's point, dropped, then reset.
    void PlaceSkill();
    // The rival's placement: ignored on the player's system and while a move runs.
    void PlaceSkill(SkillObject* skillObject, const engine::Vector3& point);
    bool CanPlace() const;
    bool IsAiPlayer() const { return _isAiPlayer; }
    bool IsActiveSkill() const { return _activeSkill; }
    bool IsPerformingAction() const { return _performingAction; }

    void SetCurrentDragObject(SkillObject* skillObject);
    SkillObject* GetDragObject() const;
    engine::Transform* GetSkillsParent() const;
    SkillsPointer* GetSkillsPointer() const;
    // Subscribes PlaceSkill() to the drag controller's finish event.
    void SetFinishDragListener();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    // ---- scene values ----
    engine::Ref<SkillsPointer> _skillsPointer;
    engine::Ref<engine::Transform> _skillsParent;
    bool _isAiPlayer = false;

private:
    friend struct engine::TemplateFieldsOf<SkillsPlacementSystem>;

    void _ClearDragObject();
    void _DropFinishListener();
    void _PointerUp();
    void _PerformAction();

    engine::Ref<SkillObject> _currentDraggedObject;
    bool _activeSkill = false;
    bool _performingAction = false;
    std::uint64_t _finishSubscription = 0;
    std::uint64_t _upSubscription = 0;

    // The rival's move.
    engine::Ref<SkillObject> _moving;
    engine::Vector3 _moveStart{0.0f};
    engine::Vector3 _moveTarget{0.0f};
    float _moveElapsed = 0.0f;
};
