// SkillObject: a skill placed on a path or a board cell, made from the template its design data
// names. It carries one skill behaviour, which waits for an enemy and fires once.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Object.h"
#include "src/board/Pieces/DragObject.h"
#include "src/board/Skills/SkillBehaviourLink.h"
#include "src/match/Fill/SpriteFillController.h"
#include "src/gamedata/Design/Pieces/SkillData.h"

namespace engine {
class SpriteRenderer;
class Transform;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

// The drag visual of a skill: nothing beyond the base.
class DragSkillObject : public DragObject {
public:
    void SetDragState(bool isDragging) override { DragObject::SetDragState(isDragging); }
};

class SkillObject : public engine::Component {
public:
    static constexpr std::string_view AiAudioSource = "AIEffects";

    SkillObject() = default;
    SkillObject(const SkillObject&) = default;

    // Side, data and the behaviour's stats; level 0, the skill's sprites, then _onCreate.
    void InitSkill(std::shared_ptr<SkillData> skill, bool isAi);
    // The drop on its point: a success haptic and _onDrop.
    void TriggerDrop();
    // When no drag runs, arms one with the object's icon, background and drag object.
    void InitDrag();
    void SetSkillPause(bool pause);
    SkillData::SkillType GetSkillType() const;

    SkillBehaviourLink* GetSkillBase() const { return _skillBase.Get(); }
    const std::shared_ptr<SkillData>& GetSkillData() const { return _skillData; }
    bool IsAi() const { return _isAi; }
    int GetLevel() const { return _level; }
    // The parts the behaviour turns and measures from; the object's own node when unset.
    engine::Transform* GetRotationBase() const;
    engine::Transform* GetPositionBase() const;
    SpriteFillController* GetFireRateFill() const { return _fireRateFill.Get(); }

    void OnWake() override;
    void OnEnable() override;

    engine::Ref<engine::SpriteRenderer> _icon;
    engine::Ref<engine::SpriteRenderer> _background;
    engine::Ref<SpriteFillController> _fireRateFill;
    engine::Ref<DragSkillObject> _dragObject;
    engine::Ref<engine::Transform> _rotationBase;
    engine::Ref<engine::Transform> _positionBase;
    std::string _deployAudioClip;

private:
    friend struct engine::TemplateFieldsOf<SkillObject>;

    bool _isAi = false;
    std::shared_ptr<SkillData> _skillData;
    engine::Ref<SkillBehaviourLink> _skillBase;
    int _level = 0;
    engine::EventList<> _onCreate{"_onCreate"};
    engine::EventList<> _onDrag{"_onDrag"};
    engine::EventList<> _onDrop{"_onDrop"};
};
